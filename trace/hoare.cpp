// Quick sort with Hoare's partition as the trace knows it: one step per call
// of partitionHoare, i and j closing in from both ends about x = A[first],
// the left part [first, q + 1) before the right part [q + 1, size).

#include <string>
#include <vector>

#include "analyse.h"
#include "deroulement.h"
#include "description.h"
#include "tri_hoare.h"

namespace {

// The lines of the listing that the operations run, counted from 1.
constexpr uint8_t kCompareJ = 4;
constexpr uint8_t kCompareI = 5;
constexpr uint8_t kPermuter = 6;
constexpr uint8_t kAppel = 11; // q = partitionHoare(A, first, size): one step

enum Variable : size_t { vFirst, vSize, vX, vI, vJ };

void etapes(std::vector<int64_t>& A, Pas& pas)
{
    etapesDePartitions(
        A, pas, 1, [&A](size_t first, size_t) { return A[first]; },
        [&A](size_t first, size_t size) { return partitionHoare(A.data(), first, size); });
}

void boucle(Deroulement& d, const Etape& e)
{
    Variables& v = d.variables();
    const int64_t x = d.A(e.first);
    v.fixer(vFirst, e.first);
    v.fixer(vSize, e.size);
    v.fixer(vX, x);
    // i and j as the listing has them, i from first - 1, j from size; each
    // scan stops inside the range (x itself, then the other scan's stop).
    int64_t i = static_cast<int64_t>(e.first) - 1;
    auto j = static_cast<int64_t>(e.size);
    v.fixer(vI, i);
    v.fixer(vJ, j);
    while (true) {
        do {
            --j;
            v.fixer(vJ, j);
        } while (!d.comparer(kCompareJ, static_cast<size_t>(j), Deroulement::npos,
                             d.A(static_cast<size_t>(j)), x, d.A(static_cast<size_t>(j)) <= x));
        do {
            ++i;
            v.fixer(vI, i);
        } while (!d.comparer(kCompareI, static_cast<size_t>(i), Deroulement::npos,
                             d.A(static_cast<size_t>(i)), x, d.A(static_cast<size_t>(i)) >= x));
        if (i >= j) {
            return;
        }
        d.echanger(kPermuter, static_cast<size_t>(i), static_cast<size_t>(j));
    }
}

// On m equal values each round stops both scans at once: floor(m/2)
// exchanges, then a last round that crosses; 2(floor(m/2) + 1) comparisons,
// and the split leaves ceil(m/2) values on the left.
struct Egaux {
    uint64_t comparaisons = 0, echanges = 0, profondeur = 0;
};

Egaux egaux(uint64_t m)
{
    if (m <= 1) {
        return {};
    }
    const Egaux g = egaux((m + 1) / 2);
    const Egaux d = egaux(m / 2);
    return {2 * (m / 2 + 1) + g.comparaisons + d.comparaisons, m / 2 + g.echanges + d.echanges,
            1 + (g.profondeur > d.profondeur ? g.profondeur : d.profondeur)};
}

std::vector<Prediction> predire(const Trace& t)
{
    const uint64_t n = t.initiale.size();
    std::vector<Prediction> p;
    if (n < 2) {
        return p;
    }
    uint64_t deuxParts = 0;
    for (const Etape& e : t.etapes) {
        deuxParts += e.position >= e.first && e.position + 1 < e.size ? 1U : 0U;
    }
    p.push_back({"splits with both parts non-empty = steps", deuxParts, t.totaux.etapes});
    if (croissante(t.initiale) && t.initiale.front() == t.initiale.back()) {
        const Egaux g = egaux(n);
        p.push_back({"greatest depth = ceil(log2 n) on all-equal input", t.totaux.profondeur, g.profondeur});
        p.push_back({"comparisons = 2(floor(m/2) + 1) per range of m, all equal", t.totaux.comparaisons,
                     g.comparaisons});
        p.push_back({"exchanges = floor(m/2) per range of m, all equal", t.totaux.mouvements, g.echanges});
    }
    return p;
}

std::string quoi(const Etape& e)
{
    return "x " + std::to_string(e.valeur) + " split " + std::to_string(e.position);
}

std::string etapeEnMots(const Etape& e)
{
    return "Hoare partition " + plageEnMots(e.first, e.size);
}

std::string comparaisonEnMots(const Etape& /*e*/, const Operation& o)
{
    return comparaisonDite(o, positionEnMots(o.at[0]), o.line == kCompareJ ? "<=" : ">=", "x", " ");
}

} // namespace

const Description& descriptionHoare()
{
    static const Description d{
        .lettre = 'q',
        .label = "Tri Hoare: ",
        .nom = "quick sort with Hoare's partition",
        .mouvements = "exchanges",
        .mouvement = Op::exchange,
        .pseudocode =
            {
                "partitionHoare(A, first, size):",
                "  x = A[first]; i = first - 1; j = size",
                "  loop:",
                "    repeat j = j - 1 until A[j] <= x",
                "    repeat i = i + 1 until A[i] >= x",
                "    if i < j: permuter(A, i, j)",
                "    else: return j",
                "permuter(A, i, j): inter = A[i]; A[i] = A[j]; A[j] = inter",
                "sousTriHoare(A, first, size):",
                "  if size - first > 1:",
                "    q = partitionHoare(A, first, size)",
                "    sousTriHoare(A, first, q + 1)",
                "    sousTriHoare(A, q + 1, size)",
            },
        .lignes = {{Op::compare,
                    kCompareJ,
                    {"j"},
                    "compare {v0} at position {a} with x = {v1}: {v0} ≤ {v1} is {result}"},
                   {Op::compare,
                    kCompareI,
                    {"i"},
                    "compare {v0} at position {a} with x = {v1}: {v0} ≥ {v1} is {result}"},
                   {Op::exchange, kPermuter, {"i", "j"}}},
        .genres = {{"hoare_partition",
                    {{"x", Champ::valeur}, {"split", Champ::position}},
                    nullptr,
                    {"Hoare partition [{first}, {end}) about x = {x}, split after position {split}",
                     "the Hoare partition [{first}, {end})"},
                    0,
                    kAppel,
                    "Hoare partition"}},
        .variables = {"first", "size", "x", "i", "j"},
        .profondeur = true,
        .autoEchanges = false,
        .moyenne = false,
        .etapes = etapes,
        .etapesAuPlus = nMoinsUn,
        .boucle = boucle,
        .plage = plageEtape,
        .valide =
            [](const Etape& e, size_t n) {
                return e.first + 1 < e.size && e.size <= n && e.position + 1 < e.size &&
                       e.position >= e.first;
            },
        .predire = predire,
        // On ascending distinct values each partition of m values makes m
        // compares of j down to first and one of i, then leaves m - 1 values
        // to sort: the sum of m + 1 for m from 2 to n.
        .courbes = {{"(n-1)(n+4)/2", "(n−1)(n+4)/2", "exactly, on ascending input of distinct values",
                     [](uint64_t n) {
                         return n < 2 ? 0.0 : static_cast<double>(n - 1) * static_cast<double>(n + 4) / 2;
                     }}},
        .quoi = quoi,
        .etapeEnMots = etapeEnMots,
        .comparaisonEnMots = comparaisonEnMots,
        .enjeu = "on tri_choix's tables of values 0..49 each value comes about n/50 times, and on such runs "
                 "of equal values Lomuto's partition (r) is quadratic where Hoare's splits them in halves.",
        .rival = 'r',
    };
    return d;
}
