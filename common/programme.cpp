#include "programme.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tri_fusion.h"
#include "tri_insertion.h"
#include "tri_rapide.h"

const std::array<Algorithme, 3> kAlgorithmes{{
    {'i', "Tri Insertion: ", triInsertion},
    {'r', "Tri Rapide: ", triRapide},
    {'f', "Tri Fusion: ", triFusion},
}};

const Algorithme* trouverAlgorithme(char lettre)
{
    for (const Algorithme& a : kAlgorithmes) {
        if (a.lettre == lettre) {
            return &a;
        }
    }
    return nullptr;
}

const char* nomProgramme(int argc, const char* const* argv, const char* defaut)
{
    // Recent kernels start a process given an empty argument vector with a
    // single empty argument instead, so an empty name counts as none.
    if (argc < 1 || argv[0] == nullptr || argv[0][0] == '\0') {
        return defaut;
    }
    return argv[0];
}

int terminerSortie(const char* nom)
{
    errno = 0;
    const bool vide = std::fflush(stdout) == 0;
    const int cause = errno;
    if (vide && std::ferror(stdout) == 0) {
        return 0;
    }
    if (cause != 0) {
        std::fprintf(stderr, "%s: write error: %s\n", nom, std::strerror(cause));
    } else {
        std::fprintf(stderr, "%s: write error\n", nom);
    }
    return 1;
}

int signalerManqueMemoire(const char* nom)
{
    std::fprintf(stderr, "%s: out of memory\n", nom);
    return 1;
}
