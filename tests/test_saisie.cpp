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
// Characters in UTF-8, as a word processor or an editor writes them.
const std::string kMoins = "\xe2\x88\x92";       // U+2212 MINUS SIGN
const std::string kTiret = "\xe2\x80\x93";       // U+2013 EN DASH
const std::string kEAigu = "\xc3\xa9";           // U+00E9
const std::string kMarqueOrdre = "\xef\xbb\xbf"; // U+FEFF, the byte-order mark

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

// What cite shows: text as typed, where UTF-8 is valid and each character
// can be seen; every other byte as \xHH, so that nothing quoted reaches the
// terminal as a control, an escape or a reordering of the line.
TEST(Citation, QuotesTextAsTypedAndNeutralisesTheRest)
{
    const Mauvais cas[] = {
        {"", "''"},
        {" ~az09", "' ~az09'"},
        {"a\x1f\x7f\n\tb", R"('a\x1F\x7F\x0A\x09b')"},
        {"\0x"s, R"('\x00x')"},
        {"\x1b[31m", R"('\x1B[31m')"},
        // Valid UTF-8, kept: two, three and four bytes.
        {kEAigu + "t" + kEAigu, "'" + kEAigu + "t" + kEAigu + "'"},
        {"2" + kMoins + "3", "'2" + kMoins + "3'"},
        {"\xf0\x9f\x98\x80", "'\xf0\x9f\x98\x80'"},
        // Bytes that are not UTF-8: alone, a continuation, cut short,
        // overlong, a surrogate, past U+10FFFF, a lead that is never one.
        {"\x80\x9b\xff", R"('\x80\x9B\xFF')"},
        {"1\xe2\x88", R"('1\xE2\x88')"},
        {"\xc0\xaf", R"('\xC0\xAF')"},
        {"\xe0\x80\xaf", R"('\xE0\x80\xAF')"},
        {"\xed\xa0\x80", R"('\xED\xA0\x80')"},
        {"\xf4\x90\x80\x80", R"('\xF4\x90\x80\x80')"},
        {"\xf5\x80\x80\x80", R"('\xF5\x80\x80\x80')"},
        // Valid, but a control or a character that cannot be seen or that
        // reorders the text: the C1 CSI, a bidirectional override, a
        // zero-width space, the byte-order mark, noncharacters.
        {"\xc2\x9b[2J", R"('\xC2\x9B[2J')"},
        {"a\xe2\x80\xae"
         "b",
         R"('a\xE2\x80\xAEb')"},
        {"\xe2\x81\xa6", R"('\xE2\x81\xA6')"},
        {"\xe2\x80\x8b", R"('\xE2\x80\x8B')"},
        {"\xe2\x80\xa8", R"('\xE2\x80\xA8')"},
        {kMarqueOrdre, R"('\xEF\xBB\xBF')"},
        {"\xef\xbf\xbe\xf0\x9f\xbf\xbf", R"('\xEF\xBF\xBE\xF0\x9F\xBF\xBF')"},
        // Cut after 40 characters, not bytes, and never inside a sequence.
        {std::string(40, 'a'), "'" + std::string(40, 'a') + "'"},
        {std::string(40, 'a') + "b", "'" + std::string(40, 'a') + "...'"},
        {[] {
             std::string e;
             for (int k = 0; k < 40; ++k) {
                 e += kEAigu;
             }
             return e;
         }(),
         [] {
             std::string e = "'";
             for (int k = 0; k < 40; ++k) {
                 e += kEAigu;
             }
             return e + "'";
         }()},
        {std::string(39, 'a') + kMoins + "b", "'" + std::string(39, 'a') + kMoins + "...'"},
        {std::string(39, 'a') + kMoins, "'" + std::string(39, 'a') + kMoins + "'"},
        {std::string(39, 'a') + "\x01\x02", "'" + std::string(39, 'a') + R"(\x01...')"},
        {std::string(41, '\xff'),
         [] {
             std::string e = "'";
             for (int k = 0; k < 40; ++k) {
                 e += R"(\xFF)";
             }
             return e + "...'";
         }()},
    };
    for (const Mauvais& c : cas) {
        EXPECT_EQ(cite(c.texte), c.message) << telQuel(c.texte);
    }
    EXPECT_EQ(telQuel(std::string(50, 'b') + "\x9b" + kMoins), std::string(50, 'b') + R"(\x9B)" + kMoins);
    // affichable, for names shown without quotes, keeps to printable ASCII.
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
        // A character that is not printable ASCII is quoted as typed and
        // named by its code point; one that cannot be seen by its code point
        // alone; a byte outside UTF-8 by its value.
        {"5\x9b", R"(--values: item 1 '5\x9B' has a stray byte 0x9B (not UTF-8))"},
        {"1\x01", R"(--values: item 1 '1\x01' has a stray character U+0001)"},
        {"7\0"s, R"(--values: item 1 '7\x00' has a stray character U+0000)"},
        {"1\v2", R"(--values: item 1 '1\x0B2' has a stray character U+000B)"},
        {"1\x1b[2J", R"(--values: item 1 '1\x1B[2J' has a stray character U+001B)"},
        {"1\xc2\x9b", R"(--values: item 1 '1\xC2\x9B' has a stray character U+009B)"},
        {"1\xe2\x80\xae"
         "2",
         R"(--values: item 1 '1\xE2\x80\xAE2' has a stray character U+202E)"},
        {"1\xc2", R"(--values: item 1 '1\xC2' has a stray byte 0xC2 (not UTF-8))"},
        {"1\xe2\x88", R"(--values: item 1 '1\xE2\x88' has a stray byte 0xE2 (not UTF-8))"},
        {"1\xed\xa0\x80", R"(--values: item 1 '1\xED\xA0\x80' has a stray byte 0xED (not UTF-8))"},
        {"5, 2" + kEAigu,
         "--values: item 2 '2" + kEAigu + "' has a stray character '" + kEAigu + "' (U+00E9)"},
        {"1\xc2\xa1", "--values: item 1 '1\xc2\xa1' has a stray character '\xc2\xa1' (U+00A1)"},
        {"1\xf0\x9f\x98\x80",
         "--values: item 1 '1\xf0\x9f\x98\x80' has a stray character '\xf0\x9f\x98\x80' (U+1F600)"},
        {"1\xf4\x80\x80\x80",
         "--values: item 1 '1\xf4\x80\x80\x80' has a stray character '\xf4\x80\x80\x80' (U+100000)"},
        // Of the characters a word processor writes, the no-break spaces and
        // the minus sign are read; the others stay stray.
        {"1" + kTiret + "2",
         "--values: item 1 '1" + kTiret + "2' has a stray character '" + kTiret + "' (U+2013)"},
        {"\xe2\x80\x8b"
         "1",
         R"(--values: item 1 '\xE2\x80\x8B1' has a stray character U+200B)"},
        {"5, 2" + kMoins + "3",
         "--values: item 2 '2" + kMoins + "3' has a stray character '" + kMoins + "' (U+2212)"},
        {"5, " + kMoins + kMoins + "2, 3",
         "--values: item 2 '" + kMoins + kMoins + "2' has a stray character '" + kMoins + "' (U+2212)"},
        {"5 2," + kMoins + " 4", "--values: item 3 '" + kMoins + "' has no digits"},
        {kMoins, "--values: item 1 '" + kMoins + "' has no digits"},
        {kMoins + "-1", "--values: item 1 '" + kMoins + "-1' has a stray character '-'"},
        {"-" + kMoins + "1",
         "--values: item 1 '-" + kMoins + "1' has a stray character '" + kMoins + "' (U+2212)"},
        {"1" + kMoins, "--values: item 1 '1" + kMoins + "' has a stray character '" + kMoins + "' (U+2212)"},
        {kMoins + "9223372036854775809",
         "--values: item 1 '" + kMoins + "9223372036854775809'" + kHorsBornes},
        // A byte-order mark is skipped at the start of a file only.
        {kMarqueOrdre + "5",
         R"(--values: item 1 '\xEF\xBB\xBF5' has a stray character U+FEFF (byte-order mark))"},
        // Cut after 40 characters, wherever their bytes end.
        {"1" +
             [] {
                 std::string e;
                 for (int k = 0; k < 45; ++k) {
                     e += kEAigu;
                 }
                 return e;
             }(),
         "--values: item 1 '1" +
             [] {
                 std::string e;
                 for (int k = 0; k < 39; ++k) {
                     e += kEAigu;
                 }
                 return e;
             }() +
             "...' has a stray character '" + kEAigu + "' (U+00E9)"},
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
        // A byte-order mark at the very start is skipped.
        {kMarqueOrdre + "5 2\n9", {5, 2, 9}},
        {kMarqueOrdre + "[ 4 , 0 ]\r\n", {4, 0}},
        {kMarqueOrdre + "# table\n" + kMoins + "1", {-1}},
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
    {"1\f", "t.txt:1:2: stray character U+000C"},
    {"1\0"s, "t.txt:1:2: stray character U+0000"},
    {"5 2" + kMoins + "3", "t.txt:1:4: stray character '" + kMoins + "' (U+2212)"},
    {"5 2\xe2", "t.txt:1:4: stray byte 0xE2 (not UTF-8)"},
    // A byte-order mark, which some editors write first, is skipped there
    // only: columns are counted after it, and a second one is stray.
    {kMarqueOrdre + "5 2x", "t.txt:1:4: stray character 'x'"},
    {kMarqueOrdre + kMarqueOrdre + "5 2", "t.txt:1:1: stray character U+FEFF (byte-order mark)"},
    {"5 " + kMarqueOrdre + "2", "t.txt:1:3: stray character U+FEFF (byte-order mark)"},
    {"5 2\n" + kMarqueOrdre + "1", "t.txt:2:1: stray character U+FEFF (byte-order mark)"},
    {" " + kMarqueOrdre + "5", "t.txt:1:2: stray character U+FEFF (byte-order mark)"},
    {kMarqueOrdre, "t.txt: no value given"},
    {kMarqueOrdre + "# only a comment\n", "t.txt: no value given"},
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
    // A file's name as typed: valid UTF-8 kept, controls and bytes outside
    // UTF-8 written \xHH.
    EXPECT_EQ(lireTexte("x", "a\nb\x1b[31m").erreur, R"(a\x0Ab\x1B[31m:1:1: stray character 'x')");
    EXPECT_EQ(lireTexte(suite(1001, ","), "a\nb").erreur,
              R"(a\x0Ab: more than 1000 values: a trace holds at most 1000)");
    EXPECT_EQ(lireTexte("", "données.txt").erreur, "données.txt: no value given");
    EXPECT_EQ(lireReponse("1 x\n", "élève.txt").erreurs,
              std::vector<std::string>{"élève.txt:1:3: stray character 'x'"});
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

    // A table of 1000 values on a line, and as many tables as the longest
    // trace has, with the table before its first step.
    EXPECT_EQ(lireReponse(suite(1000, " "), "a.txt").tables, std::vector<Table>{unAN(1000)});
    const size_t tables = tablesMaxReponse();
    const Reponse longue = lireReponse(suite(tables, "\n"), "a.txt");
    EXPECT_EQ(longue.erreur, "");
    ASSERT_EQ(longue.tables.size(), tables);
    EXPECT_EQ(longue.tables.back(), Table{static_cast<int64_t>(tables)});
    EXPECT_EQ(longue.lignes.back(), tables);
}

