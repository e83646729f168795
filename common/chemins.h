#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The ways the inner loops of the sorts can run: the plain code, AVX2 on x86
// processors that have it, and AVX-512 (F and VL) on those that have that
// too, where quick sort's partitions and merge sort's merges go eight lanes
// at a time and insertion sort runs as on the AVX2 path. All make the same moves and leave the same
// tables; the sorts take the fastest one the processor has, chosen once.
// Tests and fuzzers call each one by name.

enum class Chemin { simple, avx2, avx512 };

// Every path, the plainest first.
inline constexpr std::array<Chemin, 3> kChemins = {Chemin::simple, Chemin::avx2, Chemin::avx512};

// The path's name: "plain", "avx2" or "avx512".
const char* nomDuChemin(Chemin chemin);

// Whether this build and this processor can run the path.
bool cheminDisponible(Chemin chemin);

// The path the sorts take on this processor.
Chemin cheminActif();

// insererCle, partition, triInsertion, sousTriRapide, triRapide, fusion,
// sousTriFusion and triFusion along a given path, which must be available.
size_t insererCleSur(Chemin chemin, int64_t* A, size_t i);
size_t partitionSur(Chemin chemin, int64_t* A, size_t first, size_t size);
void triInsertionSur(Chemin chemin, int64_t* A, size_t n);
void sousTriRapideSur(Chemin chemin, int64_t* A, size_t first, size_t size);
void triRapideSur(Chemin chemin, int64_t* A, size_t n);
void fusionSur(Chemin chemin, int64_t* A, size_t first, size_t middle, size_t size);
void sousTriFusionSur(Chemin chemin, int64_t* A, size_t first, size_t size);
void triFusionSur(Chemin chemin, int64_t* A, size_t size);

// sousTriRapide along a path, calling voir(contexte, A, first, size, middle)
// after each partition it makes, of [first, size) with the pivot now at
// middle, the range as that partition left it.
using VoirPartition = void (*)(void* contexte, const int64_t* A, size_t first, size_t size, size_t middle);
void sousTriRapideVu(Chemin chemin, int64_t* A, size_t first, size_t size, VoirPartition voir,
                     void* contexte);
