// Bytes become a table of up to a few hundred elements. For each sort, every
// step's operations are recorded from the table before it; replayed, they
// must end on the step's own table, and the check must find nothing wrong.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lecture.h"
#include "operations.h"
#include "trace.h"

using fuzz::lireTable;
using fuzz::Table;
using fuzz::verifier;

namespace {

constexpr size_t kTailleMax = 300;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    if (taille == 0) {
        return 0;
    }
    const Table table = lireTable(donnees, taille, kTailleMax);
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
