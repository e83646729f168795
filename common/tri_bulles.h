#pragma once

#include <cstddef>
#include <cstdint>

// Sorts [0, n) of A into ascending order by bubble sort: for i from n - 1
// down to 1, passeBulles(A, i), stopping after the first pass that exchanged
// nothing. Equal elements keep their relative order; the exchanges are the
// table's inversions, and an ascending table costs one pass of n - 1
// comparisons. A table of fewer than two elements is not touched.
void triBulles(int64_t* A, size_t n);

// One pass of the bubble sort over [0, i]: for j from 0 while j < i: if
// A[j] > A[j + 1]: permuter(A, j, j + 1). Makes i comparisons; returns
// whether it exchanged any pair. Afterwards A[i] is the greatest element of
// [0, i]. Reads and writes [0, i] only; with i = 0 it reads nothing.
bool passeBulles(int64_t* A, size_t i);
