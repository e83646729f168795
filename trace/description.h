#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "modele.h"

// One sort as the trace engine knows it, in one description per sort
// (insertion.cpp, rapide.cpp, fusion.cpp, tas.cpp) and one list of them
// (descriptions.cpp). Everything that differs from one sort to another is
// here: the engine, the forms, the page's module, the tests and the fuzzers
// read it and test no letter themselves.

class Deroulement;
class Pas;

// The fields of a step that a kind of step names, beyond its range and its
// counts (see Etape).
// etendue is the span of counting sort's values, kept in Etape::middle;
// rang the digit of a radix pass (0 for the units), kept in Etape::position.
enum class Champ : uint8_t { middle, cle, position, valeur, autoEchanges, etendue, rang };

struct ChampNomme {
    const char* nom; // as JSON names it, e.g. "pivot_position"
    Champ champ;
};

// A kind of step, e.g. "partition": its name, its fields in the order the
// JSON writes them, and what the step puts in its place at Etape::position
// ("key", "pivot"), or nullptr when it puts nothing in a place of its own.
// The page's words for a step of the kind, as templates: "{key}" is the
// step's field as the page's model names it (the JSON's name in camel case:
// key, keyPosition, landsAt; first, end), e.g. "insert key {key} from
// position {keyPosition} -> position {landsAt}". A call's words and its short
// name ("the insertion of key {key}"), which the page's operations follow.
struct MotsEtape {
    const char* appel;
    const char* court;
};

struct GenreEtape {
    const char* nom;
    std::vector<ChampNomme> champs;
    const char* pose = nullptr;
    MotsEtape mots{};
    // The fewest moves a step of the kind makes, whatever the table: the
    // partition's last exchange, a merge's two writes at least.
    uint8_t mouvementsMin = 0;
    // The line of the listing that makes one whole step, which the page
    // shows once the step is made: the loop's turn, the routine's call.
    uint8_t ligne = 0;
};

// An operation that the sort makes at one line of its listing, and the names
// the listing gives the positions it records (Operation::at), one per
// position ("" for a position the listing names by no variable of its own).
// A compare's words for the page, a template as MotsEtape's, which also
// reads the operation's {a} and {b} (its positions), {v0} and {v1} (its
// values), {result} ("true" or "false"), and a difference of two names
// ("{a-first}"). Only compares have words of their own; the other
// operations are told alike in every sort.
struct LigneOperation {
    Op op;
    uint8_t ligne;
    std::vector<const char*> noms;
    const char* mots = nullptr;
};

// The positions a step may touch, [debut, fin).
struct Plage {
    size_t debut, fin;
};

// A curve that the analysis gives for a sort's comparisons, as a function of
// n alone: what an experiment over sizes draws its counts against.
struct Courbe {
    const char* nom;    // in ASCII, for text and CSV, e.g. "n(n-1)/2"
    const char* dessin; // as drawn, in UTF-8, e.g. "n(n−1)/2"
    const char* quand;  // where it holds, e.g. "on descending input"
    double (*valeur)(uint64_t n);
};

struct Description {
    char lettre;
    const char* label;                   // the programs' label line, e.g. "Tri Rapide: "
    const char* nom;                     // in words, e.g. "quick sort"
    const char* mouvements;              // what its moves are called, e.g. "exchanges"
    Op mouvement;                        // the operation counted as a move
    std::vector<std::string> pseudocode; // numbered from 1 by the operations
    // Every operation it makes, at each line that makes it, in the order of
    // the listing's lines.
    std::vector<LigneOperation> lignes;
    std::vector<GenreEtape> genres; // its kinds of step, Etape::genre
    // Its variables, as the pseudo-code names them, at most kVariablesMax.
    std::vector<const char*> variables;
    bool profondeur;   // the nesting of its calls is worth showing
    bool autoEchanges; // its exchanges of an element with itself are counted apart
    bool moyenne;      // quick sort's average applies to its drawn tables

    // The step driver: every step of the sort of A, in the algorithm's order,
    // each made by the library's own routine through pas.faire.
    void (*etapes)(std::vector<int64_t>& A, Pas& pas);
    // The most steps that etapes makes on a table of n values, whatever they
    // are: what a trace of the largest table may hold, for the limits of the
    // readers and of the JSON schema (etapesMaxTrace, trace.h).
    size_t (*etapesAuPlus)(size_t n);
    // The stated loop of one step, on d: it records the operations, or
    // replays recorded ones to check them (deroulement.h).
    void (*boucle)(Deroulement& d, const Etape& e);
    // The positions that step e may touch; whether they fit a table of n.
    Plage (*plage)(const Etape& e);
    bool (*valide)(const Etape& e, size_t n);
    // What the analysis predicts for the trace, wherever it applies.
    std::vector<Prediction> (*predire)(const Trace& t);
    // The analysis's curves of its comparisons against n.
    std::vector<Courbe> courbes;
    // A step in words: the text form's "what" column, e.g. "pivot 43 -> 4",
    // and a name for messages, e.g. "partition [0, 5)".
    std::string (*quoi)(const Etape& e);
    std::string (*etapeEnMots)(const Etape& e);
    // A compare of step e in words, e.g. "compare A[3] = 27 <= pivot 43: yes".
    std::string (*comparaisonEnMots)(const Etape& e, const Operation& o);
    // The distance a shift of step e moves a value up, when the sort shifts:
    // 1 where it is nullptr, insertion's A[j] to A[j + 1].
    size_t (*ecart)(const Etape& e) = nullptr;
    // Its table is read as a binary tree, node k's children at 2k + 1 and
    // 2k + 2 (a heap): an exercise sheet draws one per row to fill in.
    bool arbre = false;
    // Why the sort is worth tracing beside another of the list, in one
    // sentence that the text form and the page give, and that other sort's
    // letter, whose counts a race of both sets beside its own; nullptr and
    // 0 for a sort that stands alone.
    const char* enjeu = nullptr;
    char rival = 0;
    // Why a table cannot be traced by it, in one line, or "" where it can;
    // nullptr for a sort that traces every table.
    std::string (*refus)(const std::vector<int64_t>& table) = nullptr;
    // What a step writes that a student gives for it: the table A, or the
    // counts C or the output B where the step leaves A as it was (counting
    // sort's first three phases); nullptr where every step gives A.
    Tableau (*ecrit)(const Etape& e) = nullptr;
};

