#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "formes_de_test.h"
#include "pas_a_pas.h"
#include "tri_bulles.h"

namespace {

using namespace formes_de_test;

// The book's table (Cormen, Leiserson, Rivest and Stein, Introduction to
// Algorithms, Figure 2.2), sorted by bubble sort by hand: each pass over
// [0, i], whether it exchanged, and the table after it. The fifth pass
// exchanges nothing, and the sort stops there.
TEST(BullesLivre, EveryPass)
{
    const struct {
        size_t i;
        bool echange;
        Table apres;
    } passes[] = {
        {5, true, {2, 4, 5, 1, 3, 6}}, // 5 and 2, 5 and 4, 6 and 1, 6 and 3
        {4, true, {2, 4, 1, 3, 5, 6}}, // 5 and 1, 5 and 3
        {3, true, {2, 1, 3, 4, 5, 6}}, // 4 and 1, 4 and 3
        {2, true, {1, 2, 3, 4, 5, 6}}, // 2 and 1
        {1, false, {1, 2, 3, 4, 5, 6}},
    };
    Table t{5, 2, 4, 6, 1, 3};
    for (const auto& p : passes) {
        EXPECT_EQ(passeBulles(t.data(), p.i), p.echange) << p.i;
        EXPECT_EQ(t, p.apres) << p.i;
    }
    Table entier{5, 2, 4, 6, 1, 3};
    triBulles(entier.data(), entier.size());
    EXPECT_EQ(entier, (Table{1, 2, 3, 4, 5, 6}));
}

TEST(PasseBulles, SmallPasses)
{
    EXPECT_FALSE(passeBulles(nullptr, 0)); // no pair: nothing is read
    const struct {
        Table avant;
        bool echange;
        Table apres;
    } cas[] = {
        {{2, 1}, true, {1, 2}},
        {{1, 2}, false, {1, 2}},
        {{4, 4, 4}, false, {4, 4, 4}}, // equal pairs are not exchanged
        {{kMax, kMin, 0}, true, {kMin, 0, kMax}},
        {{3, 1, 2, 0}, true, {1, 2, 0, 3}},
    };
    for (const auto& c : cas) {
        Table t = c.avant;
        EXPECT_EQ(passeBulles(t.data(), t.size() - 1), c.echange);
        EXPECT_EQ(t, c.apres);
    }
}

// The pass as stated: for j from 0 while j < i: if A[j] > A[j + 1]: the
// exchange. Returns its exchanges.
size_t passeReference(Table& A, size_t i)
{
    size_t echanges = 0;
    for (size_t j = 0; j < i; ++j) {
        if (A[j] > A[j + 1]) {
            std::swap(A[j], A[j + 1]);
            ++echanges;
        }
    }
    return echanges;
}

TEST(Bulles, EveryPassAsStatedOnTheShapes)
{
    pasAPasSurLesFormes(triBulles, [](Table& t, Table& reference, const std::string& cas) {
        const size_t inversions = inversionsReference(t);
        size_t echanges = 0;
        for (size_t i = t.size(); i-- > 1;) {
            const size_t echangesDeLaPasse = passeReference(reference, i);
            echanges += echangesDeLaPasse;
            ASSERT_EQ(passeBulles(t.data(), i), echangesDeLaPasse > 0) << cas << " i = " << i;
            ASSERT_EQ(t, reference) << cas << " i = " << i;
            if (echangesDeLaPasse == 0) {
                break;
            }
        }
        EXPECT_EQ(echanges, inversions) << cas;
    });
}

} // namespace
