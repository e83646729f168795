// Bytes become a table of up to a few hundred elements. For each sort, every
// step's operations are recorded from the table before it; replayed, they
// must end on the step's own table, and the check must find nothing wrong.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "description.h"
#include "lecture.h"
#include "operations.h"
#include "trace.h"

using fuzz::Table;
using fuzz::verifier;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    // A few hundred values keep the quadratic runs quick.
    const Table table = taille == 0 ? Table{} : fuzz::lireTable(donnees, taille, 300);
    for (const Description* d : descriptions()) {
        const char lettre = d->lettre;
        const Trace t = tracer(lettre, table);
        // A table the sort does not trace (counting sort's span past the
        // counts it draws) is refused, with no step.
        if (d->refus != nullptr && !d->refus(table).empty()) {
            verifier(!t.defaut.empty() && t.etapes.empty());
            continue;
        }
        verifier(t.defaut.empty());
        pourChaqueTable(t, [&](size_t k, const Table& avant, const Table& apres) {
            const Etape& e = t.etapes[k];
            const std::vector<Operation> ops = enregistrerOperations(lettre, e, avant);
            // A step's operations are bounded: one insertion or partition
            // makes at most 3n, one of Shell sort's passes (an insertion
            // sort of its chains) at most n^2 + 2n; counting sort's sums
            // one per count but the first, which on a span of 1 is none.
            const size_t n = avant.size();
            const bool sommes = fait(*d, Op::sum);
            verifier((sommes || !ops.empty()) &&
                     ops.size() <= 2 * n * n + 3 * n + (sommes ? kEtendueMaxTrace : 0));
            const Rejeu rejeu = rejouer(lettre, e, avant, ops);
            verifier(rejeu.erreur.empty() && rejeu.table == apres);
            verifier(verifierOperations(lettre, e, avant, ops, k + 1).empty());
            for (const Operation& o : ops) {
                // At a line of the listing that the description says makes it.
                verifier(o.line >= 1 && o.line <= d->pseudocode.size());
                verifier(ligneDe(*d, o) != nullptr);
            }
        });
    }
    return 0;
}
