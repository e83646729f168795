/*
 * Rebuilds the tables of a trace from the cells its steps changed, and records, replays, checks
 * and words the single operations inside a step. Most entry points look up the sort's Description
 * by its letter and have a fallback for a letter that names none. Recording and replaying both run
 * the same stated loop through Deroulement; only the replay is given operations to hold against
 * it. verifierOperations joins the two views of a step, comparing the table that the replayed
 * operations end on with the one that the routine's changes give, then the counts.
 */
#include "operations.h"

#include <algorithm>
#include <string>
#include <vector>

#include "deroulement.h"
#include "trace.h"

namespace {

using Table = std::vector<int64_t>;

// Every run other than gauche gives "ad", Run::aucun included, so it suits only operations that
// carry a run.
const char* nomTampon(Run run)
{
    return run == Run::gauche ? "ag" : "ad";
}

// "7 comparisons", "1 comparison".
std::string compte(uint64_t n, std::string pluriel)
{
    // Dropping the last letter works only for plurals made by adding one s, such as "shifts" or
    // "values"; pluriel is a copy, so the caller's string is untouched.
    if (n == 1) {
        pluriel.pop_back();
    }
    return std::to_string(n) + " " + pluriel;
}

} // namespace

const char* nomOperation(Op op)
{
    switch (op) {
    case Op::compare:
        return "compare";
    case Op::shift:
        return "shift";
    case Op::place:
        return "place";
    case Op::exchange:
        return "exchange";
    case Op::copy:
        return "copy";
    case Op::write:
        return "write";
    case Op::clear:
        return "clear";
    case Op::count:
        return "count";
    case Op::sum:
        return "sum";
    }
    // Reached only by a value outside the enumeration; with no default label, a compiler can warn
    // when a new Op lacks its case.
    return "";
}

const char* nomRun(Run run)
{
    switch (run) {
    case Run::gauche:
        return "left";
    case Run::droite:
        return "right";
    case Run::aucun:
        break;
    }
    return "";
}

const std::vector<std::string>& pseudocode(char lettre)
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<std::string> aucun;
    const Description* d = trouverDescription(lettre);
    return d != nullptr ? d->pseudocode : aucun;
}

// Positions are not checked here: each must lie inside table, which has to be the table just
// before e, or the result mixes two states.
void appliquer(const Etape& e, std::vector<int64_t>& table)
{
    for (const Changement& c : e.changements) {
        table[c.position] = c.valeur;
    }
}

std::vector<std::vector<int64_t>> tablesEcrites(const Trace& t)
{
    std::vector<std::vector<int64_t>> tables;
    tables.reserve(t.etapes.size());
    const Description* d = trouverDescription(t.lettre);
    pourChaqueTable(t, [&](size_t k, const Table&, const Table& apres) {
        const Etape& e = t.etapes[k];
        // apres is the running table that the next step writes into, so each entry stored must be
        // a copy of its own.
        tables.push_back(d != nullptr ? tableauDe(tableauEcrit(*d, e), e, apres) : apres);
    });
    return tables;
}

std::vector<Tableau> tableauxEcrits(const Trace& t)
{
    std::vector<Tableau> noms;
    const Description* d = trouverDescription(t.lettre);
    for (const Etape& e : t.etapes) {
        // Falls back to A in the same case where tablesEcrites keeps the whole table, so entry k
        // of both results speaks of the same array.
        noms.push_back(d != nullptr ? tableauEcrit(*d, e) : Tableau::A);
    }
    return noms;
}

std::vector<Operation> enregistrerOperations(char lettre, const Etape& e, const std::vector<int64_t>& avant)
{
    const Description* d = trouverDescription(lettre);
    // Tested before the loop is run, because the loop takes its positions from e and would
    // otherwise index past avant.
    if (d == nullptr || !d->valide(e, avant.size())) {
        return {};
    }
    Deroulement r(*d, e, avant, true, false);
    r.derouler();
    // r ends with this call, so its list is moved out rather than copied.
    return std::move(r.operations());
}

Rejeu rejouer(char lettre, const Etape& e, const std::vector<int64_t>& avant,
              const std::vector<Operation>& ops)
{
    const Description* d = trouverDescription(lettre);
    if (d == nullptr) {
        return {.table = {}, .erreur = "no sort is named " + std::string(1, lettre)};
    }
    Deroulement r(*d, e, avant, ops);
    r.derouler();
    if (!r.erreur().empty()) {
        // The table is left empty on an error, so a caller must look at erreur before using it.
        return {.table = {}, .erreur = r.erreur()};
    }
    return {.table = std::move(r.table()), .erreur = {}};
}

std::string etapeEnMots(const Description& d, const Etape& e, size_t numero)
{
    const std::string quoi = d.etapeEnMots(e);
    return numero == 0 ? quoi : "step " + std::to_string(numero) + " (" + quoi + ")";
}

