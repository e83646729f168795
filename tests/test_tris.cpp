#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "chemins.h"
#include "formes_de_test.h"
#include "gardes.h"
#include "permuter.h"
#include "tri_fusion.h"
#include "tri_insertion.h"
#include "tri_rapide.h"
#include "tri_tas.h"
#include "tris.h"

// The library's sorts, by name, where a test names the one that failed.
void PrintTo(const Tri& tri, std::ostream* os)
{
    *os << tri.nom;
}

namespace {

using namespace formes_de_test;

class TriSurFormes : public ::testing::TestWithParam<Tri> {};

TEST_P(TriSurFormes, MatchesStdSortOnEveryShape)
{
    for (const Forme& forme : formes()) {
        Table attendu = forme.valeurs;
        std::sort(attendu.begin(), attendu.end());
        Table t = forme.valeurs;
        GetParam().entier(t.data(), t.size());
        EXPECT_EQ(t, attendu) << forme.nom;
    }
}

TEST_P(TriSurFormes, SortsSubRangeAndLeavesOutsideUntouched)
{
    gardes::Gardee garde(1100);
    for (const Forme& forme : formes()) {
        // Sentinels around the range would be moved in by any off-by-one.
        Table t{kMax, kMin, kMin};
        t.insert(t.end(), forme.valeurs.begin(), forme.valeurs.end());
        t.insert(t.end(), {kMax, kMax, kMin});
        Table attendu = t;
        std::sort(attendu.begin() + 3, attendu.end() - 3);
        // A sentinel rewritten with its own value would go unseen: each side
        // in turn lies on a page that faults on any access.
        for (const gardes::Cote cote : {gardes::Cote::bas, gardes::Cote::haut}) {
            Table obtenu = t;
            ASSERT_TRUE(gardes::surGarde(garde, obtenu, 3, t.size() - 3, cote,
                                         [&](int64_t* A) { trierPlage(GetParam(), A, 3, t.size() - 3); }))
                << forme.nom << ": a position outside the range was touched";
            EXPECT_EQ(obtenu, attendu) << forme.nom;
        }
    }
}

TEST_P(TriSurFormes, NullTableOfNoElementIsNotRead)
{
    GetParam().entier(nullptr, 0);
    int64_t seul = 9;
    GetParam().entier(&seul, 1);
    EXPECT_EQ(seul, 9);
}

struct TableEtTri {
    Table* table;
    const Tri* tri;
};

void* trierCroissant(void* tableEtTri)
{
    const auto* t = static_cast<TableEtTri*>(tableEtTri);
    t->tri->entier(t->table->data(), t->table->size());
    return nullptr;
}

TEST_P(TriSurFormes, SortedInputSortsOnSmallStack)
{
    // Every partition of a sorted table is lopsided for both quick sorts;
    // recursing into both parts would nest one call per element. Each call
    // takes at least 16 bytes of stack (its return address, kept aligned),
    // so a table of pile / 8 elements or more would overflow it. Some
    // systems refuse a stack below PTHREAD_STACK_MIN, which may be above
    // 64 KiB.
    const size_t pile = std::max(size_t{64} * 1024, static_cast<size_t>(PTHREAD_STACK_MIN));
    Table t = croissant(std::max<size_t>(30000, pile / 8));
    const Table attendu = t;
    TableEtTri tableEtTri{&t, &GetParam()};
    pthread_attr_t attributs;
    ASSERT_EQ(pthread_attr_init(&attributs), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributs, pile), 0);
    pthread_t fil;
    ASSERT_EQ(pthread_create(&fil, &attributs, trierCroissant, &tableEtTri), 0);
    ASSERT_EQ(pthread_join(fil, nullptr), 0);
    pthread_attr_destroy(&attributs);
    EXPECT_EQ(t, attendu);
}

INSTANTIATE_TEST_SUITE_P(Tris, TriSurFormes, ::testing::ValuesIn(kTris),
                         [](const auto& parametre) { return std::string(parametre.param.nom); });

TEST(Partition, SmallTableOfThree)
{
    Table t{3, 1, 2};
    EXPECT_EQ(partition(t.data(), 0, 3), 1U);
    EXPECT_EQ(t, (Table{1, 2, 3}));
}