// The rows of an answer in the forms a person writes them, and what is
// still refused, at its line and column in the whole line.
TEST(Saisie, ReadsTheFormsAPersonWritesARowIn)
{
    const struct {
        const char* texte;
        Table table; // read, where erreur is empty
        const char* erreur;
    } cas[] = {
        {"2;5;4;6;1;3", {2, 5, 4, 6, 1, 3}, ""},
        {"2 ; 5;4", {2, 5, 4}, ""},
        {"2, 5, 4, 6, 1, 3,", {2, 5, 4, 6, 1, 3}, ""},
        {"2;5;4;", {2, 5, 4}, ""},
        {"2 5 4 ,  ", {2, 5, 4}, ""},
        {"1. 2 5 4 6 1 3", {2, 5, 4, 6, 1, 3}, ""},
        {"12) 2 5 4", {2, 5, 4}, ""},
        {"  3.\t[ 2 , 5 ]", {2, 5}, ""},
        {"step 1: 2 5 4", {2, 5, 4}, ""},
        {"Step 12:2,5,4,", {2, 5, 4}, ""},
        {"   change 3: [ 2 , 5 ]", {2, 5}, ""},
        {"1.5 2", {}, "a.txt:1:2: stray character '.'"},
        {"1.", {}, "a.txt:1:2: stray character '.'"},
        {"2,,5", {}, "a.txt:1:3: empty item"},
        {"2,;", {}, "a.txt:1:3: empty item"},
        {";2", {}, "a.txt:1:1: empty item"},
        {"step 1: 2 5 x", {}, "a.txt:1:13: stray character 'x'"},
        {"1. 2 5 x", {}, "a.txt:1:8: stray character 'x'"},
        {"step 2: 2 __ 4", {}, "a.txt:1:11: stray character '_'"},
        {"step: 2 5", {}, "a.txt:1:1: stray character 's'"},
        {"step 1 2 5", {}, "a.txt:1:1: stray character 's'"},
    };
    for (const auto& c : cas) {
        const Reponse r = lireReponse(c.texte, "a.txt");
        ASSERT_EQ(r.tables.size(), 1U) << c.texte;
        EXPECT_EQ(r.erreurs.front(), c.erreur) << c.texte;
        EXPECT_EQ(r.tables.front(), c.table) << c.texte;
    }
    // --values and --input stay strict: a trailing comma is an empty item,
    // a semicolon a stray character.
    EXPECT_EQ(lireListe("2,5,").erreur, "--values: item 3 is empty");
    EXPECT_EQ(lireTexte("2;5\n", "t.txt").erreur, "t.txt:1:2: stray character ';'");
}

