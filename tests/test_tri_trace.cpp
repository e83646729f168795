#include <gtest/gtest.h>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "attendus.h"
#include "description.h"
#include "fichier_temporaire.h"
#include "processus.h"

namespace {

using namespace attendus;

// The path comes from the build. It is also passed as argv[0], which the program puts in front of
// its error messages, so those are compared with kTrace as their prefix.
const std::string kTrace = TRI_TRACE_PATH;

// The vector is taken by value because argv[0] has to be inserted in front: callers list just the
// arguments a user would type. sortieVers sends standard output to a named file instead, as the
// test of failed writes does with /dev/full.
Issue trace(std::vector<std::string> arguments, const std::string& sortieVers = {})
{
    arguments.insert(arguments.begin(), kTrace);
    return lancer({.chemin = kTrace, .arguments = arguments, .sortieVers = sortieVers});
}

// Each line gets back the newline that getline removes. Comparisons therefore include it, and a
// line of 80 columns has size 81, the limit used by the width tests. A last line without a newline
// gains one here, so this helper cannot show whether the output ended with one. An empty text
// gives an empty vector.
std::vector<std::string> lignes(const std::string& texte)
{
    std::vector<std::string> r;
    std::istringstream s(texte);
    for (std::string l; std::getline(s, l);) {
        r.push_back(l + "\n");
    }
    return r;
}

// The table lines of a text trace: its initial cells aside, the lines that
// the programs' own format writes.
std::vector<std::string> lignesDeTable(const std::string& texte)
{
    std::vector<std::string> r;
    for (const std::string& l : lignes(texte)) {
        // rfind with position 0 tests the beginning of the line and nowhere else. A step's row
        // begins with its number, and its brackets come later in the line, so it is not mistaken
        // for a final table.
        if (l.rfind("[ ", 0) == 0) {
            r.push_back(l);
        }
    }
    return r;
}

TEST(TriTrace, EndsOnTheTableTriChoixPrints)
{
    // The sorts that tri_choix does not know end on the same table. Each
    // label is the description's: the sort's own test checks its words.
    for (const char c : lettresConnues()) {
        const std::string lettre(1, c);
        for (const size_t n : {0U, 1U, 5U, 40U, 1000U}) {
            std::srand(1);
            const std::string attendu = ligne(trie(tirer(n, 50)));
            const Issue issue = trace({lettre, std::to_string(n)});
            EXPECT_EQ(issue.statut, 0) << lettre << n << issue.erreurs;
            EXPECT_EQ(issue.erreurs, "");
            const std::vector<std::string> tables = lignesDeTable(issue.sortie);
            ASSERT_EQ(tables.size(), 1U) << lettre << n;
            EXPECT_EQ(tables.back(), attendu) << lettre << n;
            EXPECT_EQ(lignes(issue.sortie).front(), std::string(description(c).label) + "\n");
        }
    }
}

TEST(TriTrace, SeveralLettersSortTheSameTable)
{
    std::srand(1);
    const std::string attendu = ligne(trie(tirer(30, 50)));
    const Issue issue = trace({"irf", "30"});
    EXPECT_EQ(issue.statut, 0);
    EXPECT_EQ(lignesDeTable(issue.sortie), std::vector<std::string>(3, attendu));
    // A letter given twice is traced twice, on the same table.
    const Issue une = trace({"i", "5"});
    const Issue deux = trace({"ii", "5"});
    EXPECT_EQ(deux.statut, 0);
    EXPECT_EQ(deux.sortie, une.sortie + "\n" + une.sortie);
}

TEST(TriTrace, DemoEndsOnTriDemosSortedLines)
{
    // Seeded once for the three lists, unlike the loops above: the demo draws 3 x 100 values in a
    // row from one sequence. Seeding inside the loop would give the same list three times.
    std::srand(1);
    std::vector<std::string> attendu;
    attendu.reserve(3);
    for (int k = 0; k < 3; ++k) {
        attendu.push_back(ligne(trie(tirer(100, 300))));
    }
    const Issue issue = trace({"--demo"});
    EXPECT_EQ(issue.statut, 0) << issue.erreurs;
    EXPECT_EQ(lignesDeTable(issue.sortie), attendu);
}

TEST(TriTrace, BadInputIsOneLineOnStandardError)
{
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cas[] = {
        {{}, "missing LETTERS and SIZE: see --help"},
        {{"irf"}, "missing SIZE: the arguments are LETTERS SIZE"},
        {{"z", "5"}, "unknown letter 'z' in LETTERS 'z': each letter must be " + lettresEnMots("or")},
        {{"r", "5abc"}, "invalid size '5abc': SIZE must be a whole number from 0 to 1000"},
        {{"r", "1001"},
         "size 1001 is too large: a trace holds one table per step, so it grows as SIZE squared; "
         "SIZE must be from 0 to 1000"},
        {{"r", "-3"}, "invalid size '-3': SIZE must be a whole number from 0 to 1000"},
        {{"--bound=0", "r", "5"},
         "invalid bound '0': --bound must be a whole number from 1 to 9223372036854775807"},
        {{"--frobnicate", "r", "5"}, "unknown option '--frobnicate': see --help"},
    };
    for (const auto& c : cas) {
        const Issue issue = trace(c.arguments);
        EXPECT_EQ(issue.sortie, "") << c.message;
        EXPECT_EQ(issue.erreurs, kTrace + ": " + c.message + "\n");
        EXPECT_EQ(issue.statut, 1) << c.message;
    }
}

TEST(TriTrace, HelpAndVersion)
{
    const Issue aide = trace({"--help"});
    EXPECT_EQ(aide.statut, 0);
    // Every form of the command line, as the manual's SYNOPSIS has them,
    // after the name the program was run by.
    const std::string usage = R"(Usage: tri_trace [OPTIONS] LETTERS SIZE
       tri_trace [OPTIONS] --values=LIST LETTERS
       tri_trace [OPTIONS] --input=FILE LETTERS
       tri_trace [OPTIONS] --demo
       tri_trace --pseudocode LETTERS
       tri_trace [OPTIONS] --answer=FILE [--answer=FILE ...] LETTER [SIZE]
       tri_trace [OPTIONS] --exercise [--key] LETTER [SIZE]
       tri_trace [OPTIONS] --sizes=LIST LETTERS
Shows every step of)";
    std::string texte = aide.sortie;
    for (size_t k = texte.find(kTrace); k != std::string::npos; k = texte.find(kTrace, k + 9)) {
        texte.replace(k, kTrace.size(), "tri_trace"); // 9 bytes
    }
    EXPECT_EQ(texte.substr(0, usage.size()), usage) << aide.sortie;
    const Issue version = trace({"--version"});
    EXPECT_EQ(version.sortie, std::string("tri_trace ") + TRI_VERSION + "\n");
    EXPECT_EQ(version.statut, 0);
}

// On Linux, /dev/full accepts being opened and fails each write for lack of space. Output is
// usually buffered, so the failure may show up no earlier than the final flush; a program that did
// not look at that result would end with status 0. Each form is tried with a sizeable trace.
TEST(TriTrace, FailedWriteIsReported)
{
    for (const char* format : {"--format=text", "--format=svg", "--format=json", "--format=html"}) {
        const Issue issue = trace({format, "irf", "200"}, "/dev/full");
        EXPECT_EQ(issue.erreurs, kTrace + ": write error: No space left on device\n") << format;
        EXPECT_EQ(issue.statut, 1) << format;
    }
}

TEST(TriTrace, ColourOnlyWhenAskedOrOnATerminal)
{
    // Standard output is a pipe here, so auto means no colour.
    EXPECT_EQ(trace({"r", "20"}).sortie.find('\x1b'), std::string::npos);
    EXPECT_EQ(trace({"--color=never", "r", "20"}).sortie.find('\x1b'), std::string::npos);
    const std::string couleur = trace({"--color=always", "r", "20"}).sortie;
    EXPECT_NE(couleur.find("\x1b[1;7m"), std::string::npos);
    // The colour codes and the legend aside, the text is the same.
    std::string sans;
    for (std::string l : lignes(couleur)) {
        for (const std::string code : {"\x1b[1;4;7m", "\x1b[1;7m", "\x1b[4m", "\x1b[0m"}) {
            for (size_t k = l.find(code); k != std::string::npos; k = l.find(code)) {
                l.erase(k, code.size());
            }
        }
        if (l.rfind("marks: ", 0) != 0) {
            sans += l;
        }
    }
    // Without colour, a line of marks under each step that changed the
    // table, and their legend, stand in for it.
    std::string marques;
    for (const std::string& l : lignes(trace({"r", "20"}).sortie)) {
        const size_t barre = l.find('|');
        const bool rangee = barre != std::string::npos && l.find_first_not_of(' ') == barre &&
                            l.find_first_not_of(" ^*\n", barre + 1) == std::string::npos;
        if (!rangee && l.rfind("marks: ", 0) != 0) {
            marques += l;
        }
    }
    EXPECT_EQ(sans, marques);
    // The key's landing cell is underlined, reversed as well when the step
    // changed it: key 2 lands at 0, and key 6 stays at 3, where nothing
    // changed.
    const std::string insertion = trace({"--color=always", "--values=5,2,4,6,1,3", "i"}).sortie;
    EXPECT_NE(insertion.find("[\x1b[1;4;7m2\x1b[0m \x1b[1;7m5\x1b[0m]4"), std::string::npos) << insertion;
    EXPECT_NE(insertion.find("[\x1b[4m6\x1b[0m]1"), std::string::npos) << insertion;
    EXPECT_NE(insertion.find("\x1b[4munderlined\x1b[0m: the key where it lands"), std::string::npos)
        << insertion;
}

// Whole outputs are compared, so columns, legend and totals are all pinned. For 3 1 2, step 1
// compares 1 with 3 and shifts once; step 2 compares 2 with 3, shifts, then compares it with 1 and
// stops. That makes 3 comparisons and 2 shifts, as many as the inversions (3,1) and (3,2). For the
// merge sort of three values the bound is 3 x 2 - 4 + 1 = 3. A bracket takes the place of the
// blank between two values, so the columns stay aligned.
TEST(TriTrace, MarksWhatEachStepChangedWithoutColour)
{
    // Insertion of 3 1 2: the key 1 lands at 0 and 3 moves right; then the
    // key 2 lands at 1 and 3 moves right again.
    EXPECT_EQ(trace({"--values=3,1,2", "i"}).sortie,
              "Tri Insertion: \n"
              "size 3, given by --values\n"
              "marks: ^ under a value the step changed, * under the key where it lands\n"
              "step range  what            comps shifts|\n"
              "   0                                    | 3 1 2\n"
              "   1 [0, 2) key 1 at 1 -> 0     1      1|[1 3]2\n"
              "                                        | * ^\n"
              "   2 [1, 3) key 2 at 2 -> 1     2      1| 1[2 3]\n"
              "                                        |   * ^\n"
              "[ 1 , 2 , 3 ]\n"
              "totals: steps 2, comparisons 3, shifts 2\n"
              "check: shifts = inversions (pairs i < j with A[i] > A[j]): 2 = 2, holds\n"
              "check: steps = n - 1: 2 = 2, holds\n");
    // A merge has no key: the values it changed alone, each digit marked; a
    // step that changes nothing (the merge of -5 and 7) has no line of marks.
    EXPECT_EQ(trace({"--values=10,-5,7", "f"}).sortie,
              "Tri Fusion: \n"
              "size 3, given by --values\n"
              "marks: ^ under a value the step changed\n"
              "step range  what            comps writes depth|\n"
              "   0                                          | 10 -5  7\n"
              "   1 [1, 3) [1, 2) + [2, 3)     1      2     2| 10[-5| 7]\n"
              "   2 [0, 3) [0, 1) + [1, 3)     2      3     1|[-5| 7 10]\n"
              "                                              | ^^  ^ ^^\n"
              "[ -5 , 7 , 10 ]\n"
              "totals: steps 2, comparisons 3, writes 5, greatest depth 2\n"
              "check: merges = n - 1: 2 = 2, holds\n"
              "check: comparisons <= n ceil(log2 n) - 2^ceil(log2 n) + 1: 3 <= 3, holds\n");
}

// The document is well-formed XML, as xmllint reads it (where it is).
void verifierXml([[maybe_unused]] const std::string& document)
{
#ifdef TRI_XMLLINT_PATH
    const std::string fichier = ::testing::TempDir() + "tri_trace_test.svg";
    std::ofstream(fichier) << document;
    const Issue verification =
        lancer({.chemin = TRI_XMLLINT_PATH, .arguments = {TRI_XMLLINT_PATH, "--noout", fichier}});
    EXPECT_EQ(verification.erreurs, "");
    EXPECT_EQ(verification.statut, 0);
    std::remove(fichier.c_str());
#endif
}

TEST(TriTrace, SvgIsWellFormedAndTheSameOnEveryRun)
{
    const Issue premier = trace({"--format=svg", "irf", "40"});
    const Issue second = trace({"--format=svg", "irf", "40"});
    EXPECT_EQ(premier.statut, 0);
    EXPECT_EQ(premier.sortie, second.sortie);
    EXPECT_EQ(premier.sortie.rfind("<?xml", 0), 0U);
    verifierXml(premier.sortie);
}

// Insertion and merge sort are searched with the > and < around their text, so the heading has to
// be complete: 100 values make 99 steps. The order of the three positions then shows the order of
// the panels.
TEST(TriTrace, SvgOfTheDemoNamesEachListAboveItsPanel)
{
    // Three lists, one per sort: the title says what they share, and each
    // panel which list it sorts.
    const std::string svg = trace({"--format=svg", "--demo"}).sortie;
    const std::string titre = "Steps of the sorts, each on its own list of tri_demo: size 100, rand() % 300, "
                              "never seeded";
    EXPECT_NE(svg.find("<title>" + titre + "</title>"), std::string::npos) << svg.substr(0, 400);
    // Insertion and merge sort make n - 1 steps; quick sort's count is its own.
    const size_t insertion = svg.find(">Tri Insertion: 99 steps, list 1 of tri_demo<");
    // The step count of quick sort depends on its list, so only the start of its heading is
    // searched here; the end is checked separately below.
    const size_t rapide = svg.find(">Tri Rapide: ");
    const size_t fusion = svg.find(">Tri Fusion: 99 steps, list 3 of tri_demo<");
    // These must stop the test: npos is the largest size_t, so a missing panel could otherwise
    // satisfy one of the order comparisons.
    ASSERT_NE(insertion, std::string::npos);
    ASSERT_NE(rapide, std::string::npos);
    ASSERT_NE(fusion, std::string::npos);
    EXPECT_LT(insertion, rapide);
    EXPECT_LT(rapide, fusion);
    // Cuts the heading from its start to the next <, so that the words "list 2 of tri_demo" are
    // looked for in this panel's text and not in a neighbour's.
    EXPECT_NE(svg.substr(rapide, svg.find('<', rapide) - rapide).find(" steps, list 2 of tri_demo"),
              std::string::npos);
    // One table for all: the title gives its origin, the panels only their sort.
    const std::string simple = trace({"--format=svg", "ir", "10"}).sortie;
    EXPECT_NE(simple.find("<title>Steps of the sort: size 10, shape random: rand() % 50"), std::string::npos);
    EXPECT_EQ(simple.find("of tri_demo"), std::string::npos);
}

