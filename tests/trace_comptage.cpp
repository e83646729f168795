// Counting sort in the trace: its reference, the book's figure phase by
// phase by hand, its operations' cells in A, C and B, the refusal of a span
// past what a trace draws, and its predictions on the shapes up to 300.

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

constexpr uint8_t kClear = 3, kCount = 4, kSum = 5, kPlace = 7, kCopy = 8;

// The book's four phases, written apart from the engine: one counting pass
// (passeDeComptage) on the keys A[j] - min, a step each phase. A table whose
// span passes what a trace draws has no step.
std::vector<references::Etape> comptage(Table A)
{
    const size_t n = A.size();
    if (n < 2) {
        return {};
    }
    const int64_t min = *std::min_element(A.begin(), A.end());
    const int64_t max = *std::max_element(A.begin(), A.end());
    const uint64_t ecart = static_cast<uint64_t>(max) - static_cast<uint64_t>(min);
    if (ecart >= 1000) {
        return {};
    }
    const size_t k = ecart + 1;
    const auto indice = [min](int64_t v) { return static_cast<size_t>(static_cast<uint64_t>(v - min)); };
    const Table initiale = A;
    Table B(n, 0);
    const auto phases = passeDeComptage(A, B, k, indice, {kClear, kCount, kSum, kPlace, kCopy});
    std::vector<references::Etape> etapes;
    references::Etape e{{.first = 0, .size = n, .middle = k, .valeur = min, .profondeur = 1}};
    // C as each phase leaves it, B once placed, A as it was until copied back.
    for (size_t g = 0; g < phases.size(); ++g) {
        e.genre = static_cast<uint8_t>(g);
        e.operations = phases[g].operations;
        e.comptes = phases[g].comptes;
        e.sortie = g >= 2 ? B : Table{};
        e.table = g == 3 ? A : initiale;
        etapes.push_back(e);
    }
    return etapes;
}

[[maybe_unused]] const bool inscrite =
    inscrireReference('c', comptage,
                      {{kClear, "C[0..k) = 0"},
                       {kCount, "C[A[j] - min] += 1"},
                       {kSum, "C[v] += C[v - 1]"},
                       {kPlace, "B[C[A[j] - min] - 1] = A[j]; C[A[j] - min] -= 1"},
                       {kCopy, "A[j] = B[j]"}});

// The book's figure: A = 2 5 3 0 2 3 0 3, min 0, k 6. Counted by hand:
// two 0s, no 1, two 2s, three 3s, no 4, one 5; summed 2 2 4 7 7 8; placed
// from the last, B = 0 0 2 2 3 3 3 5, each C[v] taken down to the number of
// values below v, 0 2 2 4 7 7; then copied back.
TEST(TraceComptage, TheBooksFigurePhaseByPhase)
{
    EXPECT_STREQ(description('c').label, "Tri Comptage: ");
    const Table A{2, 5, 3, 0, 2, 3, 0, 3};
    const Trace t = tracer('c', A, true);
    ASSERT_EQ(t.defaut, "");
    ASSERT_EQ(t.etapes.size(), 4U);
    const Table compte{2, 0, 2, 3, 0, 1};
    const Table somme{2, 2, 4, 7, 7, 8};
    const Table place{0, 2, 2, 4, 7, 7};
    const Table B{0, 0, 2, 2, 3, 3, 3, 5};
    EXPECT_EQ(t.etapes[0].comptes, compte);
    EXPECT_TRUE(t.etapes[0].sortie.empty());
    EXPECT_EQ(t.etapes[1].comptes, somme);
    EXPECT_TRUE(t.etapes[1].sortie.empty());
    EXPECT_EQ(t.etapes[2].comptes, place);
    EXPECT_EQ(t.etapes[2].sortie, B);
    EXPECT_EQ(t.etapes[3].sortie, B);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_TRUE(t.etapes[k].changements.empty()) << k; // A is left as it was
        EXPECT_EQ(t.etapes[k].valeur, 0);
        EXPECT_EQ(t.etapes[k].middle, 6U);
    }
    EXPECT_EQ(t.finale, B);
    // Phase 3's first write: A[7] = 3, C[3] = 7, so B[6] = 3 and C[3] -> 6;
    // its last: A[0] = 2, C[2] = 3 (A[4], the other 2, took B[3]), so
    // B[2] = 2 and C[2] -> 2.
    const std::vector<Operation>& ops = t.etapes[2].operations;
    ASSERT_EQ(ops.size(), 8U);
    EXPECT_EQ(decrire('c', t.etapes[2], ops.front()), "write B[6] = A[7] = 3, C[3] -> 6");
    EXPECT_EQ(decrire('c', t.etapes[2], ops.back()), "write B[2] = A[0] = 2, C[2] -> 2");
    EXPECT_EQ(t.etapes[2].mouvements, 8U);
    EXPECT_EQ(t.etapes[3].mouvements, 8U);
    // Phases 1 and 2: a clear, 8 counts and 5 sums, n + k = 14.
    EXPECT_EQ(t.etapes[0].operationsFaites + t.etapes[1].operationsFaites, 14U);
    EXPECT_EQ(t.totaux.comparaisons, 0U);
    EXPECT_TRUE(t.tient());
}

