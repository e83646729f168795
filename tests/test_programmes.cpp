/*
 * Runs the built programs as child processes and compares their standard output, standard error,
 * exit status and ending signal with what is expected. Each test fills a Lancement with the path,
 * the arguments and the conditions of the run, hands it to lancer and examines the Issue that
 * comes back. For the sorting programs the expected tables are mostly rebuilt here, by drawing and
 * sorting the same numbers from seed 1, so the generator has to be reseeded before each
 * rebuilding. The tests of tri_trace and tri_bench are compiled in when the build defines their
 * paths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "attendus.h"
#include "fichier_temporaire.h"
#include "processus.h"

namespace {

using namespace attendus;

// The path serves twice: as the file to run and, in most tests, as the program's first argument.
// That is why the messages expected of tri_choix and tri_demo begin with these constants.
const std::string kChoix = TRI_CHOIX_PATH;
const std::string kDemo = TRI_DEMO_PATH;
#ifdef TRI_TRACE_PATH
// Exists under the same condition as the rows and checks that use it, so any new use needs the
// same guard to build without tri_trace.
const std::string kTrace = TRI_TRACE_PATH;
#endif

// Runs tri_choix with the arguments a user would type. Tests that need another program name, a
// redirection or a limit call lancer themselves and must then supply the name as the first
// argument.
Issue choix(std::vector<std::string> arguments)
{
    // The list is a copy owned by this function, so adding the name leaves the caller's list as it
    // was, and arguments.size() in a test's message does not count the name.
    arguments.insert(arguments.begin(), kChoix);
    return lancer({.chemin = kChoix, .arguments = arguments});
}

std::string usage(const std::string& nom)
{
    // The gap between the first two brackets is a no-break space, two bytes in UTF-8. An ordinary
    // space typed here looks the same on screen but makes each usage comparison fail.
    return "Usage: " + nom + " [typeAlgo]\u00A0[taille] [isAfficher]\n";
}

// What tri_choix must print for a displayed run of n elements.
std::string tableTriee(const std::string& label, size_t n)
{
    // Reseeding makes each call start the sequence again. Without it a second call would go on
    // from where the first stopped, while each new child process starts at its own first draw.
    std::srand(1);
    return label + "\n" + ligne(trie(tirer(n, 50)));
}

// The program wants exactly three arguments after its name. The rows give none, one, two, four and
// a hundred, and each must end in the same usage text.
TEST(TriChoix, WrongArgumentCountPrintsUsage)
{
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{},
                                                      {"i"},
                                                      {"i", "5"},
                                                      {"i", "5", "1", "1"},
                                                      // No options: each is one argument.
                                                      {"--help"},
                                                      {"-h"},
                                                      {"--version"},
                                                      std::vector<std::string>(100, "1")}) {
        const Issue issue = choix(arguments);
        // The usage goes to standard output even though the status is 1, so standard error must
        // stay empty.
        EXPECT_EQ(issue.sortie, usage(kChoix)) << arguments.size();
        EXPECT_EQ(issue.erreurs, "");
        EXPECT_EQ(issue.statut, 1);
    }
}

// The name in the usage text comes from the first argument, not from the file that was run. In
// "trié\n" the accented letter is two bytes in UTF-8 and the newline is one, which makes the three
// question marks after "tri".
TEST(TriChoix, UsageShowsTheInvocationName)
{
    // The path and the first argument differ on purpose here; with the same value in both, the
    // test could not tell which of them the program prints.
    const Issue nomme = lancer({.chemin = kChoix, .arguments = {"trieur"}});
    EXPECT_EQ(nomme.sortie, usage("trieur"));
    EXPECT_EQ(nomme.statut, 1);
    // Every byte of the name outside printable ASCII is shown as '?', UTF-8 too.
    EXPECT_EQ(lancer({.chemin = kChoix, .arguments = {"trié\n"}}).sortie, usage("tri" + std::string(3, '?')));
    // An argument list with no entry at all and one whose name is empty both leave nothing to
    // show, and the program falls back on its fixed name.
    for (const std::vector<std::string>& sansNom : {std::vector<std::string>{}, {""}}) {
        const Issue issue = lancer({.chemin = kChoix, .arguments = sansNom});
        EXPECT_EQ(issue.sortie, usage("tri_choix"));
        EXPECT_EQ(issue.statut, 1);
    }
}

TEST(TriChoix, EachLetterSortsAndShows)
{
    // Each algorithm appears once as a single letter and once as a longer word with the same first
    // letter. "fx" is no word for a sort and still runs the merge sort, so what follows the first
    // letter does not matter. The sizes run from 1 to 1000.
    const struct {
        const char* lettre;
        const char* label;
        size_t taille;
    } cas[] = {
        {"i", "Tri Insertion: ", 50}, {"insertion", "Tri Insertion: ", 10},
        {"r", "Tri Rapide: ", 5},     {"rapide", "Tri Rapide: ", 1000},
        {"f", "Tri Fusion: ", 1},     {"fx", "Tri Fusion: ", 777},
    };
    for (const auto& c : cas) {
        const Issue issue = choix({c.lettre, std::to_string(c.taille), "1"});
        // The whole output is compared, so an extra space or a missing newline fails as surely as
        // a wrong order.
        EXPECT_EQ(issue.sortie, tableTriee(c.label, c.taille)) << c.lettre;
        EXPECT_EQ(issue.erreurs, "");
        EXPECT_EQ(issue.statut, 0);
    }
}

// The other tests of displayed tables get their expected text from helpers that draw, sort and
// format again, so a mistake shared by helpers and program would pass there. A literal line does
// not depend on the helpers.
TEST(TriChoix, KnownFirstTable)
{
#ifdef __GLIBC__
    // Numbers written by hand, against the whole pipeline: the first five
    // draws of glibc's generator are 33, 36, 27, 15 and 43 modulo 50.
    EXPECT_EQ(choix({"r", "5", "1"}).sortie, "Tri Rapide: \n[ 15 , 27 , 33 , 36 , 43 ]\n");
#else
    GTEST_SKIP() << "the literal holds glibc's draws; other C libraries draw other values";
#endif
}

TEST(TriChoix, SizeAndFlagReadAsLeadingIntegers)
{
    // The size and the flag are read as a leading integer: blanks and a sign may come first,
    // reading stops at the first character that is no digit, and text without digits counts as 0.
    // So "7abc" gives 7 and "abc" gives 0. A flag is on when its number is not 0: "yes" is off,
    // "2x" and "-1" are on. "4294967296" is 2 to the power 32, which would become 0 if cut to 32
    // bits, yet it must count as on.
    const struct {
        const char* taille;
        const char* afficher;
        // The size the program should have understood. It matters in the rows that display, since
        // a hidden run prints nothing whatever its size.
        size_t lu;
        bool affiche;
    } cas[] = {
        {"+7", "1", 7, true},         {" 7", "1", 7, true},   {"7abc", "1", 7, true}, {"abc", "1", 0, true},
        {"", "1", 0, true},           {"0", "1", 0, true},    {"7", "0", 7, false},   {"7", "00", 7, false},
        {"7", "-0", 7, false},        {"7", "yes", 7, false}, {"7", "", 7, false},    {"7", "-1", 7, true},
        {"7", "4294967296", 7, true}, {"7", "2x", 7, true},
    };
    for (const auto& c : cas) {
        const Issue issue = choix({"i", c.taille, c.afficher});
        // A size of 0 with the flag on still prints the label and the line of an empty table,
        // whereas a flag that is off leaves the output wholly empty.
        EXPECT_EQ(issue.sortie, c.affiche ? tableTriee("Tri Insertion: ", c.lu) : "")
            << '"' << c.taille << "\" \"" << c.afficher << '"';
        EXPECT_EQ(issue.erreurs, "");
        EXPECT_EQ(issue.statut, 0);
    }
}

TEST(TriChoix, UnknownLetterPrintsNothing)
{
    // Capitals are not taken for their small letters, an empty argument has no first letter to
    // match, and the last entry begins with a byte outside ASCII. An unknown letter is no error:
    // the run ends with status 0 and no message.
    for (const char* lettre : {"x", "I", "R", "h", "H", "", "\xC3\xA9t\xC3\xA9"}) {
        const Issue issue = choix({lettre, "10", "1"});
        EXPECT_EQ(issue.sortie, "") << lettre;
        EXPECT_EQ(issue.erreurs, "");
        EXPECT_EQ(issue.statut, 0);
    }
}

// The bounds are tried from just outside: -1 is one below the smallest size and 2147483648 one
// above the largest. Twenty nines exceed even an unsigned 64-bit integer, so the message has to
// quote the text that was read and not a converted number.
TEST(TriChoix, SizeOutOfRangeFailsOnStandardError)
{
    // Up to 40 characters, the size read is quoted whole.
    for (const char* taille : {"-1", "-2147483648", "2147483648", "99999999999999999999",
                               "+999999999999999999999999999999999999999"}) {
        const Issue issue = choix({"f", taille, "1"});
        EXPECT_EQ(issue.sortie, "") << taille;
        EXPECT_EQ(issue.erreurs,
                  kChoix + ": invalid size " + taille + ": the size must be from 0 to 2147483647\n");
        EXPECT_EQ(issue.statut, 1);
    }
}

TEST(TriChoix, LongSizeIsCutInTheMessage)
{
    // The quotation keeps the first 40 characters and adds three dots when there were more. Of 41
    // nines, 40 remain. In the second row the leading blanks are dropped before the count starts.
    // In the third the sign takes one place, which leaves 39 eights.
    const struct {
        std::string taille;
        const char* cite;
    } cas[] = {
        {std::string(41, '9'), "9999999999999999999999999999999999999999..."},
        {"  " + std::string(131000, '7') + "x", "7777777777777777777777777777777777777777..."},
        {"+" + std::string(40, '8'), "+888888888888888888888888888888888888888..."},
    };
    for (const auto& c : cas) {
        const Issue issue = choix({"i", c.taille, "1"});
        EXPECT_EQ(issue.sortie, "");
        EXPECT_EQ(issue.erreurs,
                  kChoix + ": invalid size " + c.cite + ": the size must be from 0 to 2147483647\n");
        EXPECT_EQ(issue.statut, 1);
    }
}

TEST(TriChoix, LongArgumentIsHandled)
{
    // 102400 digits, long but still under the 128 KiB that Linux allows for a single argument; a
    // longer one would make the launch itself fail before the program could be tested.
    const std::string long_(size_t{100} * 1024, '9');
    // The message quotes the first 40 characters of what was read.
    const Issue taille = choix({"r", "-" + long_, "1"});
    EXPECT_EQ(taille.sortie, "");
    EXPECT_EQ(taille.erreurs, kChoix + ": invalid size -999999999999999999999999999999999999999...: the size "
                                       "must be from 0 to 2147483647\n");
    EXPECT_EQ(taille.statut, 1);
    // As a letter, the long argument is judged by its first character, a 9, which names no sort.
    // Nothing is printed, although the flag beside it is just as long.
    const Issue lettre = choix({long_, "3", long_});
    EXPECT_EQ(lettre.sortie, "");
    EXPECT_EQ(lettre.erreurs, "");
    EXPECT_EQ(lettre.statut, 0);
    // As a flag, a number far too large for any integer type must still count as not 0, so the
    // table is displayed and no range error is raised.
    const Issue drapeau = choix({"f", "3", long_});
    EXPECT_EQ(drapeau.sortie, tableTriee("Tri Fusion: ", 3));
    EXPECT_EQ(drapeau.erreurs, "");
    EXPECT_EQ(drapeau.statut, 0);
}

// The three ways standard output fails, with the cause each must report.
struct Panne {
    // Goes into the failure messages, to tell which of the runs in a loop went wrong.
    const char* nom;
    // The system's own wording for the error code of the failed write, which the program must
    // print after its "write error: ".
    const char* cause;
    Lancement lancement;
};

// Prepares one run for each kind of failure, alike in program and arguments. The arguments must
// begin with the program's name, since they are passed on as they are.
std::vector<Panne> pannes(const std::string& programme, const std::vector<std::string>& arguments)
{
    const Lancement base{.chemin = programme, .arguments = arguments};
    Lancement plein = base;
    // On Linux each write to this device fails as if the disk were full, while opening it
    // succeeds, so the failure appears at the first write that reaches the system.
    plein.sortieVers = "/dev/full";
    Lancement ferme = base;
    // The program starts with no standard output at all, so its writes meet a descriptor that is
    // not open.
    ferme.sortieFermee = true;
    Lancement tuyau = base;
    tuyau.sansLecteur = true;
    // Without this the signal would end the program at its first write, and it would never see the
    // error it has to report. Tests that expect that ending leave the field unset.
    tuyau.ignorerSigpipe = true;
    return {{"/dev/full", "No space left on device", plein},
            {">&-", "Bad file descriptor", ferme},
            {"pipe without reader, SIGPIPE ignored", "Broken pipe", tuyau}};
}

TEST(TriChoix, FailedWriteReportsItsCause)
{
    // From a few bytes that stay in the stream's buffer until the end, through
    // one buffer and several, to tables much larger than the line's buffer.
    const struct {
        const char* lettre;
        const char* taille;
    } cas[] = {{"i", "1"},    {"i", "10"},    {"i", "1000"},  {"f", "1000"},
               {"i", "5000"}, {"i", "20000"}, {"i", "30000"}, {"f", "100000"}};
    for (const auto& c : cas) {
        // Each size meets each failure. With the smallest tables the text fits in the stream's
        // buffer, so the error comes to light when the buffer is emptied at the end; with the
        // larger ones writes fail while there is still text to come.
        for (const Panne& panne : pannes(kChoix, {kChoix, c.lettre, c.taille, "1"})) {
            const Issue issue = lancer(panne.lancement);
            // Comparing the whole text also requires that the message appears once, however many
            // writes fail, and that the cause is the one from the failed write and not a later
            // error code.
            EXPECT_EQ(issue.erreurs, kChoix + ": write error: " + panne.cause + "\n")
                << c.lettre << ' ' << c.taille << ", " << panne.nom;
            EXPECT_EQ(issue.statut, 1) << c.lettre << ' ' << c.taille << ", " << panne.nom;
        }
    }
}

// A wrong argument count gives status 1 even when the output works, so here the message on
// standard error is what shows that the lost usage text was noticed.
TEST(TriChoix, UsageOnFailedOutputIsReported)
{
    for (const Panne& panne : pannes(kChoix, {kChoix, "i"})) {
        const Issue issue = lancer(panne.lancement);
        EXPECT_EQ(issue.erreurs, kChoix + ": write error: " + panne.cause + "\n") << panne.nom;
        EXPECT_EQ(issue.statut, 1) << panne.nom;
    }
}

TEST(TriChoix, ClosedPipeEndsQuietly)
{
    // As in `tri_choix f 1000000 1 | head -c 10`.
    const Issue issue =
        lancer({.chemin = kChoix, .arguments = {kChoix, "f", "1000000", "1"}, .lireAuPlus = 10});
    // These are the first ten characters of the label "Tri Fusion: ". The rest of the output is
    // far larger than a pipe holds, so the program is still writing when its reader goes away.
    EXPECT_EQ(issue.sortie, "Tri Fusion");
    EXPECT_EQ(issue.erreurs, "");
    // The signal keeps its usual effect in this run, so the program is ended by it and prints no
    // complaint, as is customary for a command whose reader has had enough.
    EXPECT_EQ(issue.signal, SIGPIPE);
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro, Clang through __has_feature. The question to
// __has_feature stands in an #if of its own because a preprocessor that lacks it could not parse
// the call, even after a defined() test on the same line.
#define TRI_SOUS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRI_SOUS_ASAN 1
#endif
#endif

TEST(TriChoix, OutOfMemoryIsReported)
{
#ifdef TRI_SOUS_ASAN
    GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
#else
    // Each limit lies between two needs, and the fill alone (letter x, no
    // sort) shows on which side: the table does not fit, or it does and the
    // sort's scratch does not.
    const struct {
        const char* quoi;
        const char* taille;
        // Bytes of address space. At 8 bytes an element, the second row's table takes 32 of the 46
        // MB. The 14 MB left, less what the program itself occupies, are below even half the
        // table, 16 MB. Changing the size or the limit alone can move the failure to the other
        // side.
        unsigned long limite;
        // Chooses what the fill must do: end normally without a word when the table fits, or
        // report the lack of memory when it does not.
        bool tableTient;
    } cas[] = {
        // 2 GB of address space: the table, 16 GB, cannot be had.
        {"table", "2000000000", 2000000000UL, false},
        // The 32 MB table fits in 46 MB beside the program, with room for the
        // first merges; the scratch of the last merges does not.
        {"merge", "4000000", 46000000UL, true},
    };
    for (const auto& c : cas) {
        // This run comes first to establish where the limit lies. If the fill fails in the second
        // row, the limit is too tight and the sort's failure after it proves nothing about the
        // scratch.
        const Issue remplissage =
            lancer({.chemin = kChoix, .arguments = {kChoix, "x", c.taille, "0"}, .limiteMemoire = c.limite});
        EXPECT_EQ(remplissage.sortie, "") << c.quoi;
        EXPECT_EQ(remplissage.erreurs, c.tableTient ? "" : kChoix + ": out of memory\n") << c.quoi;
        EXPECT_EQ(remplissage.statut, c.tableTient ? 0 : 1) << c.quoi;
        const Issue tri =
            lancer({.chemin = kChoix, .arguments = {kChoix, "f", c.taille, "1"}, .limiteMemoire = c.limite});
        // Display is asked for, yet not even the label may come out: a run that fails for want of
        // memory leaves standard output empty.
        EXPECT_EQ(tri.sortie, "") << c.quoi;
        EXPECT_EQ(tri.erreurs, kChoix + ": out of memory\n") << c.quoi;
        EXPECT_EQ(tri.statut, 1) << c.quoi;
    }
#endif
}

// Runs lancement on the usual stack, then essais times under a stack limit
// of pile bytes: each run must end as the usual one does, byte for byte.
void memeIssueSurPetitePile(const Lancement& lancement, unsigned long pile, int essais,
                            const std::string& quoi)
{
    // The reference comes from the program itself, so this helper shows that the stack makes no
    // difference, not that the result is right. The calling test checks some results separately.
    const Issue attendue = lancer(lancement);
    // A reference run ended by a signal is no use for comparison. The assertion leaves this helper
    // alone, so the caller goes on with its next command.
    ASSERT_EQ(attendue.signal, 0) << quoi;
    Lancement petit = lancement;
    petit.limitePile = pile;
    for (int essai = 0; essai < essais; ++essai) {
        const Issue issue = lancer(petit);
        // A program that overruns its stack is normally ended by a signal, so this is the check
        // that names the cause; the comparisons after it then usually fail too.
        EXPECT_EQ(issue.signal, 0) << quoi;
        EXPECT_EQ(issue.statut, attendue.statut) << quoi;
        EXPECT_EQ(issue.sortie, attendue.sortie) << quoi;
        EXPECT_EQ(issue.erreurs, attendue.erreurs) << quoi;
    }
}

TEST(Programmes, RunOnAThirtyTwoKibibyteStack)
{
#ifdef TRI_SOUS_ASAN
    GTEST_SKIP() << "AddressSanitizer's own runtime needs a larger stack";
#endif
    // As under `ulimit -s 32`, with the usual environment: every program,
    // every way of giving tri_trace its table, each of its forms, and the
    // error paths, whose messages take more stack than the normal paths. The
    // kernel places the stack at a random offset, so each runs several times,
    // and every run must give what the usual stack gives.
    // TABLE and ANSWER in an argument stand for the files' names.
    const FichierTemporaire table("5 -3 9 0 7\n");
    // Two successive states of an insertion sort on the table, in the two notations: with brackets
    // and commas, then bare. Inserting -3 before 5 gives the first line; 9 is already in place, so
    // the second line holds the same numbers.
    const FichierTemporaire reponse("[ -3 , 5 , 9 , 0 , 7 ]\n-3 5 9 0 7\n");
    const struct {
        const std::string* chemin;
        // Places a row leaves out are null pointers and mark the end of its arguments. A row may
        // fill all four, as the one with two shapes does, and then the end of the array stops the
        // loop.
        std::array<const char*, 4> arguments;
        bool entreeTable = false; // standard input from TABLE
        // An empty string leaves the output where lancer collects it; a path sends it there
        // instead.
        const char* sortieVers = "";
    } cas[] = {
        {&kChoix, {"i", "2000", "1"}},
        {&kChoix, {"r", "100000", "1"}},
        {&kChoix, {"f", "100000", "1"}},
        {&kChoix, {"x", "100", "1"}},
        {&kChoix, {"i", "5"}},
        {&kChoix, {"r", "-1", "1"}},
        {&kChoix, {"f", "1000", "1"}, false, "/dev/full"},
        {&kDemo, {}},
        {&kDemo, {}, false, "/dev/full"},
#ifdef TRI_TRACE_PATH
        {&kTrace, {"irf", "40"}},
        {&kTrace, {"--format=svg", "irf", "20"}},
        {&kTrace, {"--format=json", "f", "20"}},
        {&kTrace, {"--format=html", "r", "10"}},
        {&kTrace, {"--detail=operations", "irf", "20"}},
        {&kTrace, {"--detail=operations", "--format=json", "irf", "20"}},
        {&kTrace, {"--format=svg", "--demo"}},
        {&kTrace, {"--values=5,-3,9,0", "irf"}},
        {&kTrace, {"--input=TABLE", "--format=json", "irf"}},
        {&kTrace, {"--input=-", "r"}, true},
        {&kTrace, {"--answer=ANSWER", "--input=TABLE", "i"}},
        {&kTrace, {"--pseudocode", "irf"}},
        {&kTrace, {"--sizes=10..1000x2", "--shape=random", "--shape=descending", "irfh"}},
        {&kTrace, {"--sizes=1,50", "--format=svg", "irfh"}},
        {&kTrace, {"--help"}},
        {&kTrace, {"--bogus"}},
        {&kTrace, {"--values=5,,2", "r"}},
        {&kTrace, {"r", "5abc"}},
        {&kTrace, {"--input=/nonexistent/table", "r"}},
        {&kTrace, {"irf", "10"}, false, "/dev/full"},
#endif
    };
    // Repetition makes it likelier that an unlucky stack offset turns up. The cost is multiplied
    // by the number of rows, and each row also has its reference run.
    constexpr int kEssais = 5;
    for (const auto& c : cas) {
        std::vector<std::string> arguments{*c.chemin};
        std::string quoi = *c.chemin;
        for (const char* a : c.arguments) {
            if (a == nullptr) {
                break;
            }
            std::string argument = a;
            // Puts the real path in place of the word, so "--input=TABLE" becomes "--input="
            // followed by the file's path. One occurrence of each word is replaced per argument.
            // The names are known only at run time, which is why the rows cannot hold them.
            for (const auto& [nom, fichier] : {std::pair{"TABLE", &table}, std::pair{"ANSWER", &reponse}}) {
                if (const size_t k = argument.find(nom); k != std::string::npos) {
                    argument.replace(k, std::strlen(nom), fichier->chemin());
                }
            }
            arguments.push_back(argument);
            // Builds up the command as it was really run, paths included, so a failure message can
            // be tried again by hand.
            quoi += " " + argument;
        }
        // Both the usual run and the limited ones start from this description, so they differ in
        // the stack limit and nothing else.
        const Lancement usuel{.chemin = *c.chemin,
                              .arguments = arguments,
                              .sortieVers = c.sortieVers,
                              .entreeDe = c.entreeTable ? table.chemin() : ""};
        memeIssueSurPetitePile(usuel, 32UL * 1024, kEssais, quoi);
    }
    // What the usual stack gives, against independent readings.
    EXPECT_EQ(choix({"f", "100000", "1"}).sortie, tableTriee("Tri Fusion: ", 100000));
#ifdef TRI_TRACE_PATH
    const Issue lue =
        lancer({.chemin = kTrace, .arguments = {kTrace, "--input=-", "r"}, .entreeDe = table.chemin()});
    // 5, -3, 9, 0 and 7 in order. The newlines at both ends make the match a complete line, so a
    // longer table that contains these numbers does not pass.
    EXPECT_NE(lue.sortie.find("\n[ -3 , 0 , 5 , 7 , 9 ]\n"), std::string::npos) << lue.sortie;
    const Issue verifiee =
        lancer({.chemin = kTrace,
                .arguments = {kTrace, "--answer=" + reponse.chemin(), "--input=" + table.chemin(), "i"}});
    // A backward search that starts at position 0 can match nowhere else, so this asks whether the
    // output begins with the verdict on the first line of the answer.
    EXPECT_EQ(verifiee.sortie.rfind("step 1: right\n", 0), 0U) << verifiee.sortie;
#endif
}

TEST(TriDemo, NineLinesOfThreeStages)
{
    // Seeded once for all three tables, because the program draws them one after another from a
    // single sequence. Seeding inside the loop would give the same table three times.
    std::srand(1);
    std::string attendu;
    for (const char* label : {"Tri Insertion: ", "Tri Rapide: ", "Tri Fusion: "}) {
        const Table liste = tirer(100, 300);
        // Three lines for each sort: its label, the table as drawn and the table in order. The
        // drawn line must be written from a list that has not been sorted yet.
        attendu += std::string(label) + "\n" + ligne(liste) + ligne(trie(liste));
    }
    // The second run adds arguments, which must change nothing in the output or the status.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{kDemo}, {kDemo, "ignored", "x"}}) {
        const Issue issue = lancer({.chemin = kDemo, .arguments = arguments});
        EXPECT_EQ(issue.sortie, attendu);
        EXPECT_EQ(issue.erreurs, "");
        EXPECT_EQ(issue.statut, 0);
    }
}

TEST(TriDemo, PipeWithoutReaderEndsBySigpipe)
{
    // The signal is not ignored here, unlike in the pipe case of pannes, so the same missing
    // reader ends the program by signal instead of giving a write error.
    const Issue issue = lancer({.chemin = kDemo, .arguments = {kDemo}, .sansLecteur = true});
    EXPECT_EQ(issue.erreurs, "");
    EXPECT_EQ(issue.signal, SIGPIPE);
}

TEST(TriDemo, FailedWriteReportsItsCause)
{
    for (const Panne& panne : pannes(kDemo, {kDemo})) {
        const Issue issue = lancer(panne.lancement);
        // Holds in all three cases because the output goes to a device, to a closed descriptor or
        // to a pipe nobody reads; nothing can come back to the test.
        EXPECT_EQ(issue.sortie, "") << panne.nom;
        EXPECT_EQ(issue.erreurs, kDemo + ": write error: " + panne.cause + "\n") << panne.nom;
        EXPECT_EQ(issue.statut, 1) << panne.nom;
    }
}

#ifdef TRI_BENCH_PATH
// Used as path and first argument, as for the other programs, but tri_bench's own messages start
// with its plain name. The path still shows in the library's message about an unknown flag.
const std::string kBench = TRI_BENCH_PATH;

// One line, from either place the filter comes from, and not the library's
// line before it.
TEST(TriBench, FailsWhenNothingIsMeasured)
{
    const Issue issue = lancer({.chemin = kBench, .arguments = {kBench, "--benchmark_filter=nomatch"}});
    // Equality, not a search, is what proves that the library's own line about the filter is
    // absent.
    EXPECT_EQ(issue.erreurs, "tri_bench: no benchmark matches 'nomatch'\n");
    EXPECT_EQ(issue.statut, 1);
    const Issue environnement =
        lancer({.chemin = kBench, .arguments = {kBench}, .environnement = {{"BENCHMARK_FILTER=^none$"}}});
    EXPECT_EQ(environnement.erreurs, "tri_bench: no benchmark matches '^none$'\n");
    EXPECT_EQ(environnement.statut, 1);
}

TEST(TriBench, FailsWhenTheReportCannotBeWritten)
{
    // The dollar sign keeps out longer names such as one ending in /640, so a single quick
    // measurement runs.
    const std::string mesure = "--benchmark_filter=genTab/64$";
    // A thousandth of a second per measurement: these tests look at how the program reports, and
    // the timings themselves do not matter.
    const std::string court = "--benchmark_min_time=0.001";
    const std::string plein = "tri_bench: write error: No space left on device\n";
    const std::string fichierPlein = "tri_bench: cannot write '/dev/full': No space left on device\n";
    const struct {
        std::vector<std::string> arguments;
        // The first two rows make standard output itself fail. In the others it goes to /dev/null,
        // which accepts everything, so a status of 1 can come from the report file alone.
        std::string sortieVers;
        std::string erreur;
    } cas[] = {
        {{mesure, court}, "/dev/full", plein},
        // The library prints its usage and exits by itself.
        {{"--help"}, "/dev/full", plein},
        {{mesure, court, "--benchmark_out=/dev/full"}, "/dev/null", fichierPlein},
        {{mesure, court, "--benchmark_out=/dev/full", "--benchmark_out_format=csv"},
         "/dev/null",
         fichierPlein},
        {{mesure, court, "--benchmark_out_format=console", "--benchmark_out=/dev/full"},
         "/dev/null",
         fichierPlein},
    };
    for (const auto& c : cas) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), kBench);
        const Issue issue = lancer({.chemin = kBench, .arguments = arguments, .sortieVers = c.sortieVers});
        // A search, because the library may write lines of its own to standard error during a run
        // that really measures.
        EXPECT_NE(issue.erreurs.find(c.erreur), std::string::npos)
            << arguments.back() << ": " << issue.erreurs;
        EXPECT_EQ(issue.statut, 1) << arguments.back();
    }
}

// The report goes through the program's own checked writes whichever way it
// is named, and one that cannot be opened is named in the program's words.
// The file-size limit stands for a file system that fills up: the write past
// it fails, after the part that fitted.
TEST(TriBench, ReportFileFailuresAreReportedWhicheverWayItIsNamed)
{
    // Takes in all the sizes of genTab, not one as elsewhere: together with the repetitions this
    // makes a report larger than the 16384 bytes allowed in the limited rows. A narrower filter
    // could let the whole report fit, and the write would then succeed.
    const std::string mesure = "--benchmark_filter=^genTab/";
    const std::string court = "--benchmark_min_time=0.001";
    const std::string repete = "--benchmark_repetitions=3";
    const FichierTemporaire rapport("");
    // The folder in this path is not created, so opening the report fails before anything is
    // written.
    const std::string absent = ::testing::TempDir() + "tri_no_such_folder/report.json";
    // The folder itself given as the report: it exists but cannot be opened for writing as a file.
    const std::string dossier = ::testing::TempDir();
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> environnement;
        // Largest file size in bytes, or no limit when empty. Exceeding such a limit also raises
        // SIGXFSZ, which ends a process by default, so the expected message can appear only if
        // that signal is ignored or handled.
        std::optional<unsigned long> limite;
        std::string erreur;
    } cas[] = {
        {{court},
         {"BENCHMARK_OUT=/dev/full"},
         {},
         "tri_bench: cannot write '/dev/full': No space left on device\n"},
        {{court, "--benchmark_out_format=csv"},
         {"BENCHMARK_OUT=/dev/full"},
         {},
         "tri_bench: cannot write '/dev/full': No space left on device\n"},
        {{court, repete},
         {"BENCHMARK_OUT=" + rapport.chemin()},
         16384,
         "tri_bench: cannot write '" + rapport.chemin() + "'" + ": File too large\n"},
        {{court, repete, "--benchmark_out=" + rapport.chemin()},
         {},
         16384,
         "tri_bench: cannot write '" + rapport.chemin() + "'" + ": File too large\n"},
        {{court},
         {"BENCHMARK_OUT=" + absent},
         {},
         "tri_bench: cannot write '" + absent + "'" + ": No such file or directory\n"},
        {{court, "--benchmark_out=" + dossier},
         {},
         {},
         "tri_bench: cannot write '" + dossier + "'" + ": Is a directory\n"},
    };
    // The check looks at standard error from the first "tri_bench: " to the end, which skips the
    // library's lines before it. Should the prefix be missing, the search gives npos, which substr
    // would reject with an exception; std::min turns it into the length, and the comparison fails
    // normally against an empty string.
    for (const auto& c : cas) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), {kBench, mesure});
        const Issue issue = lancer({.chemin = kBench,
                                    .arguments = arguments,
                                    .limiteFichier = c.limite,
                                    .environnement = c.environnement});
        // Several rows share their last argument, so the first variable is added to tell them
        // apart in a message.
        const std::string nom = arguments.back() + (c.environnement.empty() ? "" : " " + c.environnement[0]);
        // The display on standard output goes on: it is not the report.
        EXPECT_EQ(issue.erreurs.substr(std::min(issue.erreurs.find("tri_bench: "), issue.erreurs.size())),
                  c.erreur)
            << nom;
        EXPECT_EQ(issue.statut, 1) << nom;
    }
}

// A report named in the environment is written as one named by the flag.
TEST(TriBench, WritesTheReportFileTheEnvironmentNames)
{
    // Starts out empty, so any text found in it later was written by the run.
    const FichierTemporaire rapport("");
    const Issue issue =
        lancer({.chemin = kBench,
                .arguments = {kBench},
                .environnement = {{"BENCHMARK_FILTER=genTab/64$", "BENCHMARK_MIN_TIME=0.001",
                                   "BENCHMARK_OUT=" + rapport.chemin(), "BENCHMARK_OUT_FORMAT=csv"}}});
    EXPECT_EQ(issue.statut, 0) << issue.erreurs;
    std::ifstream lu(rapport.chemin());
    // Reads the whole file into the string. The extra parentheses around the first iterator keep
    // the line from being parsed as a function declaration.
    const std::string texte((std::istreambuf_iterator<char>(lu)), std::istreambuf_iterator<char>());
    // In CSV each measurement is a row starting with its quoted name. The newline before it
    // requires an earlier line, so the row cannot be the first thing in the file.
    EXPECT_NE(texte.find("\n\"genTab/64\","), std::string::npos) << texte;
}

TEST(TriBench, WritesTheReportFileItIsAskedFor)
{
    const FichierTemporaire rapport("");
    // Asks by flags for the same report that the previous test asks for by variables, and expects
    // the same row in it.
    const Issue issue =
        lancer({.chemin = kBench,
                .arguments = {kBench, "--benchmark_filter=genTab/64$", "--benchmark_min_time=0.001",
                              "--benchmark_out=" + rapport.chemin(), "--benchmark_out_format=csv"}});
    EXPECT_EQ(issue.statut, 0) << issue.erreurs;
    std::ifstream lu(rapport.chemin());
    const std::string texte((std::istreambuf_iterator<char>(lu)), std::istreambuf_iterator<char>());
    EXPECT_NE(texte.find("\n\"genTab/64\","), std::string::npos) << texte;
}

TEST(TriBench, UnknownFlagGetsTheLibrarysMessage)
{
    // Two of these are real flags given without "=" and a value, which makes them unknown to the
    // library as well. A flag for a yes or no, such as the tabular one, may stand alone.
    for (const char* drapeau : {"--bogus", "--benchmark_filter", "--benchmark_out"}) {
        const Issue issue = lancer({.chemin = kBench, .arguments = {kBench, drapeau}});
        EXPECT_NE(issue.erreurs.find(kBench + ": error: unrecognized command-line flag: " + drapeau + "\n"),
                  std::string::npos)
            << issue.erreurs;
        // The run must end by itself with status 1 and not be aborted.
        EXPECT_EQ(issue.signal, 0) << drapeau;
        EXPECT_EQ(issue.statut, 1) << drapeau;
    }
}

// What the refusals say a value must be, flag or variable alike.
const std::string compte = "a whole number from 1 to 2147483647\n";
const std::string format = "console, json or csv\n";
const std::string secondes = "a number of seconds from 0 to 3600\n";
const std::string oui = "true or false\n";
// Ends in a colon and a space where the others end the line, because the regular expression
// library's own explanation follows it, with the newline.
const std::string motif = "a POSIX extended regular expression: ";
const std::string paires = "a comma-separated list of KEY=VALUE, each KEY once\n";

// Values are tried just past their bounds: 0 and 2147483648 for a count from 1 to 2147483647, 3601
// for a time up to 3600. Others are nearly right, such as a format in capitals or a second sign
// after the plus. The escape byte in one row must come back as the four visible characters \x1B.
TEST(TriBench, NonsenseValueIsRefusedInOneLine)
{
    const struct {
        const char* drapeau;
        // The message without its "tri_bench: " prefix, which the loop adds, but with the newline
        // that ends it.
        std::string erreur;
    } cas[] = {
        {"--benchmark_repetitions=-1", "invalid --benchmark_repetitions value '-1': it must be " + compte},
        {"--benchmark_repetitions=0", "invalid --benchmark_repetitions value '0': it must be " + compte},
        {"--benchmark_repetitions=2147483648",
         "invalid --benchmark_repetitions value '2147483648': it must be " + compte},
        {"--benchmark_repetitions=", "invalid --benchmark_repetitions value '': it must be " + compte},
        {"--benchmark_repetitions=+-1", "invalid --benchmark_repetitions value '+-1': it must be " + compte},
        {"--benchmark_format=xml", "invalid --benchmark_format value 'xml': it must be " + format},
        {"--benchmark_out_format=JSON", "invalid --benchmark_out_format value 'JSON': it must be " + format},
        {"--benchmark_time_unit=h", "invalid --benchmark_time_unit value 'h': it must be ns, us, ms or s\n"},
        // A minimum time of nan never ends; inf and 1e308 as good as never.
        {"--benchmark_min_time=nan", "invalid --benchmark_min_time value 'nan': it must be " + secondes},
        {"--benchmark_min_time=inf", "invalid --benchmark_min_time value 'inf': it must be " + secondes},
        {"--benchmark_min_time=1e308", "invalid --benchmark_min_time value '1e308': it must be " + secondes},
        {"--benchmark_min_time=abc", "invalid --benchmark_min_time value 'abc': it must be " + secondes},
        {"--benchmark_min_time=-0.5", "invalid --benchmark_min_time value '-0.5': it must be " + secondes},
        {"--benchmark_min_time=3601", "invalid --benchmark_min_time value '3601': it must be " + secondes},
        {"--benchmark_min_warmup_time=nan",
         "invalid --benchmark_min_warmup_time value 'nan': it must be " + secondes},
        // The library reads any word but a few as true.
        {"--benchmark_color=maybe",
         "invalid --benchmark_color value 'maybe': it must be auto, true or false\n"},
        {"--benchmark_list_tests=maybe", "invalid --benchmark_list_tests value 'maybe': it must be " + oui},
        {"--benchmark_enable_random_interleaving=2",
         "invalid --benchmark_enable_random_interleaving value '2': it must be " + oui},
        {"--benchmark_report_aggregates_only=yes!",
         "invalid --benchmark_report_aggregates_only value 'yes!': it must be " + oui},
        {"--benchmark_display_aggregates_only=",
         "invalid --benchmark_display_aggregates_only value '': it must be " + oui},
        {"--benchmark_counters_tabular=on",
         "invalid --benchmark_counters_tabular value 'on': it must be " + oui},
        {"--v=-1", "invalid --v value '-1': it must be a whole number from 0 to 2147483647\n"},
        {"--benchmark_context=abc", "invalid --benchmark_context value 'abc': it must be " + paires},
        {"--benchmark_context=a=1,a=2", "invalid --benchmark_context value 'a=1,a=2': it must be " + paires},
        {"--benchmark_perf_counters=CYCLES",
         "invalid --benchmark_perf_counters value 'CYCLES': it must be empty: this build of Google Benchmark "
         "has no performance counters\n"},
        // What is quoted cannot move the cursor.
        {"--benchmark_format=\x1b[2J", R"(invalid --benchmark_format value '\x1B[2J': it must be )" + format},
        // A filter the library cannot compile, with or without the '-' that
        // turns it round: its own message, then ours, made one.
        {"--benchmark_filter=(", "invalid --benchmark_filter value '(': it must be " + motif +
                                     "Mismatched '(' and ')' in regular expression\n"},
        {"--benchmark_filter=-tri[", "invalid --benchmark_filter value '-tri[': it must be " + motif +
                                         "Unexpected character within '[...]' in regular expression\n"},
        {"--benchmark_filter=\\d", R"(invalid --benchmark_filter value '\d': it must be )" + motif +
                                       "Invalid escape in regular expression\n"},
    };
    // A good filter comes first, so that nothing but the flag under test can be refused. In the
    // rows that give a filter themselves, the second one must be checked although the first is
    // good.
    for (const auto& c : cas) {
        const Issue issue =
            lancer({.chemin = kBench, .arguments = {kBench, "--benchmark_filter=genTab/64$", c.drapeau}});
        // Refusal comes before any measuring, so not even the heading of a report may be printed.
        EXPECT_EQ(issue.sortie, "") << c.drapeau;
        EXPECT_EQ(issue.erreurs, "tri_bench: " + c.erreur) << c.drapeau;
        EXPECT_EQ(issue.statut, 1) << c.drapeau;
    }
}

// The library reads the filter from the environment where no argument gives
// it.
TEST(TriBench, FilterFromTheEnvironmentIsChecked)
{
    // The brace is never closed, so the expression cannot be compiled. The message has to name the
    // variable, since the user gave no flag.
    const Issue refuse =
        lancer({.chemin = kBench, .arguments = {kBench}, .environnement = {{"BENCHMARK_FILTER=a{2"}}});
    EXPECT_EQ(refuse.erreurs, "tri_bench: invalid BENCHMARK_FILTER value 'a{2': it must be " + motif +
                                  "Mismatched '{' and '}' in regular expression\n");
    EXPECT_EQ(refuse.statut, 1);
    // An argument overrides it.
    const Issue donne =
        lancer({.chemin = kBench,
                .arguments = {kBench, "--benchmark_filter=genTab/64$", "--benchmark_min_time=0.001"},
                .environnement = {{"BENCHMARK_FILTER=a{2"}}});
    // The bad variable is still set in this run; finding the measurement shows that it was neither
    // used nor refused.
    EXPECT_NE(donne.sortie.find("genTab/64"), std::string::npos) << donne.erreurs;
    EXPECT_EQ(donne.statut, 0) << donne.erreurs;
}

// Every setting the library reads from the environment is checked as its
// flag is, and refused in one line: before, these aborted, never ended,
// printed the library's usage with status 0, wrote no report with status 0,
// or put colour escapes into a pipe; a number the library cannot read got a
// warning of its own first.
TEST(TriBench, EnvironmentValueIsRefusedInOneLine)
{
    const struct {
        // A complete NAME=VALUE entry, handed to the child's environment as it stands and also
        // used to label failures.
        const char* variable;
        std::string erreur;
    } cas[] = {
        {"BENCHMARK_REPETITIONS=-5", "invalid BENCHMARK_REPETITIONS value '-5': it must be " + compte},
        {"BENCHMARK_REPETITIONS=0", "invalid BENCHMARK_REPETITIONS value '0': it must be " + compte},
        {"BENCHMARK_REPETITIONS=abc", "invalid BENCHMARK_REPETITIONS value 'abc': it must be " + compte},
        {"BENCHMARK_MIN_TIME=nan", "invalid BENCHMARK_MIN_TIME value 'nan': it must be " + secondes},
        {"BENCHMARK_MIN_TIME=1e308", "invalid BENCHMARK_MIN_TIME value '1e308': it must be " + secondes},
        {"BENCHMARK_MIN_WARMUP_TIME=inf",
         "invalid BENCHMARK_MIN_WARMUP_TIME value 'inf': it must be " + secondes},
        {"BENCHMARK_FORMAT=xml", "invalid BENCHMARK_FORMAT value 'xml': it must be " + format},
        {"BENCHMARK_OUT_FORMAT=xml", "invalid BENCHMARK_OUT_FORMAT value 'xml': it must be " + format},
        {"BENCHMARK_TIME_UNIT=weeks",
         "invalid BENCHMARK_TIME_UNIT value 'weeks': it must be ns, us, ms or s\n"},
        {"BENCHMARK_COLOR=banana",
         "invalid BENCHMARK_COLOR value 'banana': it must be auto, true or false\n"},
        {"BENCHMARK_LIST_TESTS=maybe", "invalid BENCHMARK_LIST_TESTS value 'maybe': it must be " + oui},
        {"BENCHMARK_COUNTERS_TABULAR=1", "invalid BENCHMARK_COUNTERS_TABULAR value '1': it must be " + oui},
        {"BENCHMARK_CONTEXT=abc", "invalid BENCHMARK_CONTEXT value 'abc': it must be a comma-separated list "
                                  "of KEY=VALUE, each KEY once\n"},
        {"BENCHMARK_PERF_COUNTERS=CYCLES",
         "invalid BENCHMARK_PERF_COUNTERS value 'CYCLES': it must be empty: this build of Google Benchmark "
         "has no performance counters\n"},
        {"V=-1", "invalid V value '-1': it must be a whole number from 0 to 2147483647\n"},
    };
    for (const auto& c : cas) {
        // The filter comes from a flag and the variable is the only setting added to the
        // environment, so a refusal can concern nothing else.
        const Issue issue = lancer({.chemin = kBench,
                                    .arguments = {kBench, "--benchmark_filter=genTab/64$"},
                                    .environnement = {{c.variable}}});
        EXPECT_EQ(issue.sortie, "") << c.variable;
        // Comparing all of standard error also rules out a warning printed by the library before
        // the refusal.
        EXPECT_EQ(issue.erreurs, "tri_bench: " + c.erreur) << c.variable;
        EXPECT_EQ(issue.statut, 1) << c.variable;
    }
    // An argument overrides the variable, which the library then does not use.
    const Issue donne = lancer({.chemin = kBench,
                                .arguments = {kBench, "--benchmark_filter=genTab/64$",
                                              "--benchmark_min_time=0.001", "--benchmark_format=json"},
                                .environnement = {{"BENCHMARK_MIN_TIME=nan", "BENCHMARK_FORMAT=xml"}}});
    // The quoted name is how JSON writes it, so this shows two things: the measurement took place,
    // and the format came from the flag and not from the variable's xml.
    EXPECT_NE(donne.sortie.find("\"genTab/64\""), std::string::npos) << donne.erreurs;
    EXPECT_EQ(donne.statut, 0) << donne.erreurs;
}

TEST(TriBench, SensibleEnvironmentValuesAreTaken)
{
    // Sets many variables at once, each with an acceptable value. The context holds two pairs, and
    // the second, "a=", has an empty value, which is allowed.
    const Issue issue = lancer(
        {.chemin = kBench,
         .arguments = {kBench},
         .environnement = {{"BENCHMARK_FILTER=^genTab/64$", "BENCHMARK_MIN_TIME=0.001",
                            "BENCHMARK_REPETITIONS=2", "BENCHMARK_FORMAT=json", "BENCHMARK_COLOR=false",
                            "BENCHMARK_CONTEXT=room=12,a=", "BENCHMARK_TIME_UNIT=us", "V=0"}}});
    // These three searches show that values were really applied and not merely accepted: the
    // context pair appears in the report, a median exists because the run was repeated, and the
    // time unit is the one requested.
    EXPECT_NE(issue.sortie.find("\"room\": \"12\""), std::string::npos) << issue.sortie;
    EXPECT_NE(issue.sortie.find("\"name\": \"genTab/64_median\""), std::string::npos) << issue.sortie;
    EXPECT_NE(issue.sortie.find("\"time_unit\": \"us\""), std::string::npos) << issue.sortie;
    EXPECT_EQ(issue.statut, 0) << issue.erreurs;
}

// The help names the program and its own options, not the library's
// "benchmark".
TEST(TriBench, HelpNamesTheProgramAndItsOptions)
{
    const Issue issue = lancer({.chemin = kBench, .arguments = {kBench, "--help"}});
    // The help must open with this line, so nothing from the library may come before it.
    EXPECT_TRUE(issue.sortie.starts_with("Usage: tri_bench [OPTION]...\n")) << issue.sortie;
    EXPECT_NE(issue.sortie.find("\n  --version  "), std::string::npos) << issue.sortie;
    EXPECT_NE(issue.sortie.find("\n  --benchmark_filter=VALUE\n"), std::string::npos) << issue.sortie;
    // This is how the library's own usage line would begin its list of options; it must not appear
    // anywhere in the text.
    EXPECT_EQ(issue.sortie.find("benchmark ["), std::string::npos) << issue.sortie;
    EXPECT_EQ(issue.erreurs, "");
    EXPECT_EQ(issue.statut, 0);
}

TEST(TriBench, SensibleValuesAreTaken)
{
    // The counterpart of the refusals: a plus sign is accepted before a count, 0 is a valid
    // warm-up time and verbosity, and a yes or no flag may omit its value. The two filters replace
    // the earlier one and still match genTab/64, one with a group and one with a POSIX character
    // class.
    for (const char* drapeau :
         {"--benchmark_repetitions=2", "--benchmark_repetitions=+1", "--benchmark_format=json",
          "--benchmark_time_unit=us", "--benchmark_min_warmup_time=0", "--benchmark_color=false",
          "--benchmark_counters_tabular=true", "--benchmark_counters_tabular", "--v=0",
          "--benchmark_filter=^(genTab)/64$", "--benchmark_filter=^gen[[:alpha:]]+/64$"}) {
        const Issue issue = lancer(
            {.chemin = kBench,
             .arguments = {kBench, "--benchmark_filter=genTab/64$", "--benchmark_min_time=0.001", drapeau}});
        // The name is searched without quotes or column layout, so the same check works for
        // console and JSON output.
        EXPECT_NE(issue.sortie.find("genTab/64"), std::string::npos) << drapeau;
        EXPECT_EQ(issue.statut, 0) << drapeau << ": " << issue.erreurs;
    }
}

TEST(TriBench, VersionReportsAFailedWrite)
{
    // Printing the version is so short that the failure may not show until the output is flushed,
    // and it must be reported all the same.
    for (const Panne& panne : pannes(kBench, {kBench, "--version"})) {
        const Issue issue = lancer(panne.lancement);
        EXPECT_EQ(issue.sortie, "") << panne.nom;
        // The cause and the text before it are both plain character pointers, which cannot be
        // joined with a plus; turning the first into a string makes it work.
        EXPECT_EQ(issue.erreurs, std::string("tri_bench: write error: ") + panne.cause + "\n") << panne.nom;
        EXPECT_EQ(issue.statut, 1) << panne.nom;
    }
}

TEST(TriBench, ReportsWhatItMeasured)
{
    // The plain successful run that the failure tests depart from: one short measurement, shown on
    // standard output with status 0.
    const Issue issue =
        lancer({.chemin = kBench,
                .arguments = {kBench, "--benchmark_filter=genTab/64$", "--benchmark_min_time=0.001"}});
    EXPECT_NE(issue.sortie.find("genTab/64"), std::string::npos) << issue.sortie;
    EXPECT_EQ(issue.statut, 0) << issue.erreurs;
}
#endif

} // namespace
