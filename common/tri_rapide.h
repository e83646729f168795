#pragma once

#include <cstddef>
#include <cstdint>

// Sorts [0, n) of A into ascending order by quick sort.
void triRapide(int64_t* A, size_t n);

// Sorts the half-open range [first, size) of A; size is an end position.
// A range of fewer than two elements is left unchanged.
void sousTriRapide(int64_t* A, size_t first, size_t size);

// Lomuto partition of [first, size) about its last element A[size - 1]:
// every element at most the pivot is exchanged, in scan order, to the front
// (an element may be exchanged with itself), then the pivot is exchanged to
// the boundary, as permuter (permuter.h) exchanges. Returns the pivot's final position.
// Assumes first < size.
size_t partition(int64_t* A, size_t first, size_t size);
