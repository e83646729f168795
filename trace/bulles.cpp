// Bubble sort as the trace knows it: one step per call of passeBulles, a pass
// over [0, i] that carries the greatest of it to A[i], until a pass
// exchanges nothing.

#include <string>
#include <vector>

#include "analyse.h"
#include "deroulement.h"
#include "description.h"
#include "tri_bulles.h"

namespace {

// The lines of the listing that the operations run, counted from 1.
constexpr uint8_t kPasse = 3; // echange = passeBulles(A, i): one step
constexpr uint8_t kCompare = 8;
constexpr uint8_t kPermuter = 9;

// The order has to match the names in the description's variables list, since the values are
// recorded by index.
enum Variable : size_t { vI, vJ, vEchange };

void etapes(std::vector<int64_t>& A, Pas& pas)
{
    // Starts true so that the first pass is made whatever the table holds.
    bool echange = true;
    // The empty table is tested apart because A.size() - 1 would wrap. Stopping at i = 1 means
    // that a single value gives no step, and five values give steps of sizes 5, 4, 3 and 2 at
    // most.
    for (size_t i = A.empty() ? 0 : A.size() - 1; i >= 1 && echange; --i) {
        const Etape e{.first = 0, .size = i + 1, .position = i, .profondeur = 1};
        pas.faire(0, i + 1, e, [&A, &echange, i](Etape& faite) {
            // The pass sets echange, which the loop's condition reads before the next step. The
            // greatest value can be read from A[i] only once the pass is over.
            echange = passeBulles(A.data(), i);
            faite.valeur = A[i];
        });
    }
}

// Replays one pass of the step as single operations. On {3, 1, 2} with i = 2, the 3 is exchanged
// with 1 and then with 2, which leaves {1, 2, 3}.
void boucle(Deroulement& d, const Etape& e)
{
    Variables& v = d.variables();
    const size_t i = e.position;
    v.fixer(vI, i);
    v.fixer(vEchange, int64_t{0});
    for (size_t j = 0; j < i; ++j) {
        v.fixer(vJ, j);
        // comparer hands back the answer it was given, so the branch follows the very result that
        // goes into the operation. The strict test leaves equal neighbours in place.
        if (d.comparer(kCompare, j, j + 1, d.A(j), d.A(j + 1), d.A(j) > d.A(j + 1))) {
            d.echanger(kPermuter, j, j + 1);
            v.fixer(vEchange, int64_t{1});
        }
    }
}

std::vector<Prediction> predire(const Trace& t)
{
    const uint64_t n = t.initiale.size();
    std::vector<Prediction> p;
    if (n == 0) {
        return p;
    }
    // Each exchange of neighbours out of order undoes exactly one inversion.
    p.push_back({"exchanges = inversions", t.totaux.mouvements, inversions(t.initiale)});
    // The final true goes with a prediction that states an upper bound; the entries that state an
    // equality leave it out.
    p.push_back({"comparisons <= n(n - 1)/2", t.totaux.comparaisons, n * (n - 1) / 2, true});
    // Equal values count as ascending here, which agrees with the pass's strict test. A single
    // value makes no pass at all, hence n >= 2.
    if (n >= 2 && croissante(t.initiale)) {
        // One pass, which exchanges nothing.
        p.push_back({"comparisons = n - 1 on ascending input", t.totaux.comparaisons, n - 1});
    }
    return p;
}

std::string quoi(const Etape& e)
{
    return "max " + std::to_string(e.valeur) + " -> " + std::to_string(e.position);
}

std::string etapeEnMots(const Etape& e)
{
    return "pass over " + plageEnMots(e.first, e.size);
}

} // namespace

const Description& descriptionBulles()
{
    // Built on the first call and shared by reference afterwards, so callers all see the same
    // object.
    static const Description d{
        .lettre = 'b',
        .label = "Tri Bulles: ",
        .nom = "bubble sort",
        .mouvements = "exchanges",
        .mouvement = Op::exchange,
        .pseudocode =
            {
                "triBulles(A, n):",
                "  for i from n - 1 down to 1:",
                "    echange = passeBulles(A, i)",
                "    if not echange: stop",
                "passeBulles(A, i):",
                "  echange = false",
                "  for j from 0 while j < i:",
                "    if A[j] > A[j + 1]:",
                "      permuter(A, j, j + 1); echange = true",
                "  return echange",
                "permuter(A, i, j): inter = A[i]; A[i] = A[j]; A[j] = inter",
            },
        .lignes = {{Op::compare,
                    kCompare,
                    {"j", "j + 1"},
                    "compare {v0} at position {a} with {v1} at position {b}: {v0} > {v1} is {result}"},
                   {Op::exchange, kPermuter, {"j", "j + 1"}}},
        .genres = {{"pass",
                    {{"greatest", Champ::valeur}, {"lands_at", Champ::position}},
                    "greatest",
                    {"pass over [{first}, {end}): the greatest, {greatest}, → position {landsAt}",
                     "the pass over [{first}, {end})"},
                    0,
                    kPasse}},
        .variables = {"i", "j", "echange"},
        .profondeur = false,
        .autoEchanges = false,
        .moyenne = false,
        .etapes = etapes,
        // n - 1 passes at most: the pass over [0, 1] is the last.
        .etapesAuPlus = nMoinsUn,
        .boucle = boucle,
        .plage = plageEtape,
        .valide =
            [](const Etape& e, size_t n) {
                // The loop of a step reads A[j + 1] up to A[position]. Tying position to size - 1
                // and size to n keeps that last read inside the table; the replaying constructor
                // of Deroulement tests this before the loop can run.
                return e.first == 0 && e.size >= 2 && e.size <= n && e.position + 1 == e.size;
            },
        .predire = predire,
        .courbes = {{"n(n-1)/2", "n(n−1)/2", "at most, on any input", courbePaires},
                    {"n - 1", "n − 1", "on ascending input", courbeNMoinsUn}},
        .quoi = quoi,
        .etapeEnMots = etapeEnMots,
        .comparaisonEnMots = [](const Etape& e, const Operation& o) { return comparaisonDeCases(e, o, ">"); },
    };
    return d;
}
