// Bubble sort in the trace: its reference, the book's table traced by hand,
// and its predictions on the shapes up to 300.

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

constexpr uint8_t kCompare = 8, kPermuter = 9;

// For i from n - 1 down to 1, a pass over [0, i]: for j from 0 while j < i:
// if A[j] > A[j + 1]: permuter(A, j, j + 1); stop after a pass that
// exchanged nothing.
std::vector<references::Etape> bulles(Table A)
{
    std::vector<references::Etape> etapes;
    for (size_t i = A.empty() ? 0 : A.size() - 1; i >= 1; --i) {
        references::Etape e{{.first = 0, .size = i + 1, .position = i, .profondeur = 1}};
        bool echange = false;
        for (size_t j = 0; j < i; ++j) {
            e.operations.push_back(compare2(j, j + 1, A[j], A[j + 1], kCompare, A[j] > A[j + 1]));
            if (A[j] > A[j + 1]) {
                e.operations.push_back(echanger(A, j, j + 1, kPermuter));
                echange = true;
            }
        }
        e.valeur = A[i];
        e.table = A;
        etapes.push_back(std::move(e));
        if (!echange) {
            break;
        }
    }
    return etapes;
}

[[maybe_unused]] const bool inscrite = inscrireReference(
    'b', bulles, {{kCompare, "if A[j] > A[j + 1]"}, {kPermuter, "permuter(A, j, j + 1); echange = true"}});

TEST(TraceBulles, Label)
{
    EXPECT_STREQ(description('b').label, "Tri Bulles: ");
}

// 5 2 4 6 1 3 worked by hand: each pass's i, the greatest it carries to
// A[i], the table after it, its comparisons and exchanges. The fifth pass
// exchanges nothing and ends the sort.
TEST(TraceBulles, TheBooksTableByHand)
{
    const struct {
        size_t i;
        int64_t plusGrand;
        std::vector<int64_t> table;
        uint64_t comparaisons, echanges;
    } attendues[] = {
        {5, 6, {2, 4, 5, 1, 3, 6}, 5, 4}, {4, 5, {2, 4, 1, 3, 5, 6}, 4, 2}, {3, 4, {2, 1, 3, 4, 5, 6}, 3, 2},
        {2, 3, {1, 2, 3, 4, 5, 6}, 2, 1}, {1, 2, {1, 2, 3, 4, 5, 6}, 1, 0},
    };
    const Trace t = tracer('b', {5, 2, 4, 6, 1, 3});
    ASSERT_EQ(t.etapes.size(), std::size(attendues));
    std::vector<int64_t> table = t.initiale;
    for (size_t k = 0; k < t.etapes.size(); ++k) {
        const ::Etape& e = t.etapes[k];
        appliquer(e, table);
        EXPECT_EQ(e.first, 0U) << k;
        EXPECT_EQ(e.size, attendues[k].i + 1) << k;
        EXPECT_EQ(e.position, attendues[k].i) << k;
        EXPECT_EQ(e.valeur, attendues[k].plusGrand) << k;
        EXPECT_EQ(table, attendues[k].table) << k;
        EXPECT_EQ(e.comparaisons, attendues[k].comparaisons) << k;
        EXPECT_EQ(e.mouvements, attendues[k].echanges) << k;
    }
    // The table's 9 inversions: (5,2) (5,4) (5,1) (5,3) (2,1) (4,1) (4,3)
    // (6,1) (6,3).
    EXPECT_EQ(t.totaux.mouvements, 9U);
    EXPECT_EQ(t.totaux.comparaisons, 15U);
    EXPECT_TRUE(t.tient());
}

// The inversions, counted pair by pair.
uint64_t inversionsParPaires(const Table& t)
{
    uint64_t c = 0;
    for (size_t p = 0; p < t.size(); ++p) {
        for (size_t q = p + 1; q < t.size(); ++q) {
            c += t[p] > t[q] ? 1U : 0U;
        }
    }
    return c;
}

// Exchanges = inversions; comparisons at most n(n - 1)/2, and n - 1 on an
// ascending (or all-equal) table, n(n - 1)/2 on a descending one.
TEST(TraceBulles, PredictionsUpTo300)
{
    using namespace formes_de_test;
    for (const size_t n : taillesDePrediction()) {
        const uint64_t paires = n * (n - (n > 0 ? 1 : 0)) / 2;
        const uint64_t unePasse = n > 0 ? n - 1 : 0;
        // The comparisons known exactly, by shape; random has its bound only.
        const int64_t exactes[] = {-1, static_cast<int64_t>(unePasse), static_cast<int64_t>(paires),
                                   static_cast<int64_t>(unePasse)};
        const std::vector<Forme> formes = formesDePrediction(n);
        for (size_t f = 0; f < formes.size(); ++f) {
            const Table& table = formes[f].valeurs;
            const std::string& ou = formes[f].nom;
            const Trace t = tracer('b', table);
            EXPECT_EQ(t.totaux.mouvements, inversionsParPaires(table)) << ou;
            EXPECT_LE(t.totaux.comparaisons, paires) << ou;
            if (exactes[f] >= 0) {
                EXPECT_EQ(t.totaux.comparaisons, static_cast<uint64_t>(exactes[f])) << ou;
            }
            EXPECT_TRUE(t.tient()) << ou;
        }
    }
}

} // namespace