// Adds up the steps and compares them with the totals of the same document, so a count that is
// wrong in one of the two places shows up.
TEST(TriTrace, JsonHoldsOneTablePerStep)
{
    std::srand(1);
    // 50 is the default bound, which the command below leaves unstated. A different default would
    // make this table differ from "initial".
    const Table initiale = tirer(40, 50);
    const Issue issue = trace({"--format=json", "irf", "40"});
    ASSERT_EQ(issue.statut, 0) << issue.erreurs;
    const nlohmann::json doc = nlohmann::json::parse(issue.sortie);
    ASSERT_EQ(doc["traces"].size(), 3U);
    Table triee = initiale;
    std::sort(triee.begin(), triee.end());
    for (const auto& t : doc["traces"]) {
        // Checked for each of the three traces: a sort that worked on the table left sorted by the
        // one before it would fail here.
        EXPECT_EQ(t["initial"].get<Table>(), initiale);
        EXPECT_EQ(t["origin"]["size"], 40);
        EXPECT_EQ(t["steps"].size(), t["totals"]["steps"].get<size_t>());
        uint64_t comparaisons = 0;
        for (const auto& e : t["steps"]) {
            EXPECT_EQ(e["table"].size(), 40U);
            comparaisons += e["comparisons"].get<uint64_t>();
        }
        EXPECT_EQ(comparaisons, t["totals"]["comparisons"].get<uint64_t>());
        // Forty values make at least one step, so back() exists. The last step's table and "final"
        // are written separately and must both be the sorted table.
        EXPECT_EQ(t["steps"].back()["table"].get<Table>(), triee);
        EXPECT_EQ(t["final"].get<Table>(), triee);
        EXPECT_TRUE(t["holds"].get<bool>());
    }
}

TEST(TriTrace, PageIsSelfContainedAndTheSameOnEveryRun)
{
    const Issue premier = trace({"--format=html", "irf", "40"});
    EXPECT_EQ(premier.statut, 0) << premier.erreurs;
    EXPECT_EQ(premier.sortie, trace({"--format=html", "irf", "40"}).sortie);
    const std::string& page = premier.sortie;
    EXPECT_EQ(page.rfind("<!doctype html>", 0), 0U);
    // Nothing is fetched: no source, link or address outside the page (the
    // module's base64, where "src=" could happen to stand, aside).
    const std::string module = "<script type=\"application/octet-stream\" id=\"module\">";
    const size_t m = page.find(module);
    ASSERT_NE(m, std::string::npos);
    std::string horsModule = page.substr(0, m) + page.substr(page.find("</script>", m));
    // A namespace's name is an identifier that nothing fetches: the pictures
    // the page saves as SVG name theirs.
    for (const std::string_view espace : {"http://www.w3.org/2000/svg", "http://www.w3.org/1999/xlink"}) {
        for (size_t p = horsModule.find(espace); p != std::string::npos; p = horsModule.find(espace, p)) {
            horsModule.erase(p, espace.size());
        }
    }
    // In the minified script a link's property is set without spaces
    // (`a.href=URL.createObjectURL(...)`, a download of the page's own
    // text): an attribute is what would fetch, and an address shows itself.
    for (const std::string_view renvoi : {"src=", "href=", "http://", "https://", "@import", "url("}) {
        for (size_t p = horsModule.find(renvoi); p != std::string::npos; p = horsModule.find(renvoi, p + 1)) {
            EXPECT_TRUE(p > 0 && horsModule[p - 1] == '.') << renvoi << " at " << horsModule.substr(p, 80);
        }
    }
    // The data is the table itself, for the page to trace, in one script
    // element that nothing closes early.
    const std::string debut = "<script type=\"application/json\" id=\"donnees\">";
    const size_t d = page.find(debut);
    ASSERT_NE(d, std::string::npos);
    const size_t f = page.find("</script>", d);
    const nlohmann::json doc = nlohmann::json::parse(page.substr(d + debut.size(), f - d - debut.size()));
    EXPECT_EQ(doc["program"], "tri_trace");
    EXPECT_EQ(doc["letters"], "irf");
    EXPECT_FALSE(doc.contains("tables"));
    EXPECT_EQ(doc["origin"]["size"], 40);
    std::srand(1);
    std::vector<std::string> attendu;
    for (const int64_t v : tirer(40, 50)) {
        attendu.push_back(std::to_string(v));
    }
    EXPECT_EQ(doc["table"].get<std::vector<std::string>>(), attendu);
}

TEST(TriTrace, PageCarriesTheModuleAndAStrictPolicy)
{
    const std::string page = trace({"--format=html", "r", "5"}).sortie;
    const std::string politique = "content=\"default-src 'none'; script-src 'sha256-";
    const size_t p = page.find(politique);
    ASSERT_NE(p, std::string::npos);
    // The search for the closing quote starts after the known beginning, because that beginning
    // has a double quote of its own, right after "content=".
    const std::string csp = page.substr(p, page.find('"', p + politique.size()) - p);
    // Looked for inside the policy text and not in the whole page, where the same words could
    // stand elsewhere. 'wasm-unsafe-eval' is what lets the page compile its WebAssembly module
    // under a policy that otherwise denies by default.
    for (const char* partie :
         {"'wasm-unsafe-eval'", "style-src 'sha256-", "form-action 'none'", "base-uri 'none'"}) {
        EXPECT_NE(csp.find(partie), std::string::npos) << partie << " in " << csp;
    }
    // With 'unsafe-inline' absent, an inline script or style is accepted through its hash.
    // Changing the script or the style without recomputing its hash would leave the page inert in
    // a browser.
    EXPECT_EQ(csp.find("unsafe-inline"), std::string::npos) << csp;
    // The module is there as base64 of its gzip, whose time is zero so that
    // the same module always makes the same page.
    const std::string module = "<script type=\"application/octet-stream\" id=\"module\">";
    const size_t m = page.find(module);
    ASSERT_NE(m, std::string::npos);
    // Skips the blanks and newlines after the opening tag, so the check does not depend on how the
    // page is laid out there.
    const size_t debut = page.find_first_not_of(" \n", m + module.size());
    // Compares the first ten characters alone. They belong to the gzip header, so the check does
    // not change with the module's content.
    EXPECT_EQ(page.substr(debut, 10), "H4sIAAAAAA");
}

TEST(TriTrace, PageOfTheDemoHasATablePerLetter)
{
    const std::string page = trace({"--format=html", "--demo"}).sortie;
    const std::string debut = "<script type=\"application/json\" id=\"donnees\">";
    // d points just after the opening tag, at the first character of the JSON, so the length taken
    // below is simply the distance to </script>.
    const size_t d = page.find(debut) + debut.size();
    const nlohmann::json doc = nlohmann::json::parse(page.substr(d, page.find("</script>", d) - d));
    EXPECT_EQ(doc["letters"], "irf");
    ASSERT_EQ(doc["tables"].size(), 3U);
    for (const auto& t : doc["tables"]) {
        EXPECT_EQ(t["table"].size(), t["origin"]["size"].get<size_t>());
        EXPECT_EQ(t["origin"]["shape"], "demo");
    }
    // The first two lists must differ: they are successive draws and not one list repeated.
    EXPECT_NE(doc["tables"][0]["table"], doc["tables"][1]["table"]);
    // "table" is still there beside "tables" and repeats the first list.
    EXPECT_EQ(doc["table"], doc["tables"][0]["table"]);
}

TEST(TriTrace, PageOfOperationsOpensOnOperations)
{
    // The page plays calls and operations alike; --detail=operations tells
    // it which view to open on, and without it the data says nothing.
    const std::string debut = "<script type=\"application/json\" id=\"donnees\">";
    for (const bool operations : {true, false}) {
        const std::vector<std::string> arguments =
            operations ? std::vector<std::string>{"--detail=operations", "--format=html", "r", "5"}
                       : std::vector<std::string>{"--format=html", "r", "5"};
        const std::string page = trace(arguments).sortie;
        const size_t d = page.find(debut) + debut.size();
        const nlohmann::json doc = nlohmann::json::parse(page.substr(d, page.find("</script>", d) - d));
        EXPECT_EQ(doc.contains("detail"), operations);
        if (operations) {
            EXPECT_EQ(doc["detail"], "operations");
        }
    }
}

// Like trace, with standard input taken from a file that holds entree. The file object is a local
// that lives until lancer has returned, so the program can open it by name during the whole run.
Issue traceAvecEntree(std::vector<std::string> arguments, const std::string& entree)
{
    const FichierTemporaire f(entree);
    arguments.insert(arguments.begin(), kTrace);
    return lancer({.chemin = kTrace, .arguments = arguments, .entreeDe = f.chemin()});
}

TEST(TriTrace, ValuesAndInputGiveTheTable)
{
    // The two ends of the 64-bit range must pass through reading, sorting and JSON unchanged.
    // Going through a double anywhere would round them.
    constexpr long long kMin = std::numeric_limits<long long>::min();
    constexpr long long kMax = std::numeric_limits<long long>::max();
    std::srand(1);
    const Table deTriChoix = trie(tirer(10, 50));
    // A sorted line in the programs' own output format, brackets and commas included, must be
    // readable again as an input file.
    const FichierTemporaire ligneDeTable(ligne(deTriChoix));
    // One file with what a hand-made one may hold: a comment, an empty line, a comma or a blank as
    // separator and a Windows line ending. It must read as 5 2 9 1, as if on one line.
    const FichierTemporaire nombres("# from the exercise sheet\n\n5, 2\n9 1\r\n");
    const struct {
        std::vector<std::string> arguments;
        std::string entree; // standard input
        Table initiale;
        // The word expected in "origin": it tells a list on the command line, a named file and
        // standard input apart.
        std::string source;
    } cas[] = {
        {{"--values=5,2,9,1"}, "", {5, 2, 9, 1}, "values"},
        {{"--values=5 2 -9 1"}, "", {5, 2, -9, 1}, "values"},
        {{"--values", "-9223372036854775808,9223372036854775807,0,-1"}, "", {kMin, kMax, 0, -1}, "values"},
        {{"--values=7"}, "", {7}, "values"},
        {{"--input=" + ligneDeTable.chemin()}, "", deTriChoix, "file"},
        {{"--input", nombres.chemin()}, "", {5, 2, 9, 1}, "file"},
        {{"--input=-"}, "[ 4 , 0 , 17 ]\n", {4, 0, 17}, "standard input"},
        {{"--input=-"}, "[ ]\n", {}, "standard input"},
    };
    for (const auto& c : cas) {
        // The row is const, so its arguments are copied before the common ones are added. The
        // letters come last and, with the table given, no SIZE follows.
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--format=json", "irf"});
        // Each row gets a standard input, even those that take their table from elsewhere; for
        // them it is empty and does not matter.
        const Issue issue = traceAvecEntree(arguments, c.entree);
        ASSERT_EQ(issue.statut, 0) << c.arguments.front() << issue.erreurs;
        EXPECT_EQ(issue.erreurs, "");
        const nlohmann::json doc = nlohmann::json::parse(issue.sortie);
        ASSERT_EQ(doc["traces"].size(), 3U);
        for (const auto& t : doc["traces"]) {
            EXPECT_EQ(t["initial"].get<Table>(), c.initiale) << c.arguments.front();
            EXPECT_EQ(t["final"].get<Table>(), trie(c.initiale)) << c.arguments.front();
            EXPECT_EQ(t["origin"]["source"], c.source);
            EXPECT_EQ(t["origin"]["size"], c.initiale.size());
            // A bound belongs to values drawn at random. These were given, so the origin must not
            // claim one.
            EXPECT_FALSE(t["origin"].contains("bound"));
            EXPECT_TRUE(t["holds"].get<bool>());
        }
    }
    // What the user gave is what the text form says it traced.
    const Issue texte = trace({"--values=3,1,2", "i"});
    // at(1) is the second line, under the sort's heading.
    EXPECT_EQ(lignes(texte.sortie).at(1), "size 3, given by --values\n");
    EXPECT_EQ(lignesDeTable(texte.sortie), std::vector<std::string>{"[ 1 , 2 , 3 ]\n"});
}

// Covers errors found while reading the table, after the options have been accepted, and two
// refusals by the options themselves. Items of --values are counted from 1, and files are given as
// line and column, also from 1. In "[ 1 , 2" the seven characters are fine, so the missing bracket
// is reported at column 8.
TEST(TriTrace, BadTableIsOneLineAndNothingOnStandardOutput)
{
    // The x is the third character of the second line, hence ":2:3:" in the expected message.
    const FichierTemporaire stray("1 2\n3 x4\n");
    const std::string mille(1000, '1');
    std::string trop;
    // 1001 values, one more than a trace may hold.
    for (int k = 0; k < 1001; ++k) {
        trop += "1,";
    }
    // Removes the last comma. Left in place, it would add an empty item, a different mistake from
    // the one meant here.
    trop.pop_back();
    const struct {
        std::vector<std::string> arguments;
        std::string entree;
        std::string message;
    } cas[] = {
        {{"--values=5,,2", "r"}, "", "--values: item 2 is empty"},
        {{"--values=5,2,", "r"}, "", "--values: item 3 is empty"},
        {{"--values=5,2x", "r"}, "", "--values: item 2 '2x' has a stray character 'x'"},
        {{"--values=+5", "r"}, "", "--values: item 1 '+5' has a stray character '+'"},
        {{"--values=9223372036854775808", "r"},
         "",
         "--values: item 1 '9223372036854775808' is outside the 64-bit range -9223372036854775808 to "
         "9223372036854775807"},
        {{"--values=", "r"}, "", "--values: no value given"},
        {{"--values=" + trop, "r"}, "", "--values: more than 1000 values: a trace holds at most 1000"},
        {{"--input=" + stray.chemin(), "r"}, "", stray.chemin() + ":2:3: stray character 'x'"},
        {{"--input=-", "r"}, "# nothing\n\n", "standard input: no value given"},
        {{"--input=-", "r"}, "[ 1 , 2\n", "standard input:1:8: missing ']' to close the table"},
        {{"--input=/nonexistent/table.txt", "r"}, "", "/nonexistent/table.txt: No such file or directory"},
        {{"--input=/", "r"}, "", "/: Is a directory"},
        {{"--values=1", "r", "5"},
         "",
         "--values gives the table, so SIZE is not given: the argument is LETTERS"},
        {{"--values=1", "--shape=equal", "r"}, "", "--values gives the table: it takes no --shape"},
    };
    for (const auto& c : cas) {
        const Issue issue = traceAvecEntree(c.arguments, c.entree);
        // Nothing may be printed before the table has been read and accepted, not even the heading
        // of the sort.
        EXPECT_EQ(issue.sortie, "") << c.message;
        EXPECT_EQ(issue.erreurs, kTrace + ": " + c.message + "\n");
        EXPECT_EQ(issue.statut, 1) << c.message;
    }
}

