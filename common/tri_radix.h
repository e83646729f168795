#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Sorts [0, n) of A into ascending order by LSD radix sort in base 10 on
// the values less m, where m = min(0, the table's smallest value), so that
// a table with no negative value is sorted by its own digits: one stable
// counting pass per decimal digit of max - m (passesRadix), from the units
// up, each passeRadix. max - m and every v - m are computed in unsigned
// arithmetic, exact on every int64 table (max - m may have 20 digits).
// B is a heap buffer of n elements, released before returning.
// Throws std::bad_alloc, before A is written, when it cannot be had. A table
// of fewer than two elements is not touched.
void triRadix(int64_t* A, size_t n);

// The m of radix sort, min(0, the smallest value of [0, n) of A), and the
// greatest value less m, max - m. Reads [0, n) only. Assumes n >= 1.
struct BaseRadix {
    int64_t m;
    uint64_t ecart; // max - m
};
BaseRadix baseRadix(const int64_t* A, size_t n);

// The number of passes for values whose greatest v - m is ecart: its decimal
// digits, 1 for ecart = 0, up to 20.
size_t passesRadix(uint64_t ecart);

// The digits a pass counts, one for each of the ten decimal digits.
using ComptesRadix = std::array<size_t, 10>;

// The pass on decimal digit rang (0 for the units, up to 19) of v - m, as
// counting sort does on that digit: the digit of each element counted,
// the counts summed, each element placed into B from the last, then B
// copied back to [0, n) of A. Stable: elements of equal digit keep their
// order. comptes gets how many elements have each digit (the counts of the
// first phase). Every v - m must be a uint64 (v >= m). Reads and writes
// [0, n) of A and of B only. A and B must not overlap.
void passeRadix(int64_t* A, size_t n, int64_t m, size_t rang, int64_t* B, ComptesRadix& comptes);
