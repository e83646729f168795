#include "chemins.h"

#include "vectoriel.h"

bool cheminDisponible(Chemin chemin)
{
    switch (chemin) {
    case Chemin::simple:
        return true;
    case Chemin::avx2:
#if TRI_AVX2
        return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("popcnt") != 0;
#else
        return false;
#endif
    }
    return false;
}

Chemin cheminActif()
{
    // Asked once: the processor does not change during a run.
    static const Chemin actif = cheminDisponible(Chemin::avx2) ? Chemin::avx2 : Chemin::simple;
    return actif;
}