// Passed over in an answer: the sheet's own lines however they are spaced,
// its name and date line, and the label of a row left blank; a row may
// stand on the line below its label.
TEST(Saisie, PassesOverTheSheetsOwnLines)
{
    const std::vector<std::string> feuille = {
        "Tri Insertion: exercise", "   1  triInsertion(A, n):", " table:  5  2  4", "step 2: __ __ __", ""};
    const Reponse r = lireReponse("Tri Insertion: exercise\n"
                                  "Name: Alice Martin  Date: 4 January\n"
                                  "1  triInsertion(A, n):\n"
                                  "table: 5 2 4\n"
                                  "step 1: 2 5 4\n"
                                  "step 2: __ __ __\n"
                                  "step 3:\n"
                                  "2 4 5\n"
                                  "step 4:   ___ __\n"
                                  "Tri Tas: exercise\n",
                                  "a.txt", feuille);
    EXPECT_EQ(r.erreur, "");
    EXPECT_EQ(r.tables, (std::vector<Table>{{2, 5, 4}, {2, 4, 5}, {}}));
    EXPECT_EQ(r.lignes, (std::vector<size_t>{5, 8, 10}));
    EXPECT_EQ(r.erreurs.back(), "a.txt:10:1: stray character 'T'");
    // Without the sheet, its lines are lines to read.
    EXPECT_EQ(lireReponse("table: 5 2 4\n", "a.txt").erreurs.front(), "a.txt:1:1: stray character 't'");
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
        // An answer may end its values with a comma, as a person writes them.
        if (c.texte == "5," || c.texte == "[ 1 , ]") {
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
    const size_t tables = tablesMaxReponse();
    const Reponse longue = lireReponse("# head\n" + suite(tables + 1, "\n"), "a.txt");
    EXPECT_EQ(longue.erreur, "a.txt:" + std::to_string(tables + 2) + ": more than " + std::to_string(tables) +
                                 " tables: a trace makes at most " + std::to_string(tables - 1) + " steps");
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

    const Fichier plein("", "", static_cast<off_t>(tailleMaxFichier()));
    ASSERT_TRUE(lireFichier(plein.chemin(), contenu, erreur)) << erreur;
    EXPECT_EQ(contenu, std::string(tailleMaxFichier(), '\0'));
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

// The widest right answer to the longest trace: a table line of 1000 values
// of 20 characters for each step, and the table before the first. The file
// is read whole, and each line is a table.
TEST(Saisie, ReadsTheWidestRightAnswer)
{
    std::string ligne = "[ ";
    for (size_t k = 0; k < kValeursMax; ++k) {
        ligne += k == 0 ? "-9223372036854775808" : " , -9223372036854775808";
    }
    ligne += " ]\n";
    std::string texte;
    for (size_t k = 0; k < tablesMaxReponse(); ++k) {
        texte += ligne;
    }
    const Fichier f(texte);
    std::string contenu;
    std::string erreur;
    ASSERT_TRUE(lireFichier(f.chemin(), contenu, erreur)) << erreur;
    EXPECT_EQ(contenu.size(), texte.size());
    const Reponse r = lireReponse(contenu, "a.txt");
    EXPECT_EQ(r.erreur, "");
    ASSERT_EQ(r.tables.size(), tablesMaxReponse());
    EXPECT_EQ(r.tables.back(), Table(kValeursMax, kMin));
}

TEST(Saisie, RefusesWhatIsNotAReadableFile)
{
    const Fichier tropGrand("", "", static_cast<off_t>(tailleMaxFichier()) + 1);
    const std::string mio = std::to_string(tailleMaxFichier() >> 20U);
    const std::string longNom = "/no/such/folder/" + std::string(40, 'n');
    const Mauvais cas[] = {
        // The file leads the message, as in every message about a file.
        {"/no/such/file", "/no/such/file: No such file or directory"},
        {longNom, longNom + ": No such file or directory"},
        {"/no\nsuch\x9b", R"(/no\x0Asuch\x9B: No such file or directory)"},
        {"/dev/null\0x"s, R"(/dev/null\x00x: No such file or directory)"},
        {"/no/such/données.txt", "/no/such/données.txt: No such file or directory"},
        {"/no/such/donn\xe9"
         "es.txt",
         R"(/no/such/donn\xE9es.txt: No such file or directory)"},
        {"", ": No such file or directory"},
        {"/", "/: Is a directory"},
        {"/dev/zero", "/dev/zero: too large: at most " + mio + " MiB is read"},
        {tropGrand.chemin(), tropGrand.chemin() + ": too large: at most " + mio + " MiB is read"},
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
