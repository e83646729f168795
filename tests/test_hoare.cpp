#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "formes_de_test.h"
#include "tri_hoare.h"

namespace {

using namespace formes_de_test;

// The book's exercise on Hoare's partition (Cormen, Leiserson, Rivest and
// Stein, Introduction to Algorithms, Problem 7-1), worked by hand: x = 13;
// 13 and 6 exchanged, then 19 and 2; j stops at 11, position 8, and i at
// 19, position 9.
TEST(HoareLivre, FirstPartition)
{
    Table t{13, 19, 9, 5, 12, 8, 7, 4, 11, 2, 6, 21};
    EXPECT_EQ(partitionHoare(t.data(), 0, t.size()), 8U);
    EXPECT_EQ(t, (Table{6, 2, 9, 5, 12, 8, 7, 4, 11, 19, 13, 21}));
    Table entier{13, 19, 9, 5, 12, 8, 7, 4, 11, 2, 6, 21};
    triHoare(entier.data(), entier.size());
    EXPECT_EQ(entier, (Table{2, 4, 5, 6, 7, 8, 9, 11, 12, 13, 19, 21}));
}

TEST(PartitionHoare, SmallRanges)
{
    const struct {
        Table avant;
        size_t first;
        size_t size;
        size_t q;
        Table apres;
    } cas[] = {
        {{4}, 0, 1, 0, {4}},
        {{2, 1}, 0, 2, 0, {1, 2}},
        {{1, 2}, 0, 2, 0, {1, 2}},
        {{9, 3, 1, 2, 9}, 1, 4, 2, {9, 2, 1, 3, 9}}, // x = 3, inside a table: j stops at 1, i at 3
        {{5, 5, 5, 5, 5}, 0, 5, 2, {5, 5, 5, 5, 5}},
        {{kMin, kMax, kMin}, 0, 3, 0, {kMin, kMax, kMin}},
        {{kMax, kMin, kMax}, 0, 3, 1, {kMax, kMin, kMax}},
    };
    for (const auto& c : cas) {
        Table t = c.avant;
        EXPECT_EQ(partitionHoare(t.data(), c.first, c.size), c.q);
        EXPECT_EQ(t, c.apres);
    }
}

TEST(PartitionHoare, EqualElementsSplitAtTheMiddle)
{
    // Both scans stop on every element: each exchange moves i and j one
    // step closer, and they meet at the middle. The left part holds
    // ceil(n / 2) elements.
    for (size_t n = 1; n <= 64; ++n) {
        Table t(n + 3, 7);
        EXPECT_EQ(partitionHoare(t.data(), 3, n + 3), 3 + (n - 1) / 2) << n;
    }
}

TEST(PartitionHoare, SameArrangementAsStated)
{
    unsigned graine = 0;
    for (size_t n = 1; n <= 300; ++n) {
        for (const int64_t etendue : {int64_t{1}, int64_t{4}, int64_t{50}, kMax}) {
            ++graine;
            Table attendu = aleatoire(n + 4, -etendue, etendue, graine);
            Table t = attendu;
            const size_t first = graine % 3;
            const size_t size = first + n;
            const size_t q = partitionHoareReference(attendu, first, size);
            ASSERT_EQ(partitionHoare(t.data(), first, size), q) << n << ' ' << etendue;
            ASSERT_EQ(t, attendu) << n << ' ' << etendue;
            if (n >= 2) {
                EXPECT_LT(q, size - 1) << n << ' ' << etendue; // both parts non-empty
            }
        }
    }
}

// The stated recursion, its partitions in its order; returns them.
void sousTriReference(Table& A, size_t first, size_t size, std::vector<std::pair<size_t, size_t>>& partitions)
{
    if (size - first > 1) {
        partitions.emplace_back(first, size);
        const size_t q = partitionHoareReference(A, first, size);
        sousTriReference(A, first, q + 1, partitions);
        sousTriReference(A, q + 1, size, partitions);
    }
}

TEST(SousTriHoare, SortsTheRangeAndNothingElse)
{
    for (const FormeComptee& forme : kFormesComptees) {
        for (const size_t n : {0U, 1U, 2U, 3U, 17U, 300U}) {
            Table t{kMax, kMin};
            const Table valeurs = forme.construire(n);
            t.insert(t.end(), valeurs.begin(), valeurs.end());
            t.insert(t.end(), {kMin, kMax});
            Table attendu = t;
            std::vector<std::pair<size_t, size_t>> partitions;
            sousTriReference(attendu, 2, n + 2, partitions);
            sousTriHoare(t.data(), 2, n + 2);
            EXPECT_EQ(t, attendu) << forme.nom << ' ' << n;
            if (std::string(forme.nom) == "AllEqual" && n >= 2) {
                // Halves all the way down: n - 1 partitions.
                EXPECT_EQ(partitions.size(), n - 1) << n;
            }
        }
    }
}

} // namespace
