// Quick sort with Hoare's partition in the trace: its reference, the book's
// exercise table by hand, and its predictions on the shapes up to 300.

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

constexpr uint8_t kCompareJ = 4, kCompareI = 5, kPermuter = 6;

// x = A[first]; i = first - 1; j = size; loop: repeat j = j - 1 until
// A[j] <= x; repeat i = i + 1 until A[i] >= x; if i < j: permuter(A, i, j),
// else return j. Then the left part [first, q + 1), the right [q + 1, size).
void sousTriHoare(Table& A, size_t first, size_t size, size_t profondeur,
                  std::vector<references::Etape>& etapes)
{
    if (size - first <= 1) {
        return;
    }
    const int64_t x = A[first];
    references::Etape e{{.first = first, .size = size, .valeur = x, .profondeur = profondeur}};
    size_t i = first; // i + 1
    size_t j = size;
    for (;;) {
        do {
            --j;
            e.operations.push_back(compare1(j, A[j], x, kCompareJ, A[j] <= x));
        } while (!(A[j] <= x));
        while (true) {
            e.operations.push_back(compare1(i, A[i], x, kCompareI, A[i] >= x));
            if (A[i] >= x) {
                break;
            }
            ++i;
        }
        if (i >= j) {
            break;
        }
        e.operations.push_back(echanger(A, i, j, kPermuter));
        ++i;
    }
    e.position = j;
    e.table = A;
    etapes.push_back(std::move(e));
    sousTriHoare(A, first, j + 1, profondeur + 1, etapes);
    sousTriHoare(A, j + 1, size, profondeur + 1, etapes);
}

std::vector<references::Etape> hoare(Table A)
{
    std::vector<references::Etape> etapes;
    sousTriHoare(A, 0, A.size(), 1, etapes);
    return etapes;
}

[[maybe_unused]] const bool inscrite = inscrireReference('q', hoare,
                                                         {{kCompareJ, "repeat j = j - 1 until A[j] <= x"},
                                                          {kCompareI, "repeat i = i + 1 until A[i] >= x"},
                                                          {kPermuter, "if i < j: permuter(A, i, j)"}});

// The book's exercise: the first partition of 13 19 9 5 12 8 7 4 11 2 6 21
// about x = 13 leaves 6 2 9 5 12 8 7 4 11 19 13 21 and returns 8, after
// exchanging 13 with 6 and 19 with 2.
TEST(TraceHoare, TheBooksExerciseByHand)
{
    EXPECT_STREQ(description('q').label, "Tri Hoare: ");
    const Trace t = tracer('q', {13, 19, 9, 5, 12, 8, 7, 4, 11, 2, 6, 21});
    ASSERT_FALSE(t.etapes.empty());
    const ::Etape& e = t.etapes[0];
    Table table = t.initiale;
    appliquer(e, table);
    EXPECT_EQ(table, (Table{6, 2, 9, 5, 12, 8, 7, 4, 11, 19, 13, 21}));
    EXPECT_EQ(e.position, 8U);
    EXPECT_EQ(e.valeur, 13);
    EXPECT_EQ(e.mouvements, 2U);
    // The scans' stops, one comparison each: j at 11 and 10 (6), i at 0
    // (13); j at 9 (2), i at 1 (19); j at 8 (11), i from 2 to 9 (19).
    EXPECT_EQ(e.comparaisons, 2U + 1U + 1U + 1U + 1U + 8U);
    EXPECT_TRUE(t.tient());
}

// m equal values, worked by hand from the listing: each round stops both
// scans at once, floor(m/2) exchanges, then a round that crosses.
uint64_t comparaisonsEgaux(uint64_t m)
{
    return m <= 1 ? 0 : 2 * (m / 2 + 1) + comparaisonsEgaux((m + 1) / 2) + comparaisonsEgaux(m / 2);
}

uint64_t echangesEgaux(uint64_t m)
{
    return m <= 1 ? 0 : m / 2 + echangesEgaux((m + 1) / 2) + echangesEgaux(m / 2);
}

TEST(TraceHoare, PredictionsUpTo300)
{
    using namespace formes_de_test;
    for (const size_t n : taillesDePrediction()) {
        for (const Forme& forme : formesDePrediction(n)) {
            const Trace t = tracer('q', forme.valeurs);
            // Both parts of every split non-empty: n - 1 partitions.
            EXPECT_EQ(t.totaux.etapes, n > 0 ? n - 1 : 0) << forme.nom;
            if (forme.nom.rfind("all equal", 0) == 0 && n >= 2) {
                size_t profondeur = 0;
                while ((size_t{1} << profondeur) < n) {
                    ++profondeur;
                }
                EXPECT_EQ(t.totaux.profondeur, profondeur) << forme.nom;
                EXPECT_EQ(t.totaux.comparaisons, comparaisonsEgaux(n)) << forme.nom;
                EXPECT_EQ(t.totaux.mouvements, echangesEgaux(n)) << forme.nom;
            }
            EXPECT_TRUE(t.tient()) << forme.nom;
        }
    }
}

} // namespace
