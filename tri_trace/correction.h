#pragma once

#include "modele.h"
#include "options.h"

// tri_trace --answer: each student's file read and graded against the trace,
// and the grading written in the form asked for. A file may be the exercise
// sheet of the same trace filled in (exerciceTexte): its own lines are
// passed over (lireReponse).
//
// With one file, the text form is the grading line by line and the score
// (texteNote). With several, it is one line per file, its name and its
// summary (resumeNote) then "; first mistake: KIND" (premiereFaute) where it
// has one, or "NAME: not graded: REASON" for a file that could not be read. --format=csv writes a header and
// one row per file:
//   file,letter,steps,right,first_wrong_step,extra_lines,first_mistake,error
// with first_wrong_step empty when every step is right, first_mistake the
// kind of the first mistake (premiereFaute) and error empty; for a file that
// could not be read, right, first_wrong_step, extra_lines and first_mistake
// are empty and error says why. The file's name is written as telQuel writes
// it, and a field that starts with '=', '+', '-', '@', a tab or a CR gets a
// single quote before it, so that a spreadsheet reads it as text.
// --format=json has the same with each file's step-by-step results; for a
// file not read, "error", with "right" and the rest null and no results.
// A file that cannot be read is reported on standard error too: alone, it
// ends the run. Returns 0 when every file was read and is right, else 1.
int corriger(const Options& o, const Tracee& t, const char* nom);
