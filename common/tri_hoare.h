#pragma once

#include <cstddef>
#include <cstdint>

// Sorts [0, n) of A into ascending order by quick sort with Hoare's
// partition: sousTriHoare(A, 0, n).
void triHoare(int64_t* A, size_t n);

// Sorts the half-open range [first, size) of A, size an end position, as
// the stated recursion does: if size - first > 1: q = partitionHoare(A,
// first, size); sousTriHoare(A, first, q + 1); sousTriHoare(A, q + 1,
// size). The two parts are disjoint, so the table is the one that order
// leaves whatever the order the parts are sorted in: the routine sorts the
// smaller part first and loops on the larger, so that its stack stays
// logarithmic even when every split is lopsided (sorted input). A range of
// fewer than two elements is left unchanged. Reads and writes [first, size)
// only. Assumes first <= size.
void sousTriHoare(int64_t* A, size_t first, size_t size);

// Hoare's partition of [first, size) about x = A[first]: i = first - 1;
// j = size; loop: repeat j = j - 1 until A[j] <= x; repeat i = i + 1 until
// A[i] >= x; if i < j: permuter(A, i, j), else return j. Each test of A[j]
// against x and of A[i] against x is one comparison. Afterwards every
// element of [first, q] is at most x and every element of [q + 1, size) at
// least x, for the q returned; q < size - 1 when the range has two elements
// or more, so that both parts are non-empty. Elements equal to x stop both
// scans, so that a range of equal elements splits at its middle. Reads and
// writes [first, size) only. Assumes first < size.
size_t partitionHoare(int64_t* A, size_t first, size_t size);
