#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "description.h"
#include "formes.h"
#include "modele.h"
#include "options.h"

// tri_trace --sizes: each sort traced on each size and shape, its counts
// measured on every table (never taken from a closed form) and set beside
// the analysis's curves (Description::courbes).

// One table of a series: its size, the trace's totals and each curve of the
// sort at that size, in the order of Description::courbes.
struct Mesure {
    size_t n = 0;
    Totaux totaux;
    std::vector<double> courbes;
    std::vector<Prediction> predictions; // those the trace checked, on that table
    std::string defaut{};                // why the table could not be traced, "" when it was
};

// One sort on one shape, at every size.
struct Serie {
    const Description* d = nullptr;
    Forme forme = Forme::aleatoire;
    std::vector<Mesure> mesures;
};

// How the comparisons of a series grow, read at its largest sizes: from a
// quarter of the largest up, at least the two largest.
struct Croissance {
    double pente = 0;     // of log(comparisons) against log(n)
    const char* comme;    // "n", "n log n", "between n log n and n^2" or "n^2"
    size_t de = 0, a = 0; // the smallest and the largest size it is read on
};

// The table of each size and shape is the one that tri_trace --shape=SHAPE
// --bound=BOUND LETTER SIZE traces: drawn from a rand() that starts afresh.
std::vector<Serie> mesurerExperience(const Options& o);

// The growth of a series, where two sizes count comparisons.
std::optional<Croissance> croissance(const Serie& s);

// The forms of the experiment (options.h's Format: text, csv, json, svg).
std::string experienceTexte(const std::vector<Serie>& series, const Options& o);
std::string experienceCsv(const std::vector<Serie>& series);
std::string experienceJson(const std::vector<Serie>& series, const Options& o);
std::string experienceSvg(const std::vector<Serie>& series, const Options& o);

// The sort's name without "sort", as the experiment's legend names a series:
// "insertion" of "insertion sort", "quick with Hoare's partition" of "quick
// sort with Hoare's partition".
std::string nomCourt(const Description* d);

// The teaching note of one sort, in one line: how its comparisons grow on
// each shape, as its series show it.
std::string noteDePente(const std::vector<Serie>& series, const Description* d);
