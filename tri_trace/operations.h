#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "trace.h"

// The single operations that one step of a trace is made of, in the order
// that the algorithm as stated makes them, each with the line of its listing
// being run. They are recorded by running the stated loop of the step on the
// table before it, apart from the library's routines, and checked against
// the step that the routine made.

enum class Op : uint8_t { compare, shift, place, exchange, copy, write };

// The merge's run that an operation copies or writes from.
enum class Run : uint8_t { aucun, gauche, droite };

struct Operation {
    Op op = Op::compare;
    // The table positions involved (nbAt of them):
    //  compare: insertion [j]; quick sort [j, size - 1], the pivot's position;
    //           merge the two heads' positions in the table before the merge,
    //           [first + indg, middle + indd];
    //  exchange [i, j]; shift [from, to] = [j, j + 1]; place [j + 1];
    //  copy [start, end) of the run copied; write [position written].
    std::array<size_t, 2> at{};
    uint8_t nbAt = 0;
    uint8_t line = 0; // 1-based line of the algorithm's pseudocode being run
    // compare: the two values compared (A[j] and cle or pivot; the left head
    // and the right head); exchange: A[i] and A[j] before; shift: the value
    // moved; place: cle; write: the value written.
    std::array<int64_t, 2> valeurs{};
    // compare: whether the test held (insertion A[j] > cle; quick sort
    // A[j] <= pivot; merge ag[indg] < ad[indd]).
    bool oui = false;
    Run run = Run::aucun; // copy: the run copied; write: the run the element came from
};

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
