#pragma once

#include <cstddef>
#include <cstdint>

// Sorts [0, n) of A into ascending order by counting sort, as the book's
// loop does on the values less the table's smallest, min, over the span
// k = max - min + 1:
//   1. compterValeurs: C[0..k) = 0; for each j: C[A[j] - min] += 1;
//   2. cumulerComptes: for v from 1 while v < k: C[v] += C[v - 1];
//   3. placerValeurs: for j from n - 1 down to 0: B[C[A[j] - min] - 1] =
//      A[j]; C[A[j] - min] -= 1;
//   4. B copied back to A.
// C and B are heap buffers of k counts and n elements, released before
// returning. The span is computed exactly on every table, the int64
// extremes included (etendueComptage).
//
// Where the k counts do not fit in memory, the table is sorted by radix sort
// instead (triRadix, tri_radix.h), whose ten counts always fit: the same
// sorted table, in a time that grows with the decimal digits of the values
// rather than with k, and nothing of it lost. The counts do not fit when k
// is 2^64, for a table that holds both int64 extremes, which no size_t
// holds; when their bytes, k * sizeof(size_t), are past what a size_t counts
// or past the machine's physical memory; or when their allocation fails.
// Throws std::bad_alloc, before A is written, when B (or radix sort's own
// buffer) cannot be had. A table of fewer than two elements is not touched.
void triComptage(int64_t* A, size_t n);

// The smallest value of [0, n) of A and the span of its values, max - min
// + 1 where it is at most SIZE_MAX, the number of counts that counting sort
// takes; 0 where it is not (max - min = SIZE_MAX, or above on a system whose
// size_t is narrower than 64 bits). max - min is computed in unsigned
// arithmetic, exact on the int64 extremes. Reads [0, n) only. Assumes n >= 1.
struct Etendue {
    int64_t min;
    int64_t max;
    size_t k; // 0 when the span is not a size_t
};
Etendue etendueComptage(const int64_t* A, size_t n);

// Phase 1: C[0..k) = 0, then C[A[j] - min] += 1 for each j in [0, n). Every
// value of A must lie in [min, min + k). Reads [0, n) of A, writes [0, k) of
// C only.
void compterValeurs(const int64_t* A, size_t n, int64_t min, size_t* C, size_t k);

// Phase 2: for v from 1 while v < k: C[v] += C[v - 1]. C[v] is then the
// number of values at most min + v. Reads and writes [0, k) of C only.
void cumulerComptes(size_t* C, size_t k);

// Phase 3: for j from n - 1 down to 0: B[C[A[j] - min] - 1] = A[j];
// C[A[j] - min] -= 1. Given C from phase 2, B is [0, n) of A sorted, equal
// values in their order in A, and C[v] the number of values below min + v.
// Reads [0, n) of A and of C's positions its values name, writes [0, n) of
// B and those positions of C only. A and B must not overlap.
void placerValeurs(const int64_t* A, size_t n, int64_t min, size_t* C, int64_t* B);
