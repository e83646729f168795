// Merge sort as the trace knows it: one step per call of fusion, in the
// order of the recursion of sousTriFusion.

#include <string>
#include <vector>

#include "analyse.h"
#include "deroulement.h"
#include "description.h"
#include "tri_fusion.h"

namespace {

// The lines of the listing that the operations run, counted from 1.
constexpr uint8_t kCopierG = 4;
constexpr uint8_t kCopierD = 5;
constexpr uint8_t kGaucheEpuisee = 8; // the right run's element, the left used up
constexpr uint8_t kDroiteEpuisee = 9; // the left run's element, the right used up
constexpr uint8_t kCompareTetes = 10; // and the left run's element when the test holds
constexpr uint8_t kSinonDroite = 11;
constexpr uint8_t kAppel = 18; // fusion(A, first, middle, size): one step

// ag and ad hold their run's length once copied.
enum Variable : size_t { vFirst, vMiddle, vSize, vI, vIndg, vIndd, vAg, vAd };

// The calls are ordered as the recursion orders them, with a stack of its
// own, so that no deep native stack is needed.
void etapes(std::vector<int64_t>& A, Pas& pas)
{
    struct Appel {
        size_t first, size, profondeur;
        int fait; // 0: nothing yet, 1: left half sorted, 2: both halves
    };
    std::vector<Appel> pile{{0, A.size(), 1, 0}};
    while (!pile.empty()) {
        Appel& a = pile.back();
        if (a.first + 1 >= a.size) {
            pile.pop_back();
            continue;
        }
        const size_t middle = milieuFusion(a.first, a.size);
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
        const Etape e{.first = a.first, .size = a.size, .middle = middle, .profondeur = a.profondeur};
        pas.faire(a.first, a.size, e,
                  [&A, &a, middle](Etape&) { fusion(A.data(), a.first, middle, a.size); });
        pile.pop_back();
    }
}

std::vector<int64_t> copie(const Deroulement& d, size_t debut, size_t fin)
{
    std::vector<int64_t> t;
    t.reserve(fin - debut);
    for (size_t p = debut; p < fin; ++p) {
        t.push_back(d.A(p));
    }
    return t;
}

void boucle(Deroulement& d, const Etape& e)
{
    Variables& v = d.variables();
    const size_t first = e.first;
    const size_t middle = e.middle;
    const size_t size = e.size;
    v.fixer(vFirst, first);
    v.fixer(vMiddle, middle);
    v.fixer(vSize, size);
    // A copy's variables show its run as copied, as every other operation
    // shows the state it leaves.
    const std::vector<int64_t> ag = copie(d, first, middle);
    v.fixer(vAg, ag.size());
    d.copier(kCopierG, first, middle, Run::gauche);
    const std::vector<int64_t> ad = copie(d, middle, size);
    v.fixer(vAd, ad.size());
    d.copier(kCopierD, middle, size, Run::droite);
    size_t indg = 0;
    size_t indd = 0;
    for (size_t i = first; i < size; ++i) {
        v.fixer(vI, i);
        v.fixer(vIndg, indg);
        v.fixer(vIndd, indd);
        if (indg == ag.size()) {
            d.ecrire(kGaucheEpuisee, i, ad[indd++], Run::droite);
        } else if (indd == ad.size()) {
            d.ecrire(kDroiteEpuisee, i, ag[indg++], Run::gauche);
        } else if (d.comparer(kCompareTetes, first + indg, middle + indd, ag[indg], ad[indd],
                              ag[indg] < ad[indd])) {
            d.ecrire(kCompareTetes, i, ag[indg++], Run::gauche);
        } else {
            d.ecrire(kSinonDroite, i, ad[indd++], Run::droite);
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
    p.push_back({"merges = n - 1", t.totaux.etapes, n - 1});
    p.push_back({"comparisons <= n ceil(log2 n) - 2^ceil(log2 n) + 1", t.totaux.comparaisons,
                 bornePireFusion(n), true});
    return p;
}

std::string quoi(const Etape& e)
{
    return plageEnMots(e.first, e.middle) + " + " + plageEnMots(e.middle, e.size);
}

std::string etapeEnMots(const Etape& e)
{
    return "merge " + plageEnMots(e.first, e.middle) + " " + plageEnMots(e.middle, e.size);
}

// The heads as the pseudo-code names them, ag[indg] and ad[indd]: the
// compare records them where they were in A before the merge, first + indg
// and middle + indd. A compare whose positions are not in the runs (one
// being refused) is said by its positions.
std::string comparaisonEnMots(const Etape& e, const Operation& o)
{
    const bool dansLesRuns =
        o.at[0] >= e.first && o.at[0] < e.middle && o.at[1] >= e.middle && o.at[1] < e.size;
    const std::string gauche =
        dansLesRuns ? "ag[" + std::to_string(o.at[0] - e.first) + "]" : "ag " + positionEnMots(o.at[0]);
    const std::string droite =
        dansLesRuns ? "ad[" + std::to_string(o.at[1] - e.middle) + "]" : "ad " + positionEnMots(o.at[1]);
    return comparaisonDite(o, gauche, "<", droite);
}

} // namespace

const Description& descriptionFusion()
{
    static const Description d{
        .lettre = 'f',
        .label = "Tri Fusion: ",
        .nom = "merge sort",
        .mouvements = "writes",
        .mouvement = Op::write,
        .pseudocode =
            {
                "fusion(A, first, middle, size):",
                "  n1 = middle - first; n2 = size - middle",
                "  allocate ag of n1 elements, then ad of n2",
                "  copySousTable(A, ag, first, n1)",
                "  copySousTable(A, ad, middle, n2)",
                "  indg = 0; indd = 0",
                "  for i from first while i < size:",
                "    if indg == n1: A[i] = ad[indd]; indd++",
                "    else if indd == n2: A[i] = ag[indg]; indg++",
                "    else if ag[indg] < ad[indd]: A[i] = ag[indg]; indg++",
                "    else: A[i] = ad[indd]; indd++",
                "  release ag, then ad",
                "sousTriFusion(A, first, size):",
                "  if first + 1 < size:",
                "    middle = (first + size) / 2",
                "    sousTriFusion(A, first, middle)",
                "    sousTriFusion(A, middle, size)",
                "    fusion(A, first, middle, size)",
            },
        // A compare records where the heads were in A before the merge,
        // first + indg and middle + indd.
        .lignes =
            {{Op::copy, kCopierG, {"first", "middle"}},
             {Op::copy, kCopierD, {"middle", "size"}},
             {Op::write, kGaucheEpuisee, {"i"}},
             {Op::write, kDroiteEpuisee, {"i"}},
             {Op::compare,
              kCompareTetes,
              {"first + indg", "middle + indd"},
              "compare the heads ag[{a-first}] = {v0} and ad[{b-middle}] = {v1}: {v0} < {v1} is {result}"},
             {Op::write, kCompareTetes, {"i"}},
             {Op::write, kSinonDroite, {"i"}}},
        .genres = {{"merge",
                    {{"middle", Champ::middle}},
                    nullptr,
                    {"merge [{first}, {middle}) and [{middle}, {end})",
                     "merge [{first}, {middle}) and [{middle}, {end})"},
                    2,
                    kAppel}},
        .variables = {"first", "middle", "size", "i", "indg", "indd", "ag", "ad"},
        .profondeur = true,
        .autoEchanges = false,
        .moyenne = false,
        .etapes = etapes,
        // Each merge joins two runs into one: n runs of one value become one.
        .etapesAuPlus = nMoinsUn,
        .boucle = boucle,
        .plage = plageEtape,
        .valide = [](const Etape& e,
                     size_t n) { return e.first <= e.middle && e.middle <= e.size && e.size <= n; },
        .predire = predire,
        .courbes = {{"n ceil(log2 n) - 2^ceil(log2 n) + 1", "n⌈log₂ n⌉ − 2^⌈log₂ n⌉ + 1",
                     "at most, on any input",
                     [](uint64_t n) { return static_cast<double>(bornePireFusion(n)); }},
                    {"n log2 n", "n log₂ n", "their order on any input", nLogN}},
        .quoi = quoi,
        .etapeEnMots = etapeEnMots,
        .comparaisonEnMots = comparaisonEnMots,
    };
    return d;
}
