/*
 * Checks the grading of a written answer to a sorting exercise against the tables the sort really
 * goes through. The data are starting tables, each paired with the tables after the sort's steps,
 * and small helpers that build answers and expected report text. A grading runs in a fixed order:
 * etapesANoter picks the steps to grade, noter matches the answer's lines to them and returns a
 * Note, then texteNote and resumeNote turn that Note into the full report and the one-line
 * summary. The reports are compared character for character, so a change of wording or spacing in
 * the grader shows up here. The last test puts lireReponse in front, so the answer starts as text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "notation.h"
#include "saisie.h"

namespace {

using Table = std::vector<int64_t>;

// Together with kMax, feeds the "extreme values" case, where both ends of int64_t have to appear
// in the report with all their digits and the minus sign.
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// Insertion sort's three steps on 5 2 9 1, worked by hand; step 2 changes nothing.
const Table kDebut = {5, 2, 9, 1};
// kApres[k] is the table after step k + 1, and the starting table is not among them. Step 2 meets
// 9, already larger than 2 and 5, so entries 0 and 1 are equal.
const std::vector<Table> kApres = {{2, 5, 9, 1}, {2, 5, 9, 1}, {1, 2, 5, 9}};

// Insertion sort's five steps on 5 2 4 6 1 3, worked by hand; step 3 changes nothing.
const Table kDebut6 = {5, 2, 4, 6, 1, 3};
// Step 3 meets 6, already in place after 2 4 5, so entries 1 and 2 are equal. An answer that holds
// this table once could stand for step 2 or step 3; the cases below expect it to count for step 2
// and step 3 to be missing.
const std::vector<Table> kApres6 = {
    {2, 5, 4, 6, 1, 3}, {2, 4, 5, 6, 1, 3}, {2, 4, 5, 6, 1, 3}, {1, 2, 4, 5, 6, 3}, {1, 2, 3, 4, 5, 6}};

// Quick sort on 2 8 7 1 3 5 6 4 (Cormen's table): steps 2 and 4 change nothing.
const Table kCormen = {2, 8, 7, 1, 3, 5, 6, 4};
// Entries 0 and 1 are equal, and so are entries 2 and 3, which leaves steps 1, 3 and 5 as the
// changes. This is why reports on this sort name "change 2 (step 3)" and "change 3 (step 5)": the
// two numberings drift apart.
const std::vector<Table> kApresCormen = {{2, 1, 3, 4, 7, 5, 6, 8},
                                         {2, 1, 3, 4, 7, 5, 6, 8},
                                         {1, 2, 3, 4, 7, 5, 6, 8},
                                         {1, 2, 3, 4, 7, 5, 6, 8},
                                         {1, 2, 3, 4, 5, 6, 7, 8}};

// Heap sort's fourteen steps on 4 1 3 2 16 9 10 14 8 7 (Cormen's heap), worked
// by hand: five sifts that build the heap, the first changing nothing, then
// nine extractions.
const Table kTas = {4, 1, 3, 2, 16, 9, 10, 14, 8, 7};
// The fourteen entries all differ from one another, so a table found on another step's line can
// belong to one step alone. The swap cases rest on this. The fifth entry is the finished heap,
// with 16 at the root; from the sixth on, each step fixes one more value at the end, first 16 at
// A[9], then 14 at A[8].
const std::vector<Table> kApresTas = {
    {4, 1, 3, 2, 16, 9, 10, 14, 8, 7}, {4, 1, 3, 14, 16, 9, 10, 2, 8, 7}, {4, 1, 10, 14, 16, 9, 3, 2, 8, 7},
    {4, 16, 10, 14, 7, 9, 3, 2, 8, 1}, {16, 14, 10, 8, 7, 9, 3, 2, 4, 1}, {14, 8, 10, 4, 7, 9, 3, 2, 1, 16},
    {10, 8, 9, 4, 7, 1, 3, 2, 14, 16}, {9, 8, 3, 4, 7, 1, 2, 10, 14, 16}, {8, 7, 3, 4, 2, 1, 9, 10, 14, 16},
    {7, 4, 3, 1, 2, 8, 9, 10, 14, 16}, {4, 2, 3, 1, 7, 8, 9, 10, 14, 16}, {3, 2, 1, 4, 7, 8, 9, 10, 14, 16},
    {2, 1, 3, 4, 7, 8, 9, 10, 14, 16}, {1, 2, 3, 4, 7, 8, 9, 10, 14, 16}};

// kApresTas with the tables of steps J and K (from 1) in each other's place.
std::vector<Table> tasEchange(size_t j, size_t k)
{
    // Works on a copy, since kApresTas is also the reference the same case is graded against.
    std::vector<Table> t = kApresTas;
    // Steps count from 1 and entries from 0, so tasEchange(2, 4) exchanges t[1] and t[3]. Both
    // arguments must lie in 1 to 14: a 0 would wrap round to a huge index.
    std::swap(t[j - 1], t[k - 1]);
    return t;
}

// "step K: right" for each K from premiere to derniere.
// The line that follows a step that is not right: its table, as the sort
// leaves it.
std::string attendu(const Table& t)
{
    // Rebuilds the report's layout by hand rather than calling the code under test. {1, 2} gives "
    // expected: [ 1 , 2 ]" and a newline; the two leading spaces are part of the compared text.
    std::string s = "  expected: [";
    for (size_t k = 0; k < t.size(); ++k) {
        // The first value takes a bare space and the later ones " , ", so no separator is left
        // hanging before the closing bracket.
        s += (k == 0 ? " " : " , ") + std::to_string(t[k]);
    }
    return s + " ]\n";
}

// Both ends are included: justes(5, 6) gives the lines for steps 5 and 6. It suits the cases
// graded on every step, because a report on the changes words its lines differently, as "change 2
// (step 3): right".
std::string justes(size_t premiere, size_t derniere)
{
    std::string s;
    // When premiere is greater than derniere the loop does not run and the result is an empty
    // string.
    for (size_t k = premiere; k <= derniere; ++k) {
        s += "step " + std::to_string(k) + ": right\n";
    }
    return s;
}

// An answer of the tables given, on lines 1, 2, ... unless lines are given;
// erreurs, when given, holds a reader's message for each line not read.
Reponse reponse(std::vector<Table> tables, std::vector<size_t> lignes = {},
                std::vector<std::string> erreurs = {})
{
    if (lignes.empty()) {
        for (size_t k = 1; k <= tables.size(); ++k) {
            lignes.push_back(k);
        }
    }
    // Gives each table its own message slot, filled with an empty string where none was passed;
    // empty means the line was read. This has to come before tables is moved from in the return,
    // as it needs its size.
    erreurs.resize(tables.size());
    // The designated initializers must follow the order in which Reponse declares its fields. The
    // empty erreur stands for an answer read as a whole, as the last test expects of lireReponse;
    // failures of single lines go in erreurs.
    return {.tables = std::move(tables),
            .lignes = std::move(lignes),
            .erreurs = std::move(erreurs),
            .etiquettes = {},
            .erreur = ""};
}

// Checks which steps are kept in each mode, and that a kept step carries the sort's own number
// along with the tables before and after it.
TEST(Notation, ChoosesTheStepsAnAnswerHolds)
{
    const std::vector<EtapeNotee> toutes = etapesANoter(kDebut, kApres, EtapesDemandees::toutes);
    // Stops the test here if the count is off, since the next lines index up to entry 2.
    ASSERT_EQ(toutes.size(), 3U);
    EXPECT_EQ(toutes[0].numero, 1U);
    EXPECT_EQ(toutes[0].avant, kDebut);
    // The table before step 3 is the one after step 2, while step 1 starts from the initial table,
    // which kApres does not hold.
    EXPECT_EQ(toutes[2].avant, kApres[1]);
    EXPECT_EQ(toutes[2].apres, kApres[2]);

    // Here the steps whose table is the same before and after are dropped. Of the five steps, 1, 3
    // and 5 remain.
    const std::vector<EtapeNotee> changements =
        etapesANoter(kCormen, kApresCormen, EtapesDemandees::changements);
    ASSERT_EQ(changements.size(), 3U);
    EXPECT_EQ(changements[0].numero, 1U);
    // The second kept entry has numero 3, not 2: the numbers are not closed up when a step is
    // dropped, so a report can still point at the sort's own step.
    EXPECT_EQ(changements[1].numero, 3U);
    // The table before step 3 is strictly kApresCormen[1], but the dropped step 2 changed nothing,
    // so it equals entry 0, the table after the previous kept step.
    EXPECT_EQ(changements[1].avant, kApresCormen[0]);
    EXPECT_EQ(changements[2].numero, 5U);
    EXPECT_EQ(changements[2].avant, kApresCormen[3]);

    // A table of one value has no step, so the list of tables after steps is empty and so is the
    // result.
    EXPECT_TRUE(etapesANoter({7}, {}, EtapesDemandees::changements).empty());
    // A sort of a sorted table changes nothing at all.
    EXPECT_TRUE(etapesANoter({1, 2}, {{1, 2}}, EtapesDemandees::changements).empty());
}

// Each case gives a sort, an answer and the exact outcome. The rules they pin down: a wrong line
// costs its own step and the later ones are still compared; a short answer is matched to the steps
// it fits, and the others are missing; two exchanged tables cost both steps, so one swap in five
// steps scores 3 of 5. The starting table written first is an extra line when all the steps follow
// it, but a wrong step 1 when it takes that step's place.
TEST(Notation, GradesEveryLine)
{
    const struct {
        const char* quoi;
        Table initiale;
        // One table per step, the unchanged ones included, whatever the mode. Which of them are
        // graded is decided later by quelles.
        std::vector<Table> apres;
        Reponse r;
        std::string texte;
        std::string resume;
        EtapesDemandees quelles;
        // Stricter than a full score: "too long" has 3 of 3 steps right and is still false because
        // of its extra lines. An exercise with no step and an empty answer is true, at 0 of 0.
        bool juste;
    } cas[] = {
        {"right", kDebut, kApres, reponse(kApres),
         "step 1: right\nstep 2: right\nstep 3: right\nscore: 3 of 3 steps right\n",
         "score 3 of 3 steps right", EtapesDemandees::toutes, true},
        {"wrong at the first step, the others still checked", kDebut, kApres,
         reponse({{2, 5, 1, 9}, kApres[1], kApres[2]}, {3, 4, 6}),
         "step 1 (line 3): wrong at A[2]: the sort gives 9, the answer has 1\n"
         "  expected: [ 2 , 5 , 9 , 1 ]\n"
         "step 2: right\nstep 3: right\nscore: 2 of 3 steps right\n",
         "score 2 of 3 steps right, first wrong step 1", EtapesDemandees::toutes, false},
        {"wrong at the last step", kDebut, kApres, reponse({kApres[0], kApres[1], {2, 1, 5, 9}}),
         "step 1: right\nstep 2: right\nstep 3 (line 3): wrong at A[0]: the sort gives 1, the answer has 2\n"
         "  expected: [ 1 , 2 , 5 , 9 ]\nscore: 2 of 3 steps right\n",
         "score 2 of 3 steps right, first wrong step 3", EtapesDemandees::toutes, false},
        {"wrong everywhere", kDebut, kApres, reponse({{0, 0, 0, 0}, {9, 9, 9, 9}}),
         "step 1 (line 1): wrong at A[0]: the sort gives 2, the answer has 0\n  expected: [ 2 , 5 , 9 , 1 ]\n"
         "step 2 (line 2): wrong at A[0]: the sort gives 2, the answer has 9\n  expected: [ 2 , 5 , 9 , 1 ]\n"
         "step 3 is missing\n  expected: [ 1 , 2 , 5 , 9 ]\nscore: 0 of 3 steps right\n",
         "score 0 of 3 steps right, first wrong step 1", EtapesDemandees::toutes, false},
        {"extreme values",
         {kMax, kMin},
         {{kMin, kMax}},
         reponse({{kMin, kMin}}),
         "step 1 (line 1): wrong at A[1]: the sort gives 9223372036854775807, the answer has "
         "-9223372036854775808\n  expected: [ -9223372036854775808 , 9223372036854775807 ]\n"
         "score: 0 of 1 step right\n",
         "score 0 of 1 step right, first wrong step 1",
         EtapesDemandees::toutes,
         false},
        {"too short", kDebut, kApres, reponse({kApres[0], kApres[1]}),
         "step 1: right\nstep 2: right\nstep 3 is missing\n  expected: [ 1 , 2 , 5 , 9 ]\n"
         "score: 2 of 3 steps right\n",
         "score 2 of 3 steps right, first wrong step 3", EtapesDemandees::toutes, false},
        {"empty", kDebut, kApres, reponse({}),
         "step 1 is missing\n  expected: [ 2 , 5 , 9 , 1 ]\nstep 2 is missing\n  expected: [ 2 , 5 , 9 , 1 "
         "]\n"
         "step 3 is missing\n  expected: [ 1 , 2 , 5 , 9 ]\nscore: 0 of 3 steps right\n",
         "score 0 of 3 steps right, first wrong step 1", EtapesDemandees::toutes, false},
        {"too long", kDebut, kApres,
         reponse({kApres[0], kApres[1], kApres[2], kApres[2], {4}}, {1, 2, 4, 7, 8}),
         "step 1: right\nstep 2: right\nstep 3: right\n"
         "line 7: the answer goes past the last step: the sort makes 3 steps\nscore: 3 of 3 steps right\n",
         "score 3 of 3 steps right, 2 lines too many", EtapesDemandees::toutes, false},
        {"a wrong count of values", kDebut, kApres, reponse({kApres[0], {9}, {2, 5, 9}, {2, 5, 9, 1, 0}}),
         "step 1: right\nstep 2 (line 2): 1 value, the table has 4\n  expected: [ 2 , 5 , 9 , 1 ]\n"
         "step 3 (line 3): 3 values, the table has 4\n  expected: [ 1 , 2 , 5 , 9 ]\n"
         "line 4: the answer goes past the last step: the sort makes 3 steps\nscore: 1 of 3 steps right\n",
         "score 1 of 3 steps right, first wrong step 2, 1 line too many", EtapesDemandees::toutes, false},
        {"an empty table", kDebut, kApres, reponse({{}}),
         "step 1 (line 1): 0 values, the table has 4\n  expected: [ 2 , 5 , 9 , 1 ]\n"
         "step 2 is missing\n  expected: [ 2 , 5 , 9 , 1 ]\nstep 3 is missing\n  expected: [ 1 , 2 , 5 , 9 "
         "]\n"
         "score: 0 of 3 steps right\n",
         "score 0 of 3 steps right, first wrong step 1", EtapesDemandees::toutes, false},
        {"one step",
         {2, 1},
         {{1, 2}},
         reponse({{1, 2}}),
         "step 1: right\nscore: 1 of 1 step right\n",
         "score 1 of 1 step right",
         EtapesDemandees::toutes,
         true},
        {"no step",
         {7},
         {},
         reponse({}),
         "score: 0 of 0 steps right\n",
         "score 0 of 0 steps right",
         EtapesDemandees::toutes,
         true},
        {"no step, a table given",
         {7},
         {},
         reponse({{7}}, {2}),
         "line 2: the answer goes past the last step: the sort makes 0 steps\nscore: 0 of 0 steps right\n",
         "score 0 of 0 steps right, 1 line too many",
         EtapesDemandees::toutes,
         false},
        {"a missing step", kDebut6, kApres6, reponse({kApres6[0], kApres6[1], kApres6[2], kApres6[4]}),
         "step 1: right\nstep 2: right\nstep 3: right\nstep 4 is missing\n  expected: [ 1 , 2 , 4 , 5 , 6 , "
         "3 ]\n"
         "step 5: right\nscore: 4 of 5 steps right\n",
         "score 4 of 5 steps right, first wrong step 4", EtapesDemandees::toutes, false},
        {"two missing steps", kDebut6, kApres6, reponse({kApres6[0], kApres6[3]}),
         "step 1: right\nstep 2 is missing\n  expected: [ 2 , 4 , 5 , 6 , 1 , 3 ]\n"
         "step 3 is missing\n  expected: [ 2 , 4 , 5 , 6 , 1 , 3 ]\nstep 4: right\n"
         "step 5 is missing\n  expected: [ 1 , 2 , 3 , 4 , 5 , 6 ]\nscore: 2 of 5 steps right\n",
         "score 2 of 5 steps right, first wrong step 2", EtapesDemandees::toutes, false},
        {"a step that changes nothing, left out", kDebut6, kApres6,
         reponse({kApres6[0], kApres6[1], kApres6[3], kApres6[4]}),
         "step 1: right\nstep 2: right\nstep 3 is missing\n  expected: [ 2 , 4 , 5 , 6 , 1 , 3 ]\n"
         "step 4: right\nstep 5: right\nscore: 4 of 5 steps right\n",
         "score 4 of 5 steps right, first wrong step 3", EtapesDemandees::toutes, false},
        {"swapped steps", kDebut6, kApres6,
         reponse({kApres6[0], kApres6[1], kApres6[2], kApres6[4], kApres6[3]}, {1, 2, 3, 5, 6}),
         "step 1: right\nstep 2: right\nstep 3: right\n"
         "step 4 (line 6): swapped with step 5 (line 5)\n  expected: [ 1 , 2 , 4 , 5 , 6 , 3 ]\n"
         "step 5 (line 5): swapped with step 4 (line 6)\n  expected: [ 1 , 2 , 3 , 4 , 5 , 6 ]\n"
         "score: 3 of 5 steps right\n",
         "score 3 of 5 steps right, first wrong step 4", EtapesDemandees::toutes, false},
        {"swapped first steps", kDebut6, kApres6,
         reponse({kApres6[1], kApres6[0], kApres6[2], kApres6[3], kApres6[4]}),
         "step 1 (line 2): swapped with step 2 (line 1)\n  expected: [ 2 , 5 , 4 , 6 , 1 , 3 ]\n"
         "step 2 (line 1): swapped with step 1 (line 2)\n  expected: [ 2 , 4 , 5 , 6 , 1 , 3 ]\n"
         "step 3: right\nstep 4: right\nstep 5: right\nscore: 3 of 5 steps right\n",
         "score 3 of 5 steps right, first wrong step 1", EtapesDemandees::toutes, false},
        {"steps swapped two apart", kTas, kApresTas, reponse(tasEchange(2, 4)),
         "step 1: right\nstep 2 (line 4): swapped with step 4 (line 2)\n" + attendu(kApresTas[1]) +
             "step 3: right\nstep 4 (line 2): swapped with step 2 (line 4)\n" + attendu(kApresTas[3]) +
             justes(5, 14) + "score: 12 of 14 steps right\n",
         "score 12 of 14 steps right, first wrong step 2", EtapesDemandees::toutes, false},
        {"steps swapped three apart", kTas, kApresTas, reponse(tasEchange(6, 9)),
         justes(1, 5) + "step 6 (line 9): swapped with step 9 (line 6)\n" + attendu(kApresTas[5]) +
             justes(7, 8) + "step 9 (line 6): swapped with step 6 (line 9)\n" + attendu(kApresTas[8]) +
             justes(10, 14) + "score: 12 of 14 steps right\n",
         "score 12 of 14 steps right, first wrong step 6", EtapesDemandees::toutes, false},
        {"the last step swapped two apart", kTas, kApresTas, reponse(tasEchange(11, 13)),
         justes(1, 10) + "step 11 (line 13): swapped with step 13 (line 11)\n" + attendu(kApresTas[10]) +
             "step 12: right\nstep 13 (line 11): swapped with step 11 (line 13)\n" + attendu(kApresTas[12]) +
             "step 14: right\nscore: 12 of 14 steps right\n",
         "score 12 of 14 steps right, first wrong step 11", EtapesDemandees::toutes, false},
        {"two pairs swapped, one wrong line between", kTas, kApresTas,
         [] {
             // Three faults go into one answer, to show that they do not disturb one another:
             // steps 2 and 4 are exchanged here, steps 10 and 12 on the next line, and step 7 is
             // spoilt after that.
             std::vector<Table> t = tasEchange(2, 4);
             std::swap(t[9], t[11]);
             // Entry 6 is the table after step 7, which starts with 10; the 0 matches no step's
             // table, so this line is wrong rather than swapped. The score is 14 - 2 - 2 - 1 = 9.
             t[6][0] = 0;
             return reponse(t);
         }(),
         "step 1: right\nstep 2 (line 4): swapped with step 4 (line 2)\n" + attendu(kApresTas[1]) +
             "step 3: right\nstep 4 (line 2): swapped with step 2 (line 4)\n" + attendu(kApresTas[3]) +
             justes(5, 6) +
             "step 7 (line 7): wrong at A[0]: the sort gives 10, the answer has 0\n"
             "  expected: [ 10 , 8 , 9 , 4 , 7 , 1 , 3 , 2 , 14 , 16 ]\n" +
             justes(8, 9) + "step 10 (line 12): swapped with step 12 (line 10)\n" + attendu(kApresTas[9]) +
             "step 11: right\nstep 12 (line 10): swapped with step 10 (line 12)\n" + attendu(kApresTas[11]) +
             justes(13, 14) + "score: 9 of 14 steps right\n",
         "score 9 of 14 steps right, first wrong step 2", EtapesDemandees::toutes, false},
        {"a swap past the end of the answer is no swap", kTas, kApresTas,
         reponse({kApresTas[0], kApresTas[5]}),
         "step 1: right\n"
         "step 2 is missing\n  expected: [ 4 , 1 , 3 , 14 , 16 , 9 , 10 , 2 , 8 , 7 ]\n"
         "step 3 is missing\n  expected: [ 4 , 1 , 10 , 14 , 16 , 9 , 3 , 2 , 8 , 7 ]\n"
         "step 4 is missing\n  expected: [ 4 , 16 , 10 , 14 , 7 , 9 , 3 , 2 , 8 , 1 ]\n"
         "step 5 is missing\n  expected: [ 16 , 14 , 10 , 8 , 7 , 9 , 3 , 2 , 4 , 1 ]\n"
         "step 6: right\n"
         "step 7 is missing\n  expected: [ 10 , 8 , 9 , 4 , 7 , 1 , 3 , 2 , 14 , 16 ]\n"
         "step 8 is missing\n  expected: [ 9 , 8 , 3 , 4 , 7 , 1 , 2 , 10 , 14 , 16 ]\n"
         "step 9 is missing\n  expected: [ 8 , 7 , 3 , 4 , 2 , 1 , 9 , 10 , 14 , 16 ]\n"
         "step 10 is missing\n  expected: [ 7 , 4 , 3 , 1 , 2 , 8 , 9 , 10 , 14 , 16 ]\n"
         "step 11 is missing\n  expected: [ 4 , 2 , 3 , 1 , 7 , 8 , 9 , 10 , 14 , 16 ]\n"
         "step 12 is missing\n  expected: [ 3 , 2 , 1 , 4 , 7 , 8 , 9 , 10 , 14 , 16 ]\n"
         "step 13 is missing\n  expected: [ 2 , 1 , 3 , 4 , 7 , 8 , 9 , 10 , 14 , 16 ]\n"
         "step 14 is missing\n  expected: [ 1 , 2 , 3 , 4 , 7 , 8 , 9 , 10 , 14 , 16 ]\n"
         "score: 2 of 14 steps right\n",
         "score 2 of 14 steps right, first wrong step 2", EtapesDemandees::toutes, false},
        {"the table before any step first", kDebut, kApres,
         reponse({kDebut, kApres[0], kApres[1], kApres[2]}),
         "line 1 is the table before any step\nstep 1: right\nstep 2: right\nstep 3: right\n"
         "score: 3 of 3 steps right\n",
         "score 3 of 3 steps right, 1 line too many", EtapesDemandees::toutes, false},
        {"the table before any step instead of step 1", kDebut6, kApres6,
         reponse({kDebut6, kApres6[1], kApres6[2], kApres6[3], kApres6[4]}),
         "step 1 (line 1): wrong at A[0]: the sort gives 2, the answer has 5\n"
         "  expected: [ 2 , 5 , 4 , 6 , 1 , 3 ]\n"
         "step 2: right\nstep 3: right\nstep 4: right\nstep 5: right\nscore: 4 of 5 steps right\n",
         "score 4 of 5 steps right, first wrong step 1", EtapesDemandees::toutes, false},
        {"lines that cannot be read", kDebut, kApres,
         reponse({kApres[0], {}, kApres[2], {}}, {1, 2, 3, 4},
                 {"", "a.txt:2:3: stray character 'l'", "", "a.txt:4:1: empty item"}),
         "step 1: right\nstep 2: a.txt:2:3: stray character 'l'\n  expected: [ 2 , 5 , 9 , 1 ]\n"
         "step 3: right\nline 4: the answer goes past the last step: the sort makes 3 steps\n"
         "score: 2 of 3 steps right\n",
         "score 2 of 3 steps right, first wrong step 2, 1 line too many", EtapesDemandees::toutes, false},
        // Where only the changes are asked for, each step is named by its row
        // on the exercise sheet, "change K", with the sort's number beside it.
        {"only the changes", kCormen, kApresCormen,
         reponse({kApresCormen[0], kApresCormen[2], kApresCormen[4]}),
         "change 1 (step 1): right\nchange 2 (step 3): right\nchange 3 (step 5): right\n"
         "score: 3 of 3 changes right\n",
         "score 3 of 3 changes right", EtapesDemandees::changements, true},
        {"only the changes asked, every step given", kCormen, kApresCormen, reponse(kApresCormen),
         "change 1 (step 1): right\nchange 2 (step 3): right\nchange 3 (step 5): right\n"
         "score: 3 of 3 changes right\n",
         "score 3 of 3 changes right", EtapesDemandees::changements, true},
        {"only the changes asked, a step that changes nothing written twice", kCormen, kApresCormen,
         reponse({kApresCormen[0], kApresCormen[1], kApresCormen[1], kApresCormen[2], kApresCormen[4]}),
         "change 1 (step 1): right\nline 3 is the table before change 2 (step 3), not after it\n"
         "change 2 (step 3): right\nchange 3 (step 5): right\nscore: 3 of 3 changes right\n",
         "score 3 of 3 changes right, 1 line too many", EtapesDemandees::changements, false},
        {"only the changes asked, a line past the last", kCormen, kApresCormen,
         reponse({kApresCormen[0], kApresCormen[2], kApresCormen[4], kApresCormen[4]}),
         "change 1 (step 1): right\nchange 2 (step 3): right\nchange 3 (step 5): right\n"
         "line 4: the answer goes past the last step: the sort makes 5 steps, 3 of which change the table\n"
         "score: 3 of 3 changes right\n",
         "score 3 of 3 changes right, 1 line too many", EtapesDemandees::changements, false},
        {"only the changes asked, the last wrong", kCormen, kApresCormen,
         reponse({kApresCormen[0], kApresCormen[2], {1, 2, 3, 4, 5, 7, 6, 8}}),
         "change 1 (step 1): right\nchange 2 (step 3): right\n"
         "change 3 (step 5, line 3): wrong at A[5]: the sort gives 6, the answer has 7\n"
         "  expected: [ 1 , 2 , 3 , 4 , 5 , 6 , 7 , 8 ]\nscore: 2 of 3 changes right\n",
         "score 2 of 3 changes right, first wrong change 3 (step 5)", EtapesDemandees::changements, false},
        {"only the changes asked, two swapped", kCormen, kApresCormen,
         reponse({kApresCormen[2], kApresCormen[0], kApresCormen[4]}),
         "change 1 (step 1, line 2): swapped with change 2 (step 3, line 1)\n"
         "  expected: [ 2 , 1 , 3 , 4 , 7 , 5 , 6 , 8 ]\n"
         "change 2 (step 3, line 1): swapped with change 1 (step 1, line 2)\n"
         "  expected: [ 1 , 2 , 3 , 4 , 7 , 5 , 6 , 8 ]\nchange 3 (step 5): right\n"
         "score: 1 of 3 changes right\n",
         "score 1 of 3 changes right, first wrong change 1 (step 1)", EtapesDemandees::changements, false},
        {"only the changes asked, one missing", kCormen, kApresCormen,
         reponse({kApresCormen[0], kApresCormen[4]}),
         "change 1 (step 1): right\nchange 2 (step 3) is missing\n"
         "  expected: [ 1 , 2 , 3 , 4 , 7 , 5 , 6 , 8 ]\nchange 3 (step 5): right\n"
         "score: 2 of 3 changes right\n",
         "score 2 of 3 changes right, first wrong change 2 (step 3)", EtapesDemandees::changements, false},
        {"only the changes asked, too few values and a line that cannot be read", kCormen, kApresCormen,
         reponse({kApresCormen[0], {1, 2}, {}}, {1, 2, 3}, {"", "", "a.txt:3:1: empty item"}),
         "change 1 (step 1): right\nchange 2 (step 3, line 2): 2 values, the table has 8\n"
         "  expected: [ 1 , 2 , 3 , 4 , 7 , 5 , 6 , 8 ]\nchange 3 (step 5): a.txt:3:1: empty item\n"
         "  expected: [ 1 , 2 , 3 , 4 , 5 , 6 , 7 , 8 ]\nscore: 1 of 3 changes right\n",
         "score 1 of 3 changes right, first wrong change 2 (step 3)", EtapesDemandees::changements, false},
        // Insertion sort on 2 1 3: step 1 gives 1 2 3, step 2 changes nothing.
        {"only the changes asked, the last step that changes nothing given",
         {2, 1, 3},
         {{1, 2, 3}, {1, 2, 3}},
         reponse({{1, 2, 3}, {1, 2, 3}}),
         "change 1 (step 1): right\nscore: 1 of 1 change right\n",
         "score 1 of 1 change right",
         EtapesDemandees::changements,
         true},
        {"only the changes asked, a line past the last step that changes nothing",
         {2, 1, 3},
         {{1, 2, 3}, {1, 2, 3}},
         reponse({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}),
         "change 1 (step 1): right\n"
         "line 3: the answer goes past the last step: the sort makes 2 steps, 1 of which changes the table\n"
         "score: 1 of 1 change right\n",
         "score 1 of 1 change right, 1 line too many",
         EtapesDemandees::changements,
         false},
        {"every step asked, only the changes given", kCormen, kApresCormen,
         reponse({kApresCormen[0], kApresCormen[2], kApresCormen[4]}),
         "step 1: right\nstep 2 is missing\n  expected: [ 2 , 1 , 3 , 4 , 7 , 5 , 6 , 8 ]\nstep 3: right\n"
         "step 4 is missing\n  expected: [ 1 , 2 , 3 , 4 , 7 , 5 , 6 , 8 ]\nstep 5: right\n"
         "score: 3 of 5 steps right\n",
         "score 3 of 5 steps right, first wrong step 2", EtapesDemandees::toutes, false},
    };
    // One loop serves all the cases. The checks inside are EXPECT, so a failing case does not hide
    // the ones after it, and quoi tells which case it was.
    for (const auto& c : cas) {
        // The initial table is needed as the table before step 1, both to tell whether that step
        // changes anything and to recognise an answer that begins with it.
        const std::vector<EtapeNotee> etapes = etapesANoter(c.initiale, c.apres, c.quelles);
        // The full number of steps is passed apart because etapes may hold fewer. For the quick
        // sort graded on its changes, etapes has 3 entries, yet the message for an extra line says
        // the sort makes 5 steps, 3 of which change the table.
        const Note n = noter(etapes, c.r, c.apres.size());
        // The mode is passed again for the wording: "step" or "change", with the sort's number
        // beside the second.
        EXPECT_EQ(texteNote(etapes, n, c.quelles), c.texte) << c.quoi;
        EXPECT_EQ(resumeNote(n, c.quelles), c.resume) << c.quoi;
        EXPECT_EQ(n.juste(), c.juste) << c.quoi;
    }
}

// The points say where each step stands, for the forms made from them.
TEST(Notation, RecordsWhatEachPointIs)
{
    const std::vector<EtapeNotee> etapes = etapesANoter(kDebut6, kApres6, EtapesDemandees::toutes);
    const Note n =
        noter(etapes, reponse({kApres6[1], kApres6[0], {2, 4, 5, 6, 3, 1}, kApres6[4]}, {2, 3, 5, 9}),
              kApres6.size());
    // There is one point per graded step, not per line of the answer, so the missing step 4 has
    // its own. The checks below index up to entry 4 and need this to hold.
    ASSERT_EQ(n.points.size(), 5U);
    EXPECT_EQ(n.points[0].verdict, Verdict::echangee);
    EXPECT_EQ(n.points[0].ligne, 3U);
    // avec is an index into points, from 0: 1 designates step 2.
    EXPECT_EQ(n.points[0].avec, 1U);
    EXPECT_EQ(n.points[0].ligneAvec, 2U);
    EXPECT_EQ(n.points[2].verdict, Verdict::faux);
    // Step 3 should give 2 4 5 6 1 3 and the answer has 2 4 5 6 3 1. They first differ at position
    // 4, from 0, where the sort has 1 and the answer 3; the later difference at position 5 is not
    // recorded.
    EXPECT_EQ(n.points[2].position, 4U);
    EXPECT_EQ(n.points[2].attendu, 1);
    EXPECT_EQ(n.points[2].donne, 3);
    EXPECT_EQ(n.points[3].verdict, Verdict::manquante);
    // Lines count from 1, so 0 can mark a step that no line stands for.
    EXPECT_EQ(n.points[3].ligne, 0U);
    EXPECT_EQ(n.points[4].verdict, Verdict::juste);
    EXPECT_EQ(n.points[4].ligne, 9U);
    // Step 5 alone counts: the two swapped steps earn nothing, nor do the wrong one and the
    // missing one.
    EXPECT_EQ(n.justes, 1U);
    // Counted from 1, unlike avec: the first step that is not right is step 1, held in points[0].
    EXPECT_EQ(n.premiereFausse, 1U);
}

// Runs the whole path from text to report, so it also checks that the reader's line numbers and
// messages reach the grader intact.
TEST(Notation, GradesAnAnswerReadFromText)
{
    const Reponse r = lireReponse("# insertion on 5 2 9 1\n[ 2 , 5 , 9 , 1 ]\n2 5 9 l\n\n1,2,9,5\n", "a.txt");
    // One unreadable line does not make the whole answer fail: its message is kept with that line,
    // and erreur stays empty.
    ASSERT_EQ(r.erreur, "");
    const std::vector<EtapeNotee> etapes = etapesANoter(kDebut, kApres, EtapesDemandees::toutes);
    // The unreadable line still takes the place of step 2, which gets the reader's message, with
    // column 7 for the l, instead of being called missing. That keeps the last table on step 3,
    // where 1 2 9 5 against 1 2 5 9 first differs at A[2]. Step 1 alone is right, hence 1 of 3.
    EXPECT_EQ(texteNote(etapes, noter(etapes, r, kApres.size()), EtapesDemandees::toutes),
              "step 1: right\nstep 2: a.txt:3:7: stray character 'l'\n  expected: [ 2 , 5 , 9 , 1 ]\n"
              "step 3 (line 5): wrong at A[2]: the sort gives 5, the answer has 9\n"
              "  expected: [ 1 , 2 , 5 , 9 ]\nscore: 1 of 3 steps right\n");
}

} // namespace
