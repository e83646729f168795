#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "formes_de_test.h"
#include "tri_radix.h"

namespace {

using namespace formes_de_test;

// The book's figure of radix sort (Cormen, Leiserson, Rivest and Stein,
// Introduction to Algorithms, Figure 8.3): the table after each pass, and
// the ten counts of the digit it sorts on, worked by hand.
TEST(RadixLivre, EveryPass)
{
    const Table A{329, 457, 657, 839, 436, 720, 355};
    const BaseRadix base = baseRadix(A.data(), A.size());
    EXPECT_EQ(base.m, 0);
    EXPECT_EQ(base.ecart, 839U);
    ASSERT_EQ(passesRadix(base.ecart), 3U);
    const struct {
        Table apres;
        ComptesRadix comptes;
    } passes[] = {
        {{720, 355, 436, 457, 657, 329, 839}, {1, 0, 0, 0, 0, 1, 1, 2, 0, 2}}, // units 9 7 7 9 6 0 5
        {{720, 329, 436, 839, 355, 457, 657}, {0, 0, 2, 2, 0, 3, 0, 0, 0, 0}}, // tens 2 5 3 5 5 2 3
        {{329, 355, 436, 457, 657, 720, 839}, {0, 0, 0, 2, 2, 0, 1, 1, 1, 0}}, // hundreds 7 3 4 8 3 4 6
    };
    Table t = A;
    Table B(A.size());
    for (size_t rang = 0; rang < std::size(passes); ++rang) {
        ComptesRadix comptes{};
        passeRadix(t.data(), t.size(), base.m, rang, B.data(), comptes);
        EXPECT_EQ(t, passes[rang].apres) << rang;
        EXPECT_EQ(comptes, passes[rang].comptes) << rang;
    }
    Table entier = A;
    triRadix(entier.data(), entier.size());
    EXPECT_EQ(entier, passes[2].apres);
}

TEST(PassesRadix, DecimalDigitsAtLeastOne)
{
    constexpr uint64_t kU64Max = std::numeric_limits<uint64_t>::max();
    const std::pair<uint64_t, size_t> cas[] = {
        {0, 1},
        {9, 1},
        {10, 2},
        {99, 2},
        {100, 3},
        {839, 3},
        {9999999999999999999U, 19},
        {10000000000000000000U, 20},
        {kU64Max, 20},
    };
    for (const auto& [ecart, passes] : cas) {
        EXPECT_EQ(passesRadix(ecart), passes) << ecart;
    }
}

TEST(BaseRadix, NegativeValuesShiftEveryValue)
{
    const struct {
        Table t;
        int64_t m;
        uint64_t ecart;
    } cas[] = {
        {{5, 3}, 0, 5}, // no negative value: its own digits
        {{0, 0}, 0, 0}, // one pass all the same
        {{-3, 4}, -3, 7},        {{kMin, kMax}, kMin, std::numeric_limits<uint64_t>::max()},
        {{kMin, kMin}, kMin, 0}, {{kMax, 1}, 0, static_cast<uint64_t>(kMax)},
    };
    for (const auto& c : cas) {
        const BaseRadix base = baseRadix(c.t.data(), c.t.size());
        EXPECT_EQ(base.m, c.m);
        EXPECT_EQ(base.ecart, c.ecart);
    }
}

TEST(PasseRadix, TheTwentiethDigitOfTheExtremes)
{
    // kMax - kMin = 18446744073709551615 and 0: the pass on the 20th digit
    // puts the greater after the smaller, and is stable for the equal 0s.
    Table t{kMax, kMin, kMin, 0};
    Table B(t.size());
    ComptesRadix comptes{};
    passeRadix(t.data(), t.size(), kMin, 19, B.data(), comptes);
    EXPECT_EQ(t, (Table{kMin, kMin, 0, kMax})); // digits 1, 0, 0, 0 (0 - kMin = 9223372036854775808)
    EXPECT_EQ(comptes, (ComptesRadix{3, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    Table entier{kMax, kMin, -1, 0, 1, kMin, kMax};
    triRadix(entier.data(), entier.size());
    EXPECT_EQ(entier, (Table{kMin, kMin, -1, 0, 1, kMax, kMax}));
}

} // namespace
