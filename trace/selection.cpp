// Selection sort as the trace knows it: one step per call of etapeSelection,
// the smallest of [i, n) found by j's scan, named m, and exchanged with A[i].

#include <string>
#include <vector>

#include "analyse.h"
#include "deroulement.h"
#include "description.h"
#include "tri_selection.h"

namespace {

// The lines of the listing that the operations run, counted from 1.
constexpr uint8_t kEtape = 3; // etapeSelection(A, i, n): one step
constexpr uint8_t kCompare = 7;
constexpr uint8_t kPermuter = 8;

// The order must match the names in .variables below, i, m, j, since these values serve as
// indices.
enum Variable : size_t { vI, vM, vJ };

// Runs the real routine on A, one call of etapeSelection per step, each starting from the table
// the previous one left. Tables of 0 or 1 elements give no step: the test i + 1 < n avoids n - 1,
// which would wrap at n = 0.
void etapes(std::vector<int64_t>& A, Pas& pas)
{
    const size_t n = A.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // size holds the end of the range [i, n), not its length.
        const Etape e{.first = i, .size = n, .position = i, .profondeur = 1};
        pas.faire(i, n, e, [&A, i, n](Etape& faite) {
            // The call comes first because A[i] holds the minimum only after the exchange. With A
            // = {3, 1, 2} and i = 0, cle becomes 1, where the minimum was, and valeur becomes 1,
            // read from A[0].
            faite.cle = etapeSelection(A.data(), i, n);
            faite.valeur = A[i];
        });
    }
}

// Replays one step as the listing states it; mesurer then compares the resulting table with the
// routine's.
void boucle(Deroulement& d, const Etape& e)
{
    Variables& v = d.variables();
    const size_t i = e.first;
    size_t m = i;
    v.fixer(vI, i);
    v.fixer(vM, m);
    for (size_t j = i + 1; j < e.size; ++j) {
        v.fixer(vJ, j);
        // The strict < keeps the first of equal minima. From {5, 2, 2}, m stays 1 and the exchange
        // gives {2, 5, 2}; with <= it would give {2, 2, 5}, a different table.
        if (d.comparer(kCompare, j, m, d.A(j), d.A(m), d.A(j) < d.A(m))) {
            m = j;
            v.fixer(vM, m);
        }
    }
    // The scan is over, so j has no value during the exchange.
    v.oublier(vJ);
    // Runs even when m == i, so that each step contributes one exchange to the n - 1 predicted
    // below.
    d.echanger(kPermuter, i, m);
}

std::vector<Prediction> predire(const Trace& t)
{
    const uint64_t n = t.initiale.size();
    std::vector<Prediction> p;
    // With n unsigned, n - 1 would wrap at 0.
    if (n == 0) {
        return p;
    }
    // Each step scans the whole of [i, n) and exchanges once, m = i or not.
    p.push_back({"comparisons = n(n - 1)/2", t.totaux.comparaisons, n * (n - 1) / 2});
    // For n = 4, the steps i = 0, 1, 2 make 3 + 2 + 1 = 6 comparisons and 3 exchanges.
    p.push_back({"exchanges = n - 1", t.totaux.mouvements, n - 1});
    return p;
}

std::string quoi(const Etape& e)
{
    return "min " + std::to_string(e.valeur) + " " + positionEnMots(e.cle) + " -> " +
           std::to_string(e.position);
}

std::string etapeEnMots(const Etape& e)
{
    return "selection in " + plageEnMots(e.first, e.size);
}

} // namespace

const Description& descriptionSelection()
{
    static const Description d{
        .lettre = 's',
        .label = "Tri Selection: ",
        .nom = "selection sort",
        .mouvements = "exchanges",
        .mouvement = Op::exchange,
        .pseudocode =
            {
                "triSelection(A, n):",
                "  for i from 0 while i < n - 1:",
                "    etapeSelection(A, i, n)",
                "etapeSelection(A, i, n):",
                "  m = i",
                "  for j from i + 1 while j < n:",
                "    if A[j] < A[m]: m = j",
                "  permuter(A, i, m)",
                "permuter(A, i, j): inter = A[i]; A[i] = A[j]; A[j] = inter",
            },
        .lignes = {{Op::compare,
                    kCompare,
                    {"j", "m"},
                    "compare {v0} at position {a} with the smallest so far {v1} at position {b}: "
                    "{v0} < {v1} is {result}"},
                   {Op::exchange, kPermuter, {"i", "m"}}},
        .genres =
            {{"selection",
              {{"smallest", Champ::valeur},
               {"found_at", Champ::cle},
               {"lands_at", Champ::position},
               {"self_exchanges", Champ::autoEchanges}},
              "smallest",
              {"the smallest of [{first}, {end}), {smallest} at position {foundAt}, → position {landsAt}",
               "the selection into position {landsAt}"},
              1,
              kEtape}},
        .variables = {"i", "m", "j"},
        .profondeur = false,
        .autoEchanges = true,
        .moyenne = false,
        .etapes = etapes,
        .etapesAuPlus = nMoinsUn,
        .boucle = boucle,
        .plage = plageEtape,
        .valide =
            [](const Etape& e, size_t n) {
                // The minimum may be found anywhere in [first, size) but must land at first: with
                // n = 3 and first = 1, cle is 1 or 2.
                return e.first < e.size && e.size <= n && e.position == e.first && e.cle >= e.first &&
                       e.cle < e.size;
            },
        .predire = predire,
        .courbes = {{"n(n-1)/2", "n(n−1)/2", "on any input", courbePaires}},
        .quoi = quoi,
        .etapeEnMots = etapeEnMots,
        .comparaisonEnMots = [](const Etape& e, const Operation& o) { return comparaisonDeCases(e, o, "<"); },
    };
    return d;
}
