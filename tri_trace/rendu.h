#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "modele.h"
#include "trace.h"

// Where the table came from, in one line of words.
std::string decrireOrigine(const Origine& o);

// The text form: for each trace a header, the initial table, one line per
// step and the sorted table as the programs print it, then the totals and
// the predictions. With couleur, the cells a step changed stand out.
void ecrireTexte(const std::vector<Tracee>& traces, bool couleur, std::FILE* sortie);

// Cuts a text into lines of at most largeur characters, at blanks (a word
// longer than that stands on a line of its own).
std::vector<std::string> couperAuxBlancs(std::string_view texte, size_t largeur);

// s with &, <, > and " written as XML entities, for text and attributes.
std::string echapperXml(std::string_view s);

// The step diagram: one row per step, one cell per position coloured by its
// value, for each trace side by side. The same traces give the same bytes;
// no trace gives an empty diagram.
std::string svg(const std::vector<Tracee>& traces);

// The whole traces as a JSON document, with every table after every step;
// ecrireJson writes the same bytes to sortie as they are made.
std::string json(const std::vector<Tracee>& traces);
void ecrireJson(const std::vector<Tracee>& traces, std::FILE* sortie);

// The page's data: the program, its version, the letters, the table traced
// (its values as decimal strings, which JavaScript reads exactly) and its
// origin; with --demo, where each letter has a table of its own, "tables"
// lists them in the letters' order. The page traces them itself.
std::string jsonPage(const std::vector<Tracee>& traces);

// One self-contained page that traces and plays the tables step by step: its
// styles, its scripts, the WebAssembly module of the trace and jsonPage.
std::string html(const std::vector<Tracee>& traces);