// The checks run from the most telling to the least: the replay itself, the final table, then the
// counts. The first that fails gives the message, so a wrong count is reported only when the
// tables agree.
std::string verifierOperations(char lettre, const Etape& e, const std::vector<int64_t>& avant,
                               const std::vector<Operation>& ops, size_t numero)
{
    const Description* d = trouverDescription(lettre);
    if (d == nullptr) {
        return "no sort is named " + std::string(1, lettre);
    }
    const std::string etape = etapeEnMots(*d, e, numero) + ": ";
    Rejeu rejeu = rejouer(lettre, e, avant, ops);
    if (!rejeu.erreur.empty()) {
        return etape + rejeu.erreur;
    }
    const Table fin = std::move(rejeu.table);
    Table routine = avant;
    for (const Changement& c : e.changements) {
        // The changes are applied by hand rather than with appliquer, which would write past the
        // end for a bad position instead of reporting it.
        if (c.position >= routine.size()) {
            return etape + "the step changes " + positionEnMots(c.position) + ", past the table's " +
                   compte(routine.size(), "values");
        }
        routine[c.position] = c.valeur;
    }
    // This form of mismatch has no end for its second range, so routine must be at least as long
    // as fin; writing cells in place keeps it at the size of avant.
    const auto ecart = std::mismatch(fin.begin(), fin.end(), routine.begin());
    if (ecart.first != fin.end()) {
        return etape + "the operations end on a different table at " +
               positionEnMots(static_cast<size_t>(ecart.first - fin.begin())) + ": " +
               std::to_string(*ecart.first) + ", the routine gives " + std::to_string(*ecart.second);
    }
    const auto nombre = [&ops](auto quelles) {
        return static_cast<uint64_t>(std::count_if(ops.begin(), ops.end(), quelles));
    };
    const uint64_t comparaisons = nombre([](const Operation& o) { return o.op == Op::compare; });
    if (comparaisons != e.comparaisons) {
        return etape + compte(comparaisons, "comparisons") + " recorded, the step counts " +
               std::to_string(e.comparaisons);
    }
    // Which operation counts as a move depends on the sort. For insertion it is the shift, so the
    // final place of the key enters neither count.
    const uint64_t mouvements = nombre([d](const Operation& o) { return o.op == d->mouvement; });
    if (mouvements != e.mouvements) {
        return etape + compte(mouvements, d->mouvements) + " recorded, the step counts " +
               std::to_string(e.mouvements);
    }
    return {};
}

std::string decrire(char lettre, const Etape& e, const Operation& o)
{
    const Description* d = trouverDescription(lettre);
    return d != nullptr ? decrire(*d, e, o) : std::string();
}

std::string decrire(const Description& d, const Etape& e, const Operation& o)
{
    // Worked out before the switch for every kind; at and valeurs are zero where an operation
    // leaves them unset, so reading them is defined even when the text does not use them.
    const std::string p = positionEnMots(o.at[0]);
    const std::string v = std::to_string(o.valeurs[0]);
    const std::string w = std::to_string(o.valeurs[1]);
    switch (o.op) {
    case Op::compare:
        return d.comparaisonEnMots(e, o);
    case Op::shift:
        return "shift " + p + " = " + v + " -> " + positionEnMots(o.at[1]);
    case Op::place:
        return "place cle " + v + " -> " + p;
    case Op::exchange:
        if (o.at[0] == o.at[1]) {
            return "exchange " + p + " = " + v + " with itself";
        }
        return "exchange " + p + " = " + v + " <-> " + positionEnMots(o.at[1]) + " = " + w;
    case Op::copy:
        return "copy A[" + std::to_string(o.at[0]) + ".." + std::to_string(o.at[1]) + ") -> " +
               nomTampon(o.run);
    case Op::write:
        // The number of positions tells the three writes apart: 3 for a placement into B, 2 for a
        // copy back from B, 1 for a merge's write, the only one that names its run.
        if (o.nbAt == 3) {
            return "write B[" + std::to_string(o.at[0]) + "] = A[" + std::to_string(o.at[1]) + "] = " + v +
                   ", C[" + std::to_string(o.at[2]) + "] -> " + w;
        }
        if (o.nbAt == 2) {
            return "write " + p + " = B[" + std::to_string(o.at[1]) + "] = " + v;
        }
        return "write " + p + " = " + v + " from " + nomTampon(o.run);
    case Op::clear:
        return "clear C[0.." + std::to_string(o.at[1]) + ")";
    case Op::count:
        return "count " + p + " = " + v + ": C[" + std::to_string(o.at[1]) + "] -> " + w;
    // valeurs holds C[v] after the sum first, then C[v - 1], so the text prints them in reverse:
    // C[2] = 2 with C[1] = 3 reads "sum C[2] += C[1] = 3 -> 5".
    case Op::sum:
        return "sum C[" + std::to_string(o.at[0]) + "] += C[" + std::to_string(o.at[1]) + "] = " + w +
               " -> " + v;
    }
    return {};
}
