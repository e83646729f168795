/*
 * Makes the benchmark tables: a shape for which tiragesDe gives 0 is built once and copied out on
 * each call, while any other is filled anew from a generator that keeps its state between calls.
 */
#include "entrees.h"

#include <algorithm>
#include <limits>

namespace {

constexpr uint64_t kGraine = 20261222;

} // namespace

Tirages::Tirages(const Entree& entree, size_t n) : entree_(entree), n_(n), generateur_(kGraine)
{
    if (tiragesDe(entree.forme, n) == 0) {
        fixe_.resize(n);
        remplir(entree.forme, fixe_.data(), n, entree.borne, [](int64_t*, size_t, int64_t) {});
    }
}

void Tirages::suivante(int64_t* T)
{
    if (!fixe_.empty() || n_ == 0) {
        std::copy(fixe_.begin(), fixe_.end(), T);
        return;
    }
    remplir(entree_.forme, T, n_, entree_.borne, [this](int64_t* t, size_t taille, int64_t borne) {
        // The bounds are inclusive: borne 50 draws from 0 to 49, and borne 0 takes in both ends of
        // int64_t.
        std::uniform_int_distribution<int64_t> loi(borne > 0 ? 0 : std::numeric_limits<int64_t>::min(),
                                                   borne > 0 ? borne - 1
                                                             : std::numeric_limits<int64_t>::max());
        for (size_t k = 0; k < taille; ++k) {
            t[k] = loi(generateur_);
        }
    });
}

std::vector<int64_t> construire(const Entree& entree, size_t n)
{
    std::vector<int64_t> t(n);
    Tirages(entree, n).suivante(t.data());
    return t;
}
