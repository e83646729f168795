// Counting sort as the trace knows it: one step per phase of the book's
// loop (count, sum, place, copy back), each made by the library's routine of
// that phase, with the counts C and the output B that the step leaves.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "deroulement.h"
#include "description.h"
#include "trace.h"
#include "tri_comptage.h"

namespace {

// The lines of the listing that the operations run, counted from 1.
constexpr uint8_t kEffacer = 3;
constexpr uint8_t kCompter = 4;
constexpr uint8_t kCumuler = 5;
constexpr uint8_t kPlacer = 7;
constexpr uint8_t kRecopier = 8;

// The kinds of step, one per phase, in the loop's order.
enum Phase : uint8_t { pCompter, pCumuler, pPlacer, pRecopier, kPhases };

// Indexes into the description's variables list, which therefore keeps the same order: j, v, min,
// k.
enum Variable : size_t { vJ, vV, vMin, vK };

// v - min in unsigned arithmetic, exact for every v in [min, min + k).
size_t indice(int64_t v, int64_t min)
{
    // With min = -3, the value 4 gives 7. A signed subtraction could overflow between distant
    // values. A value below min wraps to a huge index instead of a negative one, so a single upper
    // test is enough to catch it.
    return static_cast<size_t>(static_cast<uint64_t>(v) - static_cast<uint64_t>(min));
}

std::vector<int64_t> enEntiers(const std::vector<size_t>& C)
{
    return {C.begin(), C.end()};
}

// Makes the four steps on one C and one B, which live across all of them: each phase starts from
// what the one before left there. The phases must therefore run in this order.
void etapes(std::vector<int64_t>& A, Pas& pas)
{
    const size_t n = A.size();
    if (n < 2) {
        return; // the routine leaves such a table as it is
    }
    // The span is at most kEtendueMaxTrace here (refus).
    const Etendue s = etendueComptage(A.data(), n);
    std::vector<size_t> C(s.k);
    std::vector<int64_t> B(n);
    // The step has no fields of its own for k and min, so middle carries the first and valeur the
    // second. boucle, valide and predire read them back from there. Only genre changes from one
    // step to the next.
    Etape e{.first = 0, .size = n, .middle = s.k, .valeur = s.min, .profondeur = 1};
    e.genre = pCompter;
    pas.faire(0, n, e, [&](Etape& faite) {
        compterValeurs(A.data(), n, s.min, C.data(), s.k);
        // The step keeps the counts as they stand at its end, since the next phases go on changing
        // C.
        faite.comptes = enEntiers(C);
    });
    e.genre = pCumuler;
    pas.faire(0, n, e, [&](Etape& faite) {
        cumulerComptes(C.data(), s.k);
        faite.comptes = enEntiers(C);
    });
    e.genre = pPlacer;
    pas.faire(0, n, e, [&](Etape& faite) {
        placerValeurs(A.data(), n, s.min, C.data(), B.data());
        faite.comptes = enEntiers(C);
        // B joins the step's record from this phase on; before it, B holds only its initial zeros.
        faite.sortie = B;
    });
    e.genre = pRecopier;
    pas.faire(0, n, e, [&](Etape& faite) {
        // A and B are separate tables of n values each, so a plain byte copy is enough.
        std::memcpy(A.data(), B.data(), n * sizeof(int64_t));
        faite.comptes = enEntiers(C);
        faite.sortie = B;
    });
}

// The loop of the step's phase, the phases before it run first without a
// record, so that C and B are those the step starts from.
void boucle(Deroulement& d, const Etape& e)
{
    Variables& var = d.variables();
    const size_t n = e.size;
    const int64_t min = e.valeur;
    const size_t k = e.middle;
    var.fixer(vMin, min);
    var.fixer(vK, k);
    // Takes the phases from the first up to the step's own. For the placing step, counting and
    // summing run silently and only the placing is recorded. For A = {3, 1, 3}, min is 1 and k is
    // 3: C is {1, 0, 2} after the count and {1, 1, 3} after the sum, and the placing leaves B =
    // {1, 3, 3} and C = {0, 1, 1}.
    for (uint8_t phase = 0; phase <= e.genre; ++phase) {
        // A silent operation still changes the tables, but it is neither recorded, checked nor
        // counted.
        d.taire(phase < e.genre);
        switch (phase) {
        case pCompter:
            d.effacer(kEffacer, k);
            for (size_t j = 0; j < n; ++j) {
                var.fixer(vJ, j);
                const size_t c = indice(d.A(j), min);
                // The counting phase comes first for each kind of step and reads the whole table,
                // so this one test also covers the indexes that the placing computes later: A does
                // not change before the copy back.
                if (c >= k) {
                    return; // a value outside the step's span: the ends do not check
                }
                d.incrementer(kCompter, j, c);
            }
            // j has no meaning between two loops, so it is dropped before the next phase records
            // its operations.
            var.oublier(vJ);
            break;
        case pCumuler:
            // C[0] is already its own running sum, so the loop starts at 1. It has to go upwards,
            // because each count adds the neighbour that has just been summed. With k = 1 there is
            // nothing to do.
            for (size_t v = 1; v < k; ++v) {
                var.fixer(vV, v);
                d.cumuler(kCumuler, v);
            }
            var.oublier(vV);
            break;
        case pPlacer:
            // The test comes before the decrement, so j takes n - 1 down to 0 without wrapping.
            // Going from the last value keeps equal values in their order: the last of them takes
            // the highest of their cells in B.
            for (size_t j = n; j-- > 0;) {
                var.fixer(vJ, j);
                d.distribuer(kPlacer, j, indice(d.A(j), min));
            }
            var.oublier(vJ);
            break;
        // Stands for the copy back, the one phase left, as valide admits no genre from kPhases up.
        default:
            for (size_t j = 0; j < n; ++j) {
                var.fixer(vJ, j);
                d.recopier(kRecopier, j);
            }
            break;
        }
    }
    d.taire(false);
}

// The span k = max - min + 1 as a decimal, exact where it is 2^64 (the
// int64 extremes), which no uint64 holds.
std::string etendueEnMots(const Etendue& s)
{
    // The unsigned difference is exact for any two int64 values with max >= min: -5 and 5 give 10,
    // so a span of 11. Only the two int64 extremes reach UINT64_MAX, where adding 1 would wrap to
    // 0.
    const uint64_t ecart = static_cast<uint64_t>(s.max) - static_cast<uint64_t>(s.min);
    return ecart == UINT64_MAX ? std::string("18446744073709551616") : std::to_string(ecart + 1);
}

// Returns an empty string for a table that can be traced, and otherwise the reason why it cannot.
// Tables of fewer than two values pass at once, since etapes makes no step for them.
std::string refus(const std::vector<int64_t>& A)
{
    if (A.size() < 2) {
        return {};
    }
    const Etendue s = etendueComptage(A.data(), A.size());
    // A k of 0 has to be tested apart, as it would otherwise pass the upper limit.
    if (s.k != 0 && s.k <= kEtendueMaxTrace) {
        return {};
    }
    return "the span of the values, max - min + 1 = " + etendueEnMots(s) + ", is above the " +
           std::to_string(kEtendueMaxTrace) + " counts that a trace of counting sort draws";
}

std::vector<Prediction> predire(const Trace& t)
{
    const uint64_t n = t.initiale.size();
    std::vector<Prediction> p;
    // A table of fewer than two values has no steps. The accesses by phase below rely on all four
    // being there.
    if (t.etapes.size() != kPhases) {
        return p;
    }
    const uint64_t k = t.etapes.front().middle;
    const Etape& compter = t.etapes[pCompter];
    const Etape& cumuler = t.etapes[pCumuler];
    // The clear is one operation, the counts are n and the sums k - 1, which add up to n + k. With
    // n = 3 and k = 3 that is 1 + 3 + 2 = 6.
    p.push_back(
        {"operations of phases 1 and 2 = n + k", compter.operationsFaites + cumuler.operationsFaites, n + k});
    // The description names Op::write as this sort's movement, so the counts and sums on C do not
    // enter this figure.
    p.push_back({"writes into B in phase 3 = n", t.etapes[pPlacer].mouvements, n});
    p.push_back({"writes back into A in phase 4 = n", t.etapes[pRecopier].mouvements, n});
    p.push_back({"comparisons = 0", t.totaux.comparaisons, 0});
    return p;
}

std::string quoi(const Etape& e)
{
    switch (e.genre) {
    case pCompter:
        return "count into C";
    case pCumuler:
        return "sum C";
    case pPlacer:
        return "place into B";
    default:
        return "copy B to A";
    }
}

std::string etapeEnMots(const Etape& e)
{
    switch (e.genre) {
    case pCompter:
        return "counting the values into C";
    case pCumuler:
        return "summing the counts";
    case pPlacer:
        return "placing the values into B";
    default:
        return "copying B back into A";
    }
}

Tableau ecrit(const Etape& e)
{
    // The first two phases both work on C. The placing also lowers counts in C, but B is the table
    // given for it.
    return e.genre == pPlacer ? Tableau::B : e.genre == pRecopier ? Tableau::A : Tableau::C;
}

} // namespace

