/*
 * Runs insertion sort, quick sort or merge sort on a copy of a table and records a step for each
 * routine call, with its cost and the table it leaves. tracer picks a driver by letter; the driver
 * appends the steps, then totaliser sums them and predire sets those sums beside what theory gives
 * for the initial table, so the three must run in that order. Costs are not counted inside the
 * sorting routines: they are worked out from the positions that those return or, for a merge, from
 * the two runs beforehand. Since each step keeps the whole table, memory grows as steps times
 * length.
 */
#include "trace.h"

#include <algorithm>
#include <vector>

#include "tri_fusion.h"
#include "tri_insertion.h"
#include "tri_rapide.h"

namespace {

// The drivers below order the calls as the recursive algorithms do, with
// stacks of their own, so that a lopsided run needs no deep native stack.

void tracerInsertion(std::vector<int64_t>& A, std::vector<Etape>& etapes)
{
    // Starts at 1 because one element alone is already sorted; a table of 0 or 1 values therefore
    // yields no step.
    for (size_t i = 1; i < A.size(); ++i) {
        // Read before the call, which may overwrite A[i] by shifting a larger element into it.
        const int64_t cle = A[i];
        const size_t j = insererCle(A.data(), i);
        // With 2 5 9 4 and i = 3, the key 4 lands at j = 1: 2 shifts, and 3 comparisons, the last
        // one with the 2 that stops the walk.
        const uint64_t decales = i - j;
        // One comparison per element shifted, and one more with the element
        // that stopped the walk, unless it went past position 0.
        etapes.push_back({.genre = Genre::insertion,
                          .first = j,
                          .size = i + 1,
                          .cle = i,
                          .position = j,
                          .valeur = cle,
                          .comparaisons = decales + (j > 0 ? 1 : 0),
                          .mouvements = decales,
                          .profondeur = 1,
                          .table = A});
    }
}

void tracerRapide(std::vector<int64_t>& A, std::vector<Etape>& etapes)
{
    struct Plage {
        size_t first, size, profondeur;
    };
    // `size` is an exclusive end index here, not a length, as in the routines' own argument.
    std::vector<Plage> pile{{0, A.size(), 1}};
    while (!pile.empty()) {
        // A copy, not a reference: the entry is popped at once and p is still needed for the
        // pushes below.
        const Plage p = pile.back();
        pile.pop_back();
        // Ranges of 0 or 1 element make no step. The sum is on the left so that an empty table,
        // where size is 0, never reaches the size - 1 below.
        if (p.first + 1 >= p.size) {
            continue;
        }
        // The pivot is the last element of the range, read before partition moves it.
        const int64_t pivot = A[p.size - 1];
        const size_t middle = partition(A.data(), p.first, p.size);
        // One comparison per position but the last; one exchange per element
        // at most the pivot, then the pivot's own.
        etapes.push_back({.genre = Genre::partition,
                          .first = p.first,
                          .size = p.size,
                          .position = middle,
                          .valeur = pivot,
                          .comparaisons = p.size - 1 - p.first,
                          .mouvements = middle - p.first + 1,
                          .profondeur = p.profondeur,
                          .table = A});
        // The left part is sorted first, so it goes on top.
        pile.push_back({middle + 1, p.size, p.profondeur + 1});
        pile.push_back({p.first, middle, p.profondeur + 1});
    }
}

void tracerFusion(std::vector<int64_t>& A, std::vector<Etape>& etapes)
{
    struct Appel {
        size_t first, size, profondeur;
        int fait; // 0: nothing yet, 1: left half sorted, 2: both halves
    };
    // Each entry is visited up to three times: to push its left half, to push its right half, then
    // to merge. That gives the post-order of the recursion, a merge coming after both of its
    // halves.
    std::vector<Appel> pile{{0, A.size(), 1, 0}};
    while (!pile.empty()) {
        // A reference, so that `fait` is updated in the stack itself. A push_back may reallocate
        // and leave it dangling, which is why `fait` is set before each push and `continue`
        // follows it.
        Appel& a = pile.back();
        if (a.first + 1 >= a.size) {
            pile.pop_back();
            continue;
        }
        // Same result at each visit, since first and size never change. With at least two elements
        // both halves are non-empty: [0, 5) splits into [0, 2) and [2, 5).
        const size_t middle = a.first + (a.size - a.first) / 2;
        if (a.fait == 0) {
            a.fait = 1;
            pile.push_back({a.first, middle, a.profondeur + 1, 0});
            continue;
        }
        if (a.fait == 1) {
            a.fait = 2;
            pile.push_back({middle, a.size, a.profondeur + 1, 0});
            continue;
        }
        // Must come before fusion, which overwrites the two sorted runs that the count is computed
        // from.
        const uint64_t comparaisons =
            comparaisonsFusion(A.data() + a.first, middle - a.first, A.data() + middle, a.size - middle);
        fusion(A.data(), a.first, middle, a.size);
        etapes.push_back({.genre = Genre::fusion,
                          .first = a.first,
                          .size = a.size,
                          .middle = middle,
                          .comparaisons = comparaisons,
                          .mouvements = a.size - a.first,
                          .profondeur = a.profondeur,
                          .table = A});
        pile.pop_back();
    }
}

bool croissante(const std::vector<int64_t>& t)
{
    // Equal neighbours are accepted, and so are tables of 0 or 1 value.
    return std::is_sorted(t.begin(), t.end());
}

bool strictementDecroissante(const std::vector<int64_t>& t)
{
    // Looks for a neighbour pair with left <= right; finding none means strictly descending, so
    // one duplicate is enough to fail.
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
    // upper_bound because right elements equal to the left's last are written before it;
    // lower_bound because left elements equal to the right's last stay behind. Runs 1 4 and 2 6 7:
    // 6 and 7 remain, so 5 - 2 = 3 comparisons.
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
    // Ends as the ceiling of log2 n: for n = 5 it is 3, and the bound is 15 - 8 + 1 = 8.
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
        // A last run without a partner is left in place for a wider pass.
        for (size_t debut = 0; debut + largeur < a.size(); debut += 2 * largeur) {
            const size_t milieu = debut + largeur;
            const size_t fin = std::min(debut + 2 * largeur, a.size());
            size_t g = debut;
            size_t d = milieu;
            size_t k = debut;
            while (g < milieu && d < fin) {
                // Strict, so equal values are not counted as an inversion.
                if (a[d] < a[g]) {
                    // The left run is sorted, so everything from g on also exceeds a[d]. For 3 1 2
                    // the first pass adds 1 and the second adds 1, total 2.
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

Totaux totaliser(const std::vector<Etape>& etapes)
{
    Totaux t;
    for (const Etape& e : etapes) {
        ++t.etapes;
        t.comparaisons += e.comparaisons;
        t.mouvements += e.mouvements;
        // Depth is a maximum, not a sum; without steps it stays 0.
        t.profondeur = std::max(t.profondeur, e.profondeur);
    }
    return t;
}

std::vector<Prediction> predire(char lettre, const std::vector<int64_t>& initiale, const Totaux& totaux)
{
    const uint64_t n = initiale.size();
    // Guarded because n is unsigned: 0 - 1 would wrap to a huge count.
    const uint64_t unDeMoins = n > 0 ? n - 1 : 0; // n - 1
    const uint64_t paires = n * unDeMoins / 2;    // n(n - 1) / 2
    std::vector<Prediction> p;
    switch (lettre) {
    case 'i':
        p.push_back({"shifts = inversions of the table", totaux.mouvements, inversions(initiale)});
        p.push_back({"steps = n - 1", totaux.etapes, unDeMoins});
        // Tested first, so tables of 0 or 1 value, which pass both tests, count as ascending.
        if (croissante(initiale)) {
            p.push_back({"comparisons = n - 1 on ascending input", totaux.comparaisons, unDeMoins});
            p.push_back({"shifts = 0 on ascending input", totaux.mouvements, 0});
        } else if (strictementDecroissante(initiale)) {
            p.push_back({"comparisons = n(n - 1)/2 on descending input", totaux.comparaisons, paires});
            p.push_back({"shifts = n(n - 1)/2 on descending input", totaux.mouvements, paires});
        }
        break;
    case 'r':
        // For n = 4 the ranges hold 4, 3 and 2 elements: 3 nested partitions and 3 + 2 + 1 = 6
        // comparisons. Other inputs get no prediction.
        if (croissante(initiale)) {
            // Ascending or all equal: the pivot is the largest of its range
            // every time and every other element goes left.
            p.push_back({"nested partitions = n - 1 on ascending input", totaux.profondeur, unDeMoins});
            p.push_back({"partitions = n - 1 on ascending input", totaux.etapes, unDeMoins});
            p.push_back({"comparisons = n(n - 1)/2 on ascending input", totaux.comparaisons, paires});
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

bool Trace::tient() const
{
    // True when there are no predictions at all, as for quick sort on a table that is not
    // ascending.
    return std::all_of(predictions.begin(), predictions.end(), [](const Prediction& p) { return p.tient(); });
}

Trace tracer(char lettre, const std::vector<int64_t>& table)
{
    Trace t;
    t.lettre = lettre;
    t.initiale = table;
    // The drivers sort this copy in place, while t.initiale keeps the order that predire has to
    // examine.
    std::vector<int64_t> A = table;
    switch (lettre) {
    case 'i':
        tracerInsertion(A, t.etapes);
        break;
    case 'r':
        tracerRapide(A, t.etapes);
        break;
    case 'f':
        tracerFusion(A, t.etapes);
        break;
    default:
        break;
    }
    t.totaux = totaliser(t.etapes);
    t.predictions = predire(lettre, t.initiale, t.totaux);
    return t;
}
