#include "programme.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "citation.h"
#include "tri_fusion.h"
#include "tri_insertion.h"
#include "tri_rapide.h"
#include "utils.h"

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

std::string nomProgramme(int argc, const char* const* argv, const char* defaut)
{
    // Recent kernels start a process given an empty argument vector with a
    // single empty argument instead, so an empty name counts as none.
    if (argc < 1 || argv[0] == nullptr || argv[0][0] == '\0') {
        return defaut;
    }
    return affichable(argv[0]);
}

std::vector<std::string_view> argumentsDe(int argc, const char* const* argv)
{
    std::vector<std::string_view> arguments;
    for (int k = 1; k < argc; ++k) {
        arguments.emplace_back(argv[k]);
    }
    return arguments;
}

void ecrireLigne(const char* texte)
{
    errno = 0;
    if (std::puts(texte) == EOF) {
        noterEchecSortie(errno);
    }
}

int terminerSortie(const char* nom)
{
    errno = 0;
    if (std::fflush(stdout) != 0) {
        noterEchecSortie(errno);
    }
    if (std::ferror(stdout) == 0) {
        return 0;
    }
    // The first failure is the one that lost output; later ones follow from it.
    const int cause = causeEchecSortie();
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
