/*
 * Pins down how the command line is read. lireEntier takes an integer off the front of a text and
 * returns its value together with the characters it was read from; lireArguments turns three texts
 * into a sort to run, or refuses them with a usage or size result. The first two tests call
 * lireEntier directly, the others go through the helper lire.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "arguments.h"

namespace {

// Numbers beyond int64 must stop at these ends, not wrap: 9223372036854775808 reads as kMax.
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

TEST(LireEntier, ReadsTheLeadingIntegerLikeAtoi)
{
    // lu drops leading blanks but keeps the sign and the zeros, so "+7" and "007" stay whole.
    // Without a digit right after the optional sign, as in "- 7", the value is 0 and lu is empty;
    // that empty lu is what tells it from a real 0.
    const struct {
        std::string_view texte;
        int64_t valeur;
        std::string_view lu;
    } cas[] = {
        {"", 0, ""},
        {"abc", 0, ""},
        {"7", 7, "7"},
        {"+7", 7, "+7"},
        {" 7", 7, "7"},
        {"\t\n\v\f\r 7", 7, "7"},
        {"7abc", 7, "7"},
        {"12 34", 12, "12"},
        {"00", 0, "00"},
        {"-0", 0, "-0"},
        {"007", 7, "007"},
        {"-", 0, ""},
        {"+", 0, ""},
        {"- 7", 0, ""},
        {"+-7", 0, ""},
        {"x7", 0, ""},
        {"-2147483648", -2147483648, "-2147483648"},
        {"4294967296", 4294967296, "4294967296"},
        {"9223372036854775807", kMax, "9223372036854775807"},
        {"9223372036854775808", kMax, "9223372036854775808"},
        {"-9223372036854775808", kMin, "-9223372036854775808"},
        {"-9223372036854775809", kMin, "-9223372036854775809"},
        {"99999999999999999999", kMax, "99999999999999999999"},
        {"-99999999999999999999", kMin, "-99999999999999999999"},
    };
    for (const auto& c : cas) {
        const EntierLu lu = lireEntier(c.texte);
        EXPECT_EQ(lu.valeur, c.valeur) << '"' << c.texte << '"';
        EXPECT_EQ(lu.texte, c.lu) << '"' << c.texte << '"';
    }
}

TEST(LireEntier, StopsAtTheEndOfItsInput)
{
    // The view ends inside a longer buffer: nothing past it is read.
    const std::string tampon = "12345";
    EXPECT_EQ(lireEntier(std::string_view(tampon).substr(0, 2)).valeur, 12);
    // The length 3 keeps the NUL and the 8 inside the view, where a bare literal would end at the
    // NUL. Reading stops at the NUL, so the result is 7, not 78.
    EXPECT_EQ(lireEntier(std::string_view("7\0"
                                          "8",
                                          3))
                  .valeur,
              7);
}

Lecture lire(const std::vector<std::string_view>& arguments)
{
    return lireArguments(arguments);
}

TEST(LireArguments, WrongCountAsksForUsage)
{
    // 3 is absent because it is the count a sort takes.
    for (size_t n : {0U, 1U, 2U, 4U, 100U}) {
        EXPECT_EQ(lire(std::vector<std::string_view>(n, "1")).resultat, Lecture::Resultat::usage) << n;
    }
}

TEST(LireArguments, ReadsLetterSizeAndFlag)
{
    // Only the first byte of the letter counts, '\0' if there is none. The flag is a number, true
    // unless 0: "yes" reads as 0, and 4294967296 must not be cut to its low 32 bits, which are 0.
    const struct {
        std::string_view lettre, taille, afficher;
        int64_t valeurTaille;
        char typeAlgo;
        bool affiche;
    } cas[] = {
        {"i", "5", "1", 5, 'i', true},
        {"insertion", "10", "yes", 10, 'i', false},
        {"rx", " 7", "-1", 7, 'r', true},
        {"f", "+7", "00", 7, 'f', false},
        {"", "0", "-0", 0, '\0', false},
        {"I", "2147483647", "4294967296", 2147483647, 'I', true},
        {"x", "abc", "99999999999999999999", 0, 'x', true},
        {"\xC3\xA9", "7abc", "", 7, '\xC3', false},
    };
    for (const auto& c : cas) {
        const Lecture l = lire({c.lettre, c.taille, c.afficher});
        ASSERT_EQ(l.resultat, Lecture::Resultat::trier) << c.taille;
        EXPECT_EQ(l.typeAlgo, c.typeAlgo) << c.lettre;
        EXPECT_EQ(l.taille, c.valeurTaille) << c.taille;
        EXPECT_EQ(l.afficher, c.affiche) << c.afficher;
    }
}

TEST(LireArguments, SizeOutsideTheTableRangeIsAnError)
{
    // nomme is the part read as a number, not the whole argument: " -5x" is reported as -5. A
    // number too long for int64 is quoted as typed, not as the limit it stops at.
    const struct {
        std::string_view taille, nomme;
    } cas[] = {
        {"-1", "-1"},
        {"-2147483648", "-2147483648"},
        {"2147483648", "2147483648"},
        {"99999999999999999999", "99999999999999999999"},
        {" -5x", "-5"},
    };
    for (const auto& c : cas) {
        const Lecture l = lire({"f", c.taille, "1"});
        EXPECT_EQ(l.resultat, Lecture::Resultat::tailleHorsBornes) << c.taille;
        EXPECT_EQ(l.message,
                  "invalid size " + std::string(c.nomme) + ": the size must be from 0 to 2147483647");
    }
}

} // namespace