const Description& descriptionComptage()
{
    // The four kinds of step show the same two figures, so they share this list.
    const std::vector<ChampNomme> champs{{"min", Champ::valeur}, {"span", Champ::etendue}};
    static const Description d{
        .lettre = 'c',
        .label = "Tri Comptage: ",
        .nom = "counting sort",
        .mouvements = "writes",
        .mouvement = Op::write,
        .pseudocode =
            {
                "triComptage(A, n):",
                "  min = min of A; max = max of A; k = max - min + 1",
                "  C[0..k) = 0; allocate B of n elements",
                "  for j from 0 while j < n: C[A[j] - min] += 1",
                "  for v from 1 while v < k: C[v] += C[v - 1]",
                "  for j from n - 1 down to 0:",
                "    B[C[A[j] - min] - 1] = A[j]; C[A[j] - min] -= 1",
                "  for j from 0 while j < n: A[j] = B[j]",
            },
        .lignes = {{Op::clear, kEffacer, {"", "k"}},
                   {Op::count, kCompter, {"j", "A[j] - min"}},
                   {Op::sum, kCumuler, {"v", "v - 1"}},
                   {Op::write, kPlacer, {"C[A[j] - min] - 1", "j", "A[j] - min"}},
                   {Op::write, kRecopier, {"j", "j"}}},
        .genres = {{"counting_count",
                    champs,
                    nullptr,
                    {"count the values of [{first}, {end}) into C, C[v − {min}] for value v",
                     "the counting of the values"},
                    0,
                    kCompter,
                    "counting of the values into C"},
                   {"counting_sum",
                    champs,
                    nullptr,
                    {"sum the counts: C[v] becomes the number of values up to {min} + v",
                     "the sum of the counts"},
                    0,
                    kCumuler,
                    "running sum of the counts"},
                   {"counting_place",
                    champs,
                    nullptr,
                    {"place each value from the last at B[C[A[j] − {min}] − 1]", "the placing into B"},
                    2,
                    kPlacer,
                    "placing of the values into B"},
                   {"counting_copy",
                    champs,
                    nullptr,
                    {"copy B back into A", "the copy of B into A"},
                    2,
                    kRecopier,
                    "copy of B back into A"}},
        .variables = {"j", "v", "min", "k"},
        .profondeur = false,
        .autoEchanges = false,
        .moyenne = false,
        .etapes = etapes,
        .etapesAuPlus = [](size_t n) -> size_t { return n >= 2 ? kPhases : 0; },
        .boucle = boucle,
        .plage = plageEtape,
        .valide =
            [](const Etape& e, size_t n) {
                // The loop sizes C from middle and reads the table up to size, so both are bounded
                // here before a replay. The step must cover the whole table and have at least two
                // values, as those that etapes makes do.
                return e.genre < kPhases && e.first == 0 && e.size == n && n >= 2 && e.middle >= 1 &&
                       e.middle <= kEtendueMaxTrace;
            },
        .predire = predire,
        .courbes = {{"2n", "2n", "writes, n into B and n back, on every table",
                     [](uint64_t n) { return 2.0 * static_cast<double>(n); }},
                    {"n + k", "n + k",
                     "the clear of C, n counts and k - 1 sums, beside the writes: k = max - min + 1, the "
                     "table's span",
                     [](uint64_t n) { return static_cast<double>(n) + 1; },
                     [](const std::vector<int64_t>& t) {
                         // An empty table has no extremes: minmax_element would return end
                         // iterators, which must not be dereferenced.
                         if (t.empty()) {
                             return 0.0;
                         }
                         // For {2, 9, 4} this gives 3 + 9 - 2 + 1 = 11, that is n = 3 plus a span
                         // of 8.
                         const auto [bas, haut] = std::minmax_element(t.begin(), t.end());
                         // The span in double: the difference of the extremes overflows int64.
                         return static_cast<double>(t.size()) + static_cast<double>(*haut) -
                                static_cast<double>(*bas) + 1;
                     }}},
        .quoi = quoi,
        .etapeEnMots = etapeEnMots,
        .comparaisonEnMots = [](const Etape& /*e*/, const Operation& /*o*/) { return std::string(); },
        .refus = refus,
        .ecrit = ecrit,
    };
    return d;
}
