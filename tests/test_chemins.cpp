#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "chemins.h"
#include "formes_de_test.h"
#include "gardes.h"
#include "sur_chaque_chemin.h"
#include "vectoriel.h"

#if TRI_AVX2
#include <cpuid.h>
#endif

namespace {

using namespace formes_de_test;

// Sentinels on both sides of a range: extremes that any stray read or write
// would drag in or overwrite.
Table entoure(const Table& valeurs, size_t avant, size_t apres)
{
    Table t(avant, kMax);
    t.insert(t.end(), valeurs.begin(), valeurs.end());
    t.insert(t.end(), apres, kMin);
    return t;
}

// Sentinels cannot show a position outside the range rewritten with its own
// value; a page that faults on any access can. Runs f(A) on t with [first,
// size) flush against such a page, below the range and then above it, and
// checks that it leaves attendu.
void verifierSurGardes(const Table& t, size_t first, size_t size, const Table& attendu,
                       const std::string& cas, const std::function<void(int64_t*)>& f)
{
    static gardes::Gardee garde(16384);
    for (const gardes::Cote cote : {gardes::Cote::bas, gardes::Cote::haut}) {
        Table obtenu = t;
        ASSERT_TRUE(gardes::surGarde(garde, obtenu, first, size, cote, f))
            << cas << ": a position outside the range was touched, "
            << (cote == gardes::Cote::bas ? "below" : "above");
        ASSERT_EQ(obtenu, attendu) << cas << (cote == gardes::Cote::bas ? ", guard below" : ", guard above");
    }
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
            const Table avant = t;
            triInsertionSur(GetParam(), t.data() + decalage, forme.valeurs.size());
            EXPECT_EQ(t, attendu) << forme.nom << ", offset " << decalage;
            verifierSurGardes(
                avant, decalage, decalage + forme.valeurs.size(), attendu, forme.nom,
                [&](int64_t* A) { triInsertionSur(GetParam(), A + decalage, forme.valeurs.size()); });
        }
    }
}

TEST_P(SurChaqueChemin, EachKeyLandsWhereTheStatedWalkPutsIt)
{
    // One key into sorted ranges of every length up to a few of the vector
    // walk's steps (32 elements), with the key smaller, larger and equal to
    // parts of the range: the range holds 0 0 1 1 2 2 ..., and the keys 0 to
    // n / 2 land at every even position, so at every distance from the top
    // across the lengths.
    for (size_t n = 0; n < 140; ++n) {
        std::vector<int64_t> cles = {int64_t{-1}, int64_t{20}, kMin, kMax};
        for (int64_t c = 0; c <= static_cast<int64_t>(n / 2); ++c) {
            cles.push_back(c);
        }
        for (const int64_t cle : cles) {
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
                const Table avant = t;
                const size_t position = insererCleSur(GetParam(), t.data() + decalage, n);
                EXPECT_EQ(position, static_cast<size_t>(arrivee - debut))
                    << n << ' ' << cle << ' ' << decalage;
                EXPECT_EQ(t, attendu) << n << ' ' << cle << ' ' << decalage;
                verifierSurGardes(avant, decalage, decalage + n + 1, attendu, "key into " + std::to_string(n),
                                  [&](int64_t* A) { insererCleSur(GetParam(), A + decalage, n); });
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
                verifierSurGardes(t, avant, size, attendu, forme.nom, [&](int64_t* A) {
                    EXPECT_EQ(partitionSur(GetParam(), A, avant, size), position) << forme.nom;
                });
            }
        }
    }
}

// The partition along the path and along the plain path, both checked
// against the stated exchanges, on [first, size) of t.
void verifierPartition(Chemin chemin, const Table& t, size_t first, size_t size, const std::string& cas)
{
    Table attendu = t;
    const size_t position = partitionReference(attendu, first, size);
    Table simple = t;
    EXPECT_EQ(partitionSur(Chemin::simple, simple.data(), first, size), position) << cas;
    ASSERT_EQ(simple, attendu) << cas;
    Table obtenu = t;
    EXPECT_EQ(partitionSur(chemin, obtenu.data(), first, size), position) << cas;
    ASSERT_EQ(obtenu, attendu) << cas;
    verifierSurGardes(t, first, size, attendu, cas,
                      [&](int64_t* A) { EXPECT_EQ(partitionSur(chemin, A, first, size), position) << cas; });
}

