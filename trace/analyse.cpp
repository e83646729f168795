#include "analyse.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

bool croissante(const std::vector<int64_t>& t)
{
    return std::is_sorted(t.begin(), t.end());
}

bool strictementDecroissante(const std::vector<int64_t>& t)
{
    return std::adjacent_find(t.begin(), t.end(), std::less_equal<>()) == t.end();
}

} // namespace

uint64_t comparaisonsFusion(const int64_t* g, size_t n1, const int64_t* d, size_t n2)
{
    if (n1 == 0 || n2 == 0) {
        return 0;
    }
    // The left run is used up first exactly when its last element is below
    // the right run's last; what is left of the other run then goes over
    // without a comparison. Equal heads take the right run first.
    const int64_t dernierG = g[n1 - 1];
    const int64_t dernierD = d[n2 - 1];
    const auto reste = dernierG < dernierD
                           ? static_cast<size_t>(d + n2 - std::upper_bound(d, d + n2, dernierG))
                           : static_cast<size_t>(g + n1 - std::lower_bound(g, g + n1, dernierD));
    return n1 + n2 - reste;
}

uint64_t bornePireFusion(uint64_t n)
{
    if (n <= 1) {
        return 0;
    }
    unsigned log = 0;
    while ((uint64_t{1} << log) < n) {
        ++log;
    }
    return n * log - (uint64_t{1} << log) + 1;
}

uint64_t inversions(const std::vector<int64_t>& t)
{
    // Counted by a merge of its own, apart from the library's.
    std::vector<int64_t> a = t;
    std::vector<int64_t> tampon(a.size());
    uint64_t compte = 0;
    for (size_t largeur = 1; largeur < a.size(); largeur *= 2) {
        for (size_t debut = 0; debut + largeur < a.size(); debut += 2 * largeur) {
            const size_t milieu = debut + largeur;
            const size_t fin = std::min(debut + 2 * largeur, a.size());
            size_t g = debut;
            size_t d = milieu;
            size_t k = debut;
            while (g < milieu && d < fin) {
                if (a[d] < a[g]) {
                    compte += milieu - g;
                    tampon[k++] = a[d++];
                } else {
                    tampon[k++] = a[g++];
                }
            }
            std::copy(a.begin() + static_cast<std::ptrdiff_t>(g),
                      a.begin() + static_cast<std::ptrdiff_t>(milieu),
                      tampon.begin() + static_cast<std::ptrdiff_t>(k));
            k += milieu - g;
            std::copy(a.begin() + static_cast<std::ptrdiff_t>(d),
                      a.begin() + static_cast<std::ptrdiff_t>(fin),
                      tampon.begin() + static_cast<std::ptrdiff_t>(k));
            std::copy(tampon.begin() + static_cast<std::ptrdiff_t>(debut),
                      tampon.begin() + static_cast<std::ptrdiff_t>(fin),
                      a.begin() + static_cast<std::ptrdiff_t>(debut));
        }
    }
    return compte;
}

std::vector<Prediction> predire(char lettre, const std::vector<int64_t>& initiale, const Totaux& totaux)
{
    const uint64_t n = initiale.size();
    const uint64_t unDeMoins = n > 0 ? n - 1 : 0;
    const uint64_t paires = n * unDeMoins / 2; // n(n - 1) / 2
    std::vector<Prediction> p;
    if (n == 0) {
        // Nothing to sort: no step, no count, and no n - 1 to speak of.
        return p;
    }
    switch (lettre) {
    case 'i':
        p.push_back(
            {"shifts = inversions (pairs i < j with A[i] > A[j])", totaux.mouvements, inversions(initiale)});
        p.push_back({"steps = n - 1", totaux.etapes, unDeMoins});
        if (croissante(initiale)) {
            p.push_back({"comparisons = n - 1 on sorted or all-equal input", totaux.comparaisons, unDeMoins});
            p.push_back({"shifts = 0 on sorted or all-equal input", totaux.mouvements, 0});
        } else if (strictementDecroissante(initiale)) {
            p.push_back({"comparisons = n(n - 1)/2 on descending input", totaux.comparaisons, paires});
            p.push_back({"shifts = n(n - 1)/2 on descending input", totaux.mouvements, paires});
        }
        break;
    case 'r':
        // Sorted or all equal: the pivot is the largest of its range every
        // time and every other element goes left. Strictly descending: the
        // pivot is the smallest and the largest of its range in turn. Either
        // way each partition sets one element apart.
        if (croissante(initiale)) {
            p.push_back(
                {"nested partitions = n - 1 on sorted or all-equal input", totaux.profondeur, unDeMoins});
            p.push_back(
                {"comparisons = n(n - 1)/2 on sorted or all-equal input", totaux.comparaisons, paires});
        } else if (strictementDecroissante(initiale)) {
            p.push_back({"nested partitions = n - 1 on descending input", totaux.profondeur, unDeMoins});
            p.push_back({"comparisons = n(n - 1)/2 on descending input", totaux.comparaisons, paires});
        }
        break;
    case 'f':
        p.push_back({"merges = n - 1", totaux.etapes, unDeMoins});
        p.push_back({"comparisons <= n ceil(log2 n) - 2^ceil(log2 n) + 1", totaux.comparaisons,
                     bornePireFusion(n), true});
        break;
    default:
        break;
    }
    return p;
}

double moyenneRapide(uint64_t n)
{
    double harmonique = 0;
    for (uint64_t k = n; k >= 1; --k) {
        harmonique += 1.0 / static_cast<double>(k);
    }
    return 2.0 * static_cast<double>(n + 1) * harmonique - 4.0 * static_cast<double>(n);
}
