#pragma once

// A sort taken step by step beside the stated loop, on every counted shape
// (formes_de_test.h) and every size from 0 to 300.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "formes_de_test.h"

namespace formes_de_test {

// For each shape and size: etapes(t, reference, cas) takes the table t
// through the library's steps and reference through the stated ones,
// checking them against each other (cas names the shape and the size for
// its messages); then t must be sorted, and so must the table that the
// whole-table routine trier leaves. Stops at the first fatal failure.
template <class Etapes> void pasAPasSurLesFormes(void (*trier)(int64_t*, size_t), Etapes etapes)
{
    for (const FormeComptee& forme : kFormesComptees) {
        for (size_t n = 0; n <= 300; ++n) {
            const Table entree = forme.construire(n);
            const std::string cas = std::string(forme.nom) + ' ' + std::to_string(n);
            Table t = entree;
            Table reference = entree;
            etapes(t, reference, cas);
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
            Table attendu = entree;
            std::sort(attendu.begin(), attendu.end());
            EXPECT_EQ(t, attendu) << cas;
            Table entier = entree;
            trier(entier.data(), n);
            EXPECT_EQ(entier, attendu) << cas;
        }
    }
}

} // namespace formes_de_test
