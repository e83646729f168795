#pragma once

#include <string>
#include <vector>

#include "modele.h"
#include "options.h"
#include "trace.h"

// tri_trace once its command line is read: where the table comes from, the
// traces, the form they are written in and the checks that end the run.

// A table of the shape, its drawn values from rand() as it stands (never
// seeded in a run: the table that tri_choix LETTER n 1 sorts).
std::vector<int64_t> tableDeForme(Forme forme, size_t n, int64_t borne);

// Whether --color=auto colours: on a terminal, unless NO_COLOR is set and
// not empty, or TERM is dumb (a terminal that knows no escape sequences).
bool couleurAutomatique(const char* sansCouleur, const char* terminal, bool surTerminal);

// The table that the options name, and where it came from. On bad input
// (a table given by --values or --input that cannot be read) erreur says
// why, in one line without the program's name.
// With operations asked for, enregistreur records them.
std::vector<Tracee> tracerTout(const Options& o, std::string& erreur, Enregistreur enregistreur);

// What makes the page of --format=html from the traces: html (rendu.h),
// which lives apart with the page itself so that nothing else links the page.
using FairePage = std::string (*)(const std::vector<Tracee>& traces);

// Traces, writes the chosen form to standard output (or, with --answer, the
// check of the answer; with --pseudocode, the listings), and reports on
// standard error bad input, a prediction that fails or operations that do
// not check against their step. Returns the exit status; the caller flushes
// standard output and reports a write error (executerProgramme).
int executer(const Options& o, const char* nom, FairePage page);

// The same with the operations recorded by enregistreur, for tests.
int executer(const Options& o, const char* nom, FairePage page, Enregistreur enregistreur);
