#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "formes_de_test.h"
#include "tri_comptage.h"

namespace {

using namespace formes_de_test;

using Comptes = std::vector<size_t>;

// The book's figure of counting sort (Cormen, Leiserson, Rivest and Stein,
// Introduction to Algorithms, Figure 8.2), phase by phase.
TEST(ComptageLivre, EveryPhase)
{
    const Table A{2, 5, 3, 0, 2, 3, 0, 3};
    const Etendue e = etendueComptage(A.data(), A.size());
    EXPECT_EQ(e.min, 0);
    EXPECT_EQ(e.max, 5);
    ASSERT_EQ(e.k, 6U);
    Comptes C(e.k, 99);
    compterValeurs(A.data(), A.size(), e.min, C.data(), e.k);
    EXPECT_EQ(C, (Comptes{2, 0, 2, 3, 0, 1}));
    cumulerComptes(C.data(), e.k);
    EXPECT_EQ(C, (Comptes{2, 2, 4, 7, 7, 8}));
    Table B(A.size(), -1);
    placerValeurs(A.data(), A.size(), e.min, C.data(), B.data());
    EXPECT_EQ(B, (Table{0, 0, 2, 2, 3, 3, 3, 5}));
    EXPECT_EQ(C, (Comptes{0, 2, 2, 4, 7, 7})); // the values below each
    Table entier = A;
    triComptage(entier.data(), entier.size());
    EXPECT_EQ(entier, (Table{0, 0, 2, 2, 3, 3, 3, 5}));
}

TEST(ComptageLivre, ShiftedByTheSmallest)
{
    // The same figure less 7: the counts are indexed by v - min.
    const Table A{-5, -2, -4, -7, -5, -4, -7, -4};
    Comptes C(6);
    compterValeurs(A.data(), A.size(), -7, C.data(), C.size());
    EXPECT_EQ(C, (Comptes{2, 0, 2, 3, 0, 1}));
}

TEST(EtendueComptage, ExactOnTheExtremes)
{
    constexpr size_t kSizeMax = std::numeric_limits<size_t>::max();
    const struct {
        Table t;
        size_t k;
    } cas[] = {
        {{4}, 1},
        {{3, 3}, 1},
        {{kMin, kMin + 5, kMin}, 6},
        {{kMax - 3, kMax}, 4},
        {{-1, 0}, 2},
        {{kMin, -1}, size_t{1} << 63},
        {{-1, kMax}, (size_t{1} << 63) + 1},
        {{kMin, kMax - 1}, kSizeMax},
        {{kMin + 1, kMax}, kSizeMax},
        {{kMin, kMax}, 0}, // 2^64 counts: no size_t holds it
    };
    for (const auto& c : cas) {
        EXPECT_EQ(etendueComptage(c.t.data(), c.t.size()).k, c.k) << c.t.front() << ' ' << c.t.back();
    }
}

TEST(TriComptage, SpansWhoseCountsDoNotFitAreSortedAllTheSame)
{
    // 2^64 counts, 2^63 counts (whose bytes no size_t holds), and 2^50 + 1
    // counts, 8 PiB, more than any system gives: each table is sorted,
    // by radix sort, and keeps every value.
    const Table cas[] = {
        {kMax, 0, kMin, -1, kMax, kMin, 1},
        {-1, kMin, 5, kMin, -1},
        {int64_t{1} << 50, 0, 3, int64_t{1} << 50, 7},
    };
    for (const Table& t : cas) {
        Table attendu = t;
        std::sort(attendu.begin(), attendu.end());
        Table obtenu = t;
        triComptage(obtenu.data(), obtenu.size());
        EXPECT_EQ(obtenu, attendu);
    }
}

TEST(TriComptage, ASpanWiderThanTheTable)
{
    // Counts far more numerous than the elements: 2^20 + 1 of them.
    Table t{int64_t{1} << 20, 0, 5, 0, -0};
    triComptage(t.data(), t.size());
    EXPECT_EQ(t, (Table{0, 0, 0, 5, int64_t{1} << 20}));
}

} // namespace
