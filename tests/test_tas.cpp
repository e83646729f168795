#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "formes_de_test.h"
#include "pas_a_pas.h"
#include "permuter.h"
#include "tri_tas.h"

namespace {

using namespace formes_de_test;

constexpr size_t kSizeMax = std::numeric_limits<size_t>::max();

// The sift as stated, on a whole table; tamiserReference counts its
// comparisons. The tests below check that the library's tamiser leaves the
// same table after every call, so the count is the library's count as well.
size_t tamiserCompte(Table& A, size_t i, size_t size)
{
    return tamiserReference(A.data(), i, size);
}

// The book's example (Cormen, Leiserson, Rivest and Stein, Introduction to
// Algorithms, HEAPSORT): the table after each step and the comparisons of
// that step, worked by hand.
struct Etape {
    size_t position; // the i of tamiser while building; fin while extracting
    Table apres;
    size_t comparaisons;
};

const Table kLivre{4, 1, 3, 2, 16, 9, 10, 14, 8, 7};

const Etape kConstruction[] = {
    {4, {4, 1, 3, 2, 16, 9, 10, 14, 8, 7}, 1}, // 7 is not above 16
    {3, {4, 1, 3, 14, 16, 9, 10, 2, 8, 7}, 2}, // 2 goes below 14
    {2, {4, 1, 10, 14, 16, 9, 3, 2, 8, 7}, 2}, // 3 goes below 10, the right child
    {1, {4, 16, 10, 14, 7, 9, 3, 2, 8, 1}, 3}, // 1 goes below 16, then below 7
    {0, {16, 14, 10, 8, 7, 9, 3, 2, 4, 1}, 6}, // 4 goes below 16, 14, then 8
};

const Etape kExtractions[] = {
    {9, {14, 8, 10, 4, 7, 9, 3, 2, 1, 16}, 6},
    {8, {10, 8, 9, 4, 7, 1, 3, 2, 14, 16}, 4},
    {7, {9, 8, 3, 4, 7, 1, 2, 10, 14, 16}, 4},
    {6, {8, 7, 3, 4, 2, 1, 9, 10, 14, 16}, 4},
    {5, {7, 4, 3, 1, 2, 8, 9, 10, 14, 16}, 4},
    {4, {4, 2, 3, 1, 7, 8, 9, 10, 14, 16}, 3}, // 1 is not above 2, A[1]'s one child
    {3, {3, 2, 1, 4, 7, 8, 9, 10, 14, 16}, 2},
    {2, {2, 1, 3, 4, 7, 8, 9, 10, 14, 16}, 1},
    {1, {1, 2, 3, 4, 7, 8, 9, 10, 14, 16}, 0},
};

TEST(TasLivre, BuildStepByStep)
{
    Table t = kLivre;
    Table reference = kLivre;
    for (const Etape& e : kConstruction) {
        tamiser(t.data(), e.position, t.size());
        EXPECT_EQ(t, e.apres) << "i = " << e.position;
        EXPECT_EQ(tamiserCompte(reference, e.position, reference.size()), e.comparaisons) << e.position;
        EXPECT_EQ(reference, e.apres) << "i = " << e.position;
    }
}

TEST(TasLivre, ExtractionsStepByStep)
{
    Table t = kConstruction[std::size(kConstruction) - 1].apres;
    Table reference = t;
    for (const Etape& e : kExtractions) {
        permuter(t.data(), 0, e.position);
        tamiser(t.data(), 0, e.position);
        EXPECT_EQ(t, e.apres) << "fin = " << e.position;
        std::swap(reference[0], reference[e.position]);
        EXPECT_EQ(tamiserCompte(reference, 0, e.position), e.comparaisons) << e.position;
        EXPECT_EQ(reference, e.apres) << "fin = " << e.position;
    }
}

TEST(TasLivre, WholeSortEndsOnTheLastStep)
{
    Table t = kLivre;
    triTas(t.data(), t.size());
    EXPECT_EQ(t, kExtractions[std::size(kExtractions) - 1].apres);
}

TEST(Tamiser, SmallCases)
{
    const struct {
        const char* nom;
        Table avant;
        size_t i;
        size_t size;
        Table apres;
    } cas[] = {
        {"leaf", {1, 2, 3}, 1, 3, {1, 2, 3}},
        {"position past the range", {1, 2, 3}, 5, 3, {1, 2, 3}},
        {"empty range", {1, 2}, 0, 0, {1, 2}},
        {"children outside the range", {1, 5, 9}, 0, 1, {1, 5, 9}},
        {"left child only", {1, 5, 9}, 0, 2, {5, 1, 9}},
        {"left child only, not greater", {5, 5, 9}, 0, 2, {5, 5, 9}},
        {"right greater than left", {1, 5, 6}, 0, 3, {6, 5, 1}},
        {"equal children: the left one", {1, 6, 6}, 0, 3, {6, 1, 6}},
        {"children equal to it: no move", {6, 6, 6}, 0, 3, {6, 6, 6}},
        {"right greater only", {5, 4, 6}, 0, 3, {6, 4, 5}},
        {"negative values", {-9, -3, -7, 0, -1}, 0, 5, {-3, 0, -7, -9, -1}},
        {"extremes", {kMin, kMax, kMin, kMax, kMin}, 0, 5, {kMax, kMax, kMin, kMin, kMin}},
        {"down the left, then right", {0, 9, 8, 7, 6, 5}, 0, 6, {9, 7, 8, 0, 6, 5}},
        {"down to the last left child", {0, 1, 9, 2, 3, 8}, 0, 6, {9, 1, 8, 2, 3, 0}},
        {"inside a sub-range", {0, 9, 8, 7, 6, 5}, 1, 4, {0, 9, 8, 7, 6, 5}},
        {"sub-range, one child", {0, 1, 8, 7, 6, 5}, 1, 4, {0, 7, 8, 1, 6, 5}},
    };
    for (const auto& c : cas) {
        Table t = c.avant;
        tamiser(t.data(), c.i, c.size);
        EXPECT_EQ(t, c.apres) << c.nom;
    }
}

TEST(Tamiser, LeafNearThePositionLimitReadsNothing)
{
    // Where 2i + 1 or 2i + 2 would pass the largest size_t, a sift that
    // formed them would wrap to a small position and read it; these
    // positions have no child, so nothing is read at all, not even A[i].
    const std::pair<size_t, size_t> cas[] = {
        {kSizeMax / 2, kSizeMax},     {kSizeMax / 2 + 1, kSizeMax},     {kSizeMax - 1, kSizeMax},
        {kSizeMax / 2, kSizeMax - 1}, {kSizeMax / 2 - 1, kSizeMax - 2}, {kSizeMax, kSizeMax},
    };
    for (const auto& [i, size] : cas) {
        tamiser(nullptr, i, size);
    }
}

TEST(TriTas, SmallTables)
{
    const struct {
        Table avant;
        Table apres;
    } cas[] = {
        {{}, {}},
        {{3}, {3}},
        {{2, 1}, {1, 2}},
        {{1, 2}, {1, 2}},
        {{3, 1, 2}, {1, 2, 3}},
        {{0, -5, 3}, {-5, 0, 3}},
        {{kMax, kMin, 0, kMax, kMin}, {kMin, kMin, 0, kMax, kMax}},
    };
    for (const auto& c : cas) {
        Table t = c.avant;
        triTas(t.data(), t.size());
        EXPECT_EQ(t, c.apres);
    }
}

// Comparisons that the build and the extractions make at most: 2 per level
// of each sift, 2(n - s(n)) for the build, where n - s(n) is the sum of the
// heights of a heap's positions and s(n) the number of 1 bits of n, and
// 2 floor(log2 m) for the sift of a heap of m elements.
size_t bornePourConstruire(size_t n)
{
    return 2 * (n - static_cast<size_t>(std::popcount(n)));
}

size_t bornePourExtraire(size_t n)
{
    size_t somme = 0;
    for (size_t m = 1; m < n; ++m) {
        somme += static_cast<size_t>(std::bit_width(m)) - 1;
    }
    return 2 * somme;
}

// On all-equal input no sift moves anything: each compares once per child
// of its position, n - 1 children in all while building, and at the root of
// heaps of m = n - 1 down to 1 elements, 2 for m >= 3, 1 for m = 2.
size_t egauxPourConstruire(size_t n)
{
    return n == 0 ? 0 : n - 1;
}

size_t egauxPourExtraire(size_t n)
{
    return n < 3 ? 0 : 2 * n - 5;
}

TEST(TriTas, StepsAndCountsAgainstTheStatedSift)
{
    pasAPasSurLesFormes(triTas, [](Table& t, Table& reference, const std::string& cas) {
        const size_t n = t.size();
        size_t construction = 0;
        for (size_t i = n / 2; i-- > 0;) {
            tamiser(t.data(), i, n);
            construction += tamiserCompte(reference, i, n);
            ASSERT_EQ(t, reference) << cas << " building, i = " << i;
        }
        size_t extraction = 0;
        for (size_t fin = n; fin-- > 1;) {
            permuter(t.data(), 0, fin);
            tamiser(t.data(), 0, fin);
            std::swap(reference[0], reference[fin]);
            extraction += tamiserCompte(reference, 0, fin);
            ASSERT_EQ(t, reference) << cas << " extracting, fin = " << fin;
        }
        EXPECT_LE(construction, bornePourConstruire(n)) << cas;
        EXPECT_LE(extraction, bornePourExtraire(n)) << cas;
        if (cas.starts_with("AllEqual ")) {
            EXPECT_EQ(construction, egauxPourConstruire(n)) << cas;
            EXPECT_EQ(extraction, egauxPourExtraire(n)) << cas;
        }
    });
}

TEST(Tamiser, ReadsAndWritesNothingPastItsRange)
{
    // The range [0, size) of a longer table: the greatest values just past
    // it would be taken up by a sift that looked one position too far.
    for (size_t size = 0; size <= 64; ++size) {
        for (size_t i = 0; i <= size; ++i) {
            Table t = aleatoire(size, -100, 100, static_cast<unsigned>(size * 100 + i));
            t.insert(t.end(), {kMax, kMax, kMax});
            Table attendu = t;
            tamiserCompte(attendu, i, size);
            tamiser(t.data(), i, size);
            EXPECT_EQ(t, attendu) << size << ' ' << i;
        }
    }
}

} // namespace
