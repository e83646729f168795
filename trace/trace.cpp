#include "trace.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "deroulement.h"
#include "description.h"
#include "operations.h"

namespace {

// Runs the stated loop of step k of t from avant, the table before it, for
// its counts and (with operations) its operations, checks it against the
// routine's table and the recording of enregistreur, if any, and brings
// avant to the table after the step. Apart from the trace's own frame, and
// with the loop's machine on the heap, so that a trace needs little stack.
void mesurer(const Description& d, Trace& t, size_t k, std::vector<int64_t>& avant, bool operations,
             bool variables, Enregistreur enregistreur)
{
    Etape& e = t.etapes[k];
    const auto machine =
        std::make_unique<Deroulement>(d, e, avant, operations && enregistreur == nullptr, variables);
    Deroulement& r = *machine;
    r.derouler();
    e.comparaisons = r.comparaisons();
    e.mouvements = r.mouvements();
    e.autoEchanges = r.autoEchanges();
    e.operationsFaites = r.operationsFaites();
    if (enregistreur != nullptr) {
        e.operations = enregistreur(t.lettre, e, avant);
        if (t.defaut.empty()) {
            t.defaut = verifierOperations(t.lettre, e, avant, e.operations, k + 1);
        }
    } else if (operations) {
        e.operations = std::move(r.operations());
        e.variables = std::move(r.valeursVariables());
        e.definies = std::move(r.variablesDefinies());
    }
    appliquer(e, avant);
    // And on the same counts and output, for the sorts that have them.
    if (t.defaut.empty() && (r.comptes() != e.comptes || r.sortie() != e.sortie)) {
        t.defaut = etapeEnMots(d, e, k + 1) + ": the stated loop ends on different " +
                   (r.comptes() != e.comptes ? "counts C" : "output B") + " from the routine's";
    }
    // The stated loop and the library's routine end on the same table.
    const auto ecart = std::mismatch(avant.begin(), avant.end(), r.table().begin());
    if (ecart.first != avant.end() && t.defaut.empty()) {
        t.defaut = etapeEnMots(d, e, k + 1) + ": the stated loop ends on a different table at " +
                   positionEnMots(static_cast<size_t>(ecart.first - avant.begin())) + ": " +
                   std::to_string(*ecart.second) + ", the routine gives " + std::to_string(*ecart.first);
    }
}

Trace tracerAvec(char lettre, const std::vector<int64_t>& table, bool operations, bool variables,
                 Enregistreur enregistreur)
{
    Trace t;
    t.lettre = lettre;
    t.initiale = table;
    t.operations = operations || enregistreur != nullptr;
    const Description* d = trouverDescription(lettre);
    if (d != nullptr && d->refus != nullptr) {
        t.defaut = d->refus(table);
    }
    if (d == nullptr || !t.defaut.empty()) {
        t.finale = table;
        return t;
    }
    std::vector<int64_t> A = table;
    Pas pas(A, t.etapes);
    d->etapes(A, pas);
    t.finale = std::move(A);
    std::vector<int64_t> avant = t.initiale;
    for (size_t k = 0; k < t.etapes.size(); ++k) {
        mesurer(*d, t, k, avant, operations, variables, enregistreur);
    }
    t.totaux = totaliser(t.etapes);
    t.predictions = d->predire(t);
    return t;
}

} // namespace

const char* labelDe(char lettre)
{
    const Description* d = trouverDescription(lettre);
    return d != nullptr ? d->label : "";
}

const char* nomMouvements(char lettre)
{
    const Description* d = trouverDescription(lettre);
    return d != nullptr ? d->mouvements : "";
}

const std::vector<int64_t>& tableFinale(const Trace& trace)
{
    return trace.finale;
}

size_t etapesMaxTrace()
{
    size_t m = 0;
    for (const Description* d : descriptions()) {
        m = std::max(m, d->etapesAuPlus(kTailleMaxTrace));
    }
    return m;
}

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

Trace tracer(char lettre, const std::vector<int64_t>& table, bool operations, bool variables)
{
    return tracerAvec(lettre, table, operations, variables, nullptr);
}

Trace tracer(char lettre, const std::vector<int64_t>& table, Enregistreur enregistreur)
{
    return tracerAvec(lettre, table, false, false, enregistreur);
}
