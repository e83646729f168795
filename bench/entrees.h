#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "formes.h"

// The inputs the benchmarks run on: a named shape, and for the drawn shapes
// the range of the values. Each is drawn from a fixed seed, so every run
// measures the same data.
struct Entree {
    const char* nom; // as the benchmark names show it
    Forme forme;
    int64_t borne; // values from 0 to borne - 1; 0: the whole int64 range
};

inline constexpr Entree kAleatoire{"Random", Forme::aleatoire, 0};
inline constexpr Entree kAleatoire50{"Random0to49", Forme::aleatoire, 50};    // as the sort runner makes them
inline constexpr Entree kAleatoire300{"Random0to299", Forme::aleatoire, 300}; // as the demonstration does
inline constexpr Entree kCroissante{"Ascending", Forme::croissante, 0};
inline constexpr Entree kDecroissante{"Descending", Forme::decroissante, 0};
inline constexpr Entree kEgale{"AllEqual", Forme::egale, 0};
inline constexpr Entree kOrgue{"PipeOrgan", Forme::orgue, 0};
inline constexpr Entree kPeuDeValeurs{"FewDistinct", Forme::peuDeValeurs, 0};

inline constexpr Entree kEntrees[] = {kAleatoire,    kAleatoire50, kAleatoire300, kCroissante,
                                      kDecroissante, kEgale,       kOrgue,        kPeuDeValeurs};

// Successive tables of one shape and size. A shape that draws (random
// values, few distinct values, a nearly sorted table's exchanges) is drawn
// anew for each, by one generator that goes on from the fixed seed, so that
// no two tables are alike and every run draws the same sequence; the other
// shapes give the same table every time, as there is only one.
class Tirages {
public:
    Tirages(const Entree& entree, size_t n);

    // Writes the next table into T[0, n).
    void suivante(int64_t* T);

private:
    Entree entree_;
    size_t n_;
    std::mt19937_64 generateur_;
    std::vector<int64_t> fixe_; // the one table of a shape that is not drawn
};

// The first table of Tirages(entree, n).
std::vector<int64_t> construire(const Entree& entree, size_t n);
