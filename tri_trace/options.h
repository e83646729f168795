#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formes.h"
#include "notation.h"
#include "trace.h"

// The command line of tri_trace, read strictly: every operand and option
// value must be whole and in range, and an option that would have no effect
// is refused.

enum class Format { texte, svg, json, html, csv };
enum class Couleur { automatique, toujours, jamais };
enum class Detail { appels, operations };

struct Options {
    enum class Resultat { tracer, aide, version, pseudocode, erreur };
    Resultat resultat = Resultat::tracer;
    std::string message; // the error, in one line, without the program's name
    std::string lettres;
    size_t taille = 0;
    int64_t borne = 50;
    Forme forme = Forme::aleatoire;
    bool demo = false;
    bool valeursDonnees = false; // --values: the table is in `valeurs`
    std::string valeurs;
    std::string entree;                // --input: a file's name, or "-" for standard input
    std::vector<std::string> reponses; // --answer, once per student: the files of their tables
    EtapesDemandees etapesReponse = EtapesDemandees::toutes; // --answer-steps
    bool exercice = false;                                   // --exercise: the sheet, not the trace
    // --sizes: the experiment, each sort on each size and shape, in
    // increasing size; the shapes of every --shape, in the order given
    // (random alone when none is given).
    std::vector<size_t> tailles;
    std::vector<Forme> formes;
    bool cle = false;  // --key: the sheet filled in
    std::string eleve; // --student: the name the table is drawn from
    Format format = Format::texte;
    Couleur couleur = Couleur::automatique;
    Detail detail = Detail::appels;
};

Options lireOptions(const std::vector<std::string_view>& arguments);

// The help text, for --help.
std::string aide(const char* nom);
