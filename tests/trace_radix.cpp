// Radix sort in the trace: its reference, the book's figure pass by pass by
// hand, negative values and the int64 extremes (20 digits), and its
// predictions on the shapes up to 300.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "description.h"
#include "formes_de_test.h"
#include "operations.h"
#include "references.h"
#include "trace.h"

namespace {

using namespace references;

constexpr uint8_t kClear = 5, kCount = 6, kSum = 7, kPlace = 9, kCopy = 10;

// LSD in base 10 on v - m, m = min(0, min), written apart from the engine:
// the digits of v - m taken from its decimal text, one counting pass
// (passeDeComptage) per digit of max - m, a step each pass.
std::vector<references::Etape> radix(Table A)
{
    const size_t n = A.size();
    if (n < 2) {
        return {};
    }
    const int64_t m = std::min<int64_t>(0, *std::min_element(A.begin(), A.end()));
    const int64_t max = *std::max_element(A.begin(), A.end());
    const std::string plusGrand = std::to_string(static_cast<uint64_t>(max) - static_cast<uint64_t>(m));
    const auto chiffre = [m](int64_t v, size_t r) -> size_t {
        const std::string s = std::to_string(static_cast<uint64_t>(v) - static_cast<uint64_t>(m));
        return r < s.size() ? static_cast<size_t>(s[s.size() - 1 - r] - '0') : 0;
    };
    std::vector<references::Etape> etapes;
    for (size_t r = 0; r < plusGrand.size(); ++r) {
        references::Etape e{{.first = 0, .size = n, .position = r, .valeur = m, .profondeur = 1}};
        Table B(n, 0);
        const auto phases = passeDeComptage(A, B, 10, [&](int64_t v) { return chiffre(v, r); },
                                            {kClear, kCount, kSum, kPlace, kCopy});
        for (const PhaseDePasse& phase : phases) {
            e.operations.insert(e.operations.end(), phase.operations.begin(), phase.operations.end());
        }
        e.comptes = phases.back().comptes;
        e.sortie = B;
        e.table = A;
        etapes.push_back(std::move(e));
    }
    return etapes;
}

[[maybe_unused]] const bool inscrite =
    inscrireReference('x', radix,
                      {{kClear, "C[0..10) = 0"},
                       {kCount, "C[digit(A[j])] += 1"},
                       {kSum, "C[v] += C[v - 1]"},
                       {kPlace, "B[C[digit(A[j])] - 1] = A[j]; C[digit(A[j])] -= 1"},
                       {kCopy, "A[j] = B[j]"}});

Table apres(const Trace& t, size_t k)
{
    Table table = t.initiale;
    for (size_t s = 0; s <= k; ++s) {
        appliquer(t.etapes[s], table);
    }
    return table;
}

// The book's figure: 329 457 657 839 436 720 355, sorted on the units, the
// tens, then the hundreds, each pass stable.
TEST(TraceRadix, TheBooksFigurePassByPass)
{
    EXPECT_STREQ(description('x').label, "Tri Radix: ");
    const Trace t = tracer('x', {329, 457, 657, 839, 436, 720, 355}, true);
    ASSERT_EQ(t.defaut, "");
    ASSERT_EQ(t.etapes.size(), 3U);
    EXPECT_EQ(apres(t, 0), (Table{720, 355, 436, 457, 657, 329, 839}));
    EXPECT_EQ(apres(t, 1), (Table{720, 329, 436, 839, 355, 457, 657}));
    EXPECT_EQ(apres(t, 2), (Table{329, 355, 436, 457, 657, 720, 839}));
    for (size_t r = 0; r < 3; ++r) {
        EXPECT_EQ(t.etapes[r].position, r);
        EXPECT_EQ(t.etapes[r].valeur, 0);
        EXPECT_EQ(t.etapes[r].mouvements, 14U);
        EXPECT_EQ(t.etapes[r].sortie, apres(t, r));
    }
    // The units: one 0 (720), one 5 (355), one 6 (436), two 7s, two 9s; C
    // left at the number of values of a smaller digit.
    EXPECT_EQ(t.etapes[0].comptes, (Table{0, 1, 1, 1, 1, 1, 2, 3, 5, 5}));
    // The count of the units' 7s, for 657 at A[2]: its second.
    EXPECT_EQ(decrire('x', t.etapes[0], t.etapes[0].operations[3]), "count A[2] = 657: C[7] -> 2");
    EXPECT_TRUE(t.tient());
}

// Negative values are sorted on v - m, m the smallest; the int64 extremes
// take 20 passes, since INT64_MAX - INT64_MIN = 2^64 - 1 has 20 digits.
TEST(TraceRadix, NegativeValuesAndTheExtremes)
{
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Cas {
        Table table;
        size_t passes;
        int64_t m;
    };
    const Cas cas[] = {
        {{3, -12, 7, 0, -1}, 2, -12}, // 7 + 12 = 19
        {{-5, -3, -9}, 1, -9},        // -3 + 9 = 6
        {{0, 0}, 1, 0},               // a pass where every digit is 0
        {{kMax, 0, kMin, -1, kMax, kMin, 1}, 20, kMin},
        {{kMax, 1}, 19, 0}, // 9223372036854775807 has 19 digits
        {{kMin, kMin + 9}, 1, kMin},
    };
    for (const Cas& c : cas) {
        const Trace t = tracer('x', c.table);
        ASSERT_EQ(t.defaut, "") << c.passes;
        EXPECT_EQ(t.etapes.size(), c.passes);
        EXPECT_EQ(t.etapes.front().valeur, c.m);
        Table attendu = c.table;
        std::sort(attendu.begin(), attendu.end());
        EXPECT_EQ(t.finale, attendu);
        EXPECT_TRUE(t.tient()) << c.passes;
    }
}

TEST(TraceRadix, PredictionsUpTo300)
{
    using namespace formes_de_test;
    for (const size_t n : taillesDePrediction()) {
        for (const Forme& forme : formesDePrediction(n)) {
            const Trace t = tracer('x', forme.valeurs);
            const std::vector<references::Etape> r = radix(forme.valeurs);
            ASSERT_EQ(t.etapes.size(), r.size()) << forme.nom;
            for (size_t k = 0; k < r.size(); ++k) {
                EXPECT_EQ(t.etapes[k].operationsFaites, r[k].operations.size()) << forme.nom;
                EXPECT_EQ(r[k].operations.size(), 3 * n + 10) << forme.nom;
                EXPECT_EQ(t.etapes[k].mouvements, 2 * n) << forme.nom;
            }
            EXPECT_TRUE(t.tient()) << forme.nom;
        }
    }
}

} // namespace
