#include "trace.h"

#include <algorithm>
#include <vector>

#include "analyse.h"
#include "operations.h"

#include "tri_fusion.h"
#include "tri_insertion.h"
#include "tri_rapide.h"

namespace {

// The drivers below order the calls as the recursive algorithms do, with
// stacks of their own, so that a lopsided run needs no deep native stack.

void tracerInsertion(std::vector<int64_t>& A, std::vector<Etape>& etapes)
{
    for (size_t i = 1; i < A.size(); ++i) {
        const int64_t cle = A[i];
        const size_t j = insererCle(A.data(), i);
        const uint64_t decales = i - j;
        // One comparison per element shifted, and one more with the element
        // that stopped the walk, unless it went past position 0.
        etapes.push_back({.genre = Genre::insertion,
                          .first = j,
                          .size = i + 1,
                          .cle = i,
                          .position = j,
                          .valeur = cle,
                          .comparaisons = decales + (j > 0 ? 1 : 0),
                          .mouvements = decales,
                          .profondeur = 1,
                          .table = A});
    }
}

void tracerRapide(std::vector<int64_t>& A, std::vector<Etape>& etapes)
{
    struct Plage {
        size_t first, size, profondeur;
    };
    std::vector<Plage> pile{{0, A.size(), 1}};
    while (!pile.empty()) {
        const Plage p = pile.back();
        pile.pop_back();
        if (p.first + 1 >= p.size) {
            continue;
        }
        const int64_t pivot = A[p.size - 1];
        // The scan exchanges an element with itself while every element so
        // far is at most the pivot, and so does the last exchange when all are.
        const auto tete =
            static_cast<size_t>(std::find_if(A.begin() + static_cast<std::ptrdiff_t>(p.first),
                                             A.begin() + static_cast<std::ptrdiff_t>(p.size - 1),
                                             [pivot](int64_t v) { return v > pivot; }) -
                                (A.begin() + static_cast<std::ptrdiff_t>(p.first)));
        const uint64_t autoEchanges = tete + (tete == p.size - 1 - p.first ? 1 : 0);
        const size_t middle = partition(A.data(), p.first, p.size);
        // One comparison per position but the last; one exchange per element
        // at most the pivot, then the pivot's own.
        etapes.push_back({.genre = Genre::partition,
                          .first = p.first,
                          .size = p.size,
                          .position = middle,
                          .valeur = pivot,
                          .comparaisons = p.size - 1 - p.first,
                          .mouvements = middle - p.first + 1,
                          .profondeur = p.profondeur,
                          .table = A,
                          .autoEchanges = autoEchanges});
        // The left part is sorted first, so it goes on top.
        pile.push_back({middle + 1, p.size, p.profondeur + 1});
        pile.push_back({p.first, middle, p.profondeur + 1});
    }
}

void tracerFusion(std::vector<int64_t>& A, std::vector<Etape>& etapes)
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
        const uint64_t comparaisons =
            comparaisonsFusion(A.data() + a.first, middle - a.first, A.data() + middle, a.size - middle);
        fusion(A.data(), a.first, middle, a.size);
        etapes.push_back({.genre = Genre::fusion,
                          .first = a.first,
                          .size = a.size,
                          .middle = middle,
                          .comparaisons = comparaisons,
                          .mouvements = a.size - a.first,
                          .profondeur = a.profondeur,
                          .table = A});
        pile.pop_back();
    }
}

// Records each step's operations and checks them against the step; the
// first that does not check is the trace's fault.
void enregistrer(Trace& t, Enregistreur enregistreur)
{
    const std::vector<int64_t>* avant = &t.initiale;
    for (size_t k = 0; k < t.etapes.size(); ++k) {
        Etape& e = t.etapes[k];
        e.operations = enregistreur(t.lettre, e, *avant);
        if (t.defaut.empty()) {
            t.defaut = verifierOperations(t.lettre, e, *avant, e.operations, k + 1);
        }
        avant = &e.table;
    }
}

} // namespace

Totaux totaliser(const std::vector<Etape>& etapes)
{
    Totaux t;
    for (const Etape& e : etapes) {
        ++t.etapes;
        t.comparaisons += e.comparaisons;
        t.mouvements += e.mouvements;
        t.profondeur = std::max(t.profondeur, e.profondeur);
        t.autoEchanges += e.autoEchanges;
    }
    return t;
}

bool Trace::tient() const
{
    return std::all_of(predictions.begin(), predictions.end(), [](const Prediction& p) { return p.tient(); });
}

Trace tracer(char lettre, const std::vector<int64_t>& table, bool operations)
{
    return tracer(lettre, table, operations ? enregistrerOperations : nullptr);
}

Trace tracer(char lettre, const std::vector<int64_t>& table, Enregistreur enregistreur)
{
    Trace t;
    t.lettre = lettre;
    t.initiale = table;
    t.operations = enregistreur != nullptr;
    std::vector<int64_t> A = table;
    switch (lettre) {
    case 'i':
        tracerInsertion(A, t.etapes);
        break;
    case 'r':
        tracerRapide(A, t.etapes);
        break;
    case 'f':
        tracerFusion(A, t.etapes);
        break;
    default:
        break;
    }
    if (enregistreur != nullptr) {
        enregistrer(t, enregistreur);
    }
    t.totaux = totaliser(t.etapes);
    t.predictions = predire(lettre, t.initiale, t.totaux);
    return t;
}