TEST(TriTrace, AnswerIsGradedLineByLine)
{
    // Insertion sort of 3 1 2: [1 3 2] after step 1, [1 2 3] after step 2.
    const struct {
        const char* nom;
        std::string reponse;
        std::string sortie;
        int statut;
    } cas[] = {
        {"right", "1 3 2\n[ 1 , 2 , 3 ]\n", "step 1: right\nstep 2: right\nscore: 2 of 2 steps right\n", 0},
        {"the table before any step first", "3 1 2\n1 3 2\n1 2 3\n",
         "line 1 is the table before any step\nstep 1: right\nstep 2: right\nscore: 2 of 2 steps right\n", 1},
        {"wrong first", "1 2 2\n1 2 3\n",
         "step 1 (line 1): wrong at A[1]: the sort gives 3, the answer has 2\n  expected: [ 1 , 3 , 2 ]\n"
         "step 2: right\nscore: 1 of 2 steps right\n",
         1},
        {"the last table written twice: a missing step, a line too many", "1 2 3\n1 2 3\n",
         "step 1 is missing\n  expected: [ 1 , 3 , 2 ]\nstep 2: right\n"
         "line 2: the answer goes past the last step: the sort makes 2 steps\nscore: 1 of 2 steps right\n",
         1},
        {"wrong last", "# after each key\n1 3 2\n1 3 2\n",
         "step 1: right\nstep 2 (line 3): wrong at A[1]: the sort gives 2, the answer has 3\n"
         "  expected: [ 1 , 2 , 3 ]\nscore: 1 of 2 steps right\n",
         1},
        {"too short", "1 3 2\n",
         "step 1: right\nstep 2 is missing\n  expected: [ 1 , 2 , 3 ]\nscore: 1 of 2 steps right\n", 1},
        {"a missing step", "1 2 3\n",
         "step 1 is missing\n  expected: [ 1 , 3 , 2 ]\nstep 2: right\nscore: 1 of 2 steps right\n", 1},
        {"swapped", "1 2 3\n1 3 2\n",
         "step 1 (line 2): swapped with step 2 (line 1)\n  expected: [ 1 , 3 , 2 ]\n"
         "step 2 (line 1): swapped with step 1 (line 2)\n  expected: [ 1 , 2 , 3 ]\n"
         "score: 0 of 2 steps right\n",
         1},
        {"too long", "1 3 2\n1 2 3\n1 2 3\n",
         "step 1: right\nstep 2: right\nline 3: the answer goes past the last step: the sort makes 2 steps\n"
         "score: 2 of 2 steps right\n",
         1},
        {"wrong length", "1 3\n1 2 3\n",
         "step 1 (line 1): 2 values, the table has 3\n  expected: [ 1 , 3 , 2 ]\nstep 2: right\n"
         "score: 1 of 2 steps right\n",
         1},
        {"a line that cannot be read", "1 3 2\nl 2 3\n",
         "step 1: right\nstep 2: ANSWER:2:1: stray character 'l'\n  expected: [ 1 , 2 , 3 ]\n"
         "score: 1 of 2 steps right\n",
         1},
        {"pasted from a word processor",
         "1\xc2\xa0"
         "3\xe2\x80\xaf"
         "2\n1 2 3\n",
         "step 1: right\nstep 2: right\nscore: 2 of 2 steps right\n", 0},
    };
    for (const auto& c : cas) {
        const FichierTemporaire reponse(c.reponse);
        const Issue issue = trace({"--answer=" + reponse.chemin(), "--values=3,1,2", "i"});
        std::string attendu = c.sortie;
        if (const size_t k = attendu.find("ANSWER"); k != std::string::npos) {
            attendu.replace(k, 6, reponse.chemin());
        }
        EXPECT_EQ(issue.sortie, attendu) << c.nom;
        EXPECT_EQ(issue.erreurs, "") << c.nom;
        EXPECT_EQ(issue.statut, c.statut) << c.nom;
    }
    // The answer may come from standard input, the table from a shape.
    const Issue entree = traceAvecEntree({"--answer=-", "--shape=ascending", "r", "3"}, "0 1 2\n0 1 2\n");
    EXPECT_EQ(entree.sortie, "step 1: right\nstep 2: right\nscore: 2 of 2 steps right\n") << entree.erreurs;
    EXPECT_EQ(entree.statut, 0);
    const Issue illisible = trace({"--answer=/nonexistent/answer.txt", "i", "3"});
    EXPECT_EQ(illisible.sortie, "");
    EXPECT_EQ(illisible.erreurs, kTrace + ": /nonexistent/answer.txt: No such file or directory\n");
    EXPECT_EQ(illisible.statut, 1);
}

TEST(TriTrace, AnswerOfTheStepsThatChangeTheTable)
{
    // Quick sort on 2 8 7 1 3 5 6 4: steps 2 and 4 change nothing.
    const FichierTemporaire trois("2 1 3 4 7 5 6 8\n1 2 3 4 7 5 6 8\n1 2 3 4 5 6 7 8\n");
    const std::vector<std::string> arguments = {"--answer=" + trois.chemin(), "--values=2,8,7,1,3,5,6,4",
                                                "r"};
    std::vector<std::string> changements = arguments;
    changements.emplace_back("--answer-steps=changes");
    const Issue seules = trace(changements);
    // Each named by its row on the exercise sheet, the sort's step beside it.
    EXPECT_EQ(seules.sortie, "change 1 (step 1): right\nchange 2 (step 3): right\nchange 3 (step 5): right\n"
                             "score: 3 of 3 changes right\n");
    EXPECT_EQ(seules.statut, 0);
    const Issue toutes = trace(arguments);
    EXPECT_EQ(toutes.sortie,
              "step 1: right\nstep 2 is missing\n  expected: [ 2 , 1 , 3 , 4 , 7 , 5 , 6 , 8 ]\n"
              "step 3: right\nstep 4 is missing\n  expected: [ 1 , 2 , 3 , 4 , 7 , 5 , 6 , 8 ]\n"
              "step 5: right\nscore: 3 of 5 steps right\n");
    EXPECT_EQ(toutes.statut, 1);

    // Every step written is right too, the steps that change nothing being
    // theirs; a line past them says how many there are.
    const FichierTemporaire cinq("2 1 3 4 7 5 6 8\n2 1 3 4 7 5 6 8\n1 2 3 4 7 5 6 8\n1 2 3 4 7 5 6 8\n"
                                 "1 2 3 4 5 6 7 8\n");
    const FichierTemporaire six("2 1 3 4 7 5 6 8\n2 1 3 4 7 5 6 8\n1 2 3 4 7 5 6 8\n1 2 3 4 7 5 6 8\n"
                                "1 2 3 4 5 6 7 8\n1 2 3 4 5 6 7 8\n");
    const std::vector<std::string> classe = {"--answer-steps=changes", "--values=2,8,7,1,3,5,6,4", "r",
                                             "--answer=" + cinq.chemin()};
    const Issue chaque = trace(classe);
    EXPECT_EQ(chaque.sortie, "change 1 (step 1): right\nchange 2 (step 3): right\nchange 3 (step 5): right\n"
                             "score: 3 of 3 changes right\n");
    EXPECT_EQ(chaque.statut, 0);
    std::vector<std::string> enCsv = classe;
    enCsv.insert(enCsv.end(), {"--answer=" + six.chemin(), "--format=csv"});
    EXPECT_EQ(trace(enCsv).sortie,
              "file,letter,steps,right,first_wrong_step,extra_lines,first_mistake,error\n" + cinq.chemin() +
                  ",r,3,3,,0,,\n" + six.chemin() + ",r,3,3,,1,extra line,\n");
    std::vector<std::string> deTrop = classe;
    deTrop.back() = "--answer=" + six.chemin();
    const Issue apres = trace(deTrop);
    EXPECT_EQ(apres.sortie, "change 1 (step 1): right\nchange 2 (step 3): right\nchange 3 (step 5): right\n"
                            "line 6: the answer goes past the last step: the sort makes 5 steps, 3 of which "
                            "change the table\nscore: 3 of 3 changes right\n");
    EXPECT_EQ(apres.statut, 1);
}

// The sheet of the changes alone and the grading of what comes back speak of
// the same rows: "change 3" on both.
TEST(TriTrace, ExerciseSheetAndGradingNameTheSameRows)
{
    const std::vector<std::string> cormen = {"--answer-steps=changes", "--values=2,8,7,1,3,5,6,4", "r"};
    std::vector<std::string> feuille = cormen;
    feuille.emplace_back("--exercise");
    const std::string sortie = trace(feuille).sortie;
    const std::string blancs = " ____ ____ ____ ____ ____ ____ ____ ____\n";
    EXPECT_NE(sortie.find("\nchange 1:" + blancs + "\nchange 2:" + blancs + "\nchange 3:" + blancs +
                          "\n3 changes to write.\n"),
              std::string::npos)
        << sortie;

    // Quick sort on Cormen's table, worked by hand: the changes are steps 1,
    // 3 and 5; Bruno's third row is wrong.
    const FichierTemporaire anna("2 1 3 4 7 5 6 8\n1 2 3 4 7 5 6 8\n1 2 3 4 5 6 7 8\n");
    const FichierTemporaire bruno("2 1 3 4 7 5 6 8\n1 2 3 4 7 5 6 8\n1 2 3 4 5 7 6 8\n");
    std::vector<std::string> un = cormen;
    un.push_back("--answer=" + bruno.chemin());
    EXPECT_EQ(trace(un).sortie,
              "change 1 (step 1): right\nchange 2 (step 3): right\n"
              "change 3 (step 5, line 3): wrong at A[5]: the sort gives 6, the answer has 7\n"
              "  expected: [ 1 , 2 , 3 , 4 , 5 , 6 , 7 , 8 ]\nscore: 2 of 3 changes right\n");
    un.push_back("--answer=" + anna.chemin());
    EXPECT_EQ(trace(un).sortie, bruno.chemin() +
                                    ": score 2 of 3 changes right, first wrong change 3 (step 5); "
                                    "first mistake: wrong table\n" +
                                    anna.chemin() + ": score 3 of 3 changes right\n");
}

TEST(TriTrace, GradesAClass)
{
    // Insertion sort of 5 2 4 6 1 3, worked by hand:
    //   2 5 4 6 1 3 / 2 4 5 6 1 3 / 2 4 5 6 1 3 / 1 2 4 5 6 3 / 1 2 3 4 5 6
    const FichierTemporaire alice("2 5 4 6 1 3\n2 4 5 6 1 3\n2 4 5 6 1 3\n1 2 4 5 6 3\n1 2 3 4 5 6\n");
    const FichierTemporaire bruno("2 5 4 6 1 3\n2 4 5 6 1 3\n2 4 5 6 1 3\n1 2 3 4 5 6\n");
    const FichierTemporaire chloe("2 5 4 6 1 3\n2 4 5 6 1 3\n2 4 5 6 3 1\n1 2 4 5 6 3\n1 2 3 4 5 6\n9 9\n");
    const std::vector<std::string> classe = {"--values=5,2,4,6,1,3", "i", "--answer=" + alice.chemin(),
                                             "--answer=" + bruno.chemin(), "--answer=" + chloe.chemin()};
    const Issue texte = trace(classe);
    EXPECT_EQ(texte.sortie,
              alice.chemin() + ": score 5 of 5 steps right\n" + bruno.chemin() +
                  ": score 4 of 5 steps right, first wrong step 4; first mistake: missing step\n" +
                  chloe.chemin() +
                  ": score 4 of 5 steps right, first wrong step 3, 1 line too many; first mistake: "
                  "wrong table\n");
    EXPECT_EQ(texte.erreurs, "");
    EXPECT_EQ(texte.statut, 1);

    std::vector<std::string> enCsv = classe;
    enCsv.emplace_back("--format=csv");
    const Issue csv = trace(enCsv);
    EXPECT_EQ(csv.sortie, "file,letter,steps,right,first_wrong_step,extra_lines,first_mistake,error\n" +
                              alice.chemin() + ",i,5,5,,0,,\n" + bruno.chemin() +
                              ",i,5,4,4,0,missing step,\n" + chloe.chemin() + ",i,5,4,3,1,wrong table,\n");
    EXPECT_EQ(csv.statut, 1);

    std::vector<std::string> enJson = classe;
    enJson.emplace_back("--format=json");
    const Issue json = trace(enJson);
    EXPECT_EQ(json.statut, 1);
    const nlohmann::json j = nlohmann::json::parse(json.sortie);
    EXPECT_EQ(j["letter"], "i");
    EXPECT_EQ(j["answer_steps"], "all");
    EXPECT_EQ(j["initial"], nlohmann::json::parse("[5, 2, 4, 6, 1, 3]"));
    ASSERT_EQ(j["files"].size(), 3U);
    EXPECT_EQ(j["files"][0]["file"], alice.chemin());
    EXPECT_EQ(j["files"][0]["right"], 5);
    EXPECT_TRUE(j["files"][0]["first_wrong_step"].is_null());
    EXPECT_EQ(j["files"][1]["results"][3],
              nlohmann::json::parse(R"({"verdict": "missing", "step": 4, "expected": [1, 2, 4, 5, 6, 3]})"));
    EXPECT_EQ(j["files"][1]["results"][4],
              nlohmann::json::parse(R"({"verdict": "right", "step": 5, "line": 4})"));
    EXPECT_EQ(j["files"][2]["results"][2],
              nlohmann::json::parse(
                  R"({"verdict": "wrong", "step": 3, "line": 3, "position": 4, "expected_value": 1,
                                        "answer_value": 3, "expected": [2, 4, 5, 6, 1, 3]})"));
    EXPECT_EQ(j["files"][2]["results"][5],
              nlohmann::json::parse(R"({"verdict": "past the last step", "line": 6})"));
    EXPECT_EQ(j["files"][2]["extra_lines"], 1);

    // Every student right: status 0. A file that cannot be read is named on
    // standard error and not graded, never a score of 0; the others are graded.
    const Issue justes = trace({"--values=5,2,4,6,1,3", "i", "--answer=" + alice.chemin(),
                                "--answer=" + alice.chemin(), "--format=csv"});
    EXPECT_EQ(justes.statut, 0);
    const Issue absent =
        trace({"--values=5,2,4,6,1,3", "i", "--answer=/nonexistent/d.txt", "--answer=" + alice.chemin()});
    EXPECT_EQ(absent.sortie, "/nonexistent/d.txt: not graded: No such file or directory\n" + alice.chemin() +
                                 ": score 5 of 5 steps right\n");
    EXPECT_EQ(absent.erreurs, kTrace + ": /nonexistent/d.txt: No such file or directory\n");
    EXPECT_EQ(absent.statut, 1);
}

// The string literals are split after a byte written in hexadecimal when a digit follows: a hex
// escape takes all the hex digits it can, so "\x92" and "3" in one literal would be read as a
// single, too large escape.
TEST(TriTrace, ReadsTablesPastedFromAWordProcessor)
{
    // U+2212 for a minus, U+00A0 and U+202F for blanks.
    const std::string colle = "\xe2\x88\x92"
                              "3\xc2\xa0"
                              "7\xe2\x80\xaf"
                              "1";
    const Issue valeurs = trace({"--values=" + colle, "i"});
    EXPECT_EQ(valeurs.statut, 0) << valeurs.erreurs;
    EXPECT_EQ(lignesDeTable(valeurs.sortie), std::vector<std::string>{"[ -3 , 1 , 7 ]\n"});
    // The same characters inside a bracketed table in a file, with a no-break space just after the
    // bracket. The command line and files must accept the same text.
    const FichierTemporaire fichier("[\xc2\xa0" + colle + " ]\n");
    const Issue entree = trace({"--input=" + fichier.chemin(), "i"});
    EXPECT_EQ(entree.statut, 0) << entree.erreurs;
    EXPECT_EQ(lignesDeTable(entree.sortie), std::vector<std::string>{"[ -3 , 1 , 7 ]\n"});
    // Any other stray character is still named, quoted as typed and by its
    // code point.
    const std::string tiret = "\xe2\x80\x93"; // U+2013 EN DASH
    const Issue entreTiret = trace({"--values=5, 2" + tiret + "3", "i"});
    EXPECT_EQ(entreTiret.statut, 1);
    // The dash looks like a minus, which is why the code point is given beside it. On the command
    // line the place is the item, 2 here; in a file, below, it is line and column.
    EXPECT_EQ(entreTiret.erreurs, kTrace + ": --values: item 2 '2" + tiret + "3' has a stray character '" +
                                      tiret + "' (U+2013)\n");
    const FichierTemporaire mauvais("5 2\n" + tiret + "3\n");
    const Issue dansFichier = trace({"--input=" + mauvais.chemin(), "i"});
    EXPECT_EQ(dansFichier.statut, 1);
    EXPECT_EQ(dansFichier.erreurs,
              kTrace + ": " + mauvais.chemin() + ":2:1: stray character '" + tiret + "' (U+2013)\n");
}

