#pragma once

#include <cstddef>
#include <cstdint>

// Sorts [0, n) of A into ascending order by selection: for i from 0 while
// i < n - 1, etapeSelection(A, i, n). The stated loop makes exactly
// n(n - 1) / 2 comparisons of elements and n - 1 exchanges, an element
// exchanged with itself among them. A table of fewer than two elements is
// not touched.
void triSelection(int64_t* A, size_t n);

// The position m of the smallest element of [i, n), found as the stated
// scan finds it: m = i; for j from i + 1 while j < n: if A[j] < A[m]: m = j.
// Of equal smallest elements, the first. The stated scan makes n - 1 - i
// comparisons; this one finds the same m with as many, in another order,
// and a few more to join its lanes. Reads [i, n) only. Assumes i < n.
size_t plusPetit(const int64_t* A, size_t i, size_t n);

// One step of the selection sort: m = plusPetit(A, i, n), then
// permuter(A, i, m), even when m = i. Returns m. When [0, i) holds the i
// smallest elements in ascending order, [0, i + 1) holds the i + 1 smallest
// afterwards. Reads and writes [i, n) only. Assumes i < n.
size_t etapeSelection(int64_t* A, size_t i, size_t n);
