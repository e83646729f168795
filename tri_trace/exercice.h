#pragma once

#include <string>

#include "modele.h"
#include "notation.h"

// tri_trace --exercise: a sheet for a student to fill in, for one sort and one
// table: the sort's numbered pseudo-code, the table, and one numbered empty
// row per step (per step that changes the table, with
// EtapesDemandees::changements), with no answer in it. The trace itself is
// the key, and --answer grades the tables that come back.

// The sheet as text, to be printed: at SIZE 10 with values of two
// characters, every line fits 80 columns. Each row has one blank, "__",
// under each value of the table.
std::string exerciceTexte(const Tracee& t, EtapesDemandees quelles);

// The same sheet as one self-contained page to print, on one A4 page for up
// to 12 steps of 10 values: the table and the rows to fill in are boxes.
std::string exerciceHtml(const Tracee& t, EtapesDemandees quelles);
