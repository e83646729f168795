/*
 * Turns the command line into what the programs use: an algorithm found by its letter, a printable
 * program name, views of the arguments and shortened quotes of them.
 */
#include "programme.h"

#include "citation.h"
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
        // The views point into argv without copying, so its strings must outlive the returned
        // vector.
        arguments.emplace_back(argv[k]);
    }
    return arguments;
}

std::string extraitDe(std::string_view argument)
{
    constexpr size_t kLongueurMax = 40;
    // The cut counts bytes: 40 pass unchanged, while 41 become the first 40 plus three dots, 43 in
    // all.
    std::string extrait(argument.substr(0, kLongueurMax));
    if (argument.size() > kLongueurMax) {
        extrait += "...";
    }
    return extrait;
}
