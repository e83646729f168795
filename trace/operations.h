#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "description.h"
#include "modele.h"

// The single operations that one step of a trace is made of, in the order
// that the algorithm as stated makes them, each with the line of its listing
// being run. They are recorded by running the stated loop of the step (the
// sort's description) on the table before it, apart from the library's
// routines, and checked against the step that the routine made.

// "compare", "shift", "place", "exchange", "copy", "write", "clear", "count"
// or "sum".
const char* nomOperation(Op op);

// "left" or "right"; "" for Run::aucun.
const char* nomRun(Run run);

// Every operation, in the order of Op.
inline constexpr Op kOperations[] = {Op::compare, Op::shift, Op::place, Op::exchange, Op::copy,
                                     Op::write,   Op::clear, Op::count, Op::sum};

// The listing of the sort that the letter names, one line per element
// (numbered from 1 by the operations); empty for a letter that names none.
const std::vector<std::string>& pseudocode(char lettre);

// Writes the cells that step e changed into table, the table before it.
void appliquer(const Etape& e, std::vector<int64_t>& table);

// The table after each step of t in turn, from the initial one: for each
// step k, voir(k, table before it, table after it).
template <typename Voir> void pourChaqueTable(const Trace& t, Voir&& voir)
{
    std::vector<int64_t> avant = t.initiale;
    std::vector<int64_t> apres = t.initiale;
    for (size_t k = 0; k < t.etapes.size(); ++k) {
        appliquer(t.etapes[k], apres);
        voir(k, static_cast<const std::vector<int64_t>&>(avant),
             static_cast<const std::vector<int64_t>&>(apres));
        appliquer(t.etapes[k], avant);
    }
}

// The array that each step of t writes, in order, as a student gives it
// (Description::ecrit): the table after the step, or counting sort's C or B
// for the phases that leave the table as it was.
std::vector<std::vector<int64_t>> tablesEcrites(const Trace& t);

// The array's name for each step of t, as tablesEcrites orders them.
std::vector<Tableau> tableauxEcrits(const Trace& t);

// Runs the stated loop of step e of the sort that lettre names on a copy of
// avant, the whole table before the step, and records every operation.
// Nothing when the letter names no sort or the step's range does not fit in
// avant.
std::vector<Operation> enregistrerOperations(char lettre, const Etape& e, const std::vector<int64_t>& avant);

// What a replay gives: the table the operations end on, or why they are
// not the stated loop's.
struct Rejeu {
    std::vector<int64_t> table;
    std::string erreur; // "" when every operation is the loop's
};

// Replays the operations ops from avant against the stated loop of the step:
// each must be the one the loop makes at that point, which is then applied.
// Gives the table they end on, or, in erreur, which operation and why at the
// first that differs (its kind, a position outside the step's range, its
// positions, values, test's result or line), when one is left over past the
// loop's end, when they stop before it, or when the step's range does not
// fit in avant. A value, not a throw: the WebAssembly module, built without
// exception handling, reports it in the same words.
Rejeu rejouer(char lettre, const Etape& e, const std::vector<int64_t>& avant,
              const std::vector<Operation>& ops);

// "" when the operations replay from avant to exactly the table after step
// e, with as many compares as e.comparaisons and as many moves as
// e.mouvements; otherwise one line saying what differs, naming the step by
// its number when numero is not 0.
std::string verifierOperations(char lettre, const Etape& e, const std::vector<int64_t>& avant,
                               const std::vector<Operation>& ops, size_t numero = 0);

// Operation o of step e in words, with the values it touched, e.g.
// "compare A[3] = 27 <= pivot 43: yes", "compare ag[0] = 5 < ad[1] = 7: no"
// or "write A[0] = 3 from ag".
std::string decrire(char lettre, const Etape& e, const Operation& o);
std::string decrire(const Description& d, const Etape& e, const Operation& o);

// A step in words, e.g. "step 2 (partition [0, 4))", or without its number
// when numero is 0.
std::string etapeEnMots(const Description& d, const Etape& e, size_t numero);
