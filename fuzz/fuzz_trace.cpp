// Bytes become a table of up to a few hundred elements. Each trace must end on
// the table std::sort gives, keep the table's values at every step, add up to
// its totals, and every prediction of the analysis must hold.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "description.h"
#include "lecture.h"
#include "operations.h"
#include "rendu.h"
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
    Table trie = table;
    std::sort(trie.begin(), trie.end());
    for (const Description* d : descriptions()) {
        const Trace t = tracer(d->lettre, table);
        if (d->refus != nullptr && !d->refus(table).empty()) {
            verifier(!t.defaut.empty() && t.etapes.empty());
            continue; // counting sort past the span it draws
        }
        verifier(t.defaut.empty());
        verifier(tableFinale(t) == trie);
        uint64_t comparaisons = 0;
        pourChaqueTable(t, [&](size_t k, const Table&, const Table& apres) {
            const Etape& e = t.etapes[k];
            verifier(e.first < e.size && e.size <= table.size());
            for (const Changement& c : e.changements) {
                verifier(c.position >= e.first && c.position < e.size);
            }
            Table valeurs = apres;
            std::sort(valeurs.begin(), valeurs.end());
            verifier(valeurs == trie);
            comparaisons += e.comparaisons;
        });
        verifier(comparaisons == t.totaux.comparaisons && t.totaux.etapes == t.etapes.size());
        verifier(t.tient());
    }
    return 0;
}
