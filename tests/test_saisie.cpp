#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "citation.h"
#include "fichier_temporaire.h"
#include "saisie.h"
#include "utils.h"

namespace {

using Table = std::vector<int64_t>;
using namespace std::string_literals;

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
const std::string kHorsBornes = " is outside the 64-bit range -9223372036854775808 to 9223372036854775807";

// "1<sep>2<sep>...<sep>n".
std::string suite(size_t n, std::string_view separateur)
{
    std::string s;
    for (size_t k = 1; k <= n; ++k) {
        s += (k > 1 ? std::string(separateur) : "") + std::to_string(k);
    }
    return s;
}

Table unAN(size_t n)
{
    Table t;
    for (size_t k = 1; k <= n; ++k) {
        t.push_back(static_cast<int64_t>(k));
    }
    return t;
}

struct Bon {
    std::string texte;
    Table table;
};

struct Mauvais {
    std::string texte;
    std::string message;
};

TEST(Citation, ShowsPrintableAsciiOnlyAndCutsLongText)
{
    EXPECT_EQ(cite(""), "''");
    EXPECT_EQ(cite(" ~az09"), "' ~az09'");
    EXPECT_EQ(cite("a\x1f\x7f\x80\x9b\xff\n\tb"s), "'a???????b'");
    EXPECT_EQ(cite("\0x"s), "'?x'");
    EXPECT_EQ(cite("\xc3\xa9t\xc3\xa9"), "'?\?t?\?'");
    // Appended, where g++ 12 at -O3 misreads a concatenation as overlapping copies.
    const std::string a40(40, 'a');
    EXPECT_EQ(cite(a40), std::string("'").append(a40).append("'"));
    EXPECT_EQ(cite(std::string(a40).append("b")), std::string("'").append(a40).append("...'"));
    EXPECT_EQ(affichable("standard input"), "standard input");
    EXPECT_EQ(affichable(std::string("a\x9b").append(50, 'b')), std::string("a?").append(50, 'b'));
}

TEST(Saisie, ReadsValueLists)
{
    const Bon cas[] = {
        {"5,2,9,1", {5, 2, 9, 1}},
        {"5 2 -9 1", {5, 2, -9, 1}},
        {"5, 2", {5, 2}},
        {"  7  ", {7}},
        {"5 ,2\t,\t3", {5, 2, 3}},
        {"1\n2\r\n3", {1, 2, 3}},
        {"-0,007,-010", {0, 7, -10}},
        {"9223372036854775807,-9223372036854775808", {kMax, kMin}},
        {"0009223372036854775807", {kMax}},
        {suite(1000, ","), unAN(1000)},
        {suite(1000, " , "), unAN(1000)},
        // What a word processor writes: U+2212 for a minus, U+00A0 and
        // U+202F for a blank.
        {"\xe2\x88\x92"
         "5,\xc2\xa0"
         "2\xe2\x80\xaf"
         "9",
         {-5, 2, 9}},
        {"\xe2\x88\x92"
         "9223372036854775808\xc2\xa0\xc2\xa0"
         "7",
         {kMin, 7}},
        {"\xc2\xa0"
         "1\xe2\x80\xaf,\xe2\x80\xaf"
         "2\xc2\xa0",
         {1, 2}},
        {"3\xe2\x80\xaf"
         "4",
         {3, 4}},
    };
    for (const Bon& c : cas) {
        const Valeurs v = lireListe(c.texte);
        EXPECT_EQ(v.erreur, "") << c.texte;
        EXPECT_EQ(v.table, c.table) << c.texte;
    }
}

TEST(Saisie, RefusesBadValueListsInOneLine)
{
    const Mauvais cas[] = {
        {"", "--values: no value given"},
        {" \t\n", "--values: no value given"},
        {"5,,2", "--values: item 2 is empty"},
        {"5 , , 2", "--values: item 2 is empty"},
        {",5", "--values: item 1 is empty"},
        {"5,", "--values: item 2 is empty"},
        {"5, ", "--values: item 2 is empty"},
        {",", "--values: item 1 is empty"},
        {"1,2,3,1x", "--values: item 4 '1x' has a stray character 'x'"},
        {"1 2 3 x1", "--values: item 4 'x1' has a stray character 'x'"},
        {"+5", "--values: item 1 '+5' has a stray character '+'"},
        {"--5", "--values: item 1 '--5' has a stray character '-'"},
        {"5-", "--values: item 1 '5-' has a stray character '-'"},
        {"1.5", "--values: item 1 '1.5' has a stray character '.'"},
        {"0x10", "--values: item 1 '0x10' has a stray character 'x'"},
        {"1;2", "--values: item 1 '1;2' has a stray character ';'"},
        {"[ 1 , 2 ]", "--values: item 1 '[' has a stray character '['"},
        {"5 - 2", "--values: item 2 '-' has no digits"},
        {"-", "--values: item 1 '-' has no digits"},
        {"1,2,9223372036854775808", "--values: item 3 '9223372036854775808'" + kHorsBornes},
        {"-9223372036854775809", "--values: item 1 '-9223372036854775809'" + kHorsBornes},
        {"99999999999999999999999", "--values: item 1 '99999999999999999999999'" + kHorsBornes},
        // The item's form is judged before its size.
        {"99999999999999999999999x", "--values: item 1 '99999999999999999999999x' has a stray character 'x'"},
        {"5\x9b", "--values: item 1 '5?' has a stray character byte 0x9B"},
        {"1\x01", "--values: item 1 '1?' has a stray character byte 0x01"},
        {"7\0"s, "--values: item 1 '7?' has a stray character byte 0x00"},
        {"1\v2", "--values: item 1 '1?2' has a stray character byte 0x0B"},
        // Of the characters a word processor writes, the no-break spaces and
        // the minus sign are read; the others stay stray.
        {"1\xe2\x80\x93"
         "2",
         "--values: item 1 '1\?\?\?2' has a stray character byte 0xE2"},
        {"\xe2\x80\x8b"
         "1",
         "--values: item 1 '\?\?\?1' has a stray character byte 0xE2"},
        {"1\xc2\xa1", "--values: item 1 '1\?\?' has a stray character byte 0xC2"},
        {"1\xc2", "--values: item 1 '1?' has a stray character byte 0xC2"},
        {"1\xe2\x88", "--values: item 1 '1\?\?' has a stray character byte 0xE2"},
        {"\xe2\x88\x92", "--values: item 1 '\?\?\?' has no digits"},
        {"\xe2\x88\x92-1", "--values: item 1 '\?\?\?-1' has a stray character '-'"},
        {"-\xe2\x88\x92"
         "1",
         "--values: item 1 '-\?\?\?1' has a stray character byte 0xE2"},
        {"1\xe2\x88\x92", "--values: item 1 '1\?\?\?' has a stray character byte 0xE2"},
        {"\xe2\x88\x92"
         "9223372036854775809",
         "--values: item 1 '\?\?\?9223372036854775809'" + kHorsBornes},
        {std::string(45, '1') + "a",
         "--values: item 1 '" + std::string(40, '1') + "...' has a stray character 'a'"},
        {suite(1001, ","), "--values: more than 1000 values: a trace holds at most 1000"},
        {suite(1000, " ") + " 1 x", "--values: more than 1000 values: a trace holds at most 1000"},
        // A fault is reported where it is met, even past the thousandth value.
        {suite(1000, ",") + ",x", "--values: item 1001 'x' has a stray character 'x'"},
        {suite(1000, ",") + ",", "--values: item 1001 is empty"},
    };
    for (const Mauvais& c : cas) {
        const Valeurs v = lireListe(c.texte);
        EXPECT_EQ(v.erreur, c.message) << cite(c.texte);
        EXPECT_TRUE(v.table.empty()) << cite(c.texte);
    }
}

// A table line as the programs print it: the printer's own output, read back.
std::string ligneImprimee(const Table& t)
{
    char* tampon = nullptr;
    size_t taille = 0;
    std::FILE* flux = open_memstream(&tampon, &taille);
    EXPECT_NE(flux, nullptr);
    affichertab(t.data(), static_cast<int>(t.size()), flux);
    std::fclose(flux);
    std::string ligne(tampon, taille);
    std::free(tampon);
    return ligne;
}

TEST(Saisie, ReadsFilesOfValuesAndTableLines)
{
    const Table imprimee = {4, 0, 17, -3, kMin, kMax};
    const Bon cas[] = {
        {"[ 4 , 0 , 17 ]\n", {4, 0, 17}},
        {ligneImprimee(imprimee), imprimee},
        {ligneImprimee(unAN(1000)), unAN(1000)},
        {"[ ]\n", {}},
        {ligneImprimee({}), {}},
        {"[ ]\n\n[ ]", {}},
        {"[4,0,17]", {4, 0, 17}},
        {"  [ 4 ]  \t\n", {4}},
        {"5,2,9,1\n", {5, 2, 9, 1}},
        {"1 2", {1, 2}},
        {"# the table of exercise 3\n\n5 2\n  # indented\n9,1\n\t\n", {5, 2, 9, 1}},
        {"#\n1\n#2\n", {1}},
        {"5,2\r\n9\r\n\r\n# c\r\n", {5, 2, 9}},
        {"[ 1 , 2 ]\r\n", {1, 2}},
        {"[ 1 , 2 ]\n[ 3 ]\n4 5\n", {1, 2, 3, 4, 5}},
        {"9223372036854775807\n-9223372036854775808\n", {kMax, kMin}},
        {suite(600, " ") + "\n" + suite(400, ","),
         [] {
             Table t = unAN(600);
             const Table fin = unAN(400);
             t.insert(t.end(), fin.begin(), fin.end());
             return t;
         }()},
    };
    for (const Bon& c : cas) {
        const Valeurs v = lireTexte(c.texte, "t.txt");
        EXPECT_EQ(v.erreur, "") << cite(c.texte);
        EXPECT_EQ(v.table, c.table) << cite(c.texte);
    }
}

// The line and column of every fault, and the file's own faults.
const Mauvais kFichiersMauvais[] = {
    {"1 2\n\n3 4x\n", "t.txt:3:4: stray character 'x'"},
    {"5,,2", "t.txt:1:3: empty item"},
    {"5,", "t.txt:1:3: empty item"},
    {",5", "t.txt:1:1: empty item"},
    {"\t-", "t.txt:1:2: '-' has no digits"},
    {" 9223372036854775808", "t.txt:1:2: '9223372036854775808'" + kHorsBornes},
    {"1\n-9223372036854775809", "t.txt:2:1: '-9223372036854775809'" + kHorsBornes},
    {"+1", "t.txt:1:1: stray character '+'"},
    {"1 2 # two values", "t.txt:1:5: stray character '#'"},
    {"[ 1 , 2", "t.txt:1:8: missing ']' to close the table"},
    {"[ 1 , 2\r\n", "t.txt:1:8: missing ']' to close the table"},
    {"[", "t.txt:1:2: missing ']' to close the table"},
    {"[ 1 , 2x", "t.txt:1:8: stray character 'x'"},
    {"[ 1 , 2 ] 3", "t.txt:1:11: stray character '3'"},
    {"[ 1 ] ]", "t.txt:1:7: stray character ']'"},
    {"[ 1 , , 2 ]", "t.txt:1:7: empty item"},
    {"[ , ]", "t.txt:1:3: empty item"},
    {"[ 1 , ]", "t.txt:1:7: empty item"},
    {"[ 1 [ 2 ] ]", "t.txt:1:5: stray character '['"},
    {"1 ]", "t.txt:1:3: stray character ']'"},
    {"1 [ 2 ]", "t.txt:1:3: stray character '['"},
    {"1\f", "t.txt:1:2: stray character byte 0x0C"},
    {"1\0"s, "t.txt:1:2: stray character byte 0x00"},
    // A byte-order mark, which some editors write first.
    {"\xef\xbb\xbf"
     "5 2",
     "t.txt:1:1: stray character byte 0xEF"},
    {"", "t.txt: no value given"},
    {"\n\n  \n", "t.txt: no value given"},
    {"# nothing\r\n", "t.txt: no value given"},
    {suite(1001, "\n"), "t.txt: more than 1000 values: a trace holds at most 1000"},
    {"[ " + suite(600, " , ") + " ]\n[ " + suite(401, " , ") + " ]\n",
     "t.txt: more than 1000 values: a trace holds at most 1000"},
};

TEST(Saisie, RefusesBadFilesWithLineAndColumn)
{
    for (const Mauvais& c : kFichiersMauvais) {
        const Valeurs v = lireTexte(c.texte, "t.txt");
        EXPECT_EQ(v.erreur, c.message) << cite(c.texte);
        EXPECT_TRUE(v.table.empty()) << cite(c.texte);
    }
    EXPECT_EQ(lireTexte("x", "standard input").erreur, "standard input:1:1: stray character 'x'");
    EXPECT_EQ(lireTexte("", "standard input").erreur, "standard input: no value given");
    EXPECT_EQ(lireTexte("x", "a\nb\x1b[31m").erreur, "a?b?[31m:1:1: stray character 'x'");
    EXPECT_EQ(lireTexte(suite(1001, ","), "a\nb").erreur,
              "a?b: more than 1000 values: a trace holds at most 1000");
}

TEST(Saisie, ReadsAnAnswerOneTablePerLine)
{
    const Reponse r = lireReponse("# step by step\n[ 1 , 2 ]\n\n2 1\r\n[ ]\n  3,4  \n", "a.txt");
    EXPECT_EQ(r.erreur, "");
    EXPECT_EQ(r.tables, (std::vector<Table>{{1, 2}, {2, 1}, {}, {3, 4}}));
    EXPECT_EQ(r.lignes, (std::vector<size_t>{2, 4, 5, 6}));

    const Reponse vide = lireReponse("# nothing yet\n\n", "a.txt");
    EXPECT_EQ(vide.erreur, "");
    EXPECT_TRUE(vide.tables.empty());
    EXPECT_TRUE(vide.lignes.empty());

    // A table of 1000 values on a line, and 1000 tables.
    EXPECT_EQ(lireReponse(suite(1000, " "), "a.txt").tables, std::vector<Table>{unAN(1000)});
    const Reponse longue = lireReponse(suite(1000, "\n"), "a.txt");
    EXPECT_EQ(longue.erreur, "");
    ASSERT_EQ(longue.tables.size(), 1000U);
    EXPECT_EQ(longue.tables.back(), Table{1000});
    EXPECT_EQ(longue.lignes.back(), 1000U);
}

// The first message of a line that could not be read, or "".
std::string premiereErreur(const Reponse& r)
{
    for (const std::string& e : r.erreurs) {
        if (!e.empty()) {
            return e;
        }
    }
    return {};
}

TEST(Saisie, ReadsPastTheLinesOfAnAnswerThatCannotBeRead)
{
    // Every fault of a line is found as lireTexte finds it.
    for (const Mauvais& c : kFichiersMauvais) {
        const std::string_view debut = "t.txt:";
        if (c.message.compare(0, debut.size(), debut) != 0 || c.message[debut.size()] == ' ') {
            continue;
        }
        const std::string attendu = "a.txt:" + c.message.substr(debut.size());
        const Reponse r = lireReponse(c.texte, "a.txt");
        EXPECT_EQ(r.erreur, "") << cite(c.texte);
        EXPECT_EQ(premiereErreur(r), attendu) << cite(c.texte);
        EXPECT_EQ(r.erreurs.size(), r.tables.size()) << cite(c.texte);
        EXPECT_EQ(r.lignes.size(), r.tables.size()) << cite(c.texte);
    }
    // A line that cannot be read keeps its place, and holds no table; the
    // lines after it are read.
    const Reponse r = lireReponse("1 2\n2 l\n\n[ 3 , 4\n2 1\n" + suite(1001, " ") + "\n5\n", "a.txt");
    EXPECT_EQ(r.erreur, "");
    EXPECT_EQ(r.tables, (std::vector<Table>{{1, 2}, {}, {}, {2, 1}, {}, {5}}));
    EXPECT_EQ(r.lignes, (std::vector<size_t>{1, 2, 4, 5, 6, 7}));
    EXPECT_EQ(r.erreurs,
              (std::vector<std::string>{"", "a.txt:2:3: stray character 'l'",
                                        "a.txt:4:8: missing ']' to close the table", "",
                                        "a.txt:6: more than 1000 values: a trace holds at most 1000", ""}));
    // Only too many tables refuse the whole answer.
    const Reponse longue = lireReponse("# head\n" + suite(1001, "\n"), "a.txt");
    EXPECT_EQ(longue.erreur, "a.txt:1002: more than 1000 tables: a trace makes at most 999 steps");
    EXPECT_TRUE(longue.tables.empty() && longue.lignes.empty() && longue.erreurs.empty());
}

// A file made for a test, removed at the end of it.
using Fichier = FichierTemporaire;

TEST(Saisie, ReadsAWholeFile)
{
    const std::string octets = "# a\r\n[ 4 , 0 ]\n\0\xff"s;
    const Fichier f(octets);
    std::string contenu = "left over";
    std::string erreur;
    ASSERT_TRUE(lireFichier(f.chemin(), contenu, erreur)) << erreur;
    EXPECT_EQ(contenu, octets);

    const Fichier vide("");
    ASSERT_TRUE(lireFichier(vide.chemin(), contenu, erreur)) << erreur;
    EXPECT_EQ(contenu, "");

    const Fichier plein("", "", static_cast<off_t>(kTailleMaxFichier));
    ASSERT_TRUE(lireFichier(plein.chemin(), contenu, erreur)) << erreur;
    EXPECT_EQ(contenu, std::string(kTailleMaxFichier, '\0'));
}

// Reads "-" with standard input opened on chemin with the given flags.
bool lireEntree(const std::string& chemin, int drapeaux, std::string& contenu, std::string& erreur)
{
    const int sauve = ::dup(STDIN_FILENO);
    const int fd = ::open(chemin.c_str(), drapeaux);
    EXPECT_GE(fd, 0);
    ::dup2(fd, STDIN_FILENO);
    ::close(fd);
    const bool lu = lireFichier("-", contenu, erreur);
    ::dup2(sauve, STDIN_FILENO);
    ::close(sauve);
    return lu;
}

TEST(Saisie, ReadsStandardInputForADash)
{
    const Fichier f("3 1 2\n");
    std::string contenu;
    std::string erreur;
    ASSERT_TRUE(lireEntree(f.chemin(), O_RDONLY, contenu, erreur)) << erreur;
    EXPECT_EQ(contenu, "3 1 2\n");

    // A read that fails, here on a descriptor open for writing only.
    EXPECT_FALSE(lireEntree(f.chemin(), O_WRONLY, contenu, erreur));
    EXPECT_EQ(erreur, "standard input: Bad file descriptor");
    EXPECT_EQ(contenu, "");
    EXPECT_FALSE(lireEntree("/", O_RDONLY, contenu, erreur));
    EXPECT_EQ(erreur, "standard input: Is a directory");
}

TEST(Saisie, RefusesWhatIsNotAReadableFile)
{
    const Fichier tropGrand("", "", static_cast<off_t>(kTailleMaxFichier) + 1);
    const std::string longNom = "/no/such/folder/" + std::string(40, 'n');
    const Mauvais cas[] = {
        // The file leads the message, as in every message about a file.
        {"/no/such/file", "/no/such/file: No such file or directory"},
        {longNom, longNom + ": No such file or directory"},
        {"/no\nsuch\x9b", "/no?such?: No such file or directory"},
        {"/dev/null\0x"s, "/dev/null?x: No such file or directory"},
        {"", ": No such file or directory"},
        {"/", "/: Is a directory"},
        {"/dev/zero", "/dev/zero: too large: at most 16 MiB is read"},
        {tropGrand.chemin(), tropGrand.chemin() + ": too large: at most 16 MiB is read"},
    };
    for (const Mauvais& c : cas) {
        std::string contenu = "left over";
        std::string erreur;
        EXPECT_FALSE(lireFichier(c.texte, contenu, erreur)) << cite(c.texte);
        EXPECT_EQ(erreur, c.message);
        EXPECT_EQ(contenu, "");
    }
}

} // namespace