TEST(TriTrace, SkipsAByteOrderMarkAtTheStartOfAFile)
{
    const std::string marque = "\xef\xbb\xbf";
    const FichierTemporaire table(marque + "5 2 4 6 1 3\r\n");
    const Issue entree = trace({"--input=" + table.chemin(), "i"});
    EXPECT_EQ(entree.statut, 0) << entree.erreurs;
    // Step 0's row shows the table read.
    EXPECT_NE(entree.sortie.find("| 5 2 4 6 1 3\n"), std::string::npos) << entree.sortie;
    const Issue standard = traceAvecEntree({"--input=-", "i"}, marque + "[ 5 , 2 ]\n");
    EXPECT_EQ(standard.statut, 0) << standard.erreurs;
    EXPECT_NE(standard.sortie.find("| 5 2\n"), std::string::npos) << standard.sortie;
    // Insertion sort's five steps on 5 2 4 6 1 3, by hand, as a student's
    // editor saves them.
    const FichierTemporaire reponse(marque +
                                    "2 5 4 6 1 3\n2 4 5 6 1 3\n2 4 5 6 1 3\n1 2 4 5 6 3\n1 2 3 4 5 6\n");
    const Issue note = trace({"--values=5,2,4,6,1,3", "i", "--answer=" + reponse.chemin(), "--format=csv"});
    EXPECT_EQ(note.sortie, "file,letter,steps,right,first_wrong_step,extra_lines,first_mistake,error\n" +
                               reponse.chemin() + ",i,5,5,,0,,\n");
    EXPECT_EQ(note.statut, 0) << note.erreurs;
    // Anywhere else it is a stray character.
    const FichierTemporaire ailleurs("5 2\n" + marque + "4\n");
    const Issue refus = trace({"--input=" + ailleurs.chemin(), "i"});
    EXPECT_EQ(refus.statut, 1);
    EXPECT_EQ(refus.erreurs,
              kTrace + ": " + ailleurs.chemin() + ":2:1: stray character U+FEFF (byte-order mark)\n");
}

// The operations of every step, replayed here from the table before the step
// with nothing but what the JSON says, give the table after it; the counts
// and the pseudo-code lines agree with the step.
TEST(TriTrace, OperationsInJsonReplayToEveryStep)
{
    // Twelve values with negatives and a repeated 9, so that ties and signs are covered in the
    // replay of all three sorts.
    const Issue issue =
        trace({"--format=json", "--detail=operations", "--values=5,-3,9,9,0,-7,2,8,1,4,6,3", "irf"});
    ASSERT_EQ(issue.statut, 0) << issue.erreurs;
    const nlohmann::json doc = nlohmann::json::parse(issue.sortie);
    for (const auto& t : doc["traces"]) {
        // The operation that counts as a move depends on the sort. The same word with an s is the
        // value of "moves" and the name of each step's counter, so it is built from this one
        // string below.
        const std::string mouvement = t["letter"] == "i"   ? "shift"
                                      : t["letter"] == "r" ? "exchange"
                                                           : "write";
        EXPECT_EQ(t["moves"], mouvement + "s");
        EXPECT_EQ(t["detail"], "operations");
        const size_t lignesDuCode = t["pseudocode"].size();
        // Set once and carried from step to step, never reloaded from the document. An operation
        // that is wrong or left out therefore makes the comparison fail at the end of its step.
        Table a = t["initial"].get<Table>();
        for (const auto& e : t["steps"]) {
            // The two runs of a merge, empty again at each step; the other sorts leave them
            // unused.
            Table gauche;
            Table droite;
            long long cle = 0;
            uint64_t comparaisons = 0;
            uint64_t mouvements = 0;
            // The key is read before any operation is replayed, because the first shift overwrites
            // its position. "place" later puts this saved value back.
            if (e["kind"] == "insertion") {
                cle = a.at(e["key_position"].get<size_t>());
            }
            for (const auto& o : e["operations"]) {
                const std::string op = o["op"];
                const auto& at = o["at"];
                // Lines of the pseudo-code count from 1, so the last valid one equals the number
                // of lines.
                EXPECT_GE(o["line"].get<size_t>(), 1U);
                EXPECT_LE(o["line"].get<size_t>(), lignesDuCode);
                if (op == "compare") {
                    ++comparaisons;
                } else if (op == "shift") {
                    // "at" holds the source, then the destination.
                    a.at(at[1].get<size_t>()) = a.at(at[0].get<size_t>());
                } else if (op == "place") {
                    a.at(at[0].get<size_t>()) = cle;
                } else if (op == "exchange") {
                    std::swap(a.at(at[0].get<size_t>()), a.at(at[1].get<size_t>()));
                } else if (op == "copy") {
                    // "at" is here a half-open range of the table: the copy takes at[0] up to but
                    // not including at[1], into the run the operation names.
                    Table& run = o["run"] == "left" ? gauche : droite;
                    run.assign(a.begin() + at[0].get<std::ptrdiff_t>(),
                               a.begin() + at[1].get<std::ptrdiff_t>());
                    std::reverse(run.begin(), run.end()); // taken from the back
                } else if (op == "write") {
                    Table& run = o["run"] == "left" ? gauche : droite;
                    // back() and pop_back() on an empty vector are undefined, so a write that
                    // takes more than the run holds must stop the test.
                    ASSERT_FALSE(run.empty());
                    // The operation names the run and not the value: the value comes from the copy
                    // made earlier, which is what lets the table be overwritten while merging.
                    a.at(at[0].get<size_t>()) = run.back();
                    run.pop_back();
                } else {
                    // A new kind of operation must be added to this replay; until then it fails
                    // the test rather than being passed over.
                    ADD_FAILURE() << "unknown operation " << op;
                }
                // "place" does not count as a shift, nor "copy" as a write, so the sum can be
                // compared with the step's own counter.
                mouvements += op == mouvement ? 1U : 0U;
            }
            EXPECT_EQ(a, e["table"].get<Table>()) << t["letter"];
            EXPECT_EQ(comparaisons, e["comparisons"].get<uint64_t>());
            EXPECT_EQ(mouvements, e[mouvement + "s"].get<uint64_t>());
        }
    }
    // Whole calls only: no operations.
    const nlohmann::json appels = nlohmann::json::parse(trace({"--format=json", "--values=2,1", "r"}).sortie);
    EXPECT_FALSE(appels["traces"][0]["steps"][0].contains("operations"));
    // "end" is exclusive: for two values the step covers 0 and 1 and ends at 2.
    EXPECT_EQ(appels["traces"][0]["steps"][0]["end"], 2);
}

// Compares the whole output. Its line numbers are what "line" refers to in the JSON operations, so
// moving a line of the pseudo-code means changing those numbers too.
TEST(TriTrace, PseudocodeIsPrintedNumbered)
{
    const Issue issue = trace({"--pseudocode", "i"});
    EXPECT_EQ(issue.statut, 0);
    EXPECT_EQ(issue.sortie, "Tri Insertion: \n"
                            "   1  triInsertion(A, n):\n"
                            "   2    for i from 1 while i < n:\n"
                            "   3      cle = A[i]\n"
                            "   4      j = i - 1\n"
                            "   5      while j >= 0 and A[j] > cle:\n"
                            "   6        A[j + 1] = A[j]\n"
                            "   7        j--\n"
                            "   8      A[j + 1] = cle\n");
}

// Counting and radix sort's listings name every table and bound they use
// before using it: max and B as well as min, C and d.
TEST(TriTrace, PseudocodeDefinesWhatItUses)
{
    const struct {
        const char* lettre;
        const char* listing;
    } cas[] = {
        {"c", "Tri Comptage: \n"
              "   1  triComptage(A, n):\n"
              "   2    min = min of A; max = max of A; k = max - min + 1\n"
              "   3    C[0..k) = 0; allocate B of n elements\n"
              "   4    for j from 0 while j < n: C[A[j] - min] += 1\n"
              "   5    for v from 1 while v < k: C[v] += C[v - 1]\n"
              "   6    for j from n - 1 down to 0:\n"
              "   7      B[C[A[j] - min] - 1] = A[j]; C[A[j] - min] -= 1\n"
              "   8    for j from 0 while j < n: A[j] = B[j]\n"},
        {"x", "Tri Radix: \n"
              "   1  triRadix(A, n):\n"
              "   2    m = min(0, min of A); d = decimal digits of (max of A - m)\n"
              "   3    for r from 0 while r < d: passe(A, n, r)\n"
              "   4  passe(A, n, r): digit(v) = (v - m) / 10^r mod 10\n"
              "   5    C[0..10) = 0; allocate B of n elements\n"
              "   6    for j from 0 while j < n: C[digit(A[j])] += 1\n"
              "   7    for v from 1 while v < 10: C[v] += C[v - 1]\n"
              "   8    for j from n - 1 down to 0:\n"
              "   9      B[C[digit(A[j])] - 1] = A[j]; C[digit(A[j])] -= 1\n"
              "  10    for j from 0 while j < n: A[j] = B[j]\n"},
    };
    for (const auto& c : cas) {
        const Issue issue = trace({"--pseudocode", c.lettre});
        EXPECT_EQ(issue.statut, 0) << c.lettre;
        EXPECT_EQ(issue.sortie, c.listing) << c.lettre;
    }
}

// A name or a file name with control bytes never reaches the terminal raw,
// and JSON stays valid whatever bytes a file's name holds.
TEST(TriTrace, OutsideTextIsShownSafely)
{
    const std::string nom = "tri\ntrace\x1b[31m";
    const Issue issue = lancer({.chemin = kTrace, .arguments = {nom, "z", "5"}});
    EXPECT_EQ(issue.erreurs, "tri?trace?[31m: unknown letter 'z' in LETTERS 'z': each letter must be " +
                                 lettresEnMots("or") + "\n");
    const FichierTemporaire bizarre("2 1\n", "_\xff<\x9b.txt");
    const Issue json = trace({"--format=json", "--input=" + bizarre.chemin(), "i"});
    ASSERT_EQ(json.statut, 0) << json.erreurs;
    const nlohmann::json doc = nlohmann::json::parse(json.sortie);
    EXPECT_EQ(doc["traces"][0]["origin"]["source"], "file");
    const Issue page = trace({"--format=html", "--input=" + bizarre.chemin(), "i"});
    ASSERT_EQ(page.statut, 0) << page.erreurs;
    const std::string debut = "<script type=\"application/json\" id=\"donnees\">";
    const size_t d = page.sortie.find(debut);
    ASSERT_NE(d, std::string::npos);
    const size_t f = page.sortie.find("</script>", d);
    EXPECT_EQ(page.sortie.substr(d + debut.size(), f - d - debut.size()).find('<'), std::string::npos);
}

// A file's name is shown as typed wherever tri_trace names the file: valid
// UTF-8 kept, a byte outside UTF-8 or a control written \xHH.
TEST(TriTrace, FileNamesShownAsTyped)
{
    const FichierTemporaire donnees("2 x\n", "_données.txt");
    EXPECT_EQ(trace({"--input=" + donnees.chemin(), "i"}).erreurs,
              kTrace + ": " + donnees.chemin() + ":1:3: stray character 'x'\n");
    const std::string suffixe = "_donn\xe9\x1b.txt";
    const FichierTemporaire latin1("2 1\n", suffixe);
    const std::string latin1Vu =
        latin1.chemin().substr(0, latin1.chemin().size() - suffixe.size()) + R"(_donn\xE9\x1B.txt)";
    EXPECT_EQ(lignes(trace({"--input=" + latin1.chemin(), "i"}).sortie).at(1),
              "size 2, read from " + latin1Vu + "\n");
    EXPECT_EQ(trace({"--input=/no/such/données.txt", "i"}).erreurs,
              kTrace + ": /no/such/données.txt: No such file or directory\n");

    // Each file graded, named as typed.
    const FichierTemporaire eleve("1 2\n", "_élève.txt");
    const Issue classe =
        trace({"--values=2,1", "i", "--answer=" + eleve.chemin(), "--answer=" + latin1.chemin()});
    EXPECT_EQ(classe.sortie,
              eleve.chemin() + ": score 1 of 1 step right\n" + latin1Vu +
                  ": score 0 of 1 step right, first wrong step 1; first mistake: wrong table\n");

    // JSON names the file the same way in each field, the grading's too.
    const nlohmann::json origine = nlohmann::json::parse(
        trace({"--format=json", "--input=" + latin1.chemin(), "i"}).sortie)["traces"][0]["origin"];
    EXPECT_EQ(origine["file"], latin1Vu);
    EXPECT_EQ(origine["values"], "read from " + latin1Vu);
    EXPECT_EQ(origine["description"], "size 2, read from " + latin1Vu);
    const nlohmann::json note = nlohmann::json::parse(
        trace({"--format=json", "--values=2,1", "i", "--answer=" + latin1.chemin()}).sortie);
    EXPECT_EQ(note["files"][0]["file"], latin1Vu);
}

// At SIZE 10, or ten values given, every line of the text form fits 80
// columns, for every sort, as long as each value is written in at most two
// characters (-9 to 99): the default bound and every shape. Each table below
// is one of the widest such tables: ten values of two characters, in the
// orders that make a sort move most. The exercise sheets, made to be printed,
// keep to the same width.
TEST(TriTrace, TextFitsEightyColumnsAtSizeTen)
{
    std::vector<std::vector<std::string>> tables = {
        {"--bound=100", "10"},
        {"--values=99,98,97,96,95,94,93,92,91,90"},
        {"--values=-9,-8,-7,-6,-5,-4,-3,-2,-1,-1"},
        {"--values=-9,99,-9,99,-9,99,-9,99,-9,99"},
        {"--values=99,-9,99,-9,99,-9,99,-9,99,-9"},
    };
    for (const char* forme : {"random", "ascending", "descending", "equal", "organ", "few"}) {
        tables.push_back({std::string("--shape=") + forme, "10"});
    }
    for (const auto& table : tables) {
        for (const char* detail : {"--detail=calls", "--detail=operations"}) {
            std::vector<std::string> arguments = {detail, table[0], lettresConnues()};
            arguments.insert(arguments.end(), table.begin() + 1, table.end());
            const Issue issue = trace(arguments);
            ASSERT_EQ(issue.statut, 0) << table[0] << ' ' << issue.erreurs;
            for (const std::string& l : lignes(issue.sortie)) {
                EXPECT_LE(l.size(), 81U) << table[0] << ' ' << detail << ": " << l;
            }
        }
        // The exercise sheet of each sort, made to be printed, too.
        for (const char c : lettresConnues()) {
            const std::string lettre(1, c);
            std::vector<std::string> arguments = {"--exercise", table[0], lettre};
            arguments.insert(arguments.end(), table.begin() + 1, table.end());
            const Issue issue = trace(arguments);
            ASSERT_EQ(issue.statut, 0) << table[0] << ' ' << issue.erreurs;
            for (const std::string& l : lignes(issue.sortie)) {
                EXPECT_LE(l.size(), 81U) << table[0] << " --exercise " << lettre << ": " << l;
            }
        }
    }
}

} // namespace

