#pragma once

#include <cstddef>
#include <cstdint>

// Sorts [0, n) of A into ascending order by heap sort: builds a max-heap by
// calling tamiser on every position from n / 2 - 1 down to 0, then, for fin
// from n - 1 down to 1, exchanges the greatest element A[0] with A[fin] and
// sifts the new root down inside [0, fin). A table of fewer than two
// elements is not touched.
void triTas(int64_t* A, size_t n);

// Sifts A[i] down the max-heap [0, size), where the children of a position
// k are 2k + 1 and 2k + 2: while a child in the range is greater than it
// (the right one when it is greater than the left one, too), exchanges it
// with the greater. A position with no child in the range, i >= size / 2,
// is left alone and nothing is read. When the subtrees of i's children are
// max-heaps, the subtree of i is one afterwards.
void tamiser(int64_t* A, size_t i, size_t size);
