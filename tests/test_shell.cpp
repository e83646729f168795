#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "formes_de_test.h"
#include "pas_a_pas.h"
#include "tri_shell.h"

namespace {

using namespace formes_de_test;

TEST(PremierPasShell, GapsOneFourThirteenForty)
{
    // h = 1; while h < n / 3: h = 3h + 1, worked by hand.
    const std::pair<size_t, size_t> cas[] = {
        {0, 1},   {1, 1},    {5, 1},     {6, 4},     {14, 4},    {15, 13},   {41, 13},
        {42, 40}, {120, 40}, {123, 121}, {364, 121}, {365, 121}, {366, 364},
    };
    for (const auto& [n, h] : cas) {
        EXPECT_EQ(premierPasShell(n), h) << n;
    }
    // The largest n: the gaps grow to the last 3h + 1 below SIZE_MAX / 3
    // without wrapping.
    const size_t h = premierPasShell(std::numeric_limits<size_t>::max());
    EXPECT_GE(h, std::numeric_limits<size_t>::max() / 3);
    EXPECT_EQ((h - 1) % 3, 0U);
}

// The book's table (Cormen, Leiserson, Rivest and Stein, Introduction to
// Algorithms, Figure 2.2), sorted by Shell sort by hand: n = 6 gives the
// gaps 4 and 1. Gap 4: 1 goes below 5 in the chain 0, 4; 3 stays above 2 in
// the chain 1, 5. Gap 1: insertion sort; 5 goes below 6, 3 below 6, 5 and 4.
TEST(ShellLivre, EveryGap)
{
    Table t{5, 2, 4, 6, 1, 3};
    EXPECT_EQ(insererAvecPas(t.data(), 4, 4), 0U);
    EXPECT_EQ(insererAvecPas(t.data(), 5, 4), 5U);
    EXPECT_EQ(t, (Table{1, 2, 4, 6, 5, 3}));
    passeShell(t.data(), t.size(), 1);
    EXPECT_EQ(t, (Table{1, 2, 3, 4, 5, 6}));
    Table passe{5, 2, 4, 6, 1, 3};
    passeShell(passe.data(), passe.size(), 4);
    EXPECT_EQ(passe, (Table{1, 2, 4, 6, 5, 3}));
    Table entier{5, 2, 4, 6, 1, 3};
    triShell(entier.data(), entier.size());
    EXPECT_EQ(entier, (Table{1, 2, 3, 4, 5, 6}));
}

TEST(InsererAvecPas, WalksItsChainOnly)
{
    // The chain of 1 with gap 3 is 1, 4, 7; the other positions hold values
    // that a walk out of the chain would move.
    Table t{-9, 5, -9, -9, 8, -9, -9, 2, -9};
    EXPECT_EQ(insererAvecPas(t.data(), 7, 3), 1U);
    EXPECT_EQ(t, (Table{-9, 2, -9, -9, 5, -9, -9, 8, -9}));
    // A key already in place moves nothing; equal keys stay above.
    Table egaux{4, 4, 4, 4};
    EXPECT_EQ(insererAvecPas(egaux.data(), 3, 2), 3U);
    EXPECT_EQ(egaux, (Table{4, 4, 4, 4}));
}

// The pass as stated, with a signed j: for i from h while i < n: cle =
// A[i]; j = i - h; while j >= 0 and A[j] > cle: A[j + h] = A[j]; j = j - h;
// A[j + h] = cle. Returns its shifts.
size_t passeReference(Table& A, size_t h)
{
    size_t decalages = 0;
    const auto n = static_cast<ptrdiff_t>(A.size());
    const auto pas = static_cast<ptrdiff_t>(h);
    for (ptrdiff_t i = pas; i < n; ++i) {
        const int64_t cle = A[static_cast<size_t>(i)];
        ptrdiff_t j = i - pas;
        while (j >= 0 && A[static_cast<size_t>(j)] > cle) {
            A[static_cast<size_t>(j + pas)] = A[static_cast<size_t>(j)];
            j -= pas;
            ++decalages;
        }
        A[static_cast<size_t>(j + pas)] = cle;
    }
    return decalages;
}

// The inversions inside the h chains of A.
size_t inversionsDesChaines(const Table& A, size_t h)
{
    size_t compte = 0;
    for (size_t debut = 0; debut < h; ++debut) {
        Table chaine;
        for (size_t k = debut; k < A.size(); k += h) {
            chaine.push_back(A[k]);
        }
        compte += inversionsReference(chaine);
    }
    return compte;
}

TEST(Shell, EveryGapAsStatedOnTheShapes)
{
    pasAPasSurLesFormes(triShell, [](Table& t, Table& reference, const std::string& cas) {
        for (size_t h = premierPasShell(t.size()); h >= 1; h /= 3) {
            const size_t inversions = inversionsDesChaines(reference, h);
            EXPECT_EQ(passeReference(reference, h), inversions) << cas << " h = " << h;
            passeShell(t.data(), t.size(), h);
            ASSERT_EQ(t, reference) << cas << " h = " << h;
        }
    });
}

} // namespace
