#pragma once

// The named input shapes that every sort and every trace is tested on.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace formes_de_test {

using Table = std::vector<int64_t>;
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

inline Table aleatoire(size_t n, int64_t bas, int64_t haut, unsigned graine)
{
    std::mt19937_64 gen(graine);
    std::uniform_int_distribution<int64_t> loi(bas, haut);
    Table t(n);
    for (int64_t& v : t) {
        v = loi(gen);
    }
    return t;
}

inline Table croissant(size_t n)
{
    Table t(n);
    std::iota(t.begin(), t.end(), -static_cast<int64_t>(n / 2));
    return t;
}

inline Table decroissant(size_t n)
{
    Table t = croissant(n);
    std::reverse(t.begin(), t.end());
    return t;
}

inline Table orgue(size_t n)
{
    Table t(n);
    for (size_t k = 0; k < n; ++k) {
        t[k] = static_cast<int64_t>(std::min(k, n - 1 - k));
    }
    return t;
}

struct Forme {
    std::string nom;
    Table valeurs;
};

inline std::vector<Forme> formes()
{
    return {
        {"Empty", {}},
        {"One", {42}},
        {"TwoReversed", {2, 1}},
        {"TwoSorted", {1, 2}},
        {"TwoEqual", {5, 5}},
        {"ThreeRotated", {3, 1, 2}},
        {"Negatives", {0, -5, 3}},
        {"Extremes", {kMax, 0, kMin, -1, kMax, kMin, 1}},
        {"AllEqual", Table(257, 7)},
        {"Ascending", croissant(300)},
        {"Descending", decroissant(300)},
        {"PipeOrgan", orgue(301)},
        {"FewDistinct", aleatoire(500, 0, 3, 1)},
        {"RandomSmallRange", aleatoire(1000, 0, 49, 2)},
        {"RandomFullRange", aleatoire(1000, kMin, kMax, 3)},
        {"OddSize", aleatoire(999, -1000, 1000, 4)},
        {"PowerOfTwo", aleatoire(1024, -1000, 1000, 5)},
        {"PowerOfTwoPlusOne", aleatoire(1025, -1000, 1000, 6)},
    };
}

// The shapes on which a sort's steps and counts are checked at every size
// from 0 to 300: a table of n elements of each.
struct FormeComptee {
    const char* nom;
    Table (*construire)(size_t);
};

inline constexpr FormeComptee kFormesComptees[] = {
    {"Random", [](size_t n) { return aleatoire(n, kMin, kMax, static_cast<unsigned>(n)); }},
    {"Ascending", croissant},
    {"Descending", decroissant},
    {"AllEqual", [](size_t n) { return Table(n, 7); }},
    {"FewDistinct", [](size_t n) { return aleatoire(n, 0, 3, static_cast<unsigned>(n) + 1000); }},
};

// The pairs of positions i < j with A[i] > A[j], counted one by one.
inline size_t inversionsReference(const Table& A)
{
    size_t compte = 0;
    for (size_t i = 0; i < A.size(); ++i) {
        for (size_t j = i + 1; j < A.size(); ++j) {
            compte += static_cast<size_t>(A[i] > A[j]);
        }
    }
    return compte;
}

// The exchanges as the Lomuto scheme states them, one by one.
inline size_t partitionReference(Table& A, size_t first, size_t size)
{
    const int64_t pivot = A[size - 1];
    size_t i = first;
    for (size_t j = first; j + 2 <= size; ++j) {
        if (A[j] <= pivot) {
            std::swap(A[i], A[j]);
            ++i;
        }
    }
    std::swap(A[i], A[size - 1]);
    return i;
}

// Hoare's partition as stated, with signed positions.
inline size_t partitionHoareReference(Table& A, size_t first, size_t size)
{
    const int64_t x = A[first];
    auto i = static_cast<ptrdiff_t>(first) - 1;
    auto j = static_cast<ptrdiff_t>(size);
    for (;;) {
        do {
            --j;
        } while (!(A[static_cast<size_t>(j)] <= x));
        do {
            ++i;
        } while (!(A[static_cast<size_t>(i)] >= x));
        if (i < j) {
            std::swap(A[static_cast<size_t>(i)], A[static_cast<size_t>(j)]);
        } else {
            return static_cast<size_t>(j);
        }
    }
}

// The sift of a max-heap as stated, one exchange at a time, on [0, size) of
// A; returns the comparisons of elements that it made.
inline size_t tamiserReference(int64_t* A, size_t i, size_t size)
{
    size_t comparaisons = 0;
    for (;;) {
        const size_t l = 2 * i + 1; // the tables of the tests are far below the limit
        const size_t r = 2 * i + 2;
        size_t plusGrand = i;
        if (l < size) {
            ++comparaisons;
            if (A[l] > A[plusGrand]) {
                plusGrand = l;
            }
        }
        if (r < size) {
            ++comparaisons;
            if (A[r] > A[plusGrand]) {
                plusGrand = r;
            }
        }
        if (plusGrand == i) {
            return comparaisons;
        }
        std::swap(A[i], A[plusGrand]);
        i = plusGrand;
    }
}

// The four shapes that a sort's predictions are checked on, at size n:
// random, ascending, descending and all equal.
inline std::vector<Forme> formesDePrediction(size_t n)
{
    return {{"random " + std::to_string(n), aleatoire(n, -1000, 1000, static_cast<unsigned>(n))},
            {"ascending " + std::to_string(n), croissant(n)},
            {"descending " + std::to_string(n), decroissant(n)},
            {"all equal " + std::to_string(n), Table(n, 7)}};
}

// The sizes they are checked at: every size to 20, then some up to 300.
inline std::vector<size_t> taillesDePrediction()
{
    std::vector<size_t> t;
    for (size_t n = 0; n <= 300; n += n < 20 ? 1 : 31) {
        t.push_back(n);
    }
    t.push_back(300);
    return t;
}

} // namespace formes_de_test