TEST_P(SurChaqueChemin, PartitionOfEveryMaskOfShortRanges)
{
    // Up to ten positions, every choice of which elements go left, with
    // keys equal to the pivot, distinct keys and the int64 extremes, from
    // every offset: ranges that start at the table's start, and ranges whose
    // eight positions up to the pivot reach below them.
    for (size_t n = 1; n <= 10; ++n) {
        for (size_t masque = 0; masque < (size_t{1} << (n - 1)); ++masque) {
            for (const int64_t pivot : {int64_t{0}, kMin, kMax}) {
                Table valeurs(n, pivot);
                for (size_t k = 0; k + 1 < n; ++k) {
                    const auto d = static_cast<int64_t>(k + 1);
                    const bool gauche = (masque >> k & 1U) != 0;
                    if (pivot == kMin) {
                        valeurs[k] = gauche ? kMin : kMax - d;
                    } else if (pivot == kMax) {
                        valeurs[k] = gauche ? kMin + d : kMax;
                    } else {
                        valeurs[k] = gauche ? -d : d;
                    }
                }
                if (pivot == kMax) {
                    // Nothing is above kMax: the mask is whatever it is.
                    valeurs.back() = kMax - 1;
                }
                for (size_t avant = 0; avant < 9; ++avant) {
                    const Table t = entoure(valeurs, avant, avant % 3);
                    verifierPartition(GetParam(), t, avant, avant + n,
                                      std::to_string(n) + " positions, mask " + std::to_string(masque) +
                                          ", from " + std::to_string(avant));
                }
            }
        }
    }
}

TEST_P(SurChaqueChemin, PartitionOfLongRangesAtEveryOffset)
{
    // Lengths around the scan's groups and blocks; few keys above the pivot
    // (the boundary stays close behind the scan), about half, and nearly all;
    // ranges inside a table, at every offset from a 32-byte boundary.
    unsigned graine = 100;
    for (const size_t n : {11U, 12U, 13U, 16U, 17U, 31U, 33U, 64U, 100U, 257U, 600U, 2000U}) {
        for (const int64_t etendue : {int64_t{1}, int64_t{3}, int64_t{49}, kMax}) {
            for (size_t avant = 0; avant < 5; ++avant) {
                ++graine;
                Table valeurs = aleatoire(n, -etendue, etendue, graine);
                const std::string cas = std::to_string(n) + " in +-" + std::to_string(etendue);
                verifierPartition(GetParam(), entoure(valeurs, avant, 2), avant, avant + n, cas);
                // The largest and the smallest key as pivot: nothing above
                // it, or everything.
                valeurs.back() = etendue;
                verifierPartition(GetParam(), entoure(valeurs, avant, 2), avant, avant + n, cas + ", max");
                valeurs.back() = -etendue;
                verifierPartition(GetParam(), entoure(valeurs, avant, 2), avant, avant + n, cas + ", min");
                // Pivots at the tenth and the ninetieth percentile: as many
                // keys go left as the elements above it allow, or nearly.
                Table tries = valeurs;
                std::sort(tries.begin(), tries.end());
                for (const size_t dixiemes : {1U, 9U}) {
                    valeurs.back() = tries[n * dixiemes / 10];
                    verifierPartition(GetParam(), entoure(valeurs, avant, 2), avant, avant + n,
                                      cas + ", percentile " + std::to_string(dixiemes * 10));
                }
                // A few keys above the pivot, then a run at most it: each
                // group holds more keys going left than lie above it so far.
                for (size_t dessus = 1; dessus < 10; ++dessus) {
                    Table serre(n, -1);
                    for (size_t k = 0; k < dessus && k < n; ++k) {
                        serre[k] = static_cast<int64_t>(k + 1);
                    }
                    serre[n - 1] = 0; // n >= 11
                    verifierPartition(GetParam(), entoure(serre, avant, 2), avant, avant + n,
                                      cas + ", " + std::to_string(dessus) + " above first");
                }
                // A long leading run at most the pivot, then mixed keys.
                Table run(n, -etendue);
                run.insert(run.end(), valeurs.begin(), valeurs.end());
                run.back() = 0;
                verifierPartition(GetParam(), entoure(run, avant, 1), avant, avant + run.size(),
                                  cas + " after a run");
            }
        }
    }
}