namespace {

// The rows of an exercise sheet that a student fills in: "step K:" (or
// "change K:") and a blank under each value.
std::vector<std::string> rangees(const std::string& feuille)
{
    std::vector<std::string> r;
    for (const std::string& l : lignes(feuille)) {
        if (l.find(": __") != std::string::npos && l.rfind("Name:", 0) != 0) {
            r.push_back(l);
        }
    }
    return r;
}

TEST(TriTrace, ExerciseSheetHoldsNoAnswer)
{
    // Insertion sort of 5 2 4 6 1 3 makes 5 steps; its tables after them
    // (2 5 4 6 1 3, ..., 1 2 3 4 5 6) are the key, which the sheet keeps to
    // itself.
    const Issue feuille = trace({"--exercise", "--values=5,2,4,6,1,3", "i"});
    EXPECT_EQ(feuille.statut, 0) << feuille.erreurs;
    EXPECT_EQ(lignes(feuille.sortie).front(), "Tri Insertion: exercise\n");
    EXPECT_EQ(lignes(feuille.sortie).at(3), "Name: ______________________________  Date: ______________\n");
    // Each value under its position's heading, and a blank as wide as it.
    EXPECT_NE(feuille.sortie.find("\n        A[0] A[1] A[2] A[3] A[4] A[5]\n"
                                  " table:    5    2    4    6    1    3\n"),
              std::string::npos)
        << feuille.sortie;
    EXPECT_EQ(rangees(feuille.sortie), (std::vector<std::string>{"step 1: ____ ____ ____ ____ ____ ____\n",
                                                                 "step 2: ____ ____ ____ ____ ____ ____\n",
                                                                 "step 3: ____ ____ ____ ____ ____ ____\n",
                                                                 "step 4: ____ ____ ____ ____ ____ ____\n",
                                                                 "step 5: ____ ____ ____ ____ ____ ____\n"}));
    for (const char* cle : {"2    5    4", "2    4    5", "1    2    4", "1    2    3", "[ 1 ,"}) {
        EXPECT_EQ(feuille.sortie.find(cle), std::string::npos) << cle;
    }
    EXPECT_NE(feuille.sortie.find("\n   8      A[j + 1] = cle\n"), std::string::npos)
        << "the numbered pseudo-code";

    // Quick sort on 2 8 7 1 3 5 6 4 changes the table at 3 of its 5 steps.
    const Issue changements =
        trace({"--exercise", "--answer-steps=changes", "--values=2,8,7,1,3,5,6,4", "r"});
    EXPECT_EQ(rangees(changements.sortie).size(), 3U);
    EXPECT_EQ(rangees(changements.sortie).front(), "change 1: ____ ____ ____ ____ ____ ____ ____ ____\n");
    // Wide values widen every blank.
    EXPECT_EQ(rangees(trace({"--exercise", "--values=-100000,7", "f"}).sortie),
              std::vector<std::string>{"step 1: _______ _______\n"});
    // No step, no row.
    EXPECT_TRUE(rangees(trace({"--exercise", "--values=4", "r"}).sortie).empty());

    // Printed: every line within 80 columns at SIZE 10. Insertion and merge
    // sort make n - 1 steps.
    for (const char* lettre : {"i", "r", "f"}) {
        const Issue dix = trace({"--exercise", lettre, "10"});
        if (*lettre != 'r') {
            EXPECT_EQ(rangees(dix.sortie).size(), 9U) << lettre;
        }
        for (const std::string& l : lignes(dix.sortie)) {
            EXPECT_LE(l.size(), 81U) << lettre << ": " << l;
        }
    }
}

// A step that changes nothing: insertion and quick sort still mark where the
// key stays or the pivot lands, merge and heap sort mark nothing.
TEST(TriTrace, MarksOfAStepThatChangesNothing)
{
    const struct {
        // Each command sorts one table with one letter, so the step's line below occurs where
        // expected in the output.
        std::vector<std::string> arguments;
        std::string etape;   // the step's line, from its table on
        std::string marques; // the line after it
    } cas[] = {
        // Insertion of 5 2 4 6 1 3, step 3: key 6 stays at A[3].
        {{"--values=5,2,4,6,1,3", "i"}, "| 2 4 5[6]1 3\n", "|       *\n"},
        // Quick sort of 2 8 7 1 3 5 6 4, step 2: the pivot 3 of [0, 3) lands in place at A[2].
        {{"--values=2,8,7,1,3,5,6,4", "r"}, "|[2 1 3]4 7 5 6 8\n", "|     *\n"},
    };
    for (const auto& c : cas) {
        const std::string sortie = trace(c.arguments).sortie;
        const size_t k = sortie.find(c.etape);
        ASSERT_NE(k, std::string::npos) << sortie;
        const std::string suite = sortie.substr(k + c.etape.size());
        // Takes the next line from its bar on, for the length of the expected marks with the
        // newline. The blanks before the bar depend on the widths of the columns and are left out
        // of the comparison.
        EXPECT_EQ(suite.substr(suite.find('|'), c.marques.size()), c.marques) << sortie;
    }
}

TEST(TriTrace, ExerciseSheetAsAPageToPrint)
{
    const Issue page = trace({"--exercise", "--format=html", "--values=5,2,4,6,1,3", "i"});
    EXPECT_EQ(page.statut, 0) << page.erreurs;
    // This page writes its document type in capitals and the page that plays a trace in small
    // letters; the comparison is sensitive to case.
    EXPECT_EQ(page.sortie.rfind("<!DOCTYPE html>", 0), 0U);
    EXPECT_NE(page.sortie.find("@page { size: A4;"), std::string::npos);
    EXPECT_NE(page.sortie.find("<td>5</td><td>2</td><td>4</td><td>6</td><td>1</td><td>3</td>"),
              std::string::npos);
    // Six empty cells and the end of the row, one for each of the six values. A cell holding
    // anything, even a blank, would not match.
    const std::string vides = "<td></td><td></td><td></td><td></td><td></td><td></td></tr>";
    size_t n = 0;
    // Counts the empty rows. Going on from k + 1 cannot count one twice, since each match ends
    // with </tr>.
    for (size_t k = page.sortie.find(vides); k != std::string::npos; k = page.sortie.find(vides, k + 1)) {
        ++n;
    }
    EXPECT_EQ(n, 5U);
    // The pseudo-code's comparisons are escaped.
    EXPECT_NE(page.sortie.find("while j &gt;= 0 and A[j] &gt; cle:"), std::string::npos);
    // Steps 4 and 5 of this sort give tables that begin 1 2, while the given table has 3 after its
    // 1. These two cells side by side could therefore come only from an answer.
    EXPECT_EQ(page.sortie.find("<td>1</td><td>2</td>"), std::string::npos) << "no answer";
}

TEST(TriTrace, HeapSheetsTreesLeaveRoomBetweenRings)
{
    // On every level, neighbouring rings are apart by at least a position's
    // number (1.5 units high, about 0.9 wide per digit), and every ring lies
    // within the drawing; at 20 values the deepest level is not full, at 31
    // it is, and 100 is scaled down.
    for (const char* taille : {"2", "7", "20", "31", "100"}) {
        const std::string page = trace({"--exercise", "--key", "--format=html", "h", taille}).sortie;
        const size_t debut = page.find("<svg class=\"arbre\"");
        ASSERT_NE(debut, std::string::npos) << taille;
        const std::string arbre = page.substr(debut, page.find("</svg>", debut) - debut);
        // The number that follows marque, from position k of the drawing.
        const auto nombre = [&arbre](size_t k, const std::string& marque) {
            return std::stod(arbre.substr(arbre.find(marque, k) + marque.size()));
        };
        const double largeur = nombre(0, "viewBox=\"0 0 ");
        std::vector<std::array<double, 3>> anneaux;
        for (size_t k = arbre.find("<circle"); k != std::string::npos; k = arbre.find("<circle", k + 1)) {
            const std::array<double, 3> c{nombre(k, "cx=\""), nombre(k, "cy=\""), nombre(k, " r=\"")};
            anneaux.push_back(c);
        }
        EXPECT_EQ(anneaux.size(), std::stoul(taille));
        for (size_t a = 0; a < anneaux.size(); ++a) {
            EXPECT_GE(anneaux[a][0] - anneaux[a][2], 0) << taille << " ring " << a;
            EXPECT_LE(anneaux[a][0] + anneaux[a][2], largeur) << taille << " ring " << a;
            for (size_t b = a + 1; b < anneaux.size(); ++b) {
                if (anneaux[a][1] == anneaux[b][1]) {
                    EXPECT_GE(std::abs(anneaux[a][0] - anneaux[b][0]), 2 * anneaux[a][2] + 1.8)
                        << taille << " rings " << a << " and " << b;
                }
            }
        }
    }
}

} // namespace

namespace {

TEST(TriTrace, GradesAndSetsHeapSort)
{
    // Heap sort of 5 2 4 6 1 3, worked by hand: three sifts build the heap
    // (the first changes nothing), then five extractions.
    const std::string etapes[] = {"5 2 4 6 1 3", "5 6 4 2 1 3", "6 5 4 2 1 3", "5 3 4 2 1 6",
                                  "4 3 1 2 5 6", "3 2 1 4 5 6", "2 1 3 4 5 6", "1 2 3 4 5 6"};
    std::string toutes;
    std::string changements;
    std::string sansLaQuatrieme;
    for (size_t k = 0; k < std::size(etapes); ++k) {
        toutes += etapes[k] + "\n";
        changements += k == 0 ? "" : etapes[k] + "\n";
        sansLaQuatrieme += k == 3 ? "" : etapes[k] + "\n";
    }
    const FichierTemporaire juste(toutes);
    const FichierTemporaire seules(changements);
    const FichierTemporaire manque(sansLaQuatrieme);
    const std::vector<std::string> tas = {"--values=5,2,4,6,1,3", "h"};
    std::vector<std::string> a = tas;
    a.push_back("--answer=" + juste.chemin());
    EXPECT_EQ(trace(a).sortie, "step 1: right\nstep 2: right\nstep 3: right\nstep 4: right\nstep 5: right\n"
                               "step 6: right\nstep 7: right\nstep 8: right\nscore: 8 of 8 steps right\n");
    std::vector<std::string> b = tas;
    b.insert(b.end(), {"--answer=" + seules.chemin(), "--answer-steps=changes"});
    const Issue changees = trace(b);
    EXPECT_EQ(changees.sortie,
              "change 1 (step 2): right\nchange 2 (step 3): right\nchange 3 (step 4): right\n"
              "change 4 (step 5): right\nchange 5 (step 6): right\nchange 6 (step 7): right\n"
              "change 7 (step 8): right\nscore: 7 of 7 changes right\n");
    EXPECT_EQ(changees.statut, 0);
    std::vector<std::string> c = tas;
    c.insert(c.end(), {"--answer=" + manque.chemin(), "--answer=" + juste.chemin(), "--format=csv"});
    EXPECT_EQ(trace(c).sortie, "file,letter,steps,right,first_wrong_step,extra_lines,first_mistake,error\n" +
                                   manque.chemin() + ",h,8,7,4,0,missing step,\n" + juste.chemin() +
                                   ",h,8,8,,0,,\n");

    // The sheet has a row per step; the text form marks where the largest lands.
    std::vector<std::string> d = tas;
    d.emplace_back("--exercise");
    EXPECT_EQ(rangees(trace(d).sortie).size(), 8U);
    const std::string texte = trace(tas).sortie;
    EXPECT_NE(texte.find("marks: ^ under a value the step changed, * under the largest where it lands\n"),
              std::string::npos)
        << texte;
    EXPECT_NE(texte.find("|[5 3 4 2 1 6]\n                                         | ^ ^       *\n"),
              std::string::npos)
        << texte;
}

// Heap sort's exact count of the extractions' comparisons on all-equal input,
// 2n - 5, holds from n = 3: it is checked, in text and in JSON, only there.
TEST(TriTrace, HeapSortChecksTheAllEqualExtractionsFromThreeValues)
{
    // For n = 3 the formula gives 1 and for n = 10 it gives 15. At n = 2 it would give -1, which
    // no count can equal. Within this test the name hides the function ligne.
    const std::string ligne = "check: extraction comparisons = 2n - 5 on all-equal input, n > 2: ";
    const struct {
        const char* taille;
        std::string texte; // the check's line, or "" where none is printed
    } cas[] = {{"1", ""}, {"2", ""}, {"3", ligne + "1 = 1, holds\n"}, {"10", ligne + "15 = 15, holds\n"}};
    for (const auto& c : cas) {
        const Issue texte = trace({"--shape=equal", "h", c.taille});
        EXPECT_EQ(texte.statut, 0) << c.taille;
        const size_t k = texte.sortie.find("check: extraction comparisons = 2n - 5");
        // Extracts the check's line with its newline, or an empty string when the text has none,
        // so both outcomes are handled by one comparison.
        EXPECT_EQ(k == std::string::npos ? "" : texte.sortie.substr(k, texte.sortie.find('\n', k) + 1 - k),
                  c.texte)
            << c.taille;
        const Issue json = trace({"--shape=equal", "--format=json", "h", c.taille});
        // Counted rather than searched for, so that a prediction listed twice fails as well.
        size_t exactes = 0;
        const nlohmann::json doc = nlohmann::json::parse(json.sortie);
        for (const nlohmann::json& p : doc["traces"][0]["predictions"]) {
            // In JSON the text stands without the "check: " in front and without the figures after
            // it, so the whole string can be compared.
            if (p["what"] == "extraction comparisons = 2n - 5 on all-equal input, n > 2") {
                ++exactes;
            }
        }
        EXPECT_EQ(exactes, c.texte.empty() ? 0U : 1U) << c.taille;
    }
}

} // namespace

