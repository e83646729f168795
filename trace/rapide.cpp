// Quick sort as the trace knows it: one step per call of partition, in the
// order of the recursion of sousTriRapide.

#include <string>
#include <vector>

#include "analyse.h"
#include "deroulement.h"
#include "description.h"
#include "tri_rapide.h"

namespace {

// The lines of the listing that the operations run, counted from 1.
constexpr uint8_t kComparePivot = 4;
constexpr uint8_t kPermuter = 5;
constexpr uint8_t kPermuterPivot = 7;
constexpr uint8_t kAppel = 12; // middle = partition(A, first, size): one step

enum Variable : size_t { vFirst, vSize, vPivot, vI, vJ };

void etapes(std::vector<int64_t>& A, Pas& pas)
{
    etapesDePartitions(
        A, pas, 0, [&A](size_t, size_t size) { return A[size - 1]; },
        [&A](size_t first, size_t size) { return partition(A.data(), first, size); });
}

void boucle(Deroulement& d, const Etape& e)
{
    Variables& v = d.variables();
    const size_t first = e.first;
    const size_t size = e.size;
    const int64_t pivot = d.A(size - 1);
    v.fixer(vFirst, first);
    v.fixer(vSize, size);
    v.fixer(vPivot, pivot);
    size_t i = first;
    for (size_t j = first; j + 2 <= size; ++j) {
        v.fixer(vI, i);
        v.fixer(vJ, j);
        if (d.comparer(kComparePivot, j, size - 1, d.A(j), pivot, d.A(j) <= pivot)) {
            d.echanger(kPermuter, i, j);
            ++i;
        }
    }
    v.fixer(vI, i);
    v.fixer(vJ, size - 1);
    d.echanger(kPermuterPivot, i, size - 1);
}

std::vector<Prediction> predire(const Trace& t)
{
    const uint64_t n = t.initiale.size();
    std::vector<Prediction> p;
    if (n == 0) {
        return p;
    }
    const uint64_t toutes = paires(n);
    // Sorted or all equal: the pivot is the largest of its range every time
    // and every other element goes left. Strictly descending: the pivot is
    // the smallest and the largest of its range in turn. Either way each
    // partition sets one element apart.
    if (croissante(t.initiale)) {
        p.push_back({"nested partitions = n - 1 on sorted or all-equal input", t.totaux.profondeur, n - 1});
        p.push_back({"comparisons = n(n - 1)/2 on sorted or all-equal input", t.totaux.comparaisons, toutes});
    } else if (strictementDecroissante(t.initiale)) {
        p.push_back({"nested partitions = n - 1 on descending input", t.totaux.profondeur, n - 1});
        p.push_back({"comparisons = n(n - 1)/2 on descending input", t.totaux.comparaisons, toutes});
    }
    return p;
}

std::string quoi(const Etape& e)
{
    return "pivot " + std::to_string(e.valeur) + " -> " + std::to_string(e.position);
}

std::string etapeEnMots(const Etape& e)
{
    return "partition " + plageEnMots(e.first, e.size);
}

std::string comparaisonEnMots(const Etape& /*e*/, const Operation& o)
{
    return comparaisonDite(o, positionEnMots(o.at[0]), "<=", "pivot", " ");
}

} // namespace

const Description& descriptionRapide()
{
    static const Description d{
        .lettre = 'r',
        .label = "Tri Rapide: ",
        .nom = "quick sort",
        .mouvements = "exchanges",
        .mouvement = Op::exchange,
        .pseudocode =
            {
                "partition(A, first, size):",
                "  pivot = A[size - 1]; i = first",
                "  for j from first while j + 2 <= size:",
                "    if A[j] <= pivot:",
                "      permuter(A, i, j)",
                "      i++",
                "  permuter(A, i, size - 1)",
                "  return i",
                "permuter(A, i, j): inter = A[i]; A[i] = A[j]; A[j] = inter",
                "sousTriRapide(A, first, size):",
                "  if first + 1 < size:",
                "    middle = partition(A, first, size)",
                "    sousTriRapide(A, first, middle)",
                "    sousTriRapide(A, middle + 1, size)",
            },
        .lignes = {{Op::compare,
                    kComparePivot,
                    {"j", "size - 1"},
                    "compare {v0} at position {a} with the pivot {v1}: {v0} ≤ {v1} is {result}"},
                   {Op::exchange, kPermuter, {"i", "j"}},
                   {Op::exchange, kPermuterPivot, {"i", "size - 1"}}},
        .genres = {{"partition",
                    {{"pivot", Champ::valeur},
                     {"pivot_position", Champ::position},
                     {"self_exchanges", Champ::autoEchanges}},
                    "pivot",
                    {"partition [{first}, {end}), pivot {pivot} → position {pivotPosition}",
                     "partition [{first}, {end})"},
                    1,
                    kAppel}},
        .variables = {"first", "size", "pivot", "i", "j"},
        .profondeur = true,
        .autoEchanges = true,
        .moyenne = true,
        .etapes = etapes,
        // Each partition of two values or more puts one pivot in its place
        // for good: n - 1 of them on a sorted table.
        .etapesAuPlus = nMoinsUn,
        .boucle = boucle,
        .plage = plageEtape,
        .valide = [](const Etape& e, size_t n) { return e.first < e.size && e.size <= n; },
        .predire = predire,
        .courbes = {{"n(n-1)/2", "n(n−1)/2", "on sorted, descending or all-equal input", courbePaires},
                    {"2(n+1)H_n - 4n", "2(n+1)Hₙ − 4n", "on average over the orders of distinct values",
                     moyenneRapide}},
        .quoi = quoi,
        .etapeEnMots = etapeEnMots,
        .comparaisonEnMots = comparaisonEnMots,
    };
    return d;
}
