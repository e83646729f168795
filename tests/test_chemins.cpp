#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chemins.h"
#include "formes_de_test.h"

namespace {

using namespace formes_de_test;

// Every path is tested on every machine that can run it, by name, whichever
// one the sorts would take there.
class SurChaqueChemin : public ::testing::TestWithParam<Chemin> {
protected:
    void SetUp() override
    {
        if (!cheminDisponible(GetParam())) {
            GTEST_SKIP() << "this processor or this build has no AVX2";
        }
    }
};

std::string nomChemin(const ::testing::TestParamInfo<Chemin>& info)
{
    return info.param == Chemin::simple ? "Simple" : "Avx2";
}

// Sentinels on both sides of a range: extremes that any stray read or write
// would drag in or overwrite.
Table entoure(const Table& valeurs, size_t avant, size_t apres)
{
    Table t(avant, kMax);
    t.insert(t.end(), valeurs.begin(), valeurs.end());
    t.insert(t.end(), apres, kMin);
    return t;
}

TEST_P(SurChaqueChemin, InsertionMatchesStdSortAtEveryAlignment)
{
    for (const Forme& forme : formes()) {
        // Starts 0 to 4 elements into the table, so that the table's start
        // falls at every offset from a 32-byte boundary, and a tail follows.
        for (size_t decalage = 0; decalage < 5; ++decalage) {
            Table t = entoure(forme.valeurs, decalage, 3);
            Table attendu = t;
            std::sort(attendu.begin() + static_cast<ptrdiff_t>(decalage), attendu.end() - 3);
            triInsertionSur(GetParam(), t.data() + decalage, forme.valeurs.size());
            EXPECT_EQ(t, attendu) << forme.nom << ", offset " << decalage;
        }
    }
}

TEST_P(SurChaqueChemin, EachKeyLandsWhereTheStatedWalkPutsIt)
{
    // One key into sorted ranges of every length up to a few blocks, with
    // the key smaller, larger and equal to parts of the range.
    for (size_t n = 0; n < 40; ++n) {
        for (const int64_t cle : {int64_t{-1}, int64_t{0}, int64_t{7}, int64_t{20}, kMin, kMax}) {
            for (size_t decalage = 0; decalage < 4; ++decalage) {
                Table t(decalage, 99);
                for (size_t k = 0; k < n; ++k) {
                    t.push_back(static_cast<int64_t>(k / 2));
                }
                t.push_back(cle);
                t.push_back(-99);
                Table attendu = t;
                // Only elements strictly greater than the key move past it.
                const auto debut = attendu.begin() + static_cast<ptrdiff_t>(decalage);
                const auto fin = debut + static_cast<ptrdiff_t>(n);
                const auto arrivee = std::upper_bound(debut, fin, cle);
                std::rotate(arrivee, fin, fin + 1);
                const size_t position = insererCleSur(GetParam(), t.data() + decalage, n);
                EXPECT_EQ(position, static_cast<size_t>(arrivee - debut))
                    << n << ' ' << cle << ' ' << decalage;
                EXPECT_EQ(t, attendu) << n << ' ' << cle << ' ' << decalage;
            }
        }
    }
}

TEST_P(SurChaqueChemin, PartitionLeavesTheStatedArrangement)
{
    std::vector<Forme> cas = formes();
    // Long leading runs at most the pivot, ending at every offset.
    for (size_t run = 0; run < 24; ++run) {
        Table t(run, 3);
        t.insert(t.end(), {9, 1, 8, 3, 5});
        cas.push_back({"run " + std::to_string(run), t});
    }
    cas.push_back({"AllEqualLong", Table(3000, -2)});
    cas.push_back({"AscendingLong", croissant(3000)});
    for (const Forme& forme : cas) {
        if (forme.valeurs.empty()) {
            continue;
        }
        // Ranges that start after the table's start and end before its end.
        for (const size_t avant : {0U, 1U, 3U, 6U}) {
            for (const size_t apres : {0U, 2U}) {
                const Table t = entoure(forme.valeurs, avant, apres);
                const size_t size = t.size() - apres;
                Table attendu = t;
                const size_t position = partitionReference(attendu, avant, size);
                Table obtenu = t;
                EXPECT_EQ(partitionSur(GetParam(), obtenu.data(), avant, size), position) << forme.nom;
                ASSERT_EQ(obtenu, attendu)
                    << forme.nom << ", range from " << avant << ", " << apres << " after";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Chemins, SurChaqueChemin, ::testing::Values(Chemin::simple, Chemin::avx2),
                         nomChemin);

TEST(Chemins, TheSortsTakeAnAvailablePath)
{
    EXPECT_TRUE(cheminDisponible(Chemin::simple));
    EXPECT_TRUE(cheminDisponible(cheminActif()));
    if (cheminDisponible(Chemin::avx2)) {
        EXPECT_EQ(cheminActif(), Chemin::avx2);
    }
}

} // namespace
