#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The figures that the analysis of the sorts is made of, for the
// descriptions' predictions.

// Whether t is in ascending order (so too when all its values are equal).
bool croissante(const std::vector<int64_t>& t);

// Whether each value of t is greater than the next.
bool strictementDecroissante(const std::vector<int64_t>& t);

// The number of inversions of t: pairs of positions i < j with t[i] > t[j].
uint64_t inversions(const std::vector<int64_t>& t);

// Merge sort's worst-case comparisons: n ceil(log2 n) - 2^ceil(log2 n) + 1.
uint64_t bornePireFusion(uint64_t n);

// Quick sort's average comparisons over the orders of n distinct values:
// 2(n + 1)H_n - 4n, with H_n the n-th harmonic number.
double moyenneRapide(uint64_t n);

// n(n - 1)/2, the pairs of n values; 0 for n = 0.
uint64_t paires(uint64_t n);

// n - 1, 0 for n = 0: the steps of a sort that makes at most one for each
// position after the first, or one for each join of two runs.
size_t nMoinsUn(size_t n);

// paires(n) and n - 1 (0 for n = 0), as a curve's values.
double courbePaires(uint64_t n);
double courbeNMoinsUn(uint64_t n);

// sum of floor(log2 m) for m from 1 to n - 1: the levels that heap sort's
// extractions sift through at most.
uint64_t sommeLogs(uint64_t n);

// n^(3/2), n times its square root.
double nRacineN(uint64_t n);

// n log2 n, 0 for n = 0.
double nLogN(uint64_t n);

// floor(log2 m), for m >= 1.
unsigned logEntier(uint64_t m);

// The number of 1 bits of n.
unsigned bitsUn(uint64_t n);