TEST_P(SurChaqueChemin, QuickAndMergeSortMatchStdSortAtEveryAlignment)
{
    std::vector<Forme> cas = formes();
    cas.push_back({"RandomLong", aleatoire(5000, kMin, kMax, 7)});
    cas.push_back({"Random0to49Long", aleatoire(5000, 0, 49, 8)});
    struct Tri {
        const char* nom;
        void (*trier)(Chemin, int64_t*, size_t);
    };
    for (const Tri tri : {Tri{"quick", triRapideSur}, Tri{"merge", triFusionSur}}) {
        for (const Forme& forme : cas) {
            for (size_t decalage = 0; decalage < 5; ++decalage) {
                Table t = entoure(forme.valeurs, decalage, 3);
                Table attendu = t;
                std::sort(attendu.begin() + static_cast<ptrdiff_t>(decalage), attendu.end() - 3);
                const Table avant = t;
                tri.trier(GetParam(), t.data() + decalage, forme.valeurs.size());
                EXPECT_EQ(t, attendu) << tri.nom << ", " << forme.nom << ", offset " << decalage;
                verifierSurGardes(avant, decalage, decalage + forme.valeurs.size(), attendu,
                                  std::string(tri.nom) + ", " + forme.nom, [&](int64_t* A) {
                                      tri.trier(GetParam(), A + decalage, forme.valeurs.size());
                                  });
            }
        }
    }
}

TEST_P(SurChaqueChemin, MergeGivesTheSortedUnionOfEveryPairOfRunLengths)
{
    // Every pair of run lengths up to 40 (through the step-by-step merges,
    // the shortest ones, the merges in registers of up to 32 + 32 and the
    // vector merge's ends), and longer ones, whose ends leave middles of
    // every few lengths;
    // runs that interleave, repeat keys, hold the extremes, or lie wholly
    // one before the other; inside a table, from every offset.
    std::vector<size_t> longueurs;
    for (size_t n = 0; n <= 40; ++n) {
        longueurs.push_back(n);
    }
    for (const size_t n : {48U, 63U, 64U, 65U, 80U, 97U, 128U, 129U, 1000U}) {
        longueurs.push_back(n);
    }
    unsigned graine = 500;
    for (const size_t n1 : longueurs) {
        for (const size_t n2 : longueurs) {
            ++graine;
            const int64_t etendue = graine % 3 == 0 ? 3 : graine % 3 == 1 ? 1000 : kMax;
            Table gauche = aleatoire(n1, -etendue, etendue, graine);
            Table droite = aleatoire(n2, -etendue, etendue, graine + 7919);
            if (graine % 5 == 0 && n1 > 1) {
                gauche.front() = kMin;
                gauche.back() = kMax;
            }
            if (graine % 7 == 0) {
                // Every key of the right run above every key of the left.
                for (int64_t& v : droite) {
                    v = etendue == kMax ? kMax : v + 3 * etendue;
                }
            }
            std::sort(gauche.begin(), gauche.end());
            std::sort(droite.begin(), droite.end());
            Table runs = gauche;
            runs.insert(runs.end(), droite.begin(), droite.end());
            const size_t avant = graine % 5;
            const Table t = entoure(runs, avant, 2);
            Table attendu = t;
            std::merge(gauche.begin(), gauche.end(), droite.begin(), droite.end(),
                       attendu.begin() + static_cast<ptrdiff_t>(avant));
            Table obtenu = t;
            fusionSur(GetParam(), obtenu.data(), avant, avant + n1, avant + n1 + n2);
            ASSERT_EQ(obtenu, attendu) << n1 << " + " << n2 << " in +-" << etendue;
            verifierSurGardes(
                t, avant, avant + n1 + n2, attendu, std::to_string(n1) + " + " + std::to_string(n2),
                [&](int64_t* A) { fusionSur(GetParam(), A, avant, avant + n1, avant + n1 + n2); });
        }
    }
}

