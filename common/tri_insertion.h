#pragma once

#include <cstddef>
#include <cstdint>

// Sorts [0, n) of A into ascending order by insertion. Equal elements keep
// their relative order; a table of fewer than two elements is not touched.
void triInsertion(int64_t* A, size_t n);
