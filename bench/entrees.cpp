/*
 * Builds a benchmark's input table by handing remplir the shape, the buffer, the bound and a
 * generator that starts again from the same seed at each call.
 */
#include "entrees.h"

#include <limits>
#include <random>

namespace {

constexpr uint64_t kGraine = 20261222;

} // namespace

std::vector<int64_t> construire(const Entree& entree, size_t n)
{
    std::vector<int64_t> t(n);
    remplir(entree.forme, t.data(), n, entree.borne, [](int64_t* T, size_t taille, int64_t borne) {
        std::mt19937_64 gen(kGraine);
        // Both ends are inclusive, so a borne of 50 draws 0 to 49.
        std::uniform_int_distribution<int64_t> loi(borne > 0 ? 0 : std::numeric_limits<int64_t>::min(),
                                                   borne > 0 ? borne - 1
                                                             : std::numeric_limits<int64_t>::max());
        for (size_t k = 0; k < taille; ++k) {
            T[k] = loi(gen);
        }
    });
    return t;
}
