// Shell sort as the trace knows it: one step per call of passeShell, a pass
// with gap h that inserts every key into its chain, as insertion sort does
// with a stride of h; the gaps from premierPasShell(n) down to 1, each a
// third of the one before.

#include <string>
#include <vector>

#include "analyse.h"
#include "deroulement.h"
#include "description.h"
#include "operations.h"
#include "tri_shell.h"

namespace {

// The lines of the listing that the operations run, counted from 1.
constexpr uint8_t kPasse = 4; // passeShell(A, n, h): one step
constexpr uint8_t kCompareCle = 12;
constexpr uint8_t kDecaler = 13;
constexpr uint8_t kPlacer = 15;

enum Variable : size_t { vH, vI, vCle, vJ };

void etapes(std::vector<int64_t>& A, Pas& pas)
{
    const size_t n = A.size();
    if (n < 2) {
        return;
    }
    for (size_t h = premierPasShell(n);; h /= 3) {
        const Etape e{.first = 0, .size = n, .cle = h, .profondeur = 1};
        pas.faire(0, n, e, [&A, n, h](Etape&) { passeShell(A.data(), n, h); });
        if (h == 1) {
            break;
        }
    }
}

// One step per gap, whatever the values.
size_t passes(size_t n)
{
    size_t k = 0;
    for (size_t h = n < 2 ? 0 : premierPasShell(n); h >= 1; h /= 3) {
        ++k;
    }
    return k;
}

void boucle(Deroulement& d, const Etape& e)
{
    Variables& v = d.variables();
    const size_t h = e.cle;
    v.fixer(vH, h);
    for (size_t i = h; i < e.size; ++i) {
        const int64_t cle = d.A(i);
        v.fixer(vI, i);
        v.fixer(vCle, cle);
        // j + h, which stays a position when j goes below 0.
        size_t libre = i;
        while (libre >= h) {
            const size_t j = libre - h;
            v.fixer(vJ, j);
            if (!d.comparer(kCompareCle, j, Deroulement::npos, d.A(j), cle, d.A(j) > cle)) {
                break;
            }
            d.decaler(kDecaler, j);
            libre = j;
        }
        v.fixer(vJ, static_cast<int64_t>(libre) - static_cast<int64_t>(h));
        d.placer(kPlacer, libre, cle);
    }
}

// The inversions inside the h chains of A: pairs p < q, q - p a multiple of
// h, with A[p] > A[q].
uint64_t inversionsDesChaines(const std::vector<int64_t>& A, size_t h)
{
    uint64_t c = 0;
    for (size_t q = h; q < A.size(); ++q) {
        for (size_t p = q % h; p < q; p += h) {
            c += A[p] > A[q] ? 1U : 0U;
        }
    }
    return c;
}

std::vector<Prediction> predire(const Trace& t)
{
    std::vector<Prediction> p;
    // Each shift moves a key past one greater element of its chain, which
    // undoes exactly one inversion inside the chains.
    pourChaqueTable(t, [&](size_t k, const std::vector<int64_t>& avant, const std::vector<int64_t>&) {
        const Etape& e = t.etapes[k];
        p.push_back({"shifts of the pass with gap " + std::to_string(e.cle) + " = inversions in its chains",
                     e.mouvements, inversionsDesChaines(avant, e.cle)});
    });
    return p;
}

std::string quoi(const Etape& e)
{
    return "gap " + std::to_string(e.cle);
}

std::string etapeEnMots(const Etape& e)
{
    return "pass with gap " + std::to_string(e.cle);
}

std::string comparaisonEnMots(const Etape& /*e*/, const Operation& o)
{
    return comparaisonDite(o, positionEnMots(o.at[0]), ">", "cle", " ");
}

} // namespace

const Description& descriptionShell()
{
    static const Description d{
        .lettre = 'l',
        .label = "Tri Shell: ",
        .nom = "Shell sort",
        .mouvements = "shifts",
        .mouvement = Op::shift,
        .pseudocode =
            {
                "triShell(A, n):",
                "  h = premierPasShell(n)",
                "  loop:",
                "    passeShell(A, n, h)",
                "    if h == 1: stop",
                "    h = h / 3",
                "premierPasShell(n): h = 1; while h < n / 3: h = 3h + 1",
                "passeShell(A, n, h):",
                "  for i from h while i < n:",
                "    cle = A[i]",
                "    j = i - h",
                "    while j >= 0 and A[j] > cle:",
                "      A[j + h] = A[j]",
                "      j = j - h",
                "    A[j + h] = cle",
            },
        .lignes = {{Op::compare,
                    kCompareCle,
                    {"j"},
                    "compare {v0} at position {a} with the key {v1}: {v0} > {v1} is {result}"},
                   {Op::shift, kDecaler, {"j", "j + h"}},
                   {Op::place, kPlacer, {"j + h"}}},
        .genres = {{"gap",
                    {{"h", Champ::cle}},
                    nullptr,
                    {"pass with gap {h}: every key inserted into its chain", "the pass with gap {h}"},
                    0,
                    kPasse}},
        .variables = {"h", "i", "cle", "j"},
        .profondeur = false,
        .autoEchanges = false,
        .moyenne = false,
        .etapes = etapes,
        .etapesAuPlus = passes,
        .boucle = boucle,
        .plage = plageEtape,
        .valide = [](const Etape& e,
                     size_t n) { return e.first == 0 && e.size <= n && e.cle >= 1 && e.cle < e.size; },
        .predire = predire,
        // Pratt's bound for the gaps 1, 4, 13, 40, ...: its worst case grows so.
        .courbes = {{"n^(3/2)", "n^(3/2)", "the order of its worst case, with the gaps 1, 4, 13, 40, ...",
                     nRacineN}},
        .quoi = quoi,
        .etapeEnMots = etapeEnMots,
        .comparaisonEnMots = comparaisonEnMots,
        .ecart = [](const Etape& e) { return e.cle; },
    };
    return d;
}
