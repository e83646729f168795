#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The steps of a sort, made by the library's own routines on a table: one
// call of insererCle, partition or fusion per step, in the order that the
// algorithm as stated makes them, with the table after each.

enum class Genre {
    insertion, // insererCle(A, cle): the key A[cle] lands at `position`
    partition, // partition(A, first, size): the pivot lands at `position`
    fusion,    // fusion(A, first, middle, size)
};

struct Etape {
    Genre genre;
    size_t first = 0;  // the range the step works on, [first, size)
    size_t size = 0;   // insertion: [position, cle + 1), what the step moved
    size_t middle = 0; // fusion: the runs are [first, middle) and [middle, size)
    size_t cle = 0;    // insertion: the key's position before the step
    size_t position = 0;
    int64_t valeur = 0; // insertion: the key; partition: the pivot
    uint64_t comparaisons = 0;
    // insertion: elements shifted; partition: exchanges, each of an element
    // with itself included; fusion: elements written back.
    uint64_t mouvements = 0;
    size_t profondeur = 0;      // nesting of the call, the outermost at 1
    std::vector<int64_t> table; // the whole table after the step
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
    size_t profondeur = 0; // the greatest depth of a step
};

struct Trace {
    char lettre = 0;
    std::vector<int64_t> initiale;
    std::vector<Etape> etapes;
    Totaux totaux;
    std::vector<Prediction> predictions;
    bool tient() const;
};

// Traces the sort that the letter i, r or f names on a copy of table.
Trace tracer(char lettre, const std::vector<int64_t>& table);

// Adds up the steps' counts.
Totaux totaliser(const std::vector<Etape>& etapes);

// What the analysis predicts for this trace's totals, wherever a prediction
// applies to its initial table.
std::vector<Prediction> predire(char lettre, const std::vector<int64_t>& initiale, const Totaux& totaux);

// The number of pairs i < j with t[i] > t[j].
uint64_t inversions(const std::vector<int64_t>& t);

// The comparisons that fusion makes on the sorted runs g and d: one per
// element written while both runs still hold elements.
uint64_t comparaisonsFusion(const int64_t* g, size_t n1, const int64_t* d, size_t n2);

// Merge sort's worst-case comparisons: n ceil(log2 n) - 2^ceil(log2 n) + 1.
uint64_t bornePireFusion(uint64_t n);
