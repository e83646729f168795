#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a trace is made of: the steps of a sort, made by the library's own
// routines on a table (one call of the routine that does the sort's work per
// step, in the order that the algorithm as stated makes them, with the cells
// each changed), the operations each step is made of, and where the table
// came from.

// One elementary operation of a step, as the stated loop makes it.
enum class Op : uint8_t {
    compare,  // two values compared
    shift,    // insertion: A[j] moved to A[j + 1]
    place,    // insertion: the key stored at A[j + 1]
    exchange, // quick and heap sort: permuter(i, j)
    copy,     // merge sort: a run copied into its scratch buffer
    write,    // merge sort: one element written back into A; counting and
              // radix sort: one element written into B, or back from B into A
    clear,    // counting and radix sort: the counts C[0..k) set to 0
    count,    // counting and radix sort: C[c] += 1 for the value at A[j]
    sum,      // counting and radix sort: C[v] += C[v - 1]
};

// The array that a position of an operation is in: the table A, or counting
// and radix sort's counts C (C[v - min], or C[digit]) and output B.
enum class Tableau : uint8_t { A, C, B };

// The run of a merge that an operation takes from.
enum class Run : uint8_t { aucun, gauche, droite };

struct Operation {
    Op op = Op::compare;
    // The table positions involved (nbAt of them):
    //  compare: insertion [j]; quick sort [j, size - 1], the pivot's position;
    //           merge sort the two heads' positions in the table before the
    //           merge, [first + indg, middle + indd]; heap sort [l, plusGrand]
    //           or [r, plusGrand];
    //  exchange [i, j]; shift [from, to]; place [position];
    //  copy [start, end) of the run; write [position];
    //  counting and radix sort, each position in the array that `dans` names:
    //  clear [0, k) of C; count [j of A, c of C]; sum [v, v - 1] of C;
    //  write into B [p of B, j of A, c of C], B[p] = A[j] with C[c] -= 1;
    //  write back [p of A, p of B], A[p] = B[p].
    std::array<size_t, 3> at{};
    std::array<Tableau, 3> dans{};
    uint8_t nbAt = 0;
    uint8_t line = 0; // the 1-based line of the algorithm's pseudo-code being run
    // compare: the two values compared (A[j] and the key or the pivot; the
    // left and the right head); exchange: A[i] and A[j] before; shift: the
    // value moved; place: the key; write: the value written, and into B the
    // count C[c] it leaves; count: A[j] and the count C[c] after; sum: C[v]
    // after and C[v - 1].
    std::array<int64_t, 2> valeurs{};
    // compare: whether the test held (insertion A[j] > cle; quick sort
    // A[j] <= pivot; merge sort ag[indg] < ad[indd]; heap sort
    // A[l] > A[plusGrand] or A[r] > A[plusGrand]).
    bool oui = false;
    Run run = Run::aucun; // copy: the run copied; write: the run it came from
};

// A cell that a step changed: its position and the value the step left there.
struct Changement {
    size_t position = 0;
    int64_t valeur = 0;
};

// One call of the routine that does a sort's work. What first, size, middle,
// cle, position and valeur mean is the sort's to say (description.h): its
// kinds of step name the ones they use.
struct Etape {
    uint8_t genre = 0; // the kind of step, among the sort's (Description::genres)
    size_t first = 0;  // the range the step works on, [first, size)
    size_t size = 0;
    size_t middle = 0;
    size_t cle = 0;
    size_t position = 0;
    int64_t valeur = 0;
    // Counted on the stated loop of the step: its compares, its moves (the
    // sort's moving operation: shifts, exchanges or writes) and, among
    // exchanges, those of an element with itself.
    uint64_t comparaisons = 0;
    uint64_t mouvements = 0;
    size_t profondeur = 0; // nesting of the call, the outermost at 1
    uint64_t autoEchanges = 0;
    uint64_t operationsFaites = 0; // every operation of its stated loop, of any kind
    // The cells whose value the step changed, in increasing position: the
    // table after the step is the one before with these written.
    std::vector<Changement> changements{};
    std::vector<Operation> operations{}; // with the operations' detail only
    // With the variables asked for: for each operation, the values of the
    // sort's variables (Description::variables) as it is made, and a bit per
    // variable, set when it holds a value at that point.
    std::vector<int64_t> variables{};
    std::vector<uint8_t> definies{};
    // Counting and radix sort: the counts C and the output B as the step
    // leaves them, C by value less min (radix sort: the ten digits' counts
    // of the pass), B empty until a step writes it. Empty for other sorts.
    std::vector<int64_t> comptes{};
    std::vector<int64_t> sortie{};
};

struct Prediction {
    std::string quoi;    // what is predicted, in words
    uint64_t mesure = 0; // what the trace counted
    uint64_t predit = 0; // what the analysis gives
    bool borne = false;  // predit is an upper bound rather than an exact figure
    bool tient() const { return borne ? mesure <= predit : mesure == predit; }
};

struct Totaux {
    uint64_t etapes = 0;
    uint64_t comparaisons = 0;
    uint64_t mouvements = 0;
    size_t profondeur = 0;     // the greatest depth of a step
    uint64_t autoEchanges = 0; // quick sort: exchanges of an element with itself
};

struct Trace {
    char lettre = 0;
    std::vector<int64_t> initiale;
    std::vector<Etape> etapes;
    std::vector<int64_t> finale; // the table after the last step
    Totaux totaux;
    std::vector<Prediction> predictions;
    bool operations = false; // whether each step carries its operations
    // Why the operations recorded do not end on the routine's table or add up
    // to the step's counts; empty when they do, or were not recorded.
    std::string defaut;
    bool tient() const;
};

// Where a traced table came from, as the reader is told.
enum class Source { forme, demo, valeurs, fichier, entreeStandard, eleve };

struct Origine {
    Source source = Source::forme;
    size_t taille = 0;
    std::string forme{};    // the shape's name, for Source::forme
    int64_t borne = 0;      // the bound of the drawn values, 0 where none applies
    std::string fichier{};  // the file's name, for Source::fichier
    std::string eleve{};    // the name the values are drawn from, for Source::eleve
    std::string tirage{};   // how the values were made, in words
    uint64_t premier = 0;   // draws of rand() made before this table
    uint64_t tirages = 0;   // draws of rand() this table took
    bool aleatoire = false; // drawn from rand(): the average case applies
};

struct Tracee {
    Origine origine;
    Trace trace;
};
