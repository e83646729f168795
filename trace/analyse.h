#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "modele.h"

// What the analysis of the three sorts says about a trace: its predictions,
// and the figures they are made of.

// What the analysis predicts for this trace's totals, wherever a prediction
// applies to its initial table.
std::vector<Prediction> predire(char lettre, const std::vector<int64_t>& initiale, const Totaux& totaux);

// The number of inversions of t: pairs of positions i < j with t[i] > t[j].
uint64_t inversions(const std::vector<int64_t>& t);

// The comparisons that fusion makes on the sorted runs g and d: one per
// element written while both runs still hold elements.
uint64_t comparaisonsFusion(const int64_t* g, size_t n1, const int64_t* d, size_t n2);

// Merge sort's worst-case comparisons: n ceil(log2 n) - 2^ceil(log2 n) + 1.
uint64_t bornePireFusion(uint64_t n);

// Quick sort's average comparisons over the orders of n distinct values:
// 2(n + 1)H_n - 4n, with H_n the n-th harmonic number.
double moyenneRapide(uint64_t n);