// The span is counted exactly, in unsigned arithmetic: 1000 counts are
// traced, 1001 are refused in one line that names the span, and so are the
// int64 extremes, whose span 2^64 no uint64 holds.
TEST(TraceComptage, SpanAboveAThousandIsRefusedInOneLine)
{
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Cas {
        Table table;
        const char* etendue; // "" where traced
    };
    const Cas cas[] = {
        {{0, 999}, ""},
        {{-500, 499, 7}, ""},
        {{kMax - 999, kMax}, ""},
        {{kMin, kMin + 999}, ""},
        {{0, 1000}, "1001"},
        {{kMin, kMin + 1000}, "1001"},
        {{kMin, kMax}, "18446744073709551616"},
        {{kMax, -1, kMin}, "18446744073709551616"},
        {{-1, kMax}, "9223372036854775809"},
        {{kMin, 0}, "9223372036854775809"},
    };
    for (const Cas& c : cas) {
        const Trace t = tracer('c', c.table);
        if (*c.etendue == '\0') {
            EXPECT_EQ(t.defaut, "") << c.table.front();
            EXPECT_EQ(t.etapes.size(), 4U);
            EXPECT_TRUE(t.tient());
            continue;
        }
        EXPECT_EQ(t.defaut, std::string("the span of the values, max - min + 1 = ") + c.etendue +
                                ", is above the 1000 counts that a trace of counting sort draws");
        EXPECT_EQ(t.defaut.find('\n'), std::string::npos);
        EXPECT_TRUE(t.etapes.empty());
    }
}

// n + k operations in phases 1 and 2 and n writes in each of phases 3 and
// 4, counted from the reference's operations on every shape up to 300.
TEST(TraceComptage, PredictionsUpTo300)
{
    using namespace formes_de_test;
    for (const size_t n : taillesDePrediction()) {
        for (const Forme& forme : formesDePrediction(n)) {
            if (refusee('c', forme.valeurs)) {
                continue; // the random shapes' span of 2001 from 20 values on
            }
            const Trace t = tracer('c', forme.valeurs);
            const std::vector<references::Etape> r = comptage(forme.valeurs);
            ASSERT_EQ(t.etapes.size(), r.size()) << forme.nom;
            if (n >= 2) {
                const uint64_t k = r[0].middle;
                EXPECT_EQ(r[0].operations.size() + r[1].operations.size(), n + k) << forme.nom;
                EXPECT_EQ(t.etapes[0].operationsFaites + t.etapes[1].operationsFaites, n + k) << forme.nom;
                EXPECT_EQ(t.etapes[2].mouvements, n) << forme.nom;
                EXPECT_EQ(t.etapes[3].mouvements, n) << forme.nom;
            }
            EXPECT_TRUE(t.tient()) << forme.nom;
        }
    }
}

} // namespace
