#pragma once

#include <cstddef>
#include <cstdint>

// Sorts [0, n) of A into ascending order by Shell sort: for each gap h from
// premierPasShell(n) down to 1, each time h / 3 (integer division, so that
// the gaps are 1, 4, 13, 40, ... 3h + 1 taken in reverse), passeShell(A, n,
// h). The last pass, gap 1, is insertion sort. A table of fewer than two
// elements is not touched.
void triShell(int64_t* A, size_t n);

// The first gap of a Shell sort of n elements: h = 1; while h < n / 3
// (integer division): h = 3h + 1. 1 for n < 6; never wraps.
size_t premierPasShell(size_t n);

// One pass of the Shell sort with gap h: for i from h while i < n,
// insererAvecPas(A, i, h). Afterwards each of the h chains of positions
// k, k + h, k + 2h, ... is in ascending order, and the elements it moved
// up, its shifts, are the inversions inside the chains before it. Reads and
// writes [0, n) only. Assumes h >= 1.
void passeShell(int64_t* A, size_t n, size_t h);

// Inserts the key A[i] into its chain, the positions below i by steps of h,
// as insertion sort does with a stride of h: cle = A[i]; j = i - h; while
// j >= 0 and A[j] > cle: A[j + h] = A[j]; j = j - h; then A[j + h] = cle.
// Each test of A[j] > cle is one comparison. Returns the position where the
// key lands. Reads and writes positions of i's chain at most i only.
// Assumes h >= 1 and the chain below i in ascending order.
size_t insererAvecPas(int64_t* A, size_t i, size_t h);
