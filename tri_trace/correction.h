#pragma once

#include "modele.h"
#include "options.h"

// tri_trace --answer: each student's file read and graded against the trace,
// and the grading written in the form asked for.
//
// With one file, the text form is the grading line by line and the score
// (texteNote). With several, it is one line per file, its name and its
// summary (resumeNote). --format=csv writes a header and one row per file:
//   file,letter,steps,right,first_wrong_step,extra_lines
// with first_wrong_step empty when every step is right; --format=json the
// same with each file's step-by-step results. A file that cannot be read is
// reported on standard error: alone, it ends the run; among others it is
// graded as an answer with no table. Returns 0 when every file was read and
// is right, else 1.
int corriger(const Options& o, const Trace& t, const char* nom);
