#pragma once

// Every path is tested on every machine that can run it, by name, whichever
// one the sorts would take there.

#include <gtest/gtest.h>

#include <string>

#include "chemins.h"

class SurChaqueChemin : public ::testing::TestWithParam<Chemin> {
protected:
    void SetUp() override
    {
        if (!cheminDisponible(GetParam())) {
            GTEST_SKIP() << "this processor or this build has no AVX2";
        }
    }
};

inline std::string nomChemin(const ::testing::TestParamInfo<Chemin>& info)
{
    return info.param == Chemin::simple ? "Simple" : "Avx2";
}
