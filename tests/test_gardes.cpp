#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chemins.h"
#include "formes_de_test.h"
#include "gardes.h"
#include "tri_fusion.h"
#include "tri_hoare.h"
#include "tri_tas.h"
#include "tris.h"

// Every routine of the sorts, along every path this machine has, on ranges
// of every length up to past the vector kernels' widths, from several first
// positions, flush against a page that faults on any access: below the
// range's first position, then at its end. A routine may read and write
// [first, size) only; one read or write outside faults, even of a value it
// would write back unchanged.

namespace {

using namespace formes_de_test;
using gardes::Cote;

// Every length up to past the kernels' widths, and a few around the scans'
// blocks of 256 positions (1024 for the eight-wide scan), where each block
// ends and the next begins.
std::vector<size_t> longueurs()
{
    std::vector<size_t> n(65);
    for (size_t k = 0; k < n.size(); ++k) {
        n[k] = k;
    }
    n.insert(n.end(), {100, 255, 256, 257, 263, 264, 265, 300, 521, 1033, 2100});
    return n;
}

constexpr size_t kLongueurMax = 2100;

struct Routine {
    const char* nom;
    // Runs the routine on [first, size) of A along a path and returns what
    // it returns, or 0 when it returns nothing; middle is for fusion only.
    std::function<size_t(Chemin, int64_t*, size_t, size_t, size_t)> lancer;
    // What it leaves in [first, size) of t, by an independent path; returns
    // the result it must return, or 0 when it returns nothing.
    std::function<size_t(Table&, size_t, size_t, size_t)> attendu;
    bool videPermis;    // whether an empty range is in its domain
    bool plage = false; // a sort's routine for a range, named after the sort
};

size_t trierReference(Table& t, size_t first, size_t size, size_t /*middle*/)
{
    std::sort(t.begin() + static_cast<ptrdiff_t>(first), t.begin() + static_cast<ptrdiff_t>(size));
    return 0;
}

// Every sort of the library's list along the path, whole (on the table that
// starts at first) and, where it has a routine of its own for a range, on
// [first, size).
void ajouterTris(std::vector<Routine>& liste)
{
    for (const Tri& tri : kTris) {
        liste.push_back({tri.nom,
                         [&tri](Chemin c, int64_t* A, size_t f, size_t s, size_t) {
                             if (tri.entierSur != nullptr) {
                                 tri.entierSur(c, A + f, s - f);
                             } else {
                                 tri.entier(A + f, s - f);
                             }
                             return size_t{0};
                         },
                         trierReference, true});
        if (tri.plage != nullptr) {
            liste.push_back({tri.nom,
                             [&tri](Chemin c, int64_t* A, size_t f, size_t s, size_t) {
                                 trierPlageSur(tri, c, A, f, s);
                                 return size_t{0};
                             },
                             trierReference, true, true});
        }
    }
}

const std::vector<Routine>& routines()
{
    static const std::vector<Routine> liste = [] {
        std::vector<Routine> l = {
            {"partition",
             [](Chemin c, int64_t* A, size_t f, size_t s, size_t) { return partitionSur(c, A, f, s); },
             [](Table& t, size_t f, size_t s, size_t) { return partitionReference(t, f, s); }, false},
            {"fusion",
             [](Chemin c, int64_t* A, size_t f, size_t s, size_t m) {
                 fusionSur(c, A, f, m, s);
                 return size_t{0};
             },
             [](Table& t, size_t f, size_t s, size_t m) {
                 // The stated merge's result on two sorted runs.
                 Table runs(t.begin() + static_cast<ptrdiff_t>(f), t.begin() + static_cast<ptrdiff_t>(s));
                 std::merge(runs.begin(), runs.begin() + static_cast<ptrdiff_t>(m - f),
                            runs.begin() + static_cast<ptrdiff_t>(m - f), runs.end(),
                            t.begin() + static_cast<ptrdiff_t>(f));
                 return size_t{0};
             },
             true},
            // tamiser at every position of [first, size) that has a child, from
            // the last down, and at those that have none: the heap's build.
            {"tamiser",
             [](Chemin, int64_t* A, size_t f, size_t s, size_t) {
                 for (size_t i = s - f; i-- > 0;) {
                     tamiser(A + f, i, s - f);
                 }
                 return size_t{0};
             },
             [](Table& t, size_t f, size_t s, size_t) {
                 for (size_t i = s - f; i-- > 0;) {
                     tamiserReference(t.data() + f, i, s - f);
                 }
                 return size_t{0};
             },
             true},
        };
        ajouterTris(l);
        return l;
    }();
    return liste;
}

// Values of a few kinds: all distinct over the whole int64 range, few
// distinct ones, all equal, and descending with the extremes.
Table valeurs(size_t n, unsigned sorte)
{
    switch (sorte) {
    case 0:
        return aleatoire(n, kMin, kMax, 1000 + static_cast<unsigned>(n));
    case 1:
        return aleatoire(n, 0, 3, 2000 + static_cast<unsigned>(n));
    case 2:
        return Table(n, 7);
    default: {
        Table t = decroissant(n);
        if (n > 1) {
            t.front() = kMax;
            t.back() = kMin;
        }
        return t;
    }
    }
}

TEST(Gardes, NoRoutineTouchesAPositionOutsideItsRange)
{
    gardes::Gardee garde(2 * kLongueurMax);
    std::vector<Chemin> chemins;
    for (const Chemin c : kChemins) {
        if (cheminDisponible(c)) {
            chemins.push_back(c);
        }
    }
    size_t lances = 0;
    size_t fautes = 0;
    std::ostringstream premieres;
    std::set<std::string> fauteuses;
    for (const Routine& routine : routines()) {
        for (const Chemin chemin : chemins) {
            for (const size_t n : longueurs()) {
                if (n == 0 && !routine.videPermis) {
                    continue;
                }
                for (const size_t first : {0U, 1U, 3U, 7U, 8U, 13U}) {
                    for (const Cote cote : {Cote::bas, Cote::haut}) {
                        for (unsigned sorte = 0; sorte < 4; ++sorte) {
                            // The merge gets two sorted runs, split at every
                            // position for the short ones.
                            std::vector<size_t> milieux{first + n / 2};
                            if (std::string(routine.nom) == "fusion" && n <= 20) {
                                milieux.clear();
                                for (size_t m = first; m <= first + n; ++m) {
                                    milieux.push_back(m);
                                }
                            }
                            for (const size_t middle : milieux) {
                                const size_t size = first + n;
                                Table t(first, -1);
                                const Table v = valeurs(n, sorte);
                                t.insert(t.end(), v.begin(), v.end());
                                t.insert(t.end(), 3, -2);
                                if (std::string(routine.nom) == "fusion") {
                                    trierReference(t, first, middle, 0);
                                    trierReference(t, middle, size, 0);
                                }
                                Table attendu = t;
                                const size_t retour = routine.attendu(attendu, first, size, middle);
                                size_t obtenu = 0;
                                ++lances;
                                const bool sain =
                                    gardes::surGarde(garde, t, first, size, cote, [&](int64_t* A) {
                                        obtenu = routine.lancer(chemin, A, first, size, middle);
                                    });
                                const std::string cas =
                                    std::string(routine.nom) + (routine.plage ? " (range)" : "") + " " +
                                    nomDuChemin(chemin) + " [" + std::to_string(first) + ", " +
                                    std::to_string(size) + ")" + (cote == Cote::bas ? " low" : " high") +
                                    " guard, values " + std::to_string(sorte);
                                if (!sain) {
                                    if (fautes < 10) {
                                        premieres << "\n  " << cas;
                                    }
                                    ++fautes;
                                    // The routine, the length and the side.
                                    fauteuses.insert(std::string(routine.nom) + ' ' + std::to_string(n) +
                                                     (cote == Cote::bas ? " low" : " high"));
                                    continue;
                                }
                                ASSERT_EQ(t, attendu) << cas;
                                ASSERT_EQ(obtenu, retour) << cas;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(fautes, 0U) << fautes << " of " << lances << " runs touched a position outside their range, "
                          << fauteuses.size() << " routine, length and side; the first:" << premieres.str();
}

} // namespace
