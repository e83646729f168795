// Heap sort as the trace knows it: one step per call of tamiser while the
// max-heap is built, then one step per extraction, the exchange of the
// greatest element with the last of the heap and the sift of the new root.

#include <string>
#include <vector>

#include "analyse.h"
#include "deroulement.h"
#include "description.h"
#include "permuter.h"
#include "tri_tas.h"

namespace {

// The lines of the listing that the operations run, counted from 1.
constexpr uint8_t kPermuterFin = 5;
constexpr uint8_t kCompareGauche = 10;
constexpr uint8_t kCompareDroite = 11;
constexpr uint8_t kPermuterPlusGrand = 13;
constexpr uint8_t kAppelConstruction = 3; // tamiser(A, i, n): one step of the build
constexpr const char* kComparaisonEnfant = "compare the child {v0} (position {a}) with the greater so far "
                                           "{v1} (position {b}): {v0} > {v1} is {result}";

// The kinds of step.
constexpr uint8_t kTamisage = 0;
constexpr uint8_t kExtraction = 1;

enum Variable : size_t { vI, vL, vR, vPlusGrand, vSize, vFin };

void etapes(std::vector<int64_t>& A, Pas& pas)
{
    const size_t n = A.size();
    // The build: tamiser(A, i, n) for i from n/2 - 1 down to 0. It touches
    // the subtree of i, inside [i, n).
    for (size_t i = n / 2; i > 0; --i) {
        const size_t racine = i - 1;
        const Etape e{.genre = kTamisage,
                      .first = racine,
                      .size = n,
                      .cle = racine,
                      .valeur = A[racine],
                      .profondeur = 1};
        pas.faire(racine, n, e, [&A, racine, n](Etape&) { tamiser(A.data(), racine, n); });
    }
    // Each extraction: the greatest, A[0], goes to A[fin], and the new root
    // is sifted down inside [0, fin).
    for (size_t taille = n; taille > 1; --taille) {
        const size_t fin = taille - 1;
        const Etape e{.genre = kExtraction,
                      .first = 0,
                      .size = taille,
                      .position = fin,
                      .valeur = A[0],
                      .profondeur = 1};
        pas.faire(0, taille, e, [&A, fin](Etape&) {
            permuter(A.data(), 0, fin);
            tamiser(A.data(), 0, fin);
        });
    }
}

// tamiser(A, i, size) as stated. The children's positions 2i + 1 and 2i + 2
// cannot wrap: i < size, and size is a count of elements in memory.
void tamiserEnonce(Deroulement& d, size_t i, size_t size)
{
    Variables& v = d.variables();
    v.fixer(vSize, size);
    while (true) {
        const size_t l = 2 * i + 1;
        const size_t r = 2 * i + 2;
        size_t plusGrand = i;
        v.fixer(vI, i);
        v.fixer(vL, l);
        v.fixer(vR, r);
        v.fixer(vPlusGrand, plusGrand);
        if (l < size &&
            d.comparer(kCompareGauche, l, plusGrand, d.A(l), d.A(plusGrand), d.A(l) > d.A(plusGrand))) {
            plusGrand = l;
            v.fixer(vPlusGrand, plusGrand);
        }
        if (r < size &&
            d.comparer(kCompareDroite, r, plusGrand, d.A(r), d.A(plusGrand), d.A(r) > d.A(plusGrand))) {
            plusGrand = r;
            v.fixer(vPlusGrand, plusGrand);
        }
        if (plusGrand == i) {
            return;
        }
        d.echanger(kPermuterPlusGrand, i, plusGrand);
        i = plusGrand;
    }
}

void boucle(Deroulement& d, const Etape& e)
{
    if (e.genre == kExtraction) {
        d.variables().fixer(vFin, e.position);
        d.variables().fixer(vSize, e.size);
        d.echanger(kPermuterFin, 0, e.position);
        tamiserEnonce(d, 0, e.position);
    } else {
        tamiserEnonce(d, e.cle, e.size);
    }
}

// The comparisons of the steps of one kind.
uint64_t comparaisons(const Trace& t, uint8_t genre)
{
    uint64_t c = 0;
    for (const Etape& e : t.etapes) {
        c += e.genre == genre ? e.comparaisons : 0;
    }
    return c;
}

std::vector<Prediction> predire(const Trace& t)
{
    const uint64_t n = t.initiale.size();
    std::vector<Prediction> p;
    if (n == 0) {
        return p;
    }
    const uint64_t construction = comparaisons(t, kTamisage);
    const uint64_t extractions = comparaisons(t, kExtraction);
    p.push_back({"steps = floor(n/2) + n - 1", t.totaux.etapes, n / 2 + n - 1});
    // Each sift compares a node with its children at most twice a level, and
    // a heap of n has n - s(n) levels below its nodes in all.
    p.push_back(
        {"build comparisons <= 2(n - s(n)), s(n) the 1 bits of n", construction, 2 * (n - bitsUn(n)), true});
    p.push_back(
        {"extraction comparisons <= 2 sum(floor(log2 m), m < n)", extractions, 2 * sommeLogs(n), true});
    if (t.initiale.size() >= 2 && croissante(t.initiale) && t.initiale.front() == t.initiale.back()) {
        // All equal: no child is greater, so each sift compares its root
        // with its children and stops: the build's sifts compare every
        // position but the root once, each extraction's sift of [0, fin)
        // compares min(2, fin - 1) children.
        p.push_back({"build comparisons = n - 1 on all-equal input", construction, n - 1});
        // Only where its condition holds: at n = 2 the one extraction sifts
        // a heap of one and compares nothing, which 2n - 5 does not say.
        if (n > 2) {
            p.push_back(
                {"extraction comparisons = 2n - 5 on all-equal input, n > 2", extractions, 2 * n - 5});
        }
    }
    return p;
}

std::string quoi(const Etape& e)
{
    if (e.genre == kExtraction) {
        return "max " + std::to_string(e.valeur) + " -> " + std::to_string(e.position);
    }
    return "sift " + positionEnMots(e.cle) + " = " + std::to_string(e.valeur);
}

std::string etapeEnMots(const Etape& e)
{
    if (e.genre == kExtraction) {
        return "extraction to " + positionEnMots(e.position);
    }
    return "sift of " + positionEnMots(e.cle) + " in " + plageEnMots(0, e.size);
}

} // namespace

