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
            GTEST_SKIP() << "this processor or this build has no " << nomDuChemin(GetParam()) << " path";
        }
    }
};

inline std::string nomChemin(const ::testing::TestParamInfo<Chemin>& info)
{
    // Letters and digits only, as test names take them.
    return nomDuChemin(info.param);
}