TEST_P(SurChaqueChemin, RangesOfAtMostOneElementAreNotReadAtAnyOffset)
{
    // Ranges of zero or one position, up to the top of size_t, where
    // first + 1 wraps to 0: with no table behind them, any read faults.
    struct Cas {
        size_t first;
        size_t size;
    };
    const Cas cas[] = {
        {0, 0},
        {0, 1},
        {7, 7},
        {7, 8},
        {SIZE_MAX - 1, SIZE_MAX - 1},
        {SIZE_MAX - 1, SIZE_MAX},
        {SIZE_MAX, SIZE_MAX},
    };
    for (const Cas& c : cas) {
        // Appended, where g++ 12 at -O3 misreads a concatenation as overlapping copies.
        SCOPED_TRACE(std::string("[")
                         .append(std::to_string(c.first))
                         .append(", ")
                         .append(std::to_string(c.size))
                         .append(")"));
        sousTriRapideSur(GetParam(), nullptr, c.first, c.size);
        sousTriFusionSur(GetParam(), nullptr, c.first, c.size);
    }
}

INSTANTIATE_TEST_SUITE_P(Chemins, SurChaqueChemin, ::testing::ValuesIn(kChemins), nomChemin);

#if TRI_AVX2
// What the process can use, as the processor answers it (cpuid) and as the
// system saves the registers' state (xgetbv): AVX2 with POPCNT, and AVX-512
// F and VL with the state of the mask and of the 512-bit registers.
struct Utilisables {
    bool avx2 = false;
    bool avx512 = false;
};

Utilisables utilisables()
{
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) {
        return {};
    }
    const bool popcnt = (ecx & (1U << 23)) != 0;
    const bool osxsave = (ecx & (1U << 27)) != 0;
    if (!osxsave || __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0) {
        return {};
    }
    unsigned bas = 0;
    unsigned haut = 0;
    __asm__("xgetbv" : "=a"(bas), "=d"(haut) : "c"(0));
    const bool etatAvx = (bas & 0x6U) == 0x6U;      // SSE and AVX registers
    const bool etatAvx512 = (bas & 0xE6U) == 0xE6U; // and the mask and 512-bit ones
    Utilisables u;
    u.avx2 = popcnt && etatAvx && (ebx & (1U << 5)) != 0;
    u.avx512 = etatAvx512 && (ebx & (1U << 16)) != 0 && (ebx & (1U << 31)) != 0;
    return u;
}
#endif

// The flags of the processor, as the kernel lists them, apart from the
// compiler's builtins that the library asks; each between blanks.
[[maybe_unused]] std::string drapeauxDuProcesseur()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string ligne;
    while (std::getline(cpuinfo, ligne)) {
        if (ligne.rfind("flags", 0) == 0) {
            return ligne.substr(ligne.find(':') + 1) + " ";
        }
    }
    return "";
}

TEST(Chemins, EachVectorPathIsTakenWhereTheProcessorHasIt)
{
#if TRI_AVX2
    // What the processor has, as the kernel lists it, and what the process
    // can use: the two differ under valgrind, whose processor has no
    // AVX-512 while the kernel's list still names it.
    const std::string drapeaux = drapeauxDuProcesseur();
    const Utilisables u = utilisables();
    const auto a = [&](const char* drapeau) {
        return drapeaux.find(std::string(" ") + drapeau + " ") != std::string::npos;
    };
    const bool avx2 = a("avx2") && a("popcnt") && u.avx2;
    const bool avx512 = avx2 && a("avx512f") && a("avx512vl") && u.avx512;
#else
    // Built without the vector paths.
    const bool avx2 = false;
    const bool avx512 = false;
#endif
    EXPECT_TRUE(cheminDisponible(Chemin::simple));
    EXPECT_EQ(cheminDisponible(Chemin::avx2), avx2);
    EXPECT_EQ(cheminDisponible(Chemin::avx512), avx512);
    EXPECT_EQ(cheminActif(), avx512 ? Chemin::avx512 : avx2 ? Chemin::avx2 : Chemin::simple);
}

} // namespace
