/*
 * Checks the exact text affichertab writes, including when two threads share one stream, and that
 * genTab and listeAlea draw their values from the C library's rand(). The printing tests on short
 * and long tables catch the output in memory through rendu and compare whole strings. The
 * generator tests depend on the state of rand(), which the whole process shares, so the order of
 * calls matters: tirages first works out the expected draws and rewinds the generator, then the
 * routine under test runs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "attendus.h"
#include "utils.h"

namespace {

using Table = std::vector<int64_t>;

// What affichertab writes for T[0 .. s), caught in memory.
std::string rendu(const int64_t* T, int s)
{
    char* donnees = nullptr;
    size_t taille = 0;
    std::FILE* flux = open_memstream(&donnees, &taille);
    // The function returns a value, so an ASSERT macro, which returns void, cannot be used here;
    // the failure is added and an empty string returned.
    if (flux == nullptr) {
        ADD_FAILURE() << "open_memstream failed";
        return {};
    }
    affichertab(T, s, flux);
    // Closing the stream flushes it and brings donnees and taille up to date, so it must come
    // before they are read. The buffer then belongs to the caller, who frees it once the text is
    // copied.
    std::fclose(flux);
    std::string texte(donnees, taille);
    std::free(donnees);
    return texte;
}

std::string rendu(const Table& t)
{
    return rendu(t.data(), static_cast<int>(t.size()));
}

TEST(Affichertab, ExactLines)
{
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    const struct {
        Table valeurs;
        const char* ligne;
    } cas[] = {
        {{7}, "[ 7 ]\n"},
        {{-3, 12}, "[ -3 , 12 ]\n"},
        {{4, 0, 17}, "[ 4 , 0 , 17 ]\n"},
        {{0}, "[ 0 ]\n"},
        {{kMin, kMax}, "[ -9223372036854775808 , 9223372036854775807 ]\n"},
        {{-1, 10, -100, 1000000}, "[ -1 , 10 , -100 , 1000000 ]\n"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(rendu(c.valeurs), c.ligne);
    }
}

TEST(Affichertab, EmptyCountReadsNothing)
{
    // With a null table, reading an element would crash the test instead of passing unnoticed.
    // Negative counts, down to the smallest int, print as an empty table.
    EXPECT_EQ(rendu(nullptr, 0), "[ ]\n");
    EXPECT_EQ(rendu(nullptr, -1), "[ ]\n");
    EXPECT_EQ(rendu(nullptr, std::numeric_limits<int>::min()), "[ ]\n");
}

TEST(Affichertab, OnlyTheCountIsShown)
{
    const Table t{1, 2, 3, 4};
    EXPECT_EQ(rendu(t.data(), 2), "[ 1 , 2 ]\n");
}

TEST(Affichertab, LongTableOfWideValues)
{
    // Long enough to cross every internal buffer many times over.
    Table t(200000);
    std::ostringstream attendu;
    attendu << "[ ";
    for (size_t k = 0; k < t.size(); ++k) {
        // Signs alternate and widths grow with k. The largest magnitude, at k = 199999, is about
        // 1.66e14, far from overflowing int64_t.
        t[k] = (k % 2 == 0 ? -1 : 1) * static_cast<int64_t>(k * 7919U * 104729U);
        attendu << t[k] << (k + 1 < t.size() ? " , " : " ]\n");
    }
    EXPECT_EQ(rendu(t), attendu.str());
}

TEST(Affichertab, TwoThreadsKeepTheirLinesWhole)
{
    // Lines of 20,000 elements, longer than one write, so that a line goes
    // out in several pieces; each thread's are all alike and unlike the
    // other's.
    constexpr int kLignes = 200;
    const Table uns(20000, 1);
    const Table grands(20000, -4000000000000000000);
    const std::string ligneUns = attendus::ligne(attendus::Table(uns.begin(), uns.end()));
    const std::string ligneGrands = attendus::ligne(attendus::Table(grands.begin(), grands.end()));
    std::FILE* flux = std::tmpfile();
    ASSERT_NE(flux, nullptr);
    auto ecrire = [flux](const Table& t) {
        for (int k = 0; k < kLignes; ++k) {
            affichertab(t.data(), static_cast<int>(t.size()), flux);
        }
    };
    // std::thread copies its arguments; std::cref passes the tables by reference. Both outlive the
    // threads, which are joined before the stream is rewound.
    std::thread premier(ecrire, std::cref(uns));
    std::thread second(ecrire, std::cref(grands));
    premier.join();
    second.join();

    std::rewind(flux);
    std::string texte;
    std::vector<char> morceau(65536);
    for (size_t lu; (lu = std::fread(morceau.data(), 1, morceau.size(), flux)) > 0;) {
        texte.append(morceau.data(), lu);
    }
    std::fclose(flux);
    // Interleaved pieces would leave the total unchanged, so this only finds lost or extra bytes;
    // the loop below looks for mixed lines.
    ASSERT_EQ(texte.size(), kLignes * (ligneUns.size() + ligneGrands.size()));
    int vusUns = 0;
    int vusGrands = 0;
    int melees = 0;
    for (size_t debut = 0; debut < texte.size();) {
        const size_t fin = texte.find('\n', debut) + 1;
        const std::string_view lue(texte.data() + debut, fin - debut);
        vusUns += lue == ligneUns ? 1 : 0;
        vusGrands += lue == ligneGrands ? 1 : 0;
        // A line cut into by the other thread equals neither expected line.
        melees += lue != ligneUns && lue != ligneGrands ? 1 : 0;
        debut = fin;
    }
    EXPECT_EQ(melees, 0);
    EXPECT_EQ(vusUns, kLignes);
    EXPECT_EQ(vusGrands, kLignes);
}

// The first n draws of the unseeded generator reduced modulo borne; srand(1)
// puts the generator back in its initial state.
Table tirages(size_t n, int64_t borne)
{
    std::srand(1);
    Table t(n);
    for (int64_t& v : t) {
        v = std::rand() % borne;
    }
    // Rewinds once more, so that the caller's next draw is again the first one recorded in t.
    std::srand(1);
    return t;
}

TEST(GenTab, FillsWithTheFirstDrawsOfTheUnseededGenerator)
{
    // glibc's rand() before any srand: 1804289383, 846930886, 1681692777, ...
    // written out by hand, and reduced modulo each bound by hand.
    const struct {
        // Modulo 1 every draw becomes 0; modulo 2^40, above glibc's RAND_MAX, draws stay whole.
        // Modulo 50, 1804289383 gives 33.
        int64_t borne;
        Table attendu;
    } cas[] = {
        {50, {33, 36, 27, 15, 43, 35, 36, 42, 49, 21}},
        {300, {283, 286, 177, 115, 293, 235, 286, 192, 249, 121}},
        {int64_t{1} << 40,
         {1804289383, 846930886, 1681692777, 1714636915, 1957747793, 424238335, 719885386, 1649760492,
          596516649, 1189641421}},
        {1, Table(10, 0)},
    };
    for (const auto& c : cas) {
        std::srand(1);
        // rand() is never negative, so a -1 left over shows an element that was not filled.
        Table t(10, -1);
        genTab(t.data(), 10, c.borne);
        EXPECT_EQ(t, c.attendu) << c.borne;
    }
    std::srand(1);
}

TEST(GenTab, FillsWithTheGeneratorDraws)
{
    for (const int64_t borne : {int64_t{1}, int64_t{50}, int64_t{300}, int64_t{1} << 40}) {
        const Table attendu = tirages(1000, borne);
        Table t(1000, -1);
        genTab(t.data(), 1000, borne);
        EXPECT_EQ(t, attendu) << borne;
    }
}

TEST(GenTab, NoSizeDrawsNothing)
{
    const Table attendu = tirages(1, 50);
    int64_t intact = -7;
    genTab(&intact, 0, 50);
    genTab(&intact, -5, 50);
    EXPECT_EQ(intact, -7);
    // The next draw is still the first of the sequence, so neither call above consumed one.
    EXPECT_EQ(std::rand() % 50, attendu[0]);
}

TEST(ListeAlea, ContinuesTheSameSequence)
{
    const Table attendu = tirages(200, 300);
    // The order of these two calls matters: the first takes draws 0 to 99, the second 100 to 199.
    const Table premiere = listeAlea(100, 300);
    const Table seconde = listeAlea(100, 300);
    EXPECT_EQ(premiere, Table(attendu.begin(), attendu.begin() + 100));
    EXPECT_EQ(seconde, Table(attendu.begin() + 100, attendu.end()));
    EXPECT_NE(premiere, seconde);
}

TEST(ListeAlea, EmptyListDrawsNothing)
{
    const Table attendu = tirages(1, 300);
    EXPECT_TRUE(listeAlea(0, 300).empty());
    EXPECT_EQ(std::rand() % 300, attendu[0]);
}

} // namespace
