#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The input shapes the benchmarks run on. Each is built from a fixed seed, so
// every run measures the same data.
enum class Forme {
    aleatoire,    // uniform over the whole int64 range
    aleatoire50,  // 0..49, as the sort runner makes them
    aleatoire300, // 0..299, as the demonstration makes them
    croissant,    // ascending, all distinct
    decroissant,  // descending, all distinct
    egaux,        // every element equal
    orgue,        // pipe organ: ascending then descending
    peuDeValeurs, // four distinct values, shuffled
};

const char* nomForme(Forme forme);
std::vector<int64_t> construire(Forme forme, size_t n);
