#pragma once

#include <string>
#include <vector>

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
// With cle, the key: the same sheet with each row filled in and "answer
// key" in its title.
std::string exerciceTexte(const Tracee& t, EtapesDemandees quelles, bool cle);

// The lines of the text sheet that are no answer, for --answer to pass over
// in a sheet handed back filled in: every line of the blank sheet (its rows
// left blank too), and the key's title.
std::vector<std::string> lignesDeFeuille(const Tracee& t, EtapesDemandees quelles);

// The same sheet as one self-contained page to print, on one A4 page for up
// to 12 steps of 10 values: the table and the rows to fill in are boxes.
// Both sheets have a name and date line, and each position's heading, A[k],
// over its cells. For a sort whose table is a tree (Description::arbre),
// the page draws the tree beside each row, its nodes numbered by position:
// filled in with the table on the table's row and in the key, empty on the
// rows to fill in.
std::string exerciceHtml(const Tracee& t, EtapesDemandees quelles, bool cle);
