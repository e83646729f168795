#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "modele.h"

// The single operations that one step of a trace is made of, in the order
// that the algorithm as stated makes them, each with the line of its listing
// being run. They are recorded by running the stated loop of the step on the
// table before it, apart from the library's routines, and checked against
// the step that the routine made.

// "compare", "shift", "place", "exchange", "copy" or "write".
const char* nomOperation(Op op);

// "left" or "right"; "" for Run::aucun.
const char* nomRun(Run run);

// The listing of the sort that the letter i, r or f names, one line per
// element (numbered from 1 by the operations); empty for any other letter.
const std::vector<std::string>& pseudocode(char lettre);

// The table before step k of the trace: the initial table, or the table
// after the step before. Assumes k < t.etapes.size().
const std::vector<int64_t>& tableAvant(const Trace& t, size_t k);

// Runs the stated loop of the step e of the sort that lettre names on a copy
// of avant, the whole table before the step, and records every operation:
// insertion of the key at e.cle; partition of [e.first, e.size); merge of
// [e.first, e.middle) and [e.middle, e.size). Nothing when the step's range
// does not fit in avant.
std::vector<Operation> enregistrerOperations(char lettre, const Etape& e, const std::vector<int64_t>& avant);

// Applies the operations to a copy of avant, on their own terms: a shift
// copies A[from] to A[to], a place stores the key A[e.cle] of avant, an
// exchange swaps, a copy takes the run into its buffer, a write stores the
// next element of the named run's buffer, a compare changes nothing.
// Throws std::invalid_argument, saying which operation and why, when one
// cannot be applied or does not say what the table holds at that point (a
// value, a test's result, a line, a position outside the step's range).
std::vector<int64_t> rejouer(char lettre, const Etape& e, const std::vector<int64_t>& avant,
                             const std::vector<Operation>& ops);

// "" when the operations replay from avant to exactly e.table, with as many
// compares as e.comparaisons and as many moves (shifts, exchanges or writes)
// as e.mouvements; otherwise one line saying what differs, naming the step by
// its number when numero is not 0.
std::string verifierOperations(char lettre, const Etape& e, const std::vector<int64_t>& avant,
                               const std::vector<Operation>& ops, size_t numero = 0);

// The operation in words, with the values it touched, e.g.
// "compare A[3] = 27 <= pivot 43: yes" or "write A[0] = 3 from ag".
std::string decrire(char lettre, const Operation& o);