namespace {

// Insertion sort of 5 2 4 6 1 3, worked by hand: the table after each step.
const std::vector<std::string> kInsertion = {"2 5 4 6 1 3", "2 4 5 6 1 3", "2 4 5 6 1 3", "1 2 4 5 6 3",
                                             "1 2 3 4 5 6"};

// The sheet's text with its row K's blanks replaced by rangees[K - 1], as a
// student types over them; "" leaves the row blank.
std::string remplir(std::string feuille, const std::vector<std::string>& rangees)
{
    for (size_t k = 1; k <= rangees.size(); ++k) {
        const std::string tete = "step " + std::to_string(k) + ":";
        const size_t debut = feuille.find("\n" + tete + " _");
        EXPECT_NE(debut, std::string::npos) << tete;
        const size_t fin = feuille.find('\n', debut + 1);
        if (!rangees[k - 1].empty()) {
            feuille.replace(debut + 1, fin - debut - 1, tete + " " + rangees[k - 1]);
        }
    }
    const size_t nom = feuille.find("Name: ___");
    return feuille.replace(nom, 9, "Name: Alice Martin");
}

// The sheet handed back filled in grades as it is: its own lines passed over,
// each row after its label, in the forms a person writes.
TEST(TriTrace, GradesAFilledInSheetAsItIs)
{
    const std::vector<std::string> tableau = {"--values=5,2,4,6,1,3", "i"};
    std::vector<std::string> exercice = tableau;
    exercice.emplace_back("--exercise");
    const std::string feuille = trace(exercice).sortie;
    const std::string justes = "step 1: right\nstep 2: right\nstep 3: right\nstep 4: right\nstep 5: right\n"
                               "score: 5 of 5 steps right\n";
    const struct {
        const char* quoi;
        std::vector<std::string> rangees;
        std::string sortie;
    } cas[] = {
        {"the tables worked by hand", kInsertion, justes},
        {"semicolons, commas, a trailing comma, brackets",
         {"2;5;4;6;1;3", "2, 4, 5, 6, 1, 3,", "2,4,5,6,1,3", "[ 1 , 2 , 4 , 5 , 6 , 3 ]", "1;2;3;4;5;6;"},
         justes},
        {"a row left blank is a missing step",
         {kInsertion[0], kInsertion[1], kInsertion[2], "", kInsertion[4]},
         "step 1: right\nstep 2: right\nstep 3: right\nstep 4 is missing\n"
         "  expected: [ 1 , 2 , 4 , 5 , 6 , 3 ]\nstep 5: right\nscore: 4 of 5 steps right\n"},
        // Row 3 holds step 4's table: wrong at step 3, not steps 3 to 4 missing
        // and the rest out of step, as the page checks each step.
        {"a row holding a later step's table",
         {kInsertion[0], kInsertion[1], kInsertion[3], kInsertion[3], kInsertion[4]},
         "step 1: right\nstep 2: right\nstep 3 (line 26): wrong at A[0]: the sort gives 2, the answer has 1\n"
         "  expected: [ 2 , 4 , 5 , 6 , 1 , 3 ]\nstep 4: right\nstep 5: right\nscore: 4 of 5 steps right\n"},
        {"a row that cannot be read, at its line and column",
         {kInsertion[0], "2 4 5 6 l 3", kInsertion[2], kInsertion[3], kInsertion[4]},
         "step 1: right\nstep 2: ANSWER:24:17: stray character 'l'\n  expected: [ 2 , 4 , 5 , 6 , 1 , 3 ]\n"
         "step 3: right\nstep 4: right\nstep 5: right\nscore: 4 of 5 steps right\n"},
    };
    for (const auto& c : cas) {
        const FichierTemporaire rendue(remplir(feuille, c.rangees));
        std::vector<std::string> arguments = tableau;
        arguments.push_back("--answer=" + rendue.chemin());
        const Issue issue = trace(arguments);
        std::string attendu = c.sortie;
        if (const size_t k = attendu.find("ANSWER"); k != std::string::npos) {
            attendu.replace(k, 6, rendue.chemin());
        }
        EXPECT_EQ(issue.sortie, attendu) << c.quoi;
        EXPECT_EQ(issue.erreurs, "") << c.quoi;
        EXPECT_EQ(issue.statut, c.sortie == justes ? 0 : 1) << c.quoi;
    }

    // The rows alone, each after its label, or numbered.
    for (const std::string& texte :
         {std::string("step 1: 2 5 4 6 1 3\nstep 2: 2 4 5 6 1 3\nstep 3:\n2 4 5 6 1 3\n"
                      "step 4: 1 2 4 5 6 3\nstep 5: 1 2 3 4 5 6\n"),
          std::string("1. 2 5 4 6 1 3\n2. 2 4 5 6 1 3\n3) 2 4 5 6 1 3\n4) 1 2 4 5 6 3\n5. 1 2 3 4 5 6\n")}) {
        const FichierTemporaire rendue(texte);
        std::vector<std::string> arguments = tableau;
        arguments.push_back("--answer=" + rendue.chemin());
        EXPECT_EQ(trace(arguments).sortie, justes) << texte;
    }

    // The key is the sheet filled in, and grades full marks.
    std::vector<std::string> cle = exercice;
    cle.emplace_back("--key");
    const std::string corrige = trace(cle).sortie;
    EXPECT_EQ(lignes(corrige).front(), "Tri Insertion: exercise, answer key\n");
    EXPECT_NE(corrige.find("\nstep 4:    1    2    4    5    6    3\n"), std::string::npos) << corrige;
    const FichierTemporaire cleRendue(corrige);
    std::vector<std::string> arguments = tableau;
    arguments.push_back("--answer=" + cleRendue.chemin());
    EXPECT_EQ(trace(arguments).sortie, justes);
    // With only the changes asked: Cormen's quick sort changes the table at
    // steps 1, 3 and 5. Its key, rows labelled "change C", and rows labelled
    // by the sort's steps, with or without those that change nothing.
    const std::vector<std::string> cormen = {"--values=2,8,7,1,3,5,6,4", "r", "--answer-steps=changes"};
    std::vector<std::string> cleCormen = cormen;
    cleCormen.insert(cleCormen.end(), {"--exercise", "--key"});
    const FichierTemporaire changements(trace(cleCormen).sortie);
    const FichierTemporaire parEtapes(
        "step 1: 2 1 3 4 7 5 6 8\nstep 3: 1 2 3 4 7 5 6 8\nstep 5: 1 2 3 4 5 6 7 8\n");
    const FichierTemporaire toutes(
        "step 1: 2 1 3 4 7 5 6 8\nstep 2: 2 1 3 4 7 5 6 8\nstep 3: 1 2 3 4 7 5 6 8\n"
        "step 4: 1 2 3 4 7 5 6 8\nstep 5: 1 2 3 4 5 6 7 8\n");
    for (const FichierTemporaire* f : {&changements, &parEtapes, &toutes}) {
        std::vector<std::string> a = cormen;
        a.push_back("--answer=" + f->chemin());
        const Issue i = trace(a);
        EXPECT_EQ(i.sortie, "change 1 (step 1): right\nchange 2 (step 3): right\nchange 3 (step 5): right\n"
                            "score: 3 of 3 changes right\n")
            << f->chemin();
        EXPECT_EQ(i.statut, 0);
    }

    // Another sheet's lines are not passed over.
    const FichierTemporaire autre(trace({"--values=5,2,4,6,1,3", "r", "--exercise"}).sortie);
    arguments.back() = "--answer=" + autre.chemin();
    EXPECT_NE(trace(arguments).sortie.find("stray character"), std::string::npos);
}

// A class's summary, CSV and JSON name each file's first mistake; a file not
// read is not graded, and says why.
TEST(TriTrace, NamesTheKindOfEachFirstMistake)
{
    const auto fichier = [](const std::vector<std::string>& t) {
        std::string s;
        for (const std::string& l : t) {
            s += l + "\n";
        }
        return s;
    };
    const std::vector<std::string>& e = kInsertion;
    const FichierTemporaire juste(fichier(e));
    const FichierTemporaire fausse(fichier({e[0], e[1], "2 4 5 6 3 1", e[3], e[4]}));
    const FichierTemporaire manque(fichier({e[0], e[1], e[2], e[4]}));
    const FichierTemporaire echange(fichier({e[0], e[1], e[2], e[4], e[3]}));
    const FichierTemporaire enTrop(fichier({"5 2 4 6 1 3", e[0], e[1], e[2], e[3], e[4]}));
    const FichierTemporaire illisible(fichier({e[0], "2 4 5 x 1 3", e[2], e[3], e[4]}));
    std::vector<std::string> classe = {"--values=5,2,4,6,1,3", "i"};
    for (const FichierTemporaire* f : {&juste, &fausse, &manque, &echange, &enTrop, &illisible}) {
        classe.push_back("--answer=" + f->chemin());
    }
    classe.emplace_back("--answer=/nonexistent/d.txt");
    std::vector<std::string> enCsv = classe;
    enCsv.emplace_back("--format=csv");
    const Issue csv = trace(enCsv);
    EXPECT_EQ(csv.sortie,
              "file,letter,steps,right,first_wrong_step,extra_lines,first_mistake,error\n" + juste.chemin() +
                  ",i,5,5,,0,,\n" + fausse.chemin() + ",i,5,4,3,0,wrong table,\n" + manque.chemin() +
                  ",i,5,4,4,0,missing step,\n" + echange.chemin() + ",i,5,3,4,0,swapped steps,\n" +
                  enTrop.chemin() + ",i,5,5,,1,extra line,\n" + illisible.chemin() +
                  ",i,5,4,2,0,unreadable line,\n" + "/nonexistent/d.txt,i,5,,,,,No such file or directory\n");
    EXPECT_EQ(csv.erreurs, kTrace + ": /nonexistent/d.txt: No such file or directory\n");
    EXPECT_EQ(csv.statut, 1);
    const std::string texte = trace(classe).sortie;
    EXPECT_NE(texte.find(echange.chemin() + ": score 3 of 5 steps right, first wrong step 4; first mistake: "
                                            "swapped steps\n"),
              std::string::npos)
        << texte;
    EXPECT_NE(texte.find("/nonexistent/d.txt: not graded: No such file or directory\n"), std::string::npos);
    std::vector<std::string> enJson = classe;
    enJson.emplace_back("--format=json");
    const nlohmann::json j = nlohmann::json::parse(trace(enJson).sortie);
    EXPECT_EQ(j["files"][4]["first_mistake"], "extra line");
    EXPECT_TRUE(j["files"][0]["first_mistake"].is_null());
    EXPECT_EQ(j["files"][6],
              nlohmann::json::parse(R"({"file": "/nonexistent/d.txt", "steps": 5, "right": null,
        "first_wrong_step": null, "extra_lines": null, "first_mistake": null,
        "error": "/nonexistent/d.txt: No such file or directory", "results": []})"));
}

// A file's name in the CSV as the text form writes it, and a cell that a
// spreadsheet would take for a formula quoted so that it reads as text.
TEST(TriTrace, CsvCellsAreTextForASpreadsheet)
{
    const std::string echappe = "a\x1b]0;x\x07";
    const Issue csv = trace({"--values=2,1", "i", "--format=csv", "--answer=" + echappe, "--answer==SUM(A1)",
                             "--answer=+1", "--answer=-2", "--answer=@x", "--answer=a,\"b\""});
    EXPECT_EQ(csv.sortie, "file,letter,steps,right,first_wrong_step,extra_lines,first_mistake,error\n"
                          "a\\x1B]0;x\\x07,i,1,,,,,No such file or directory\n"
                          "'=SUM(A1),i,1,,,,,No such file or directory\n"
                          "'+1,i,1,,,,,No such file or directory\n"
                          "'-2,i,1,,,,,No such file or directory\n"
                          "'@x,i,1,,,,,No such file or directory\n"
                          "\"a,\"\"b\"\"\",i,1,,,,,No such file or directory\n");
    EXPECT_EQ(csv.sortie.find('\x1b'), std::string::npos);
}

// --student draws a table from the name, the same every time, and --answer
// with the same name grades against it.
TEST(TriTrace, DrawsATablePerStudent)
{
    // splitmix64 seeded with the 64-bit FNV-1a of the name, each draw modulo
    // the bound, written here from the published constants.
    const auto attendue = [](const std::string& nom, size_t n, uint64_t borne) {
        uint64_t h = 14695981039346656037ULL;
        for (const char c : nom) {
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        }
        std::string s = "[";
        for (size_t k = 0; k < n; ++k) {
            h += 0x9e3779b97f4a7c15ULL;
            uint64_t z = h;
            z = (z ^ (z >> 30U)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27U)) * 0x94d049bb133111ebULL;
            s += (k == 0 ? " " : " , ") + std::to_string((z ^ (z >> 31U)) % borne);
        }
        return s + " ]";
    };
    const auto table = [](const std::vector<std::string>& a) {
        const Issue i = trace(a);
        EXPECT_EQ(i.statut, 0) << i.erreurs;
        const std::vector<std::string> l = lignes(i.sortie);
        return l.size() > 2 ? l.at(1) : std::string();
    };
    const Issue alice = trace({"--student=Alice Martin", "--format=json", "i", "8"});
    const nlohmann::json origine = nlohmann::json::parse(alice.sortie)["traces"][0]["origin"];
    EXPECT_EQ(origine["source"], "student");
    EXPECT_EQ(origine["student"], "Alice Martin");
    EXPECT_EQ(origine["bound"], 50);
    std::vector<int64_t> valeurs = nlohmann::json::parse(alice.sortie)["traces"][0]["initial"];
    std::string vu = "[";
    for (size_t k = 0; k < valeurs.size(); ++k) {
        vu += (k == 0 ? " " : " , ") + std::to_string(valeurs[k]);
    }
    EXPECT_EQ(vu + " ]", attendue("Alice Martin", 8, 50));
    EXPECT_EQ(table({"--student=Alice Martin", "--exercise", "i", "8"}),
              "size 8, drawn for student 'Alice Martin': from 0 to 49, splitmix64 seeded with the name's "
              "64-bit FNV-1a\n");
    // The sheet's name line holds the name, each byte that is not visible
    // UTF-8 written \xHH, and in HTML escaped.
    const struct {
        const char* eleve;
        const char* texte;
        const char* html;
    } noms[] = {
        {"Alice Martin", "Name: Alice Martin  Date: ______________\n",
         "<p class=\"nom\">Name:<span>Alice Martin</span>Date:"},
        {"B\x01<&\xc3\xa9", "Name: B\\x01<&\xc3\xa9  Date: ______________\n",
         "<p class=\"nom\">Name:<span>B\\x01&lt;&amp;\xc3\xa9</span>Date:"},
    };
    for (const auto& n : noms) {
        const Issue feuille = trace({std::string("--student=") + n.eleve, "--exercise", "i", "8"});
        ASSERT_EQ(feuille.statut, 0) << feuille.erreurs;
        EXPECT_EQ(lignes(feuille.sortie).at(3), n.texte);
        const Issue html =
            trace({std::string("--student=") + n.eleve, "--exercise", "--format=html", "i", "8"});
        EXPECT_NE(html.sortie.find(n.html), std::string::npos) << n.eleve;
    }
    const std::string bruno = trace({"--student=Bruno", "--bound=1000", "--format=json", "i", "6"}).sortie;
    valeurs = nlohmann::json::parse(bruno)["traces"][0]["initial"].get<std::vector<int64_t>>();
    vu = "[";
    for (size_t k = 0; k < valeurs.size(); ++k) {
        vu += (k == 0 ? " " : " , ") + std::to_string(valeurs[k]);
    }
    EXPECT_EQ(vu + " ]", attendue("Bruno", 6, 1000));

    // Alice's key, handed in, is right for Alice and not for Bruno.
    const FichierTemporaire cle(trace({"--student=Alice Martin", "--exercise", "--key", "i", "8"}).sortie);
    const Issue sienne = trace({"--student=Alice Martin", "--answer=" + cle.chemin(), "i", "8"});
    EXPECT_EQ(sienne.statut, 0) << sienne.sortie;
    EXPECT_NE(trace({"--student=Bruno", "--answer=" + cle.chemin(), "i", "8"}).statut, 0);

    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } refus[] = {
        {{"--student=", "i", "5"}, "option --student needs a name, as in --student=NAME"},
        {{"--student=A", "--values=1,2", "i"},
         "--student draws the table from the name: it takes no --values"},
        {{"--student=A", "--shape=organ", "i", "5"},
         "--student draws the table from the name: it takes no --shape"},
        {{"--key", "i", "5"}, "--key fills in the sheet of --exercise: give --exercise"},
    };
    for (const auto& r : refus) {
        const Issue i = trace(r.arguments);
        EXPECT_EQ(i.erreurs, kTrace + ": " + r.message + "\n");
        EXPECT_EQ(i.statut, 1);
    }
}

