#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "options.h"

namespace {

Options lire(const std::vector<std::string_view>& arguments)
{
    return lireOptions(arguments);
}

TEST(TraceOptions, ReadsOperandsAndOptions)
{
    const Options o = lire({"--bound=300", "irf", "--shape=organ", "40", "--format=svg", "--color=never"});
    ASSERT_EQ(o.resultat, Options::Resultat::tracer) << o.message;
    EXPECT_EQ(o.lettres, "irf");
    EXPECT_EQ(o.taille, 40U);
    EXPECT_EQ(o.borne, 300);
    EXPECT_EQ(o.forme, Forme::orgue);
    EXPECT_EQ(o.format, Format::svg);
    EXPECT_EQ(o.couleur, Couleur::jamais);

    const Options defaut = lire({"r", "0"});
    ASSERT_EQ(defaut.resultat, Options::Resultat::tracer);
    EXPECT_EQ(defaut.taille, 0U);
    EXPECT_EQ(defaut.borne, 50);
    EXPECT_EQ(defaut.forme, Forme::aleatoire);
    EXPECT_EQ(defaut.format, Format::texte);
    EXPECT_EQ(defaut.couleur, Couleur::automatique);

    EXPECT_EQ(lire({"f", "1000"}).taille, 1000U);
    EXPECT_TRUE(lire({"--demo"}).demo);
    EXPECT_EQ(lire({"--help", "x"}).resultat, Options::Resultat::aide);
    EXPECT_EQ(lire({"--version"}).resultat, Options::Resultat::version);
    EXPECT_EQ(lire({"--", "r", "5"}).lettres, "r");
}

TEST(TraceOptions, RefusesBadInputInOneLine)
{
    const struct {
        std::vector<std::string_view> arguments;
        const char* message;
    } cas[] = {
        {{}, "missing LETTERS and SIZE: see --help"},
        {{"r"}, "missing LETTERS and SIZE: see --help"},
        {{"r", "5", "6"}, "too many operands: the arguments are LETTERS SIZE"},
        {{"x", "5"}, "unknown letter 'x' in LETTERS 'x': each letter must be i, r or f"},
        {{"irF", "5"}, "unknown letter 'F' in LETTERS 'irF': each letter must be i, r or f"},
        {{"", "5"}, "empty LETTERS: give one or more of i, r and f"},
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
         "invalid shape 'zigzag': --shape must be one of random, ascending, descending, equal, organ, few"},
        {{"r", "5", "--format=png"}, "invalid format 'png': --format must be one of text, svg, json, html"},
        {{"r", "5", "--color=yes"},
         "invalid colour choice 'yes': --color must be one of auto, always, never"},
        {{"r", "5", "--demo=1"}, "option --demo takes no value"},
        {{"r", "5", "--bogus"}, "unknown option '--bogus': see --help"},
        {{"-x", "r", "5"}, "unknown option '-x': see --help"},
        {{"--demo", "r", "5"}, "--demo takes no LETTERS or SIZE: it traces tri_demo's three lists"},
        {{"r\x01", "5"}, "unknown letter '?' in LETTERS 'r?': each letter must be i, r or f"},
    };
    for (const auto& c : cas) {
        const Options o = lire(c.arguments);
        EXPECT_EQ(o.resultat, Options::Resultat::erreur) << c.message;
        EXPECT_EQ(o.message, c.message);
    }
}

} // namespace
