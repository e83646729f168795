#pragma once

#include <string>
#include <string_view>
#include <vector>

// The settings that Google Benchmark reads, each from its flag or, where no
// argument gives it, from the environment variable of the flag's name in
// capitals (BENCHMARK_REPETITIONS for --benchmark_repetitions, V for --v),
// and the checks that tri_bench makes of them before the library reads them.

// Where a setting's value came from.
struct Valeur {
    std::string_view texte;
    bool donnee = false;   // given at all, by an argument or the environment
    bool argument = false; // by an argument, which overrides the environment
    std::string_view nom;  // the flag ("--benchmark_out") or the variable ("BENCHMARK_OUT")
};

// The value that the library takes for the flag nom (without its "--"): the
// last --nom=VALUE among the arguments, or else the variable's value in the
// environment envp (a null-terminated array of NAME=VALUE).
Valeur valeurDe(const std::vector<std::string_view>& arguments, char* const* envp, std::string_view nom);

// When the filter is checked: the library compiles it with std::regex, which
// needs the C++ library's locale and so cannot run while the program loads.
enum class Filtre { verifie, laisse };

// What is wrong with the first setting whose value the library would
// mishandle, or an empty text when nothing is. The value checked is the one
// the library takes, from either place; the message names that place.
std::string refus(const std::vector<std::string_view>& arguments, char* const* envp, Filtre filtre);

// The text of --help: the program's own options, then every setting above.
std::string aide();
