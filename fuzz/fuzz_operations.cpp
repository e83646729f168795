// Bytes become a table of up to a few hundred elements. For each sort, every
// step's operations are recorded from the table before it; replayed, they
// must end on the step's own table, and the check must find nothing wrong.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lecture.h"
#include "operations.h"
#include "trace.h"

using fuzz::Table;
using fuzz::verifier;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    // A few hundred values keep the quadratic runs quick.
    const Table table = taille == 0 ? Table{} : fuzz::lireTable(donnees, taille, 300);
    for (const char lettre : {'i', 'r', 'f'}) {
        const Trace t = tracer(lettre, table);
        for (size_t k = 0; k < t.etapes.size(); ++k) {
            const Etape& e = t.etapes[k];
            const Table& avant = tableAvant(t, k);
            const std::vector<Operation> ops = enregistrerOperations(lettre, e, avant);
            verifier(!ops.empty() && ops.size() <= 3 * avant.size());
            verifier(rejouer(lettre, e, avant, ops) == e.table);
            verifier(verifierOperations(lettre, e, avant, ops, k + 1).empty());
            for (const Operation& o : ops) {
                verifier(o.line >= 1 && o.line <= pseudocode(lettre).size());
            }
        }
    }
    return 0;
}