TEST(Partition, KnownArrangement)
{
    // Worked by hand: pivot 4; 2, 1 and 3 are exchanged forward in turn.
    Table t{9, 2, 7, 1, 8, 3, 4};
    EXPECT_EQ(partition(t.data(), 0, 7), 3U);
    EXPECT_EQ(t, (Table{2, 1, 3, 4, 8, 7, 9}));
}

TEST(Partition, EqualElementsGoLeftSoPivotEndsLast)
{
    Table t(10, 4);
    EXPECT_EQ(partition(t.data(), 2, 9), 8U);
    EXPECT_EQ(t, Table(10, 4));
}

TEST(Partition, PivotSmallestAndSingleElement)
{
    Table t{5, 6, 7, 1};
    EXPECT_EQ(partition(t.data(), 0, 4), 0U);
    EXPECT_EQ(t, (Table{1, 6, 7, 5}));
    Table seul{8, 3, 9};
    EXPECT_EQ(partition(seul.data(), 1, 2), 1U);
    EXPECT_EQ(seul, (Table{8, 3, 9}));
}

TEST(Partition, SameArrangementAsStatedExchanges)
{
    // Short ranges, and long ones that cross the scan's blocks of positions.
    std::vector<size_t> longueurs;
    for (size_t n = 1; n <= 40; ++n) {
        longueurs.push_back(n);
    }
    for (size_t n : {255U, 256U, 257U, 258U, 511U, 513U, 1000U, 4099U}) {
        longueurs.push_back(n);
    }
    unsigned graine = 0;
    for (const size_t n : longueurs) {
        for (const int64_t etendue : {int64_t{2}, int64_t{50}, kMax}) {
            ++graine;
            Table attendu = aleatoire(n + 4, -etendue, etendue, graine);
            Table t = attendu;
            const size_t first = graine % 3;
            const size_t size = n + first + (graine % 2);
            const size_t position = partitionReference(attendu, first, size);
            EXPECT_EQ(partition(t.data(), first, size), position) << n << ' ' << etendue;
            EXPECT_EQ(t, attendu) << n << ' ' << etendue;
        }
    }
}

TEST(Permuter, ExchangesAndSelfExchange)
{
    Table t{1, 2, 3};
    permuter(t.data(), 0, 2);
    EXPECT_EQ(t, (Table{3, 2, 1}));
    permuter(t.data(), 1, 1);
    EXPECT_EQ(t, (Table{3, 2, 1}));
}

// The merge with its stated order of choices, taken step by step.
void fusionReference(Table& A, size_t first, size_t middle, size_t size)
{
    const Table ag(A.begin() + static_cast<ptrdiff_t>(first), A.begin() + static_cast<ptrdiff_t>(middle));
    const Table ad(A.begin() + static_cast<ptrdiff_t>(middle), A.begin() + static_cast<ptrdiff_t>(size));
    size_t g = 0;
    size_t d = 0;
    for (size_t i = first; i < size; ++i) {
        // The branches are kept apart as the steps list them.
        // NOLINTBEGIN(bugprone-branch-clone)
        if (g == ag.size()) {
            A[i] = ad[d++];
        } else if (d == ad.size()) {
            A[i] = ag[g++];
        } else if (ag[g] < ad[d]) {
            A[i] = ag[g++];
        } else {
            A[i] = ad[d++];
        }
        // NOLINTEND(bugprone-branch-clone)
    }
}

TEST(Fusion, MergesTwoRuns)
{
    Table t{1, 3, 1, 2};
    fusion(t.data(), 0, 2, 4);
    EXPECT_EQ(t, (Table{1, 1, 2, 3}));
}

TEST(Fusion, SubRangeWithEmptyRuns)
{
    Table t{9, 4, 5, 1, 2, 0};
    fusion(t.data(), 1, 3, 5);
    EXPECT_EQ(t, (Table{9, 1, 2, 4, 5, 0}));
    fusion(t.data(), 2, 2, 4); // empty left run
    fusion(t.data(), 2, 4, 4); // empty right run
    fusion(t.data(), 3, 3, 3); // nothing at all
    EXPECT_EQ(t, (Table{9, 1, 2, 4, 5, 0}));
}

