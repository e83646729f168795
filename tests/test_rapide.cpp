#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "chemins.h"
#include "formes_de_test.h"
#include "gardes.h"
#include "sur_chaque_chemin.h"

// The quick sort as a loop over kernels chosen by the range's length must
// make the stated partitions: each call leaves exactly the literal Lomuto
// arrangement, and the sort makes the very calls of the stated recursion.

namespace {

using namespace formes_de_test;

class RapideSurChaqueChemin : public SurChaqueChemin {};

// A range's values: drawn from a few keys (many equal to the pivot), from
// the whole int64 range, or from the two extremes and their neighbours.
void tirer(std::mt19937_64& gen, int64_t* v, size_t n, unsigned sorte)
{
    static constexpr int64_t kBords[] = {kMin, kMin + 1, -1, 0, 1, kMax - 1, kMax};
    std::uniform_int_distribution<int64_t> tout(kMin, kMax);
    std::uniform_int_distribution<int64_t> peu(0, 3);
    std::uniform_int_distribution<size_t> bord(0, std::size(kBords) - 1);
    for (size_t k = 0; k < n; ++k) {
        switch (sorte) {
        case 0:
            v[k] = peu(gen);
            break;
        case 1:
            v[k] = tout(gen);
            break;
        default:
            v[k] = kBords[bord(gen)];
            break;
        }
    }
}

// The ranges that a test partitions along one path, each compared with the
// literal loop's partition of it: how many differ, and the first of them.
struct Ecarts {
    size_t nombre = 0;
    std::string premier;

    // Partitions A[0, n) along chemin and compares it with the literal
    // steps; nom() names the range, for the first that differs.
    template <class Nom> void verifier(Chemin chemin, int64_t* A, size_t n, Nom nom)
    {
        Table attendu(A, A + n);
        const size_t position = partitionReference(attendu, 0, n);
        const size_t obtenu = partitionSur(chemin, A, 0, n);
        if ((obtenu != position || !std::equal(attendu.begin(), attendu.end(), A)) && nombre++ == 0) {
            premier = nom();
        }
    }

