#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "modele.h"

// The trace engine: the steps of each sort made by the library's own
// routines, their operations and what the analysis predicts. It knows
// nothing of command lines or of the forms a trace is written in.

// As many values as a trace holds.
constexpr size_t kTailleMaxTrace = 1000;

// The greatest span max - min + 1 that a trace of counting sort takes: as
// many counts C as its forms and the page draw.
constexpr uint64_t kEtendueMaxTrace = 1000;

// The most steps of a trace: those of the sort that makes the most on a
// table of kTailleMaxTrace values (Description::etapesAuPlus).
size_t etapesMaxTrace();

// The label line of the programs for a letter, e.g. "Tri Rapide: "; "" for a
// letter that names no sort.
const char* labelDe(char lettre);

// What a sort's moves are called: shifts, exchanges or writes.
const char* nomMouvements(char lettre);

// The table after the last step (the initial one when there is no step).
const std::vector<int64_t>& tableFinale(const Trace& trace);

// What records the operations of a step from the table before it.
using Enregistreur = std::vector<Operation> (*)(char lettre, const Etape& e,
                                                const std::vector<int64_t>& avant);

// Traces the sort that the letter names (descriptions()) on a copy of table:
// every step from the library's own routines, each step's counts from its
// stated loop, checked to end on the routine's table, the totals and what
// the analysis predicts for them. With operations, each step also carries
// the operations of the stated loop; with variables, the values of the
// sort's variables at each of them. Trace::defaut says why when the loop
// and the routine part, or why the sort traces no such table
// (Description::refus: counting sort's span above kEtendueMaxTrace), which
// then has no step. A letter that names no sort gives no step.
Trace tracer(char lettre, const std::vector<int64_t>& table, bool operations = false, bool variables = false);

// The same with the operations recorded by enregistreur and checked by
// replaying them, so that a test can hand it a faulty one.
Trace tracer(char lettre, const std::vector<int64_t>& table, Enregistreur enregistreur);

// Adds up the steps' counts.
Totaux totaliser(const std::vector<Etape>& etapes);
