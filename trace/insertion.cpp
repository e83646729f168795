// Insertion sort as the trace knows it: one step per call of insererCle, the
// key A[i] walked down to its place.

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "analyse.h"
#include "deroulement.h"
#include "description.h"
#include "tri_insertion.h"

namespace {

// The lines of the listing that the operations run, counted from 1.
constexpr uint8_t kCompareCle = 5;
constexpr uint8_t kDecaler = 6;
constexpr uint8_t kPlacer = 8;
constexpr uint8_t kTour = 2; // the loop's turn for one key: one step

// Same order as the names in .variables below (i, cle, j), so a change to one list needs the same
// change in the other.
enum Variable : size_t { vI, vCle, vJ };

// Starts at 1 because a single value is already in order; a table of 0 or 1 values makes no step.
void etapes(std::vector<int64_t>& A, Pas& pas)
{
    for (size_t i = 1; i < A.size(); ++i) {
        // The key is read before insererCle runs, since the shifts may overwrite A[i]. first stays
        // 0 until the landing position is known.
        const Etape e{.size = i + 1, .cle = i, .valeur = A[i], .profondeur = 1};
        pas.faire(0, i + 1, e, [&A, i](Etape& faite) {
            const size_t j = insererCle(A.data(), i);
            // The step's range becomes [j, i + 1), from where the key lands to where it stood.
            faite.first = j;
            faite.position = j;
        });
    }
}

// Plays the listing for one key. With 2 5 9 before the key 3 at i = 3, it compares 9 and 5 and
// shifts both, compares 2 and stops, then places 3 at position 1: three compares, two shifts, one
// place.
void boucle(Deroulement& d, const Etape& e)
{
    Variables& v = d.variables();
    const size_t i = e.cle;
    // Kept in a local because the first shift writes over position i.
    const int64_t cle = d.A(i);
    v.fixer(vI, i);
    v.fixer(vCle, cle);
    // j + 1, which stays a position when j goes past 0.
    size_t libre = i;
    while (libre > 0) {
        const size_t j = libre - 1;
        v.fixer(vJ, j);
        // The test is strict, so a value equal to the key stops the walk and equal values keep
        // their order.
        if (!d.comparer(kCompareCle, j, Deroulement::npos, d.A(j), cle, d.A(j) > cle)) {
            break;
        }
        d.decaler(kDecaler, j);
        --libre;
    }
    // Signed on purpose: when the walk passes position 0, libre is 0 and j must show as -1, as in
    // the listing.
    v.fixer(vJ, static_cast<int64_t>(libre) - 1);
    d.placer(kPlacer, libre, cle);
}

std::vector<Prediction> predire(const Trace& t)
{
    const uint64_t n = t.initiale.size();
    std::vector<Prediction> p;
    // Without this return, n - 1 below would wrap around for an empty table.
    if (n == 0) {
        return p;
    }
    const uint64_t toutes = paires(n);
    p.push_back(
        {"shifts = inversions (pairs i < j with A[i] > A[j])", t.totaux.mouvements, inversions(t.initiale)});
    p.push_back({"steps = n - 1", t.totaux.etapes, n - 1});
    if (croissante(t.initiale)) {
        // Each key after the first fails its only compare, against its left neighbour, and stays
        // in place.
        p.push_back({"comparisons = n - 1 on sorted or all-equal input", t.totaux.comparaisons, n - 1});
        p.push_back({"shifts = 0 on sorted or all-equal input", t.totaux.mouvements, 0});
    } else if (strictementDecroissante(t.initiale)) {
        // Strict descent is needed: the key at i then passes all i values before it, so n = 4
        // gives 1 + 2 + 3 = 6 compares and as many shifts. An equal pair would stop a walk early.
        p.push_back({"comparisons = n(n - 1)/2 on descending input", t.totaux.comparaisons, toutes});
        p.push_back({"shifts = n(n - 1)/2 on descending input", t.totaux.mouvements, toutes});
    }
    return p;
}

std::string quoi(const Etape& e)
{
    return "key " + std::to_string(e.valeur) + " at " + std::to_string(e.cle) + " -> " +
           std::to_string(e.position);
}

std::string etapeEnMots(const Etape& e)
{
    return "insertion of " + positionEnMots(e.cle);
}

std::string comparaisonEnMots(const Etape& /*e*/, const Operation& o)
{
    return comparaisonDite(o, positionEnMots(o.at[0]), ">", "cle", " ");
}

} // namespace

const Description& descriptionInsertion()
{
    // Built on the first call and kept for the whole run, so the reference returned stays valid.
    static const Description d{
        .lettre = 'i',
        .label = "Tri Insertion: ",
        .nom = "insertion sort",
        .mouvements = "shifts",
        .mouvement = Op::shift,
        .pseudocode =
            {
                "triInsertion(A, n):",
                "  for i from 1 while i < n:",
                "    cle = A[i]",
                "    j = i - 1",
                "    while j >= 0 and A[j] > cle:",
                "      A[j + 1] = A[j]",
                "      j--",
                "    A[j + 1] = cle",
            },
        .lignes = {{Op::compare,
                    kCompareCle,
                    {"j"},
                    "compare {v0} at position {a} with the key {v1}: {v0} > {v1} is {result}"},
                   {Op::shift, kDecaler, {"j", "j + 1"}},
                   {Op::place, kPlacer, {"j + 1"}}},
        .genres = {{"insertion",
                    {{"key", Champ::valeur}, {"key_position", Champ::cle}, {"lands_at", Champ::position}},
                    "key",
                    {"insert key {key} from position {keyPosition} → position {landsAt}",
                     "the insertion of key {key}"},
                    0,
                    kTour}},
        .variables = {"i", "cle", "j"},
        .profondeur = false,
        .autoEchanges = false,
        .moyenne = false,
        .etapes = etapes,
        // One insertion per position after the first.
        .etapesAuPlus = nMoinsUn,
        .boucle = boucle,
        // The walk may go from the key down to position 0.
        .plage =
            [](const Etape& e) {
                // Taken from cle rather than first: the compare that stops the walk reads position
                // first - 1, which lies outside [first, size).
                return Plage{0, e.cle + 1};
            },
        .valide = [](const Etape& e, size_t n) { return e.cle < n; },
        .predire = predire,
        .courbes = {{"n(n-1)/2", "n(n−1)/2", "on descending input", courbePaires},
                    {"n^2/4", "n²/4", "on average over random orders, about",
                     [](uint64_t n) { return static_cast<double>(n) * static_cast<double>(n) / 4; }},
                    {"n - 1", "n − 1", "on ascending input", courbeNMoinsUn}},
        .quoi = quoi,
        .etapeEnMots = etapeEnMots,
        .comparaisonEnMots = comparaisonEnMots,
    };
    return d;
}