    void rapporter(bool sain) const
    {
        EXPECT_TRUE(sain) << "a partition touched a position outside its range";
        EXPECT_EQ(nombre, 0U)
            << "ranges whose arrangement or position differs from the literal loop's; first: " << premier;
    }
};

TEST_P(RapideSurChaqueChemin, EveryShortRangeGetsTheLiteralArrangement)
{
    // 100,000 random ranges of each length from 2 to 16, flush against a
    // page that faults on any access, below or above by turns.
    constexpr size_t kTirages = 100000;
    gardes::Gardee garde(64);
    std::mt19937_64 gen(24);
    Ecarts ecarts;
    const bool sain = gardes::sansFaute([&] {
        for (size_t n = 2; n <= 16; ++n) {
            for (size_t tirage = 0; tirage < kTirages; ++tirage) {
                const bool bas = tirage % 2 == 0;
                int64_t* const A = bas ? garde.debut() : garde.fin() - n;
                tirer(gen, A, n, static_cast<unsigned>(tirage / 2 % 3));
                ecarts.verifier(GetParam(), A, n, [&] {
                    return "length " + std::to_string(n) + ", draw " + std::to_string(tirage);
                });
            }
        }
    });
    ecarts.rapporter(sain);
}

TEST_P(RapideSurChaqueChemin, EveryStartOfALongRangeGetsTheLiteralArrangement)
{
    // Ranges of 17 to 40 positions, pivot 1, with each of the 2^16 masks of
    // the elements at most the pivot among the first sixteen (those 0 or 1,
    // the others 2), the rest from the three keys, all at most the pivot one
    // time in four so that the leading run goes on past the sixteen: the
    // start of a long range with every boundary after its first window, the
    // skip of a leading run and the windows after it. Flush against a page
    // that faults on any access, below or above by turns.
    gardes::Gardee garde(64);
    std::mt19937_64 gen(26);
    std::uniform_int_distribution<int64_t> cle(0, 2);
    Ecarts ecarts;
    const bool sain = gardes::sansFaute([&] {
        for (size_t n = 17; n <= 40; ++n) {
            for (uint32_t masque = 0; masque < (1U << 16); ++masque) {
                int64_t* const A = masque % 2 == 0 ? garde.debut() : garde.fin() - n;
                for (size_t k = 0; k < 16; ++k) {
                    A[k] = (masque >> k & 1U) != 0 ? cle(gen) % 2 : 2;
                }
                const bool basse = gen() % 4 == 0;
                for (size_t k = 16; k + 1 < n; ++k) {
                    A[k] = basse ? cle(gen) % 2 : cle(gen);
                }
                A[n - 1] = 1;
                ecarts.verifier(GetParam(), A, n, [&] {
                    return "length " + std::to_string(n) + ", mask " + std::to_string(masque);
                });
            }
        }
    });
    ecarts.rapporter(sain);
}

TEST_P(RapideSurChaqueChemin, RangesOfNineToSixteenGetTheLiteralArrangementForEveryMask)
{
    // Each length from 9 to 16 with every mask of the positions at most the
    // pivot, against the literal Lomuto steps: the values distinct (position j
    // gets -(j + 1) or j + 1 about a pivot of 0), then the same with those at
    // most the pivot equal to it where j is odd; flush against a page that
    // faults on any access, below or above by turns.
    gardes::Gardee garde(64);
    Ecarts ecarts;
    const bool sain = gardes::sansFaute([&] {
        for (size_t n = 9; n <= 16; ++n) {
            for (size_t masque = 0; masque < (size_t{1} << (n - 1)); ++masque) {
                for (size_t egaux = 0; egaux < 2; ++egaux) {
                    int64_t* const A = (masque + egaux) % 2 == 0 ? garde.debut() : garde.fin() - n;
                    for (size_t j = 0; j + 1 < n; ++j) {
                        const auto v = static_cast<int64_t>(j + 1);
                        const bool gauche = (masque >> j & 1U) != 0;
                        A[j] = gauche ? (egaux != 0 && j % 2 == 1 ? 0 : -v) : v;
                    }
                    A[n - 1] = 0;
                    ecarts.verifier(GetParam(), A, n, [&] {
                        return "length " + std::to_string(n) + ", mask " + std::to_string(masque) +
                               (egaux != 0 ? ", keys equal to the pivot" : "");
                    });
                }
            }
        }
    });
    ecarts.rapporter(sain);
}

// The range as a call left it, in 64 bits (FNV-1a over its values): the
// whole ranges of a sort of 2^20 elements would take hundreds of megabytes.
uint64_t empreinte(const int64_t* debut, const int64_t* fin)
{
    uint64_t h = 14695981039346656037ULL;
    for (; debut != fin; ++debut) {
        h = (h ^ static_cast<uint64_t>(*debut)) * 1099511628211ULL;
    }
    return h;
}

// One partition call: its range, where the pivot went, and the range as the
// call left it.
struct Appel {
    size_t first;
    size_t size;
    size_t middle;
    uint64_t apres;
    auto operator<=>(const Appel&) const = default;
};

// The stated recursion, left part first, with the literal partition.
void recursionLitterale(Table& A, size_t first, size_t size, std::vector<Appel>& appels)
{
    if (first + 1 < size) {
        const size_t middle = partitionReference(A, first, size);
        appels.push_back({first, size, middle, empreinte(A.data() + first, A.data() + size)});
        recursionLitterale(A, first, middle, appels);
        recursionLitterale(A, middle + 1, size, appels);
    }
}

void noter(void* contexte, const int64_t* A, size_t first, size_t size, size_t middle)
{
    static_cast<std::vector<Appel>*>(contexte)->push_back(
        {first, size, middle, empreinte(A + first, A + size)});
}

// A sort of v from position 3 of a larger table, watched, beside the
// literal recursion on the same table: both tables after them, and both
// calls, in order.
struct Comparaison {
    Table litteral;
    Table obtenu;
    std::vector<Appel> attendus;
    std::vector<Appel> obtenus;
};

Comparaison comparerALaRecursion(Chemin chemin, const Table& v)
{
    Comparaison c;
    c.litteral.assign(3, kMax);
    c.litteral.insert(c.litteral.end(), v.begin(), v.end());
    c.litteral.push_back(kMin);
    c.obtenu = c.litteral;
    const size_t size = c.litteral.size() - 1;
    recursionLitterale(c.litteral, 3, size, c.attendus);
    sousTriRapideVu(chemin, c.obtenu.data(), 3, size, noter, &c.obtenus);
    std::sort(c.attendus.begin(), c.attendus.end());
    std::sort(c.obtenus.begin(), c.obtenus.end());
    return c;
}

TEST_P(RapideSurChaqueChemin, TheSortMakesTheCallsOfTheLiteralRecursion)
{
    // The parts may be sorted in either order, so the calls are compared as
    // sets. Random tables of three sizes; keys repeated, the extremes, and
    // the shapes that make every partition lopsided, at small sizes.
    std::vector<Forme> cas = {
        {"Random1000", aleatoire(1000, kMin, kMax, 31)},
        {"Random100000", aleatoire(100000, kMin, kMax, 32)},
        {"Random2^20", aleatoire(size_t{1} << 20, kMin, kMax, 33)},
        {"FewKeys", aleatoire(600, 0, 3, 34)},
        {"Extremes", aleatoire(600, -1, 1, 35)},
        {"Descending", decroissant(300)},
    };
    for (int64_t& v : cas[4].valeurs) {
        v = v < 0 ? kMin : v > 0 ? kMax : 0;
    }
    for (const Forme& forme : formes()) {
        if (forme.valeurs.size() <= 1100) {
            cas.push_back(forme);
        }
    }
    for (const Forme& forme : cas) {
        // A range inside a larger table, from position 3.
        const Comparaison c = comparerALaRecursion(GetParam(), forme.valeurs);
        const Table& litteral = c.litteral;
        const std::vector<Appel>& attendus = c.attendus;
        const std::vector<Appel>& obtenus = c.obtenus;
        EXPECT_EQ(c.obtenu, litteral) << forme.nom;
        ASSERT_EQ(obtenus.size(), attendus.size()) << forme.nom;
        const auto ecart = std::mismatch(obtenus.begin(), obtenus.end(), attendus.begin());
        EXPECT_TRUE(ecart.first == obtenus.end())
            << forme.nom << ": the call of [" << ecart.first->first << ", " << ecart.first->size
            << ") is not the literal recursion's";
        // Without the watcher, the same table.
        Table seul(forme.valeurs);
        triRapideSur(GetParam(), seul.data(), seul.size());
        EXPECT_TRUE(std::equal(seul.begin(), seul.end(), litteral.begin() + 3)) << forme.nom;
    }
}

TEST_P(RapideSurChaqueChemin, SmallTablesGetEveryCallOfTheLiteralRecursion)
{
    // Every table of 2 to 8 values among four keys, which the sort takes
    // whole in a register along the AVX-512 path; then tables of 9 to 40,
    // keys few or drawn from the whole range, whose parts of up to eight
    // are sorted two at a time there.
    size_t ecarts = 0;
    std::string premier;
    auto verifier = [&](const Table& v) {
        const Comparaison c = comparerALaRecursion(GetParam(), v);
        if ((c.obtenu != c.litteral || c.obtenus != c.attendus) && ecarts++ == 0) {
            for (const int64_t x : v) {
                premier += std::to_string(x) + " ";
            }
        }
    };
    for (size_t n = 2; n <= 8; ++n) {
        Table v(n);
        for (size_t code = 0; code < (size_t{1} << (2 * n)); ++code) {
            for (size_t k = 0; k < n; ++k) {
                v[k] = static_cast<int64_t>(code >> (2 * k) & 3U);
            }
            verifier(v);
        }
    }
    std::mt19937_64 gen(25);
    for (size_t n = 9; n <= 40; ++n) {
        Table v(n);
        for (unsigned tirage = 0; tirage < 3000; ++tirage) {
            tirer(gen, v.data(), n, tirage % 3);
            verifier(v);
        }
    }
    EXPECT_EQ(ecarts, 0U) << "tables whose calls differ from the literal recursion's; first: " << premier;
}

INSTANTIATE_TEST_SUITE_P(Chemins, RapideSurChaqueChemin, ::testing::ValuesIn(kChemins), nomChemin);

} // namespace