TEST(Fusion, SameResultAsStatedChoicesAndOnUnsortedRunsAlongThePlainPath)
{
    // Short runs, and long runs of few distinct values, where equal keys
    // repeat in long blocks; half of the cases on properly sorted runs. On
    // sorted runs, which is all the merge sort passes, every path makes the
    // stated result; on runs out of order only the plain path keeps to the
    // stated choices (the vector merge assumes its runs sorted).
    struct Cas {
        size_t n;
        int64_t etendue;
    };
    std::vector<Cas> cas;
    for (size_t n = 2; n <= 31; ++n) {
        cas.push_back({n, 4});
    }
    for (const size_t n : {64U, 500U, 2001U, 5000U}) {
        for (const int64_t etendue : {int64_t{0}, int64_t{1}, int64_t{3}, int64_t{49}, kMax}) {
            cas.push_back({n, etendue});
        }
    }
    unsigned graine = 0;
    for (const Cas& c : cas) {
        for (const bool triees : {true, false}) {
            ++graine;
            Table attendu = aleatoire(c.n, -c.etendue, c.etendue, graine);
            const size_t first = graine % 2;
            const size_t middle = first + (c.n - first) * (graine % 5) / 4;
            if (triees) {
                std::sort(attendu.begin() + static_cast<ptrdiff_t>(first),
                          attendu.begin() + static_cast<ptrdiff_t>(middle));
                std::sort(attendu.begin() + static_cast<ptrdiff_t>(middle), attendu.end());
            }
            Table t = attendu;
            fusionReference(attendu, first, middle, c.n);
            if (triees) {
                fusion(t.data(), first, middle, c.n);
            } else {
                fusionSur(Chemin::simple, t.data(), first, middle, c.n);
            }
            EXPECT_EQ(t, attendu) << c.n << ' ' << c.etendue << ' ' << triees;
        }
    }
}

TEST(CopySousTable, CopiesCountFromPosition)
{
    const Table source{10, 11, 12, 13, 14};
    Table dest(4, -1);
    copySousTable(source.data(), dest.data(), 1, 3);
    EXPECT_EQ(dest, (Table{11, 12, 13, -1}));
    copySousTable(source.data(), dest.data(), 5, 0);
    EXPECT_EQ(dest, (Table{11, 12, 13, -1}));
}

} // namespace

namespace {

// Debug builds stop on a broken precondition that the routine can see, with
// the routine's name; Release builds check nothing.
TEST(Preconditions, DebugBuildsStopWhereAStatedPreconditionFails)
{
#ifdef NDEBUG
    GTEST_SKIP() << "a Release build checks no precondition";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Cas {
        const char* nom;
        std::function<void(int64_t*)> appel;
        const char* message;
    };
    const Cas cas[] = {
        {"empty partition", [](int64_t* A) { partition(A, 3, 3); }, "partition: the range"},
        {"partition past its end", [](int64_t* A) { partition(A, 4, 2); }, "partition: the range"},
        {"quick sort, first past size", [](int64_t* A) { sousTriRapide(A, 5, 2); }, "sousTriRapide: first"},
        {"merge sort, first past size", [](int64_t* A) { sousTriFusion(A, 5, 2); }, "sousTriFusion: first"},
        {"merge, middle past size", [](int64_t* A) { fusion(A, 0, 5, 4); }, "fusion: the positions"},
        {"merge, middle before first", [](int64_t* A) { fusion(A, 3, 1, 4); }, "fusion: the positions"},
        {"copy onto itself", [](int64_t* A) { copySousTable(A, A + 1, 0, 3); }, "copySousTable: the two"},
        {"insertion without a table", [](int64_t*) { triInsertion(nullptr, 2); }, "triInsertion: no table"},
        {"quick sort without a table", [](int64_t*) { triRapide(nullptr, 2); }, "sousTriRapide: no table"},
        {"merge sort without a table", [](int64_t*) { triFusion(nullptr, 2); }, "sousTriFusion: no table"},
    };
    for (const Cas& c : cas) {
        Table t{5, 4, 3, 2, 1, 0, 9, 8};
        EXPECT_DEATH(c.appel(t.data()), c.message) << c.nom;
    }
    // The edges of what is allowed pass.
    Table t{3, 1, 2};
    sousTriRapide(t.data(), 3, 3);
    sousTriFusion(t.data(), 2, 2);
    fusion(t.data(), 1, 1, 1);
    copySousTable(t.data(), t.data(), 0, 0);
    EXPECT_EQ(partition(t.data(), 2, 3), 2U);
    EXPECT_EQ(t, (Table{3, 1, 2}));
#endif
}

} // namespace
