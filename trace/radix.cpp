// Radix sort as the trace knows it: one step per pass of passeRadix, on one
// decimal digit of v - m from the units up, the table after the pass, with
// the ten counts C and the output B that the pass leaves.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "deroulement.h"
#include "description.h"
#include "trace.h"
#include "tri_radix.h"

namespace {

// The lines of the listing that the operations run, counted from 1.
constexpr uint8_t kAppel = 3; // for each digit: passe(A, n, r), one step
constexpr uint8_t kEffacer = 5;
constexpr uint8_t kCompter = 6;
constexpr uint8_t kCumuler = 7;
constexpr uint8_t kPlacer = 9;
constexpr uint8_t kRecopier = 10;

// Both the base of the digits and the number of counts in C.
constexpr size_t kBase = 10;
constexpr size_t kChiffresMax = 20; // of the largest uint64

// Same order as the names in .variables below: r, j, v, m.
enum Variable : size_t { vR, vJ, vV, vM };

// r must stay below kChiffresMax: 10^19 still fits in 64 unsigned bits, while 10^20 would wrap and
// give wrong digits.
uint64_t puissance(size_t r)
{
    uint64_t p = 1;
    for (size_t k = 0; k < r; ++k) {
        p *= kBase;
    }
    return p;
}

// Digit r of v - m, in unsigned arithmetic.
size_t chiffre(int64_t v, int64_t m, size_t r)
{
    // Each operand is converted before the subtraction, since v - m can exceed the largest
    // int64_t. With v = 3 and m = -42 the difference is 45: digit 0 is 5, digit 1 is 4 and any
    // higher digit is 0.
    return static_cast<size_t>((static_cast<uint64_t>(v) - static_cast<uint64_t>(m)) / puissance(r) % kBase);
}

void etapes(std::vector<int64_t>& A, Pas& pas)
{
    const size_t n = A.size();
    if (n < 2) {
        return; // the routine leaves such a table as it is
    }
    const BaseRadix base = baseRadix(A.data(), n);
    // One buffer serves all the passes, so a step has to take its own copy of it before the next
    // pass writes over it.
    std::vector<int64_t> B(n);
    const size_t passes = passesRadix(base.ecart);
    for (size_t r = 0; r < passes; ++r) {
        // For this sort position holds the digit's rank and valeur holds m; neither describes a
        // cell of the table.
        const Etape e{.first = 0, .size = n, .position = r, .valeur = base.m, .profondeur = 1};
        pas.faire(0, n, e, [&](Etape& faite) {
            ComptesRadix comptes{};
            passeRadix(A.data(), n, base.m, r, B.data(), comptes);
            // Placing from the last takes each digit's count down to the
            // number of values of a smaller digit.
            size_t avant = 0;
            // Rebuilds the counts as they stand after placing, from the number of values per
            // digit: 2, 0, 3 for the first three digits gives 0, 2, 2. avant is stored before c is
            // added, so a digit does not count its own values.
            for (const size_t c : comptes) {
                faite.comptes.push_back(static_cast<int64_t>(avant));
                avant += c;
            }
            faite.sortie = B;
        });
    }
}

// Plays one pass of the listing: 1 clear, n counts, 9 sums, n writes into B and n writes back.
// Digits are computed from A twice, for counting and for placing, which agree because A is not
// written until the last loop.
void boucle(Deroulement& d, const Etape& e)
{
    Variables& var = d.variables();
    const size_t n = e.size;
    const int64_t m = e.valeur;
    const size_t r = e.position;
    var.fixer(vR, r);
    var.fixer(vM, m);
    d.effacer(kEffacer, kBase);
    for (size_t j = 0; j < n; ++j) {
        var.fixer(vJ, j);
        d.incrementer(kCompter, j, chiffre(d.A(j), m, r));
    }
    // Between two loops j has no value in the listing, so it must not be shown with its last one.
    var.oublier(vJ);
    // Starts at 1 because C[0] is already its own running total. Afterwards C[v] is the number of
    // values whose digit is at most v, hence one past the last slot of that digit in B.
    for (size_t v = 1; v < kBase; ++v) {
        var.fixer(vV, v);
        d.cumuler(kCumuler, v);
    }
    var.oublier(vV);
    // The test comes before the decrement, so the body sees n - 1 down to 0 without j wrapping.
    // Going from the last value keeps equal digits in order, as each takes the last free slot of
    // its digit. After the units pass has left 12, 15, both have tens digit 1 and C[1] = 2: 15
    // goes to B[1], then 12 to B[0]. Reading forwards would swap them and undo the earlier pass.
    for (size_t j = n; j-- > 0;) {
        var.fixer(vJ, j);
        d.distribuer(kPlacer, j, chiffre(d.A(j), m, r));
    }
    // A separate loop, because copying back any sooner would overwrite values of A not yet placed.
    for (size_t j = 0; j < n; ++j) {
        var.fixer(vJ, j);
        d.recopier(kRecopier, j);
    }
}

std::vector<Prediction> predire(const Trace& t)
{
    const uint64_t n = t.initiale.size();
    std::vector<Prediction> p;
    if (n < 2) {
        return p;
    }
    // m = min(0, min), and the decimal digits of max - m, in unsigned arithmetic.
    int64_t min = 0;
    // Starts from a value of the table, not from 0 as min does: for -50 and -48 the difference is
    // 2, one digit, where a maximum of 0 would give 50 and two digits.
    int64_t max = t.initiale.front();
    for (const int64_t v : t.initiale) {
        min = v < min ? v : min;
        max = v > max ? v : max;
    }
    // A difference of 0 is written "0", so a table of zeros still counts one digit and one pass.
    const uint64_t chiffres = std::to_string(static_cast<uint64_t>(max) - static_cast<uint64_t>(min)).size();
    p.push_back({"passes = decimal digits of max - m", t.totaux.etapes, chiffres});
    uint64_t pleines = 0;
    uint64_t operations = 0;
    for (const Etape& e : t.etapes) {
        // Counts only the passes with exactly 2n writes; the prediction then holds when that count
        // equals the number of passes.
        pleines += e.mouvements == 2 * n ? 1U : 0U;
        operations += e.operationsFaites;
    }
    p.push_back({"passes of 2n writes (n into B, n back into A) = passes", pleines, t.totaux.etapes});
    // The 10 is one clear and nine sums; the 3n are the counts, the writes into B and the writes
    // back. For n = 5 a pass makes 25 operations.
    p.push_back({"operations = 3n + 10 per pass", operations, t.totaux.etapes * (3 * n + kBase)});
    p.push_back({"comparisons = 0", t.totaux.comparaisons, 0});
    return p;
}

std::string quoi(const Etape& e)
{
    const std::string s = "digit " + std::to_string(e.position);
    // valeur is m, so the offset is mentioned only when the table holds a negative value;
    // otherwise the digits are those of the values themselves.
    return e.valeur != 0 ? s + " of v - m" : s;
}

std::string etapeEnMots(const Etape& e)
{
    return "radix pass on digit " + std::to_string(e.position);
}

} // namespace