const Description& descriptionTas()
{
    static const Description d{
        .lettre = 'h',
        .label = "Tri Tas: ",
        .nom = "heap sort",
        .mouvements = "exchanges",
        .mouvement = Op::exchange,
        .pseudocode =
            {
                "triTas(A, n):",
                "  for i from n/2 - 1 down to 0:",
                "    tamiser(A, i, n)",
                "  for fin from n - 1 down to 1:",
                "    permuter(A, 0, fin)",
                "    tamiser(A, 0, fin)",
                "tamiser(A, i, size):",
                "  loop:",
                "    l = 2i + 1; r = 2i + 2; plusGrand = i",
                "    if l < size and A[l] > A[plusGrand]: plusGrand = l",
                "    if r < size and A[r] > A[plusGrand]: plusGrand = r",
                "    if plusGrand == i: stop",
                "    permuter(A, i, plusGrand); i = plusGrand",
                "permuter(A, i, j): inter = A[i]; A[i] = A[j]; A[j] = inter",
            },
        .lignes = {{Op::exchange, kPermuterFin, {"", "fin"}},
                   {Op::compare, kCompareGauche, {"l", "plusGrand"}, kComparaisonEnfant},
                   {Op::compare, kCompareDroite, {"r", "plusGrand"}, kComparaisonEnfant},
                   {Op::exchange, kPermuterPlusGrand, {"i", "plusGrand"}}},
        .genres = {{"sift",
                    {{"root", Champ::cle}, {"value", Champ::valeur}},
                    nullptr,
                    {"sift {value} at position {root} down the heap [0, {end})",
                     "the sift of position {root}"},
                    0,
                    kAppelConstruction},
                   {"extraction",
                    {{"largest", Champ::valeur}, {"lands_at", Champ::position}},
                    "largest",
                    {"the greatest, {largest}, → position {landsAt}, then sift the root",
                     "the extraction to position {landsAt}"},
                    0,
                    kPermuterFin}},
        .variables = {"i", "l", "r", "plusGrand", "size", "fin"},
        .profondeur = false,
        .autoEchanges = false,
        .moyenne = false,
        .etapes = etapes,
        // floor(n/2) sifts build the heap, then n - 1 extractions.
        .etapesAuPlus = [](size_t n) { return n / 2 + (n > 0 ? n - 1 : 0); },
        .boucle = boucle,
        .plage = plageEtape,
        .valide =
            [](const Etape& e, size_t n) {
                return e.first < e.size && e.size <= n &&
                       (e.genre == kTamisage ? e.cle == e.first : e.position + 1 == e.size) &&
                       e.genre <= kExtraction;
            },
        .predire = predire,
        .courbes = {{"2(n - s(n)) + 2 sum floor(log2 m)", "2(n − s(n)) + 2Σ⌊log₂ m⌋", "at most, on any input",
                     [](uint64_t n) {
                         return n == 0 ? 0.0 : static_cast<double>(2 * (n - bitsUn(n)) + 2 * sommeLogs(n));
                     }},
                    {"n log2 n", "n log₂ n", "their order on any input", nLogN}},
        .quoi = quoi,
        .etapeEnMots = etapeEnMots,
        .comparaisonEnMots = [](const Etape& e, const Operation& o) { return comparaisonDeCases(e, o, ">"); },
        .arbre = true,
    };
    return d;
}
