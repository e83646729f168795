#pragma once

#include <cstddef>
#include <cstdint>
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

std::vector<int64_t> construire(const Entree& entree, size_t n);