// The nearly sorted shape: 0 to n - 1, then one neighbour exchange in each run
// of ten positions, at rand() % (length - 1) within it.
TEST(TriTrace, NearlySortedShape)
{
    for (const size_t n : {1U, 2U, 6U, 10U, 11U, 12U, 35U}) {
        std::srand(1);
        std::vector<int64_t> t(n);
        for (size_t k = 0; k < n; ++k) {
            t[k] = static_cast<int64_t>(k);
        }
        size_t echanges = 0;
        for (size_t debut = 0; debut + 1 < n; debut += 10) {
            const size_t longueur = std::min<size_t>(10, n - debut);
            const size_t a = debut + static_cast<size_t>(std::rand()) % (longueur - 1);
            std::swap(t[a], t[a + 1]);
            ++echanges;
        }
        const Issue i = trace({"--shape=nearly", "--format=json", "i", std::to_string(n)});
        EXPECT_EQ(i.statut, 0) << i.erreurs;
        const nlohmann::json trace0 = nlohmann::json::parse(i.sortie)["traces"][0];
        EXPECT_EQ(trace0["initial"].get<std::vector<int64_t>>(), t) << n;
        EXPECT_EQ(trace0["origin"].value("draws", size_t{0}), echanges) << n;
    }
    EXPECT_EQ(trace({"--shape=nearly", "--bound=5", "i", "5"}).erreurs,
              kTrace + ": --bound has no effect with --shape=nearly, whose values are 0 to SIZE - 1\n");
}

// Every letter whose pseudo-code tri_trace prints: every sort it traces.
std::string lettresDuProgramme()
{
    std::string lettres;
    for (char c = 'a'; c <= 'z'; ++c) {
        if (trace({"--pseudocode", std::string(1, c)}).statut == 0) {
            lettres += c;
        }
    }
    return lettres;
}

const char* const kFormesNommees[] = {"random", "ascending", "descending", "equal", "organ", "few", "nearly"};

// The experiment's counts at each size are those of tri_trace on that table,
// for every sort and shape: the same table, traced and counted the same way.
TEST(TriTrace, ExperimentCountsAreThoseOfEachTrace)
{
    const std::string lettres = lettresDuProgramme();
    ASSERT_FALSE(lettres.empty());
    const std::vector<std::string> tailles = {"1", "7", "64", "300"};
    for (const char* forme : kFormesNommees) {
        // --bound for the shape that draws from it.
        const std::vector<std::string> borne = std::string(forme) == "random"
                                                   ? std::vector<std::string>{"--bound=40"}
                                                   : std::vector<std::string>{};
        std::vector<std::string> arguments = {"--format=json", "--sizes=1,7,64,300",
                                              std::string("--shape=") + forme};
        arguments.insert(arguments.end(), borne.begin(), borne.end());
        arguments.push_back(lettres);
        const Issue e = trace(arguments);
        ASSERT_EQ(e.statut, 0) << e.erreurs;
        const nlohmann::json series = nlohmann::json::parse(e.sortie)["experiment"]["series"];
        ASSERT_EQ(series.size(), lettres.size());
        for (const nlohmann::json& s : series) {
            EXPECT_EQ(s["shape"], forme);
            ASSERT_EQ(s["rows"].size(), tailles.size());
            for (size_t k = 0; k < tailles.size(); ++k) {
                const nlohmann::json& rang = s["rows"][k];
                std::vector<std::string> seule = {"--format=json", std::string("--shape=") + forme};
                seule.insert(seule.end(), borne.begin(), borne.end());
                seule.insert(seule.end(), {s["letter"].get<std::string>(), tailles[k]});
                const Issue t = trace(seule);
                ASSERT_EQ(t.statut, 0) << t.erreurs;
                const nlohmann::json un = nlohmann::json::parse(t.sortie)["traces"][0];
                const nlohmann::json& totaux = un["totals"];
                const std::string quoi = s["letter"].get<std::string>() + " " + forme + " " + tailles[k];
                EXPECT_EQ(rang["n"], std::stoul(tailles[k])) << quoi;
                EXPECT_EQ(rang["steps"], totaux["steps"]) << quoi;
                EXPECT_EQ(rang["comparisons"], totaux["comparisons"]) << quoi;
                EXPECT_EQ(rang["moves"], totaux[un["moves"].get<std::string>()]) << quoi;
                EXPECT_EQ(rang["greatest_depth"], totaux["greatest_depth"]) << quoi;
                EXPECT_EQ(rang["holds"], un["holds"]) << quoi;
            }
        }
    }
}

// The forms of the experiment: CSV with its fixed columns and one column per
// curve; text rows aligned, one per sort, shape and size, with a line on the
// slope; an SVG plot, well formed, its axes named, its curves named.
TEST(TriTrace, ExperimentInEachForm)
{
    const Issue csv = trace({"--format=csv", "--sizes=10,20", "--shape=descending", "i"});
    ASSERT_EQ(csv.statut, 0) << csv.erreurs;
    // Insertion sort of a descending table: n(n - 1)/2 comparisons and shifts.
    EXPECT_EQ(csv.sortie, "letter,shape,n,steps,comparisons,moves,depth,n(n-1)/2,n^2/4,n - 1\n"
                          "i,descending,10,9,45,45,1,45,25,9\n"
                          "i,descending,20,19,190,190,1,190,100,19\n");

    const Issue texte = trace({"--sizes=10..40x2", "--shape=ascending", "--shape=descending", "i"});
    ASSERT_EQ(texte.statut, 0) << texte.erreurs;
    const std::vector<std::string> l = lignes(texte.sortie);
    const auto titre =
        std::find_if(l.begin(), l.end(), [](const std::string& x) { return x.rfind("letter", 0) == 0; });
    ASSERT_GE(l.end() - titre, 8);
    for (auto r = titre + 1; r != titre + 7; ++r) {
        EXPECT_EQ(r->size(), titre->size()) << *r; // right-aligned under the header
    }
    EXPECT_EQ(*(titre + 1),
              "i       ascending   10      9            9      0      1        45     25      9\n");
    // The least squares' slope of log(n - 1) and of log(n(n - 1)/2) against
    // log n at 10, 20 and 40, worked out apart.
    EXPECT_EQ(*(titre + 7),
              "slope from n = 10 to 40: insertion sort's comparisons grow as n on ascending (1.06) "
              "tables; as n^2 on descending (2.06) tables\n");

    const Issue svg =
        trace({"--format=svg", "--sizes=10..1000x2", "--shape=random", "--shape=ascending", "irfh"});
    ASSERT_EQ(svg.statut, 0) << svg.erreurs;
    for (const char* attendu :
         {"n, the values in the table (log scale)", "comparisons (log scale)", "n(n−1)/2", "n²/4",
          "2(n+1)Hₙ − 4n", "n log₂ n", ">1,000<", ">100<", "insertion, ascending", "What the slopes show"}) {
        EXPECT_NE(svg.sortie.find(attendu), std::string::npos) << attendu;
    }
    verifierXml(svg.sortie);
    const Issue trop = trace({"--sizes=10..5000x2", "r"});
    EXPECT_EQ(trop.statut, 1);
    EXPECT_EQ(trop.sortie, "");
    EXPECT_EQ(trop.erreurs,
              kTrace + ": size 5000 in --sizes is out of range: tri_trace traces tables of 1 to 1000 "
                       "values (a trace holds one table per step)\n");
}

// In the experiment's SVG each shape has a dash of its own, so that the
// series of one sort part in grey: the path under each series' title.
TEST(TriTrace, ExperimentSvgGivesEveryShapeItsOwnDash)
{
    std::vector<std::string> arguments = {"--format=svg", "--sizes=10,20"};
    for (const char* forme : kFormesNommees) {
        arguments.push_back(std::string("--shape=") + forme);
    }
    arguments.emplace_back("i");
    const Issue svg = trace(arguments);
    ASSERT_EQ(svg.statut, 0) << svg.erreurs;
    std::vector<std::string> traits;
    for (const char* forme : kFormesNommees) {
        const std::string titre = std::string("<title>insertion sort, ") + forme + "</title>\n<path ";
        const size_t d = svg.sortie.find(titre);
        ASSERT_NE(d, std::string::npos) << forme;
        const std::string chemin = svg.sortie.substr(d, svg.sortie.find("/>", d) - d);
        const size_t t = chemin.find("stroke-dasharray=\"");
        const std::string trait =
            t == std::string::npos ? "solid" : chemin.substr(t, chemin.find('"', t + 18) - t);
        EXPECT_EQ(std::count(traits.begin(), traits.end(), trait), 0)
            << forme << " has the dash of another: " << trait;
        traits.push_back(trait);
    }
}

// A title naming every sort is longer than the picture is wide: it goes on
// lines of at most 96 characters, cut between words, and the plot under it
// moves down by the lines added, where it ran off the picture's right edge.
TEST(TriTrace, ExperimentSvgWrapsALongTitle)
{
    struct Cas {
        const char* lettres;
        size_t lignes;
    };
    for (const Cas c : {Cas{"i", 1}, Cas{"irfhsblqcx", 3}}) {
        const Issue svg = trace({"--format=svg", "--sizes=10,20", c.lettres});
        ASSERT_EQ(svg.statut, 0) << svg.erreurs;
        const size_t t = svg.sortie.find("<title>") + 7;
        const std::string titre = svg.sortie.substr(t, svg.sortie.find("</title>", t) - t);
        std::string lues;
        size_t lignes = 0;
        for (size_t p = svg.sortie.find("font-size=\"15\">"); p != std::string::npos;
             p = svg.sortie.find("font-size=\"15\">", p + 1)) {
            const size_t d = p + 15;
            const std::string ligne = svg.sortie.substr(d, svg.sortie.find("</text>", d) - d);
            EXPECT_LE(ligne.size(), 96U) << ligne;
            lues += (lues.empty() ? "" : " ") + ligne;
            ++lignes;
        }
        EXPECT_EQ(lignes, c.lignes) << c.lettres;
        EXPECT_EQ(lues, titre);
        const bool deplace = svg.sortie.find("<g transform=\"translate(0 36)\">") != std::string::npos;
        EXPECT_EQ(deplace, c.lignes == 3) << c.lettres;
    }
}
// An experiment on tables whose span counting sort refuses is refused in one
// line, naming the sort, the size and the shape, and writes nothing: no row
// of counts that the sort never made. Radix sort measures the same tables.
TEST(TriTrace, ExperimentOnASpanCountingSortRefusesIsRefused)
{
    const Issue refus = trace({"--sizes=5,999", "--bound=1000000007", "xc"});
    EXPECT_EQ(refus.statut, 1);
    EXPECT_EQ(refus.sortie, "");
    const std::regex ligne(
        ".*tri_trace: Tri Comptage: at size 5, shape random: the span of the values, max - "
        "min \\+ 1 = [0-9]+, is above the 1000 counts that a trace of counting sort draws\n");
    EXPECT_TRUE(std::regex_match(refus.erreurs, ligne)) << refus.erreurs;
    const Issue radix = trace({"--sizes=5,999", "--bound=1000000007", "x"});
    EXPECT_EQ(radix.statut, 0) << radix.erreurs;
    EXPECT_NE(radix.sortie.find("x       random  999"), std::string::npos) << radix.sortie;
}

// Hoare's trace says, after its totals and in 80 columns, why it is traced
// beside Lomuto's; Lomuto's own trace and the other sorts' say nothing of it.
TEST(TriTrace, HoaresTraceSaysWhyItMatters)
{
    const Issue q = trace({"--values=3,1,2", "q"});
    ASSERT_EQ(q.statut, 0) << q.erreurs;
    EXPECT_NE(
        q.sortie.find("greatest depth 2\n"
                      "why: on tri_choix's tables of values 0..49 each value comes about n/50 times,\n"
                      "     and on such runs of equal values Lomuto's partition (r) is quadratic where\n"
                      "     Hoare's splits them in halves.\n"
                      "check: "),
        std::string::npos)
        << q.sortie;
    const Issue autres = trace({"--values=3,1,2", "irfhsbl"});
    ASSERT_EQ(autres.statut, 0) << autres.erreurs;
    EXPECT_EQ(autres.sortie.find("why: "), std::string::npos);
}

// The experiment names Lomuto's quick sort (r) and Hoare's (q) apart, in its
// notes, its title, its legend and its curves' sorts.
TEST(TriTrace, ExperimentNamesTheQuickSortsApart)
{
    const Issue texte = trace({"--sizes=10,20", "--shape=descending", "rq"});
    ASSERT_EQ(texte.statut, 0) << texte.erreurs;
    EXPECT_NE(texte.sortie.find("\nslope from n = 10 to 20: quick sort's comparisons grow"),
              std::string::npos);
    EXPECT_NE(
        texte.sortie.find("\nslope from n = 10 to 20: quick sort with Hoare's partition's comparisons grow"),
        std::string::npos)
        << texte.sortie;
    const Issue svg = trace({"--format=svg", "--sizes=10,20", "--shape=descending", "rq"});
    ASSERT_EQ(svg.statut, 0) << svg.erreurs;
    for (const char* attendu :
         {"<title>Comparisons against n, log-log: quick sort, quick sort with Hoare's partition</title>",
          ">quick, descending</text>", ">quick with Hoare's partition, descending</text>",
          "<title>quick sort with Hoare's partition, descending</title>"}) {
        EXPECT_NE(svg.sortie.find(attendu), std::string::npos) << attendu;
    }
}

// Quick sort (r) on tri_choix's values 0 to 49 reads as n log n by its slope
// at n <= 1000, but counts more than the average of distinct values by a
// factor that grows: the note says so. The average worked out here,
// 2(n + 1)H_n - 4n, from the counts the experiment measured.
TEST(TriTrace, ExperimentNoteSaysQuickSortOutgrowsItsAverage)
{
    const Issue json = trace({"--format=json", "--sizes=125,250,500,1000", "r"});
    ASSERT_EQ(json.statut, 0) << json.erreurs;
    const nlohmann::json rangs =
        nlohmann::json::parse(json.sortie).at("experiment").at("series").at(0).at("rows");
    const auto facteur = [&rangs](size_t rang) {
        const nlohmann::json& l = rangs.at(rang);
        const double n = l.at("n").get<double>();
        double h = 0;
        for (int k = 1; k <= static_cast<int>(n); ++k) {
            h += 1.0 / k;
        }
        return l.at("comparisons").get<double>() / (2 * (n + 1) * h - 4 * n);
    };
    const auto deux = [](double v) {
        char t[32];
        std::snprintf(t, sizeof t, "%.2f", v);
        return std::string(t);
    };
    ASSERT_EQ(rangs.at(1).at("n"), 250);
    ASSERT_EQ(rangs.at(3).at("n"), 1000);
    EXPECT_GT(facteur(3), 1.25 * facteur(1));
    const Issue texte = trace({"--sizes=125,250,500,1000", "r"});
    const std::string note = lignes(texte.sortie).back();
    EXPECT_EQ(
        note.rfind(
            "slope from n = 250 to 1000: quick sort's comparisons grow faster than n log n on random (", 0),
        0)
        << note;
    EXPECT_NE(note.find("; " + deux(facteur(3)) + " times the average 2(n+1)H_n - 4n at 1000, up from " +
                        deux(facteur(1)) +
                        " at 250, growing: the repeated values make it quadratic) tables\n"),
              std::string::npos)
        << note;
    // Distinct values, mostly: the average holds, and the note reads n log n.
    const std::string distincts =
        lignes(trace({"--sizes=125,250,500,1000", "--bound=1000000", "r"}).sortie).back();
    EXPECT_NE(distincts.find("grow as n log n on random ("), std::string::npos) << distincts;
    EXPECT_EQ(distincts.find("times the average"), std::string::npos) << distincts;
}

} // namespace

