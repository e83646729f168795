/*
 * Checks how a command line becomes an Options record, without tracing any table. Each test passes
 * a list of arguments through one helper to the parser, then compares fields of the record or, for
 * a refusal, the exact error text. Accepted lines are asserted to have the expected outcome before
 * their other fields are read, while refused lines sit in tables run by a loop, so a new rule
 * usually needs just a new row. The single-table mode and the --sizes mode are covered apart,
 * because they read sizes and shapes by different rules. The last test takes no command line: it
 * checks the decision on automatic colour from plain values.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "description.h"
#include "execution.h"
#include "options.h"

namespace {

// The sorts' letters as the messages list them: "i, r, f or h".
const std::string kOu = lettresEnMots("or");

// Gives the tests one vector type to pass, so that a brace list and a table row's arguments go the
// same way. The views do not own their text; the callers in this file pass string literals, which
// outlive any Options made from them.
Options lire(const std::vector<std::string_view>& arguments)
{
    return lireOptions(arguments);
}

// Accepted command lines. The ASSERT on resultat stops the test when a line is refused and prints
// the parser's message, so the checks below it do not report defaults as if they had been parsed.
TEST(TraceOptions, ReadsOperandsAndOptions)
{
    // Mixes both spellings of a value, --bound=300 and --shape random, and puts options before,
    // between and after the operands. The parser must take random and svg as values: if it counted
    // random as an operand, it would become SIZE and 40 would be one operand too many.
    const Options o = lire({"--bound=300", "irf", "--shape", "random", "40", "--format", "svg"});
    ASSERT_EQ(o.resultat, Options::Resultat::tracer) << o.message;
    EXPECT_EQ(o.lettres, "irf");
    EXPECT_EQ(o.taille, 40U);
    EXPECT_EQ(o.borne, 300);
    EXPECT_EQ(o.forme, Forme::aleatoire);
    EXPECT_EQ(lire({"--shape=organ", "r", "4"}).forme, Forme::orgue);
    EXPECT_EQ(o.format, Format::svg);
    EXPECT_EQ(lire({"r", "5", "--color=never"}).couleur, Couleur::jamais);
    EXPECT_EQ(lire({"--color", "always", "--demo"}).couleur, Couleur::toujours);

    // Size 0 is a legal empty table, not a sign that SIZE was left out. With no options given,
    // this line also pins the defaults: bound 50, random shape, text form, automatic colour.
    const Options defaut = lire({"r", "0"});
    ASSERT_EQ(defaut.resultat, Options::Resultat::tracer);
    EXPECT_EQ(defaut.taille, 0U);
    EXPECT_EQ(defaut.borne, 50);
    EXPECT_EQ(defaut.forme, Forme::aleatoire);
    EXPECT_EQ(defaut.format, Format::texte);
    EXPECT_EQ(defaut.couleur, Couleur::automatique);

    // 1000 is the largest size taken; the refusal table holds its neighbour, 1001.
    EXPECT_EQ(lire({"f", "1000"}).taille, 1000U);
    EXPECT_TRUE(lire({"--demo"}).demo);
    // Help wins over the operands: x alone does not make a valid trace request, yet the outcome is
    // help and not an error.
    EXPECT_EQ(lire({"--help", "x"}).resultat, Options::Resultat::aide);
    EXPECT_EQ(lire({"--version"}).resultat, Options::Resultat::version);
    // After -- the remaining arguments are operands, so r is still LETTERS and 5 is SIZE.
    EXPECT_EQ(lire({"--", "r", "5"}).lettres, "r");
    // With its dash, h asks for help; without one it is the letter of a sort. Other single-dash
    // words are not options by default: -x is refused below.
    EXPECT_EQ(lire({"-h"}).resultat, Options::Resultat::aide);
    EXPECT_EQ(lire({"--bound", "7", "r", "5"}).borne, 7);

    // The value after --values starts with a dash and must still be taken as that option's value,
    // not as an unknown option -5,2. Since the values give the table, r stands without a SIZE. The
    // text is kept as typed, and valeursDonnees records separately that the option was present.
    const Options valeurs = lire({"--values", "-5,2", "r", "--detail", "operations"});
    ASSERT_EQ(valeurs.resultat, Options::Resultat::tracer) << valeurs.message;
    EXPECT_TRUE(valeurs.valeursDonnees);
    EXPECT_EQ(valeurs.valeurs, "-5,2");
    EXPECT_EQ(valeurs.detail, Detail::operations);
    // The lone dash for standard input is stored unchanged in entree; turning it into a stream is
    // not part of what is checked here.
    const Options entree = lire({"--input=-", "if", "--format=json"});
    ASSERT_EQ(entree.resultat, Options::Resultat::tracer) << entree.message;
    EXPECT_EQ(entree.entree, "-");
    EXPECT_EQ(entree.lettres, "if");
    // Values may be separated by spaces inside one argument. A single --answer still yields a
    // list, with one element, and without --answer-steps all steps are to be graded.
    const Options reponse = lire({"--answer=a.txt", "--values=3 1 2", "f"});
    ASSERT_EQ(reponse.resultat, Options::Resultat::tracer) << reponse.message;
    EXPECT_EQ(reponse.reponses, std::vector<std::string>{"a.txt"});
    EXPECT_EQ(reponse.etapesReponse, EtapesDemandees::toutes);
    // One --answer per student, in the order given; the grading in CSV.
    const Options classe = lire({"--answer=b.txt", "--answer", "a.txt", "--answer=-",
                                 "--answer-steps=changes", "--format=csv", "r", "5"});
    ASSERT_EQ(classe.resultat, Options::Resultat::tracer) << classe.message;
    // The order is the one given, b.txt before a.txt, with no sorting. The extra parentheses are
    // needed: the preprocessor splits macro arguments at commas inside braces, so EXPECT_EQ would
    // otherwise receive too many.
    EXPECT_EQ(classe.reponses, (std::vector<std::string>{"b.txt", "a.txt", "-"}));
    EXPECT_EQ(classe.etapesReponse, EtapesDemandees::changements);
    EXPECT_EQ(classe.format, Format::csv);
    EXPECT_EQ(lire({"--answer=a.txt", "--format=json", "r", "5"}).format, Format::json);
    // --answer-steps is accepted here without any --answer, because a sheet also has to know which
    // steps to ask for. Html is likewise allowed for the sheet, although the grading of an answer
    // refuses it.
    const Options exercice = lire({"--exercise", "--format=html", "--answer-steps=changes", "r", "5"});
    ASSERT_EQ(exercice.resultat, Options::Resultat::tracer) << exercice.message;
    EXPECT_TRUE(exercice.exercice);
    EXPECT_EQ(exercice.format, Format::html);
    // The check's own form and detail, asked for by name.
    for (const std::string_view nomme : {"--format=text", "--detail=calls"}) {
        // The refusals that go with --answer depend on the value of --format and --detail, not on
        // their presence: svg or operations is an error, while naming the form it would use anyway
        // is not. --color differs, being refused with --answer even as never.
        const Options explicite = lire({"--answer=a.txt", nomme, "r", "5"});
        EXPECT_EQ(explicite.resultat, Options::Resultat::tracer) << nomme << ": " << explicite.message;
    }
    // This mode has its own outcome and takes LETTERS alone; adding a SIZE makes it an error.
    const Options pseudo = lire({"--pseudocode", "rf"});
    EXPECT_EQ(pseudo.resultat, Options::Resultat::pseudocode) << pseudo.message;
    EXPECT_EQ(pseudo.lettres, "rf");
    EXPECT_EQ(lire({"--shape=few", "r", "5"}).forme, Forme::peuDeValeurs);
}

// Refused command lines, each with its whole message. Comparing for equality fixes the wording,
// the quoting of the bad argument and the absence of a line break or program name in the text.
TEST(TraceOptions, RefusesBadInputInOneLine)
{
    // Near-identical rows separate different causes. No arguments gives "missing LETTERS and
    // SIZE", while an empty first argument gives "empty LETTERS". 1001 is a readable number above
    // the limit and gets the explanation of the limit; 99999999999999999999 does not fit in 64
    // bits and gets the "invalid size" message, the same as 5abc.
    const struct {
        std::vector<std::string_view> arguments;
        // An owning string, since several rows join a literal to kOu when the test runs. In the
        // rows written as raw strings, \x9B is four printed characters, a backslash, x, 9 and B,
        // whereas in the arguments \x9b is a single byte. Changing a raw string to an ordinary one
        // would expect the control byte itself in the message.
        std::string message;
    } cas[] = {
        {{}, "missing LETTERS and SIZE: see --help"},
        {{"r"}, "missing SIZE: the arguments are LETTERS SIZE"},
        {{"--values=1", "--values=2", "r"}, "option --values is given twice: give it once"},
        {{"--answer=-", "--answer", "-", "r", "5"}, "--answer=- is given twice: standard input is read once"},
        {{"--exercise", "--exercise", "r", "5"}, "option --exercise is given twice: give it once"},
        {{"--answer=a", "--answer-steps=some", "r", "5"},
         "invalid choice of steps 'some': --answer-steps must be one of all, changes"},
        {{"--answer-steps=all", "r", "5"}, "--answer-steps has no effect without --answer or --exercise"},
        {{"r", "5", "6"}, "too many operands: the arguments are LETTERS SIZE"},
        {{"z", "5"}, "unknown letter 'z' in LETTERS 'z': each letter must be " + kOu},
        {{"irF", "5"}, "unknown letter 'F' in LETTERS 'irF': each letter must be " + kOu},
        {{"", "5"}, "empty LETTERS: give one or more of " + lettresEnMots("and")},
        {{"r", "5abc"}, "invalid size '5abc': SIZE must be a whole number from 0 to 1000"},
        {{"r", ""}, "invalid size '': SIZE must be a whole number from 0 to 1000"},
        {{"r", " 5"}, "invalid size ' 5': SIZE must be a whole number from 0 to 1000"},
        {{"r", "+5"}, "invalid size '+5': SIZE must be a whole number from 0 to 1000"},
        {{"r", "-1"}, "invalid size '-1': SIZE must be a whole number from 0 to 1000"},
        {{"r", "99999999999999999999"},
         "invalid size '99999999999999999999': SIZE must be a whole number from 0 to 1000"},
        {{"r", "1001"},
         "size 1001 is too large: a trace holds one table per step, so it grows as SIZE squared; "
         "SIZE must be from 0 to 1000"},
        {{"r", "5", "--bound=0"},
         "invalid bound '0': --bound must be a whole number from 1 to 9223372036854775807"},
        {{"r", "5", "--bound=x"},
         "invalid bound 'x': --bound must be a whole number from 1 to 9223372036854775807"},
        {{"r", "5", "--bound"}, "option --bound needs a value, as in --bound=..."},
        {{"r", "5", "--shape=zigzag"},
         "invalid shape 'zigzag': --shape must be one of random, ascending, descending, equal, organ, few, "
         "nearly"},
        {{"r", "5", "--format=png"},
         "invalid format 'png': --format must be one of text, svg, json, html, csv"},
        {{"r", "5", "--color=yes"},
         "invalid colour choice 'yes': --color must be one of auto, always, never"},
        {{"r", "5", "--demo=1"}, "option --demo takes no value"},
        {{"r", "5", "--bogus"}, "unknown option '--bogus': see --help"},
        {{"-x", "r", "5"}, "unknown option '-x': see --help"},
        {{"--demo", "r", "5"}, "--demo takes no LETTERS or SIZE: it traces tri_demo's three lists"},
        {{"r\x01", "5"}, R"(unknown letter '\x01' in LETTERS 'r\x01': each letter must be )" + kOu},
        // A C1 control (CSI), as a byte or in UTF-8, and any byte outside
        // UTF-8 never reach the terminal; valid UTF-8 is quoted as typed, the
        // letter whole.
        {{"r\x9b", "5"}, R"(unknown letter '\x9B' in LETTERS 'r\x9B': each letter must be )" + kOu},
        {{"--\x9b[2J", "r", "5"}, R"(unknown option '--\x9B[2J': see --help)"},
        {{"--\xc2\x9b[2J", "r", "5"}, R"(unknown option '--\xC2\x9B[2J': see --help)"},
        {{"r\xc3\xa9", "5"}, "unknown letter '\xc3\xa9' in LETTERS 'r\xc3\xa9': each letter must be " + kOu},
        {{"--format=t\xc3\xa9xt", "r", "5"},
         "invalid format 't\xc3\xa9xt': --format must be one of text, svg, json, html, csv"},
        {{"r", "-5"}, "invalid size '-5': SIZE must be a whole number from 0 to 1000"},
        {{"--form=svg", "r", "5"}, "unknown option '--form=svg': see --help"},
        {{"r", "5", "--format"}, "option --format needs a value, as in --format=..."},
        {{"--help=1"}, "option --help takes no value"},
        {{"--detail=every", "r", "5"}, "invalid detail 'every': --detail must be one of calls, operations"},
        {{"--format=svg", "--detail=operations", "r", "5"},
         "--format=svg draws whole calls: --detail=operations is for text, json and html"},
        {{"--values=1,2", "r", "5"},
         "--values gives the table, so SIZE is not given: the argument is LETTERS"},
        {{"--input=t.txt", "r", "5"},
         "--input gives the table, so SIZE is not given: the argument is LETTERS"},
        {{"--values=1,2"}, "missing LETTERS: see --help"},
        {{"--values=1", "--input=t.txt", "r"}, "--values and --input both give the table: give one of them"},
        {{"--values=1", "--shape=equal", "r"}, "--values gives the table: it takes no --shape"},
        {{"--input=t.txt", "--bound=3", "r"}, "--input gives the table: it takes no --bound"},
        {{"--input=", "r"}, "option --input needs a file's name, or - for standard input"},
        {{"--shape=ascending", "--bound=7", "r", "5"},
         "--bound has no effect with --shape=ascending, which draws no values"},
        {{"--shape=few", "--bound=7", "r", "5"},
         "--bound has no effect with --shape=few, whose values are from 0 to 3"},
        {{"--demo", "--shape=equal"}, "--demo traces tri_demo's three lists: it takes no --shape"},
        {{"--demo", "--bound=3"}, "--demo traces tri_demo's three lists: it takes no --bound"},
        {{"--demo", "--values=1"}, "--demo traces tri_demo's three lists: it takes no --values"},
        {{"--answer=a.txt", "ri", "5"}, "--answer checks one sort: give one letter, not 'ri'"},
        {{"--answer=a.txt", "--format=svg", "r", "5"},
         "--answer prints its grading as text, csv or json: it takes no --format=svg"},
        {{"--answer=a.txt", "--format=html", "r", "5"},
         "--answer prints its grading as text, csv or json: it takes no --format=html"},
        {{"--answer=a.txt", "--detail=operations", "r", "5"},
         "--answer checks the table after each call: it takes no --detail=operations"},
        {{"--answer=a.txt", "--answer=b.txt", "--demo"},
         "--demo traces tri_demo's three lists: it takes no --answer"},
        {{"--answer=a.txt", "--exercise", "r", "5"},
         "--exercise prints the sheet to fill in: it takes no --answer, which grades it"},
        {{"--answer=a.txt", "--answer=-", "--input=-", "r"},
         "--input and --answer cannot both read standard input"},
        {{"--format=csv", "r", "5"}, "--format=csv is the grading of --answer: give --answer=FILE"},
        {{"--exercise", "--format=svg", "r", "5"},
         "--exercise prints a sheet as text or html: it takes no --format=svg"},
        {{"--exercise", "--format=json", "r", "5"},
         "--exercise prints a sheet as text or html: it takes no --format=json"},
        {{"--exercise", "--detail=operations", "r", "5"},
         "--exercise asks for the table after each call: it takes no --detail=operations"},
        {{"--exercise", "--demo"}, "--demo traces tri_demo's three lists: it takes no --exercise"},
        {{"--exercise", "if", "5"}, "--exercise is a sheet for one sort: give one letter, not 'if'"},
        {{"--answer=a.txt", "--color=always", "r", "5"},
         "--color is for the text form's trace: --answer prints its check without colour"},
        {{"--color=never", "--answer=a.txt", "--format=text", "r", "5"},
         "--color is for the text form's trace: --answer prints its check without colour"},
        {{"--color=always", "--format=svg", "r", "5"},
         "--color is for the text form's trace: --format=svg has no colour to turn on or off"},
        {{"--format=json", "--color=never", "--demo"},
         "--color is for the text form's trace: --format=json has no colour to turn on or off"},
        {{"--color", "auto", "--format", "html", "irf", "40"},
         "--color is for the text form's trace: --format=html has no colour to turn on or off"},
        {{"--exercise", "--color=never", "r", "5"},
         "--color is for the text form's trace: --exercise prints a sheet without colour"},
        {{"--format=csv", "--color=never", "--answer=a.txt", "r", "5"},
         "--color is for the text form's trace: --answer prints its check without colour"},
        {{"--answer=-", "--input=-", "r"}, "--input and --answer cannot both read standard input"},
        // Linux's other names of standard input: the second reader would find it empty.
        {{"--answer=/dev/stdin", "--input=-", "r"}, "--input and --answer cannot both read standard input"},
        {{"--answer=-", "--input=/dev/fd/0", "r"}, "--input and --answer cannot both read standard input"},
        {{"--input=/proc/self/fd/0", "--answer=a.txt", "--answer=/dev/stdin", "r"},
         "--input and --answer cannot both read standard input"},
        {{"--pseudocode"}, "missing LETTERS: --pseudocode prints the pseudo-code of " + kOu},
        {{"--pseudocode", "r", "5"}, "too many operands: the argument of --pseudocode is LETTERS"},
        {{"--pseudocode", "--format=json", "r"},
         "--pseudocode takes only LETTERS: it prints each algorithm's pseudo-code"},
    };
    // EXPECT rather than ASSERT lets the loop go on, so one run shows all the rows that differ.
    // The expected message is added to the outcome check to tell which row failed, as rows have no
    // other name.
    for (const auto& c : cas) {
        const Options o = lire(c.arguments);
        EXPECT_EQ(o.resultat, Options::Resultat::erreur) << c.message;
        EXPECT_EQ(o.message, c.message);
    }
}

} // namespace

namespace {

// --sizes: explicit sizes and ranges with a factor, in increasing order and
// each once; --shape once per series, random alone by default.
TEST(TraceOptions, ReadsTheSizesAndShapesOfAnExperiment)
{
    // A range multiplies from its first size and stops before passing its bound. 10..1000x2 ends
    // at 640, since 1280 is above 1000, and the bound itself is not added; 1..1000x10 lands on
    // 1000 exactly and keeps it. In 1000,3,3,1..9x3 the items yield 1000, 3, 3, 1, 3, 9, which
    // become 1, 3, 9, 1000 once sorted and rid of duplicates.
    const struct {
        std::string_view liste;
        std::vector<size_t> tailles;
    } listes[] = {
        {"10,20,50", {10, 20, 50}},           {"10..1000x2", {10, 20, 40, 80, 160, 320, 640}},
        {"1..1000x10", {1, 10, 100, 1000}},   {"5..5x3", {5}},
        {"1000,3,3,1..9x3", {1, 3, 9, 1000}}, {"100..300x2,1000", {100, 200, 1000}},
    };
    for (const auto& c : listes) {
        // The one operand is LETTERS, because the list already gives the sizes. The results are in
        // tailles and formes, both lists, not in the taille and forme of a single trace.
        const Options o = lire({"--sizes", c.liste, "ir"});
        ASSERT_EQ(o.resultat, Options::Resultat::tracer) << o.message;
        EXPECT_EQ(o.tailles, c.tailles) << c.liste;
        EXPECT_EQ(o.lettres, "ir");
        EXPECT_EQ(o.formes, std::vector<Forme>{Forme::aleatoire});
    }
    // Shapes may stand on either side of --sizes. Unlike the sizes they are not sorted: few stays
    // before ascending, as given.
    const Options o = lire({"--shape=few", "--sizes=10", "--shape=ascending", "--format=svg", "h"});
    ASSERT_EQ(o.resultat, Options::Resultat::tracer) << o.message;
    EXPECT_EQ(o.formes, (std::vector<Forme>{Forme::peuDeValeurs, Forme::croissante}));
    EXPECT_EQ(o.format, Format::svg);
    // --bound is accepted because random is among the shapes and draws its values from it; with
    // equal alone it is refused.
    EXPECT_EQ(lire({"--sizes=10", "--shape=random", "--bound=9", "--format=csv", "h"}).borne, 9);
}

TEST(TraceOptions, RefusesABadExperimentInOneLine)
{
    // The common end of the out-of-range messages; each row puts the offending size in front. For
    // 10..2000x2 that size is the bound as typed, 2000, not 1280, the first product above the
    // limit. Size 0 is refused here although a single trace accepts it.
    const std::string horsBornes = " in --sizes is out of range: tri_trace traces tables of 1 to 1000 values "
                                   "(a trace holds one table per step)";
    // A range's factor starts at 2: with 1, the sizes from 10 would stay at 10 and never reach
    // 100. A minus sign is not part of a size, so -5 is an invalid item and not a size out of
    // range.
    const struct {
        std::vector<std::string_view> arguments;
        std::string message;
    } cas[] = {
        {{"--sizes=", "r"}, "option --sizes needs sizes, as in --sizes=10,20,50 or --sizes=10..1000x2"},
        {{"--sizes=1001", "r"}, "size 1001" + horsBornes},
        {{"--sizes=10..2000x2", "r"}, "size 2000" + horsBornes},
        {{"--sizes=0,5", "r"}, "size 0" + horsBornes},
        {{"--sizes=10,,20", "r"},
         "invalid --sizes item '': each item is a size (50) or a range with a factor (10..1000x2), separated "
         "by "
         "commas"},
        {{"--sizes=10,", "r"},
         "invalid --sizes item '': each item is a size (50) or a range with a factor (10..1000x2), separated "
         "by "
         "commas"},
        {{"--sizes=-5", "r"},
         "invalid --sizes item '-5': each item is a size (50) or a range with a factor (10..1000x2), "
         "separated by "
         "commas"},
        {{"--sizes=10..100", "r"},
         "invalid --sizes range '10..100': a range is FIRST..BOUNDxFACTOR, each size FACTOR times the last "
         "(a "
         "whole number from 2), as in 10..1000x2"},
        {{"--sizes=10..100x1", "r"},
         "invalid --sizes range '10..100x1': a range is FIRST..BOUNDxFACTOR, each size FACTOR times the last "
         "(a "
         "whole number from 2), as in 10..1000x2"},
        {{"--sizes=100..10x2", "r"}, "invalid --sizes range '100..10x2': its first size is above its bound"},
        {{"--sizes=10", "r", "5"}, "too many operands: --sizes gives the sizes, so the argument is LETTERS"},
        {{"--sizes=10"}, "missing LETTERS: --sizes traces each of LETTERS on each size"},
        {{"--sizes=10", "--sizes=20", "r"}, "option --sizes is given twice: give it once"},
        {{"--sizes=10", "--shape=few", "--shape=few", "r"},
         "--shape=few is given twice: give each shape once"},
        {{"--shape=few", "--shape=equal", "r", "5"},
         "option --shape is given twice: give it once (several shapes are for --sizes)"},
        {{"--sizes=10", "--format=html", "r"},
         "--sizes writes its counts as text, csv, json or svg: it takes no --format=html"},
        {{"--sizes=10", "--values=1,2", "r"},
         "--sizes traces each sort on tables of its own sizes and shapes: it takes no --values"},
        {{"--sizes=10", "--answer=a.txt", "r"},
         "--sizes traces each sort on tables of its own sizes and shapes: it takes no --answer"},
        {{"--sizes=10", "--detail=operations", "r"},
         "--sizes traces each sort on tables of its own sizes and shapes: it takes no --detail"},
        {{"--sizes=10", "--shape=equal", "--bound=5", "r"},
         "--bound has no effect without --shape=random: the other shapes draw no values from it"},
    };
    // Repeating --shape has two messages. With --sizes several shapes are allowed and the error
    // names the repeated one, --shape=few; without it, the second --shape is itself the error,
    // even when the two shapes differ.
    for (const auto& c : cas) {
        const Options o = lire(c.arguments);
        EXPECT_EQ(o.resultat, Options::Resultat::erreur) << c.message;
        EXPECT_EQ(o.message, c.message);
    }
}

// The function receives the settings and the terminal state as arguments, so these cases need
// neither a changed environment nor a real terminal.
TEST(TraceOptions, AutomaticColourOnlyOnATerminalThatTakesIt)
{
    const struct {
        // Null means unset. An empty string counts the same as unset and leaves colour on, as in
        // the NO_COLOR convention; the value 1 turns it off.
        const char* sansCouleur;
        // An unset terminal name does not prevent colour. The name dumb does, compared whole and
        // not as a prefix, which the row with dumber checks.
        const char* terminal;
        // When false, there is no colour, even with a terminal name that would otherwise allow it.
        bool surTerminal;
        bool couleur;
    } cas[] = {
        {nullptr, "xterm-256color", true, true},
        {nullptr, nullptr, true, true},
        {nullptr, "xterm", false, false},
        {"", "xterm", true, true},
        {"1", "xterm", true, false},
        {nullptr, "dumb", true, false},
        {nullptr, "dumber", true, true},
    };
    for (const auto& c : cas) {
        // The fallback text keeps a null setting distinct from an empty one in a failure report,
        // which matters because both are among the cases.
        EXPECT_EQ(couleurAutomatique(c.sansCouleur, c.terminal, c.surTerminal), c.couleur)
            << (c.sansCouleur ? c.sansCouleur : "(unset)") << ' ' << (c.terminal ? c.terminal : "(unset)");
    }
}

} // namespace
