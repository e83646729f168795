#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "attendus.h"
#include "processus.h"

namespace {

using namespace attendus;

const std::string kTrace = TRI_TRACE_PATH;

Issue trace(std::vector<std::string> arguments, const std::string& sortieVers = {})
{
    arguments.insert(arguments.begin(), kTrace);
    return lancer({.chemin = kTrace, .arguments = arguments, .sortieVers = sortieVers});
}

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
        if (l.rfind("[ ", 0) == 0) {
            r.push_back(l);
        }
    }
    return r;
}

TEST(TriTrace, EndsOnTheTableTriChoixPrints)
{
    for (const char* lettre : {"i", "r", "f"}) {
        for (const size_t n : {0U, 1U, 5U, 40U, 1000U}) {
            std::srand(1);
            const std::string attendu = ligne(trie(tirer(n, 50)));
            const Issue issue = trace({lettre, std::to_string(n)});
            EXPECT_EQ(issue.statut, 0) << lettre << n << issue.erreurs;
            EXPECT_EQ(issue.erreurs, "");
            const std::vector<std::string> tables = lignesDeTable(issue.sortie);
            ASSERT_EQ(tables.size(), 1U) << lettre << n;
            EXPECT_EQ(tables.back(), attendu) << lettre << n;
            EXPECT_EQ(lignes(issue.sortie).front(), std::string(*lettre == 'i'   ? "Tri Insertion: "
                                                                : *lettre == 'r' ? "Tri Rapide: "
                                                                                 : "Tri Fusion: ") +
                                                        "\n");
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
}

TEST(TriTrace, DemoEndsOnTriDemosSortedLines)
{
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
        {{"x", "5"}, "unknown letter 'x' in LETTERS 'x': each letter must be i, r or f"},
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
    EXPECT_EQ(aide.sortie.rfind("Usage: " + kTrace + " [OPTIONS] LETTERS SIZE\n", 0), 0U) << aide.sortie;
    const Issue version = trace({"--version"});
    EXPECT_EQ(version.sortie, std::string("tri_trace ") + TRI_VERSION + "\n");
    EXPECT_EQ(version.statut, 0);
}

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
    // The colour codes aside, the text is the same.
    std::string sans = couleur;
    for (const std::string code : {"\x1b[1;7m", "\x1b[0m"}) {
        for (size_t k = sans.find(code); k != std::string::npos; k = sans.find(code)) {
            sans.erase(k, code.size());
        }
    }
    EXPECT_EQ(sans, trace({"r", "20"}).sortie);
}

TEST(TriTrace, SvgIsWellFormedAndTheSameOnEveryRun)
{
    const Issue premier = trace({"--format=svg", "irf", "40"});
    const Issue second = trace({"--format=svg", "irf", "40"});
    EXPECT_EQ(premier.statut, 0);
    EXPECT_EQ(premier.sortie, second.sortie);
    EXPECT_EQ(premier.sortie.rfind("<?xml", 0), 0U);
#ifdef TRI_XMLLINT_PATH
    const std::string fichier = ::testing::TempDir() + "tri_trace_test.svg";
    std::ofstream(fichier) << premier.sortie;
    const Issue verification =
        lancer({.chemin = TRI_XMLLINT_PATH, .arguments = {TRI_XMLLINT_PATH, "--noout", fichier}});
    EXPECT_EQ(verification.erreurs, "");
    EXPECT_EQ(verification.statut, 0);
    std::remove(fichier.c_str());
#endif
}

TEST(TriTrace, JsonHoldsOneTablePerStep)
{
    std::srand(1);
    const Table initiale = tirer(40, 50);
    const Issue issue = trace({"--format=json", "irf", "40"});
    ASSERT_EQ(issue.statut, 0) << issue.erreurs;
    const nlohmann::json doc = nlohmann::json::parse(issue.sortie);
    ASSERT_EQ(doc["traces"].size(), 3U);
    Table triee = initiale;
    std::sort(triee.begin(), triee.end());
    for (const auto& t : doc["traces"]) {
        EXPECT_EQ(t["initial"].get<Table>(), initiale);
        EXPECT_EQ(t["origin"]["size"], 40);
        EXPECT_EQ(t["steps"].size(), t["totals"]["steps"].get<size_t>());
        uint64_t comparaisons = 0;
        for (const auto& e : t["steps"]) {
            EXPECT_EQ(e["table"].size(), 40U);
            comparaisons += e["comparisons"].get<uint64_t>();
        }
        EXPECT_EQ(comparaisons, t["totals"]["comparisons"].get<uint64_t>());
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
    const std::string horsModule = page.substr(0, m) + page.substr(page.find("</script>", m));
    for (const char* renvoi : {"src=", "href=", "http://", "https://", "@import", "url("}) {
        EXPECT_EQ(horsModule.find(renvoi), std::string::npos) << renvoi;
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
    const std::string csp = page.substr(p, page.find('"', p + politique.size()) - p);
    for (const char* partie :
         {"'wasm-unsafe-eval'", "style-src 'sha256-", "form-action 'none'", "base-uri 'none'"}) {
        EXPECT_NE(csp.find(partie), std::string::npos) << partie << " in " << csp;
    }
    EXPECT_EQ(csp.find("unsafe-inline"), std::string::npos) << csp;
    // The module is there as base64 of its gzip, whose time is zero so that
    // the same module always makes the same page.
    const std::string module = "<script type=\"application/octet-stream\" id=\"module\">";
    const size_t m = page.find(module);
    ASSERT_NE(m, std::string::npos);
    const size_t debut = page.find_first_not_of(" \n", m + module.size());
    EXPECT_EQ(page.substr(debut, 10), "H4sIAAAAAA");
}

TEST(TriTrace, PageOfTheDemoHasATablePerLetter)
{
    const std::string page = trace({"--format=html", "--demo"}).sortie;
    const std::string debut = "<script type=\"application/json\" id=\"donnees\">";
    const size_t d = page.find(debut) + debut.size();
    const nlohmann::json doc = nlohmann::json::parse(page.substr(d, page.find("</script>", d) - d));
    EXPECT_EQ(doc["letters"], "irf");
    ASSERT_EQ(doc["tables"].size(), 3U);
    for (const auto& t : doc["tables"]) {
        EXPECT_EQ(t["table"].size(), t["origin"]["size"].get<size_t>());
        EXPECT_EQ(t["origin"]["shape"], "demo");
    }
    EXPECT_NE(doc["tables"][0]["table"], doc["tables"][1]["table"]);
    EXPECT_EQ(doc["table"], doc["tables"][0]["table"]);
}

} // namespace
