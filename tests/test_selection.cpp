#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "formes_de_test.h"
#include "pas_a_pas.h"
#include "tri_selection.h"

namespace {

using namespace formes_de_test;

// The book's table (Cormen, Leiserson, Rivest and Stein, Introduction to
// Algorithms, Figure 2.2), sorted by selection by hand: the smallest of
// [i, 6) and the table after it is exchanged with A[i].
TEST(SelectionLivre, EveryStep)
{
    const struct {
        size_t m;
        Table apres;
    } etapes[] = {
        {4, {1, 2, 4, 6, 5, 3}}, // 1, the smallest, to the front
        {1, {1, 2, 4, 6, 5, 3}}, // 2 already in place: exchanged with itself
        {5, {1, 2, 3, 6, 5, 4}}, {5, {1, 2, 3, 4, 5, 6}}, {4, {1, 2, 3, 4, 5, 6}}, // 5 with itself
    };
    Table t{5, 2, 4, 6, 1, 3};
    for (size_t i = 0; i < std::size(etapes); ++i) {
        EXPECT_EQ(etapeSelection(t.data(), i, t.size()), etapes[i].m) << i;
        EXPECT_EQ(t, etapes[i].apres) << i;
    }
    Table entier{5, 2, 4, 6, 1, 3};
    triSelection(entier.data(), entier.size());
    EXPECT_EQ(entier, (Table{1, 2, 3, 4, 5, 6}));
}

TEST(PlusPetit, FirstOfEqualSmallestAndExtremes)
{
    const struct {
        Table t;
        size_t i;
        size_t m;
    } cas[] = {
        {{7}, 0, 0},
        {{3, 3, 3}, 0, 0},
        {{5, 1, 1, 1}, 0, 1},
        {{5, 1, 1, 1}, 2, 2},
        {{0, kMax, kMin, 7, kMin}, 0, 2},
        {{9, 4, 8, 4, 7, 4, 6, 4, 5, 4, 3, 4, 3}, 0, 10}, // past the four lanes
        {{9, 9, 9, 9, 9, 9, 9, 9, 9, 2, 2, 2, 2, 2, 2, 2}, 1, 9},
        {{1, 9, 9, 9, 9, 9, 9, 9, 9, 1, 1, 1, 1}, 0, 0}, // A[i] wins its ties
    };
    for (const auto& c : cas) {
        EXPECT_EQ(plusPetit(c.t.data(), c.i, c.t.size()), c.m);
    }
}

// The step as stated: m = i; for j from i + 1 while j < n: if A[j] < A[m]:
// m = j; then the exchange.
size_t etapeReference(Table& A, size_t i)
{
    size_t m = i;
    for (size_t j = i + 1; j < A.size(); ++j) {
        if (A[j] < A[m]) {
            m = j;
        }
    }
    std::swap(A[i], A[m]);
    return m;
}

TEST(Selection, EveryStepAsStatedOnTheShapes)
{
    pasAPasSurLesFormes(triSelection, [](Table& t, Table& reference, const std::string& cas) {
        for (size_t i = 0; i + 1 < t.size(); ++i) {
            ASSERT_EQ(etapeSelection(t.data(), i, t.size()), etapeReference(reference, i))
                << cas << " i = " << i;
            ASSERT_EQ(t, reference) << cas << " i = " << i;
        }
    });
}

} // namespace
