#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "saisie.h"

// Grading a student's answer: every line of it checked against the table
// after each step of the sort, with the steps it leaves out and the ones it
// writes in each other's place recognised, and a score. The grading knows
// nothing of options or forms: it takes the sort's tables and the answer as
// read, and says what each step and each extra line came to.

// A step that the answer is checked against.
struct EtapeNotee {
    size_t numero = 0;          // the sort's own number of the step, from 1
    std::vector<int64_t> avant; // the table before it
    std::vector<int64_t> apres; // the table after it
    size_t inchangees = 0;      // the steps left out just before it, that change nothing
    char tableau = 'A';         // the array it gives: the table, or counting sort's C or B
};

// Which steps an answer holds: all of them, or only those that change the table.
enum class EtapesDemandees { toutes, changements };

// The steps that an answer of that kind is checked against, in order, from
// the table before the sort and the table after each of its steps.
std::vector<EtapeNotee> etapesANoter(const std::vector<int64_t>& initiale,
                                     const std::vector<std::vector<int64_t>>& apres, EtapesDemandees quelles);

enum class Verdict {
    juste,     // the line holds the step's table
    faux,      // a value differs, at `position`
    longueur,  // the line holds `valeurs` values, not the table's count
    illisible, // the line could not be read: `message` says why
    manquante, // no line holds the step: the answer goes on with a later one
    echangee,  // the line holds step `avec`'s table, and step `avec`'s line this one's
    enTrop,    // a line that is no step: it repeats the table before step `etape`
    auDela,    // a line past the last step
};

// What one step, or one line that is no step, came to.
struct Point {
    Verdict verdict = Verdict::juste;
    size_t etape = 0;      // the index in the steps checked; for auDela, their count
    size_t ligne = 0;      // the answer's line, 0 for a missing step
    size_t position = 0;   // faux: the first position that differs
    int64_t attendu = 0;   // faux: the sort's value there
    int64_t donne = 0;     // faux: the answer's
    size_t valeurs = 0;    // longueur: how many the line holds
    size_t avec = 0;       // echangee: the index of the other step
    size_t ligneAvec = 0;  // echangee: the line that holds the other step
    std::string message{}; // illisible: the reader's message
};

struct Note {
    std::vector<Point> points;     // in the answer's order: one per step, and each extra line
    size_t etapes = 0;             // the steps checked
    size_t justes = 0;             // those right
    size_t premiereFausse = 0;     // the sort's number of the first step not right; 0 when none
    size_t rangPremiereFausse = 0; // its place among the steps checked, from 1; 0 when none
    size_t lignesEnTrop = 0;       // lines that are no step
    size_t etapesDuTri = 0;        // the sort's steps, the steps checked among them
    // Every step given and right, and no line that is no step.
    bool juste() const { return justes == etapes && lignesEnTrop == 0; }
};

// Grades the answer r against the steps, of the sort's etapesDuTri, assuming
// r.erreur is empty. Each line is checked against the next step not yet met:
//  - a line that holds it is right;
//  - a line that repeats the table before it, where steps that change nothing
//    were left out just before it, is one of those steps, and is accepted
//    (at most as many such lines as such steps; so too after the last step);
//  - a line that holds a later step's table, where the line in that step's
//    place holds this one's, makes the two steps swapped (the nearest such
//    step); the steps in between are checked against the lines in between;
//  - a line that holds a later step's table makes the steps in between
//    missing, and the check goes on from that later step;
//  - a line that repeats the table before the step, followed by a line that
//    holds the step's, is a line too many (the table before step 1 written
//    first is the common case);
//  - any other line is wrong at the step, as is a line that cannot be read.
// The steps left when the lines run out are missing; the first line past the
// last step is reported as such, and every line past it counts as too many.
// Where every table of r has its row's label (Reponse::etiquettes: a sheet
// filled in, or the page's saved answers) and no two the same, the grading
// goes by the labels instead, as the page checks an exercise step by step:
// the K-th step checked against the row labelled K, wherever it stands; a
// step whose row is absent is missing; a row that holds step J's table while
// step J's row holds this one's makes the two swapped; any other row is
// wrong at its step; a row labelled past the last step is reported as a line
// past it, and every such row counts as too many.
Note noter(const std::vector<EtapeNotee>& etapes, const Reponse& r, size_t etapesDuTri);

// The grading in words, one line per point, each ending in '\n':
//   STEP: right
//   STEP (line L): wrong at A[P]: the sort gives X, the answer has Y
//   STEP (line L): N values, the table has M
//   STEP: MESSAGE                                    (a line that cannot be read)
//   STEP is missing
//   STEP (line L): swapped with STEP (line M)
//   line L is the table before STEP, not after it    ("any step" for the first)
//   line L: the answer goes past the last step: the sort makes S steps
//                                                  (", C of which change the table"
//                                                   when only C are checked)
// where STEP is "step K", K the sort's number of the step. With
// EtapesDemandees::changements, a step is named by its row on the exercise
// sheet, its place among the steps checked, with the sort's number beside
// it: "change 3 (step 4)", and "change 3 (step 4, line 3)" where the answer's
// line L stands. A step not right is followed by the table the sort gives,
// "  expected: " and the table as the programs print it. Then the score:
//   score: R of N steps right            ("1 step" where N is 1; "changes")
std::string texteNote(const std::vector<EtapeNotee>& etapes, const Note& n, EtapesDemandees quelles);

// The one-line summary of a file's grading, after its name and ": ":
//   score R of N steps right[, first wrong step K][, L lines too many]
// or, with EtapesDemandees::changements,
//   score R of N changes right[, first wrong change C (step K)][, ...]
std::string resumeNote(const Note& n, EtapesDemandees quelles);

// The kind of the answer's first mistake, in the answer's order: "wrong
// table" (a value or the count of values wrong), "missing step", "swapped
// steps", "extra line" (a line that is no step, or one past the last step)
// or "unreadable line"; "" when there is none.
const char* premiereFaute(const Note& n);

// "right", "wrong", "wrong length", "unreadable", "missing", "swapped",
// "extra" or "past the last step".
const char* nomVerdict(Verdict v);
