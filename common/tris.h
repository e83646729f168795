#pragma once

#include <cstddef>
#include <cstdint>

#include "chemins.h"
#include "tri_bulles.h"
#include "tri_comptage.h"
#include "tri_fusion.h"
#include "tri_hoare.h"
#include "tri_insertion.h"
#include "tri_radix.h"
#include "tri_rapide.h"
#include "tri_selection.h"
#include "tri_shell.h"
#include "tri_tas.h"

// The library's sorts, each listed once. The unit tests, the guard-page
// test, the fuzzer and tri_bench run every entry; a sort added here is
// tested, fuzzed and timed with no other change. tri_choix and tri_demo do
// not read this list: they keep their own three letters.
//
// Every entry sorts signed 64-bit integers into ascending order and touches
// nothing outside the range it is given; a range of fewer than two elements
// is not touched, and a null table of fewer than two elements is not read.
struct Tri {
    // The whole-table routine's name, as tri_bench names its rows.
    const char* nom;
    // Sorts [0, n) of A.
    void (*entier)(int64_t* A, size_t n);
    // Sorts the half-open range [first, size) of A, size an end position, for
    // a sort that has a routine of its own for a range (sousTriRapide);
    // nullptr for one that has none, whose range is sorted by the
    // whole-table routine on A + first (trierPlage).
    void (*plage)(int64_t* A, size_t first, size_t size);
    // Whether its worst case takes of the order of n^2 comparisons or moves:
    // tri_bench stops such a sort at a smaller size.
    bool quadratique;
    // entier and plage along a given path (chemins.h), which must be
    // available; nullptr for a sort that has the plain path alone.
    void (*entierSur)(Chemin chemin, int64_t* A, size_t n);
    void (*plageSur)(Chemin chemin, int64_t* A, size_t first, size_t size);
};

inline constexpr Tri kTris[] = {
    {"triInsertion", triInsertion, nullptr, true, triInsertionSur, nullptr},
    {"triRapide", triRapide, sousTriRapide, true, triRapideSur, sousTriRapideSur},
    {"triFusion", triFusion, sousTriFusion, false, triFusionSur, sousTriFusionSur},
    {"triTas", triTas, nullptr, false, nullptr, nullptr},
    {"triSelection", triSelection, nullptr, true, nullptr, nullptr},
    {"triBulles", triBulles, nullptr, true, nullptr, nullptr},
    {"triShell", triShell, nullptr, false, nullptr, nullptr},
    {"triHoare", triHoare, sousTriHoare, true, nullptr, nullptr},
    {"triComptage", triComptage, nullptr, false, nullptr, nullptr},
    {"triRadix", triRadix, nullptr, false, nullptr, nullptr},
};

// Sorts [first, size) of A by the sort: its range routine where it has one,
// else its whole-table routine on A + first. Assumes first <= size.
inline void trierPlage(const Tri& tri, int64_t* A, size_t first, size_t size)
{
    if (tri.plage != nullptr) {
        tri.plage(A, first, size);
    } else {
        tri.entier(A == nullptr ? A : A + first, size - first);
    }
}

// The same along a path, which must be available; a sort with the plain
// path alone runs on it whatever the path.
inline void trierPlageSur(const Tri& tri, Chemin chemin, int64_t* A, size_t first, size_t size)
{
    if (tri.plageSur != nullptr) {
        tri.plageSur(chemin, A, first, size);
    } else if (tri.entierSur != nullptr) {
        tri.entierSur(chemin, A == nullptr ? A : A + first, size - first);
    } else {
        trierPlage(tri, A, first, size);
    }
}
