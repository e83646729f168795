/*
 * Finds which paths both the build and the processor can run, and settles once per process on the
 * last available one in kChemins.
 */
#include "chemins.h"

#include "vectoriel.h"

bool cheminDisponible(Chemin chemin)
{
    switch (chemin) {
    case Chemin::simple:
        return true;
    case Chemin::avx2:
#if TRI_AVX2
        // popcnt has its own processor flag, so avx2 alone is not enough; the AVX-512 case
        // inherits both conditions.
        return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("popcnt") != 0;
#else
        return false;
#endif
    case Chemin::avx512:
#if TRI_AVX2
        // The builtins also ask whether the system saves the 512-bit registers.
        return cheminDisponible(Chemin::avx2) && __builtin_cpu_supports("avx512f") != 0 &&
               __builtin_cpu_supports("avx512vl") != 0;
#else
        return false;
#endif
    }
    return false;
}

const char* nomDuChemin(Chemin chemin)
{
    switch (chemin) {
    case Chemin::simple:
        return "plain";
    case Chemin::avx2:
        return "avx2";
    case Chemin::avx512:
        return "avx512";
    }
    return "?";
}

Chemin cheminActif()
{
    // Asked once: the processor does not change during a run.
    static const Chemin actif = [] {
        Chemin plusRapide = Chemin::simple;
        for (const Chemin chemin : kChemins) {
            if (cheminDisponible(chemin)) {
                // No break here: kChemins goes from plainest to fastest, so a later available path
                // replaces an earlier one.
                plusRapide = chemin;
            }
        }
        return plusRapide;
    }();
    return actif;
}
