/*
 * Builds benchmark tables by shape and names the shapes for display. In construire, the drawn
 * shapes return directly from uniforme, which seeds a new generator at each call, so equal
 * arguments give equal tables; the others fill the table allocated at the top and leave the switch
 * for the final return.
 */
#include "formes.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>

namespace {

constexpr uint64_t kGraine = 20261222;

std::vector<int64_t> uniforme(size_t n, int64_t bas, int64_t haut)
{
    std::mt19937_64 gen(kGraine);
    // Both bounds can be drawn: 0 and 3 give four distinct values.
    std::uniform_int_distribution<int64_t> loi(bas, haut);
    std::vector<int64_t> t(n);
    std::generate(t.begin(), t.end(), [&] { return loi(gen); });
    return t;
}

} // namespace

const char* nomForme(Forme forme)
{
    switch (forme) {
    case Forme::aleatoire:
        return "Random";
    case Forme::aleatoire50:
        return "Random0to49";
    case Forme::aleatoire300:
        return "Random0to299";
    case Forme::croissant:
        return "Ascending";
    case Forme::decroissant:
        return "Descending";
    case Forme::egaux:
        return "AllEqual";
    case Forme::orgue:
        return "PipeOrgan";
    case Forme::peuDeValeurs:
        return "FewDistinct";
    }
    return "?";
}

std::vector<int64_t> construire(Forme forme, size_t n)
{
    std::vector<int64_t> t(n);
    switch (forme) {
    case Forme::aleatoire:
        return uniforme(n, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    case Forme::aleatoire50:
        return uniforme(n, 0, 49);
    case Forme::aleatoire300:
        return uniforme(n, 0, 299);
    case Forme::croissant:
        std::iota(t.begin(), t.end(), int64_t{0});
        break;
    case Forme::decroissant:
        // Counting up through reverse iterators puts 0 last: n = 4 gives 3, 2, 1, 0.
        std::iota(t.rbegin(), t.rend(), int64_t{0});
        break;
    case Forme::egaux:
        std::fill(t.begin(), t.end(), int64_t{7});
        break;
    case Forme::orgue:
        for (size_t k = 0; k < n; ++k) {
            // The distance to the nearer end: n = 5 gives 0, 1, 2, 1, 0. When n is 0 the loop body
            // never runs, so n - 1 cannot wrap.
            t[k] = static_cast<int64_t>(std::min(k, n - 1 - k));
        }
        break;
    case Forme::peuDeValeurs:
        return uniforme(n, 0, 3);
    }
    return t;
}
