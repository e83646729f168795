#pragma once

#include <cstddef>
#include <cstdint>

// Sorts [0, n) of A into ascending order by insertion. Equal elements keep
// their relative order; a table of fewer than two elements is not touched.
void triInsertion(int64_t* A, size_t n);

// One step of the insertion sort: inserts the key A[i] into the sorted range
// [0, i), moving up by one every element strictly greater than the key, and
// returns the position where the key lands (0 for i = 0, whose range before
// it is empty). Assumes [0, i) sorted.
size_t insererCle(int64_t* A, size_t i);
