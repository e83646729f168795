// Selection sort in the trace: its reference, the book's table traced by
// hand, and its predictions on the shapes up to 300.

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

constexpr uint8_t kCompare = 7, kPermuter = 8;

// m = i; for j from i + 1 while j < n: if A[j] < A[m]: m = j; then
// permuter(A, i, m), m = i or not.
std::vector<references::Etape> selection(Table A)
{
    std::vector<references::Etape> etapes;
    const size_t n = A.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        references::Etape e{{.first = i, .size = n, .position = i, .profondeur = 1}};
        size_t m = i;
        for (size_t j = i + 1; j < n; ++j) {
            e.operations.push_back(compare2(j, m, A[j], A[m], kCompare, A[j] < A[m]));
            m = A[j] < A[m] ? j : m;
        }
        e.cle = m;
        e.operations.push_back(echanger(A, i, m, kPermuter));
        e.valeur = A[i];
        e.table = A;
        etapes.push_back(std::move(e));
    }
    return etapes;
}

[[maybe_unused]] const bool inscrite = inscrireReference(
    's', selection, {{kCompare, "if A[j] < A[m]: m = j"}, {kPermuter, "permuter(A, i, m)"}});

TEST(TraceSelection, LabelAndLetter)
{
    const Description& d = description('s');
    EXPECT_STREQ(d.label, "Tri Selection: ");
    EXPECT_EQ(tracer('s', {2, 1}).totaux.etapes, 1U);
}

// 5 2 4 6 1 3 worked by hand: each step's i, m, the smallest, the table
// after it, its comparisons and whether it exchanged A[i] with itself.
TEST(TraceSelection, TheBooksTableByHand)
{
    const struct {
        size_t i, m;
        int64_t plusPetit;
        std::vector<int64_t> table;
        uint64_t comparaisons, autoEchanges;
    } attendues[] = {
        {0, 4, 1, {1, 2, 4, 6, 5, 3}, 5, 0}, {1, 1, 2, {1, 2, 4, 6, 5, 3}, 4, 1},
        {2, 5, 3, {1, 2, 3, 6, 5, 4}, 3, 0}, {3, 5, 4, {1, 2, 3, 4, 5, 6}, 2, 0},
        {4, 4, 5, {1, 2, 3, 4, 5, 6}, 1, 1},
    };
    const Trace t = tracer('s', {5, 2, 4, 6, 1, 3});
    ASSERT_EQ(t.etapes.size(), std::size(attendues));
    std::vector<int64_t> table = t.initiale;
    for (size_t k = 0; k < t.etapes.size(); ++k) {
        const ::Etape& e = t.etapes[k];
        appliquer(e, table);
        EXPECT_EQ(e.first, attendues[k].i) << k;
        EXPECT_EQ(e.position, attendues[k].i) << k;
        EXPECT_EQ(e.cle, attendues[k].m) << k;
        EXPECT_EQ(e.valeur, attendues[k].plusPetit) << k;
        EXPECT_EQ(table, attendues[k].table) << k;
        EXPECT_EQ(e.comparaisons, attendues[k].comparaisons) << k;
        EXPECT_EQ(e.mouvements, 1U) << k;
        EXPECT_EQ(e.autoEchanges, attendues[k].autoEchanges) << k;
    }
    EXPECT_EQ(t.totaux.comparaisons, 15U);
    EXPECT_EQ(t.totaux.mouvements, 5U);
    EXPECT_EQ(t.totaux.autoEchanges, 2U);
    EXPECT_TRUE(t.tient());
}

// Exactly n(n - 1)/2 comparisons and n - 1 exchanges whatever the table.
TEST(TraceSelection, PredictionsUpTo300)
{
    using namespace formes_de_test;
    for (const size_t n : taillesDePrediction()) {
        for (const Forme& forme : formesDePrediction(n)) {
            const Table& table = forme.valeurs;
            const std::string nom = forme.nom.substr(0, forme.nom.rfind(' '));
            const Trace t = tracer('s', table);
            const std::string& cas = forme.nom;
            EXPECT_EQ(t.totaux.comparaisons, n * (n - (n > 0 ? 1 : 0)) / 2) << cas;
            EXPECT_EQ(t.totaux.mouvements, n > 0 ? n - 1 : 0) << cas;
            EXPECT_EQ(t.predictions.size(), n > 0 ? 2U : 0U) << cas;
            EXPECT_TRUE(t.tient()) << cas;
        }
    }
}

} // namespace
