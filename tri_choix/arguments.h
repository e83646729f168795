#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The command line of tri_choix, read without side effects so that it can be
// checked apart from the program.

// The leading integer of a text, read the way atoi reads it: leading white
// space, an optional sign, then decimal digits up to the first other
// character. Text without digits reads as 0.
struct EntierLu {
    int64_t valeur;         // saturated at INT64_MIN or INT64_MAX when too long
    std::string_view texte; // the sign and digits read; empty when none
};
EntierLu lireEntier(std::string_view texte);

// The largest table size accepted: the count must fit the display's int.
constexpr int64_t kTailleMax = 2147483647;

struct Lecture {
    enum class Resultat {
        usage,            // wrong argument count
        tailleHorsBornes, // size below 0 or above kTailleMax; see message
        trier,
    };
    Resultat resultat = Resultat::usage;
    char typeAlgo = '\0';  // first character of the first argument
    int64_t taille = 0;    // within [0, kTailleMax] when resultat is trier
    bool afficher = false; // the third argument reads as non-zero
    std::string message;   // what is wrong, for tailleHorsBornes
};

// Reads the arguments that follow the program name.
Lecture lireArguments(std::span<const std::string_view> arguments);
