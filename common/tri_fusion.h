#pragma once

#include <cstddef>
#include <cstdint>

// Sorts [0, size) of A into ascending order by top-down merge sort.
// Throws std::bad_alloc when a merge cannot get its scratch memory.
void triFusion(int64_t* A, size_t size);

// Where sousTriFusion splits [first, size): (first + size) / 2 rounded down,
// computed without overflow. Assumes first <= size.
constexpr size_t milieuFusion(size_t first, size_t size)
{
    return first + (size - first) / 2;
}

// Sorts the half-open range [first, size) of A; size is an end position.
void sousTriFusion(int64_t* A, size_t first, size_t size);

// Merges the sorted runs [first, middle) and [middle, size) of A. Each run is
// copied into a heap buffer of its own, released before returning. On equal
// heads the right run's element is written first. Of unsorted runs, the
// plain path leaves what those step-by-step choices give; the AVX2 path, on
// long runs, merges by fours and may not.
// Throws std::bad_alloc, before A is written, when a buffer cannot be had.
// Assumes first <= middle <= size.
void fusion(int64_t* A, size_t first, size_t middle, size_t size);

// Copies positions [id, id + size) of mainT to positions [0, size) of underT;
// size is a count. The two tables must not overlap.
void copySousTable(const int64_t* mainT, int64_t* underT, size_t id, size_t size);
