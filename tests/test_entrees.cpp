#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "entrees.h"

// The inputs tri_bench times: every sort must get a table it has not sorted
// before, or the processor's branch predictor learns the one it is given
// again and its time is not the sort's.

namespace {

std::vector<std::vector<int64_t>> tirer(const Entree& entree, size_t n, size_t combien)
{
    Tirages tirages(entree, n);
    std::vector<std::vector<int64_t>> tables(combien, std::vector<int64_t>(n));
    for (std::vector<int64_t>& t : tables) {
        tirages.suivante(t.data());
    }
    return tables;
}

TEST(Tirages, EachDrawnTableIsNewAndOfItsShape)
{
    // Nearly sorted input is not among tri_bench's shapes, but draws too.
    constexpr Entree kPresqueTriee{"NearlySorted", Forme::presqueTriee, 0};
    for (const Entree& entree : {kAleatoire, kAleatoire50, kAleatoire300, kPeuDeValeurs, kPresqueTriee}) {
        for (const size_t n : {size_t{64}, size_t{1024}}) {
            const std::vector<std::vector<int64_t>> tables = tirer(entree, n, 200);
            const std::set<std::vector<int64_t>> differentes(tables.begin(), tables.end());
            EXPECT_EQ(differentes.size(), tables.size()) << entree.nom << " " << n;
            const int64_t borne = entree.forme == Forme::peuDeValeurs ? kValeursPeu : entree.borne;
            for (const std::vector<int64_t>& t : tables) {
                if (borne > 0) {
                    EXPECT_TRUE(std::all_of(t.begin(), t.end(), [&](int64_t v) {
                        return v >= 0 && v < borne;
                    })) << entree.nom;
                }
            }
            // The same sequence on every run, the first table that of construire.
            EXPECT_EQ(tirer(entree, n, 200), tables) << entree.nom;
            EXPECT_EQ(construire(entree, n), tables.front()) << entree.nom;
        }
    }
}

TEST(Tirages, AShapeWithOneTableGivesItEveryTime)
{
    constexpr size_t n = 100;
    std::vector<int64_t> croissante(n);
    std::iota(croissante.begin(), croissante.end(), 0);
    std::vector<int64_t> decroissante(croissante.rbegin(), croissante.rend());
    const struct {
        Entree entree;
        std::vector<int64_t> table;
    } cas[] = {
        {kCroissante, croissante},
        {kDecroissante, decroissante},
        {kEgale, std::vector<int64_t>(n, 0)},
    };
    for (const auto& c : cas) {
        for (const std::vector<int64_t>& t : tirer(c.entree, n, 3)) {
            EXPECT_EQ(t, c.table) << c.entree.nom;
        }
    }
}

} // namespace