// The array that step e of d writes, which a student gives for it.
Tableau tableauEcrit(const Description& d, const Etape& e);

// The array of the step's state that a student gives for it: the table
// after the step, C or B.
const std::vector<int64_t>& tableauDe(Tableau t, const Etape& e, const std::vector<int64_t>& apres);

// "A", "C" or "B".
const char* nomTableau(Tableau t);

// Whether d makes operation op, at any line.
bool fait(const Description& d, Op op);

// The operations d makes, each once, in the order of their first line.
std::vector<Op> operationsDe(const Description& d);

// The line of d that makes operation o at its line, or nullptr: an
// operation that the description does not declare there.
const LigneOperation* ligneDe(const Description& d, const Operation& o);

inline constexpr size_t kVariablesMax = 8;

// Every sort, in the order the help and the tests list them.
const std::vector<const Description*>& descriptions();

// The description of the sort that a letter names, or nullptr.
const Description* trouverDescription(char lettre);

// The description of the sort that a letter names; throws
// std::invalid_argument for a letter that names none.
const Description& description(char lettre);

// The kind of step genre of d among the kinds of every sort, in the order of
// descriptions(): what the page's module writes for it.
uint32_t genreGlobal(const Description& d, uint8_t genre);

// Whether kind of step genre of d names the field champ.
bool nomme(const Description& d, uint8_t genre, Champ champ);

// The letters of every sort, in order, e.g. "irfh".
std::string lettresConnues();

// The words of a list, "a, b, c and d" with et "and"; each word between
// avant and apres.
std::string enumerer(const std::vector<std::string>& mots, const char* et, const std::string& avant = "",
                     const std::string& apres = "");

// The sorts' letters in words, "i, r, f and h" (or "or h"), each letter
// between avant and apres.
std::string lettresEnMots(const char* et, const std::string& avant = "", const std::string& apres = "");

// The sorts in words, each by its whole name: "insertion sort (i), quick
// sort (r), ... and quick sort with Hoare's partition (q)", or with
// FormeTris::noms the names alone.
enum class FormeTris : uint8_t { lettres, noms };
std::string trisEnMots(FormeTris forme);

// The step driver's hand: it makes one step by the routine given and keeps
// what the step changed.
class Pas {
public:
    Pas(std::vector<int64_t>& A, std::vector<Etape>& etapes) : A_(A), etapes_(etapes) {}

    // Runs routine(e) (a call of the library's routine on A, which may then
    // fill in e's fields) as step e, keeping the cells of [debut, fin) that it
    // changed: the range holds every cell the call may change.
    template <typename Routine> void faire(size_t debut, size_t fin, Etape e, Routine&& routine)
    {
        avant_.assign(A_.begin() + static_cast<std::ptrdiff_t>(debut),
                      A_.begin() + static_cast<std::ptrdiff_t>(fin));
        routine(e);
        for (size_t k = debut; k < fin; ++k) {
            if (A_[k] != avant_[k - debut]) {
                e.changements.push_back({k, A_[k]});
            }
        }
        etapes_.push_back(std::move(e));
    }

private:
    std::vector<int64_t>& A_;
    std::vector<Etape>& etapes_;
    std::vector<int64_t> avant_;
};

// The steps of a quick sort, one per partition of a range of two elements or
// more, ordered as the recursion orders them (the left part first), with a
// stack of their own so that a lopsided run needs no deep native stack.
// partitionner(first, size) partitions [first, size) of A by the library's
// routine and returns its split q; the parts are then [first, q + gauche)
// and [q + 1, size): gauche 0 where the pivot stays at q (Lomuto), 1 where q
// ends the left part (Hoare). valeur(first, size) is the step's value, the
// pivot, read before the partition.
template <typename Valeur, typename Partitionner>
void etapesDePartitions(std::vector<int64_t>& A, Pas& pas, size_t gauche, Valeur&& valeur,
                        Partitionner&& partitionner)
{
    struct Appel {
        size_t first, size, profondeur;
    };
    std::vector<Appel> pile{{0, A.size(), 1}};
    while (!pile.empty()) {
        const Appel p = pile.back();
        pile.pop_back();
        if (p.first + 1 >= p.size) {
            continue;
        }
        size_t q = 0;
        const Etape e{
            .first = p.first, .size = p.size, .valeur = valeur(p.first, p.size), .profondeur = p.profondeur};
        pas.faire(p.first, p.size, e, [&](Etape& faite) {
            q = partitionner(p.first, p.size);
            faite.position = q;
        });
        // The left part is sorted first, so it goes on top.
        pile.push_back({q + 1, p.size, p.profondeur + 1});
        pile.push_back({p.first, q + gauche, p.profondeur + 1});
    }
}