const Description& descriptionRadix()
{
    static const Description d{
        .lettre = 'x',
        .label = "Tri Radix: ",
        .nom = "radix sort",
        .mouvements = "writes",
        .mouvement = Op::write,
        .pseudocode =
            {
                "triRadix(A, n):",
                "  m = min(0, min of A); d = decimal digits of (max of A - m)",
                "  for r from 0 while r < d: passe(A, n, r)",
                "passe(A, n, r): digit(v) = (v - m) / 10^r mod 10",
                "  C[0..10) = 0; allocate B of n elements",
                "  for j from 0 while j < n: C[digit(A[j])] += 1",
                "  for v from 1 while v < 10: C[v] += C[v - 1]",
                "  for j from n - 1 down to 0:",
                "    B[C[digit(A[j])] - 1] = A[j]; C[digit(A[j])] -= 1",
                "  for j from 0 while j < n: A[j] = B[j]",
            },
        .lignes = {{Op::clear, kEffacer, {"", "10"}},
                   {Op::count, kCompter, {"j", "digit(A[j])"}},
                   {Op::sum, kCumuler, {"v", "v - 1"}},
                   {Op::write, kPlacer, {"C[digit(A[j])] - 1", "j", "digit(A[j])"}},
                   {Op::write, kRecopier, {"j", "j"}}},
        .genres = {{"radix_pass",
                    {{"digit", Champ::rang}, {"m", Champ::valeur}},
                    nullptr,
                    {"pass on digit {digit} of v − ({m}): counted, summed, placed into B from the last, "
                     "copied back",
                     "the pass on digit {digit}"},
                    4,
                    kAppel,
                    "pass on one digit, counted, summed, placed into B and copied back"}},
        .variables = {"r", "j", "v", "m"},
        .profondeur = false,
        .autoEchanges = false,
        .moyenne = false,
        .etapes = etapes,
        .etapesAuPlus = [](size_t n) -> size_t { return n >= 2 ? kChiffresMax : 0; },
        .boucle = boucle,
        .plage = plageEtape,
        .valide =
            [](const Etape& e, size_t n) {
                // A pass covers the whole table, so the range must be exactly [0, n). The bound on
                // position keeps the power of ten within 64 bits, and m cannot be positive since
                // it is min(0, min of A).
                return e.first == 0 && e.size == n && n >= 2 && e.position < kChiffresMax && e.valeur <= 0;
            },
        .predire = predire,
        .courbes = {{"2n p", "2n·p",
                     "writes, 2n a pass times p passes, p the digits of max - m (m the least value)",
                     [](uint64_t n) { return 2.0 * static_cast<double>(n); },
                     [](const std::vector<int64_t>& t) {
                         if (t.size() < 2) {
                             return 0.0;
                         }
                         const auto [bas, haut] = std::minmax_element(t.begin(), t.end());
                         uint64_t reste = static_cast<uint64_t>(*haut) - static_cast<uint64_t>(*bas);
                         double passes = 1;
                         while (reste >= 10) {
                             reste /= 10;
                             passes += 1;
                         }
                         return 2.0 * static_cast<double>(t.size()) * passes;
                     }}},
        .quoi = quoi,
        .etapeEnMots = etapeEnMots,
        .comparaisonEnMots = [](const Etape& /*e*/, const Operation& /*o*/) { return std::string(); },
    };
    return d;
}
