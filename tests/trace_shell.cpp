// Shell sort in the trace: its reference, a table traced by hand, and its
// prediction, pass by pass, on the shapes up to 300.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "description.h"
#include "formes_de_test.h"
#include "operations.h"
#include "references.h"
#include "trace.h"

namespace {

using namespace references;

constexpr uint8_t kCompare = 12, kDecaler = 13, kPlacer = 15;

// The gaps h = 1; while h < n / 3: h = 3h + 1; then h, h / 3, ... 1.
std::vector<size_t> pas(size_t n)
{
    size_t h = 1;
    while (h < n / 3) {
        h = 3 * h + 1;
    }
    std::vector<size_t> l;
    for (; h >= 1; h /= 3) {
        l.push_back(h);
    }
    return l;
}

// For each gap, for i from h while i < n: cle = A[i]; j = i - h; while
// j >= 0 and A[j] > cle: A[j + h] = A[j]; j = j - h; then A[j + h] = cle.
std::vector<references::Etape> shell(Table A)
{
    std::vector<references::Etape> etapes;
    if (A.size() < 2) {
        return etapes;
    }
    for (const size_t h : pas(A.size())) {
        references::Etape e{{.first = 0, .size = A.size(), .cle = h, .profondeur = 1}};
        for (size_t i = h; i < A.size(); ++i) {
            const int64_t cle = A[i];
            size_t libre = i; // j + h
            while (libre >= h) {
                const size_t j = libre - h;
                e.operations.push_back(compare1(j, A[j], cle, kCompare, A[j] > cle));
                if (!(A[j] > cle)) {
                    break;
                }
                e.operations.push_back(deux(Op::shift, j, libre, A[j], 0, kDecaler));
                A[libre] = A[j];
                libre = j;
            }
            A[libre] = cle;
            e.operations.push_back(une(Op::place, libre, cle, kPlacer));
        }
        e.table = A;
        etapes.push_back(std::move(e));
    }
    return etapes;
}

[[maybe_unused]] const bool inscrite = inscrireReference(
    'l', shell,
    {{kCompare, "while j >= 0 and A[j] > cle"}, {kDecaler, "A[j + h] = A[j]"}, {kPlacer, "A[j + h] = cle"}});

TEST(TraceShell, LabelAndGaps)
{
    EXPECT_STREQ(description('l').label, "Tri Shell: ");
    // n = 40: 1, 4, 13 (13 < 40 / 3 = 13 is false).
    std::vector<size_t> gaps;
    for (const ::Etape& e : tracer('l', formes_de_test::croissant(40)).etapes) {
        gaps.push_back(e.cle);
    }
    EXPECT_EQ(gaps, (std::vector<size_t>{13, 4, 1}));
    EXPECT_TRUE(tracer('l', {7}).etapes.empty());
}

// 5 2 4 6 1 3 worked by hand: n = 6 gives the gaps 4 and 1. Gap 4 sorts the
// chains {5, 1} and {2, 3}: one shift; gap 1 is insertion sort on
// 1 2 4 6 5 3, whose four inversions are four shifts.
TEST(TraceShell, ATableByHand)
{
    const Trace t = tracer('l', {5, 2, 4, 6, 1, 3});
    ASSERT_EQ(t.etapes.size(), 2U);
    std::vector<int64_t> table = t.initiale;
    appliquer(t.etapes[0], table);
    EXPECT_EQ(t.etapes[0].cle, 4U);
    EXPECT_EQ(table, (std::vector<int64_t>{1, 2, 4, 6, 5, 3}));
    EXPECT_EQ(t.etapes[0].comparaisons, 2U);
    EXPECT_EQ(t.etapes[0].mouvements, 1U);
    appliquer(t.etapes[1], table);
    EXPECT_EQ(t.etapes[1].cle, 1U);
    EXPECT_EQ(table, (std::vector<int64_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(t.etapes[1].comparaisons, 9U);
    EXPECT_EQ(t.etapes[1].mouvements, 4U);
    ASSERT_EQ(t.predictions.size(), 2U);
    EXPECT_EQ(t.predictions[0].predit, 1U);
    EXPECT_EQ(t.predictions[1].predit, 4U);
    EXPECT_TRUE(t.tient());
}

// The shifts of each pass are the inversions inside its h chains at its
// start, counted here pair by pair on the reference's tables.
TEST(TraceShell, PredictionsUpTo300)
{
    using namespace formes_de_test;
    for (const size_t n : taillesDePrediction()) {
        for (const Forme& forme : formesDePrediction(n)) {
            const Table& table = forme.valeurs;
            const std::string nom = forme.nom.substr(0, forme.nom.rfind(' '));
            const Trace t = tracer('l', table);
            const std::string& ou = forme.nom;
            ASSERT_EQ(t.etapes.size(), n < 2 ? 0 : pas(n).size()) << ou;
            Table avant = table;
            for (size_t k = 0; k < t.etapes.size(); ++k) {
                const size_t h = t.etapes[k].cle;
                uint64_t inversions = 0;
                for (size_t p = 0; p < n; ++p) {
                    for (size_t q = p + h; q < n; q += h) {
                        inversions += avant[p] > avant[q] ? 1U : 0U;
                    }
                }
                EXPECT_EQ(t.etapes[k].mouvements, inversions) << ou << " gap " << h;
                appliquer(t.etapes[k], avant);
            }
            if (nom != "random" && n >= 2) {
                // Sorted or equal: no shift; descending: some.
                EXPECT_EQ(t.totaux.mouvements == 0, nom != "descending") << ou;
            }
            EXPECT_TRUE(t.tient()) << ou;
        }
    }
}

} // namespace
