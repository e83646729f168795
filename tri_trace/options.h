#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The command line of tri_trace, read strictly: every operand and option
// value must be whole and in range.

enum class Forme { aleatoire, croissante, decroissante, egale, orgue, peuDeValeurs };
enum class Format { texte, svg, json, html };
enum class Couleur { automatique, toujours, jamais };

constexpr size_t kTailleMaxTrace = 1000;

struct Options {
    enum class Resultat { tracer, aide, version, erreur };
    Resultat resultat = Resultat::tracer;
    std::string message; // the error, in one line, without the program's name
    std::string lettres;
    size_t taille = 0;
    int64_t borne = 50;
    Forme forme = Forme::aleatoire;
    bool demo = false;
    Format format = Format::texte;
    Couleur couleur = Couleur::automatique;
};

Options lireOptions(const std::vector<std::string_view>& arguments);

const char* nomForme(Forme forme);

// The help text, for --help.
std::string aide(const char* nom);