namespace {

// Counting sort's book figure, A = 2 5 3 0 2 3 0 3, through the program: its
// first three phases leave A as it was, so the sheet asks for the array each
// writes and the grading checks it, C after the count (2 0 2 3 0 1) and the
// sum (2 2 4 7 7 8), B after the placing (0 0 2 2 3 3 3 5), by hand.
TEST(TriTrace, CountingSortIsAnsweredWithCAndB)
{
    const std::string valeurs = "--values=2,5,3,0,2,3,0,3";
    const Issue cle = trace({"--exercise", "--key", valeurs, "c"});
    ASSERT_EQ(cle.statut, 0) << cle.erreurs;
    EXPECT_NE(cle.sortie.find("step 1, C:    2    0    2    3    0    1\n"), std::string::npos) << cle.sortie;
    EXPECT_NE(cle.sortie.find("step 2, C:    2    2    4    7    7    8\n"), std::string::npos);
    EXPECT_NE(cle.sortie.find("step 3, B:    0    0    2    2    3    3    3    5\n"), std::string::npos);
    EXPECT_NE(cle.sortie.find("   step 4:    0    0    2    2    3    3    3    5\n"), std::string::npos);

    const FichierTemporaire juste("2 0 2 3 0 1\n2 2 4 7 7 8\n0 0 2 2 3 3 3 5\n0 0 2 2 3 3 3 5\n");
    const Issue note = trace({valeurs, "--answer=" + juste.chemin(), "c"});
    EXPECT_EQ(note.statut, 0) << note.sortie;
    EXPECT_NE(note.sortie.find("score: 4 of 4 steps right"), std::string::npos) << note.sortie;
    // The key handed back as an answer, its rows named "step 1, C:", is right.
    const FichierTemporaire feuille(cle.sortie);
    EXPECT_NE(trace({valeurs, "--answer=" + feuille.chemin(), "c"}).sortie.find("score: 4 of 4 steps right"),
              std::string::npos);
    // The tables after each step, as for another sort, are wrong on the
    // first three: A is not what those steps write.
    const FichierTemporaire tables("2 5 3 0 2 3 0 3\n2 5 3 0 2 3 0 3\n2 5 3 0 2 3 0 3\n0 0 2 2 3 3 3 5\n");
    EXPECT_EQ(trace({valeurs, "--answer=" + tables.chemin(), "c"}).statut, 1);
    const FichierTemporaire faux("2 0 2 3 0 1\n2 2 4 7 7 9\n0 0 2 2 3 3 3 5\n0 0 2 2 3 3 3 5\n");
    const Issue f = trace({valeurs, "--answer=" + faux.chemin(), "c"});
    EXPECT_EQ(f.statut, 1);
    EXPECT_NE(f.sortie.find("step 2 (line 2): wrong at C[5]: the sort gives 8, the answer has 9\n"),
              std::string::npos)
        << f.sortie;
}

// The refusal is one line on standard error that names the span, status 1,
// nothing written; at 1000 the trace is made, and so in every form.
TEST(TriTrace, CountingSortRefusesASpanAboveAThousand)
{
    const Issue refus = trace({"--values=0,1000", "c"});
    EXPECT_EQ(refus.statut, 1);
    EXPECT_EQ(refus.sortie, "");
    EXPECT_EQ(lignes(refus.erreurs).size(), 1U) << refus.erreurs;
    EXPECT_NE(refus.erreurs.find("Tri Comptage: the span of the values, max - min + 1 = 1001, is above"),
              std::string::npos)
        << refus.erreurs;
    const Issue extremes = trace({"--values=-9223372036854775808,9223372036854775807", "c"});
    EXPECT_EQ(extremes.statut, 1);
    EXPECT_NE(extremes.erreurs.find("= 18446744073709551616,"), std::string::npos) << extremes.erreurs;
    for (const char* forme : {"--format=text", "--format=json", "--format=svg", "--format=html"}) {
        EXPECT_EQ(trace({forme, "--values=0,999", "c"}).statut, 0) << forme;
        EXPECT_EQ(trace({forme, "--values=0,1000", "c"}).statut, 1) << forme;
    }
    EXPECT_EQ(trace({"--sizes=10,20", "--bound=5000", "c"}).statut, 1);
    // Radix sort traces the extremes, in 20 passes.
    const Issue radix = trace({"--format=json", "--values=-9223372036854775808,9223372036854775807", "x"});
    ASSERT_EQ(radix.statut, 0) << radix.erreurs;
    EXPECT_NE(radix.sortie.find("\"digit\":19,"), std::string::npos);
}

} // namespace

namespace {

// Every answer key the program prints, handed back as the answer, grades
// fully right: counting sort's rows of C and B, a row of C cut over lines
// ("C[13..]:"), with either --answer-steps; radix and Hoare's alike.
TEST(TriTrace, EveryKeyGradesFullyRight)
{
    struct Cas {
        std::vector<std::string> tableau; // the options and operands that give the table
        const char* etapes;               // --answer-steps
        const char* score;
    };
    const std::vector<Cas> cas = {
        {{"--values=2,5,3,0,2,3,0,3", "c"}, "all", "score: 4 of 4 steps right"},
        {{"--values=2,5,3,0,2,3,0,3", "c"}, "changes", "score: 4 of 4 changes right"},
        {{"--student=Ana B", "c", "10"}, "all", "score: 4 of 4 steps right"},
        {{"--student=Ana B", "c", "10"}, "changes", "score: 4 of 4 changes right"},
        {{"--values=-3,5,-1,0,-3", "c"}, "changes", "score: 4 of 4 changes right"},
        // Sorted already: the copy back leaves A as it was.
        {{"--values=1,2,2,3", "c"}, "changes", "score: 3 of 3 changes right"},
        {{"--values=329,457,657,839,436,720,355", "x"}, "all", "score: 3 of 3 steps right"},
        {{"--values=329,457,657,839,436,720,355", "x"}, "changes", "score: 3 of 3 changes right"},
        {{"q", "9"}, "changes", nullptr},
        {{"q", "9"}, "all", nullptr},
    };
    for (const Cas& c : cas) {
        const std::string etapes = std::string("--answer-steps=") + c.etapes;
        std::vector<std::string> sujet = {"--exercise", "--key", etapes};
        sujet.insert(sujet.end(), c.tableau.begin(), c.tableau.end());
        const Issue cle = trace(sujet);
        ASSERT_EQ(cle.statut, 0) << cle.erreurs;
        const FichierTemporaire rendue(cle.sortie);
        std::vector<std::string> note = {etapes, "--answer=" + rendue.chemin()};
        note.insert(note.end(), c.tableau.begin(), c.tableau.end());
        const Issue n = trace(note);
        EXPECT_EQ(n.statut, 0) << c.tableau[0] << " " << etapes << "\n" << n.sortie << cle.sortie;
        if (c.score != nullptr) {
            EXPECT_NE(n.sortie.find(c.score), std::string::npos) << c.tableau[0] << " " << etapes << "\n"
                                                                 << n.sortie;
        }
    }
    // A key's row of C on one line, labelled as the sheet labels it.
    const FichierTemporaire uneLigne("step 1, C: 2 0 2 3 0 1\n");
    EXPECT_NE(trace({"--values=2,5,3,0,2,3,0,3", "--answer=" + uneLigne.chemin(), "c"})
                  .sortie.find("step 1, C: right\n"),
              std::string::npos);
    // A row of C that goes on from the wrong cell is not read as right.
    const FichierTemporaire decale("step 1, C: 2 0 2\nC[4..]: 3 0 1\n");
    const Issue d = trace({"--values=2,5,3,0,2,3,0,3", "--answer=" + decale.chemin(), "c"});
    EXPECT_NE(d.sortie.find("the row goes on from cell 4, the line above ends at cell 3"), std::string::npos)
        << d.sortie;
}

// A step "changes" what it writes: counting sort's changes are its four
// phases, C, C, B, then A, the last left out where the table was sorted.
// The sheet says what a row holds once, in words, not the steps' JSON names.
TEST(TriTrace, CountingSortChangesAreWhatEachPhaseWrites)
{
    const Issue feuille = trace({"--exercise", "--answer-steps=changes", "--values=2,5,3,0,2,3,0,3", "c"});
    ASSERT_EQ(feuille.statut, 0) << feuille.erreurs;
    EXPECT_NE(feuille.sortie.find("change 1, C:"), std::string::npos) << feuille.sortie;
    EXPECT_NE(feuille.sortie.find("change 3, B:"), std::string::npos);
    EXPECT_NE(feuille.sortie.find("   change 4:"), std::string::npos);
    EXPECT_NE(feuille.sortie.find("4 changes to write."), std::string::npos);
    EXPECT_EQ(feuille.sortie.find("Where a step leaves the table"), std::string::npos);
    const FichierTemporaire quatre("2 0 2 3 0 1\n2 2 4 7 7 8\n0 0 2 2 3 3 3 5\n0 0 2 2 3 3 3 5\n");
    const Issue n =
        trace({"--answer-steps=changes", "--values=2,5,3,0,2,3,0,3", "--answer=" + quatre.chemin(), "c"});
    EXPECT_NE(n.sortie.find("score: 4 of 4 changes right"), std::string::npos) << n.sortie;
    const Issue trie = trace({"--exercise", "--answer-steps=changes", "--values=1,2,2,3", "c"});
    EXPECT_NE(trie.sortie.find("3 changes to write."), std::string::npos) << trie.sortie;
    // min is on the sheet, and the steps are told in words.
    const Issue negatifs = trace({"--exercise", "--values=-3,5,-1,0,-3", "c"});
    std::string consigne = negatifs.sortie;
    std::replace(consigne.begin(), consigne.end(), '\n', ' ');
    EXPECT_NE(consigne.find("min being -3,"), std::string::npos) << negatifs.sortie;
    for (const char* lettre : {"c", "x", "q"}) {
        for (const char* forme : {"--format=text", "--format=html"}) {
            const Issue s = trace({"--exercise", forme, lettre, "8"});
            for (const char* nom : {"counting_", "radix_pass", "hoare_partition"}) {
                EXPECT_EQ(s.sortie.find(nom), std::string::npos) << lettre << " " << forme << ": " << nom;
            }
        }
    }
    // A row of the wrong length names the array it is checked against.
    const FichierTemporaire enA("2 5 3 0 2 3 0 3\n");
    EXPECT_NE(trace({"--values=2,5,3,0,2,3,0,3", "--answer=" + enA.chemin(), "c"})
                  .sortie.find("step 1 (line 1): 8 values, C has 6\n"),
              std::string::npos);
}

} // namespace

namespace {

// Hoare's partition on ascending distinct values: of m values, j comes down
// from the end to first (m compares), i stops at first (1), and m - 1
// values are left, so n values take the sum of m + 1 for m from 2 to n,
// counted by hand: 3 at n = 2, 3 + 4 = 7 at 3, 7 + 5 = 12 at 4, and
// (n - 1)(n + 4) / 2 in general, 63 at 10. The curve is that count exactly.
TEST(TriTrace, HoareOnAscendingInputMakesItsExactCurve)
{
    const Issue csv = trace({"--sizes=2,3,4,10,640", "--shape=ascending", "--format=csv", "q"});
    ASSERT_EQ(csv.statut, 0) << csv.erreurs;
    EXPECT_EQ(csv.sortie, "letter,shape,n,steps,comparisons,moves,depth,(n-1)(n+4)/2\n"
                          "q,ascending,2,1,3,0,1,3\n"
                          "q,ascending,3,2,7,0,2,7\n"
                          "q,ascending,4,3,12,0,3,12\n"
                          "q,ascending,10,9,63,0,9,63\n"
                          "q,ascending,640,639,205758,0,639,205758\n");
    const Issue texte = trace({"--sizes=10,20", "--shape=ascending", "q"});
    EXPECT_NE(
        texte.sortie.find("(n-1)(n+4)/2: comparisons, exactly, on ascending input of distinct values\n"),
        std::string::npos)
        << texte.sortie;
}

} // namespace

namespace {

// A sort that makes no comparisons is plotted and fitted on its moves, and
// says so in one line. On all-equal tables, worked by hand: counting sort
// writes n into B and n back (2n), its span k is 1 (n + k = n + 1); radix
// sort makes one pass, 2n writes.
TEST(TriTrace, ExperimentFitsASortWithoutComparisonsOnItsMoves)
{
    const Issue texte = trace({"--sizes=10,20", "--shape=equal", "cx"});
    ASSERT_EQ(texte.statut, 0) << texte.erreurs;
    for (const char* attendu :
         {"counting sort makes no comparisons: its writes are plotted and fitted, against its curves\n",
          "c       equal  10      4            0     20      1  20     11\n",
          "c       equal  20      4            0     40      1  40     21\n",
          "slope from n = 10 to 20: counting sort's writes grow as n on equal (1.00) tables\n",
          "radix sort makes no comparisons: its writes are plotted and fitted, against its curves\n",
          "x       equal  10      1            0     20      1    20\n",
          "slope from n = 10 to 20: radix sort's writes grow as n on equal (1.00) tables\n"}) {
        EXPECT_NE(texte.sortie.find(attendu), std::string::npos) << attendu << texte.sortie;
    }
    EXPECT_EQ(texte.sortie.find("no slope"), std::string::npos) << texte.sortie;
    const Issue csv = trace({"--sizes=10,20", "--shape=equal", "--format=csv", "cx"});
    EXPECT_EQ(csv.sortie, "letter,shape,n,steps,comparisons,moves,depth,2n,n + k,2n p\n"
                          "c,equal,10,4,0,20,1,20,11,\n"
                          "c,equal,20,4,0,40,1,40,21,\n"
                          "x,equal,10,1,0,20,1,,,20\n"
                          "x,equal,20,1,0,40,1,,,40\n");
    const Issue json = trace({"--sizes=10,20", "--shape=equal", "--format=json", "c"});
    const nlohmann::json e = nlohmann::json::parse(json.sortie).at("experiment");
    EXPECT_EQ(e.at("series").at(0).at("plotted"), "moves");
    EXPECT_EQ(e.at("series").at(0).at("rows").at(1).at("curves"), nlohmann::json::parse("[40.0, 21.0]"));
    EXPECT_EQ(e.at("series").at(0).at("slope").at("grows_as"), "n");
    EXPECT_EQ(e.at("notes").at(0), "counting sort makes no comparisons: its writes are plotted and fitted, "
                                   "against its curves");
    const Issue svg = trace({"--sizes=10,20", "--shape=equal", "--format=svg", "c"});
    EXPECT_NE(svg.sortie.find("<title>Writes against n, log-log: counting sort</title>"), std::string::npos);
    EXPECT_NE(svg.sortie.find(">The analysis's curves of the writes</text>"), std::string::npos);
    EXPECT_NE(svg.sortie.find(">n + k</text>"), std::string::npos) << svg.sortie;
    // "comparisons" only where it says it makes none.
    EXPECT_EQ(svg.sortie.find("comparisons"), svg.sortie.find("no comparisons") + 3) << svg.sortie;
}

} // namespace

namespace {

// Radix sort's digit row sits under the table the pass leaves, each digit
// under its value: the book's 329 457 657 839 436 720 355, whose passes
// leave 720 355 436 457 657 329 839 (units 0 5 6 7 7 9 9), then 720 329 436
// 839 355 457 657 (tens 2 2 3 3 5 5 5), then sorted (hundreds 3 3 4 4 6 7 8).
TEST(TriTrace, RadixDigitsAreThoseOfTheTableThePassLeaves)
{
    const Issue t = trace({"--values=329,457,657,839,436,720,355", "x"});
    ASSERT_EQ(t.statut, 0) << t.erreurs;
    for (const char* ligne : {"       digit[0..]  0 5 6 7 7 9 9\n", "       digit[0..]  2 2 3 3 5 5 5\n",
                              "       digit[0..]  3 3 4 4 6 7 8\n"}) {
        EXPECT_NE(t.sortie.find(ligne), std::string::npos) << ligne << t.sortie;
    }
}

} // namespace
