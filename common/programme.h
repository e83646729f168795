#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What both programs share around the sorts: the three algorithms with their
// letters and label lines, and the way a run reports its end.

struct Algorithme {
    char lettre;
    const char* label;
    void (*trier)(int64_t*, size_t);
};

// In the order in which the demonstration runs them.
extern const std::array<Algorithme, 3> kAlgorithmes;

// The algorithm that a letter selects, or nullptr for any other character.
const Algorithme* trouverAlgorithme(char lettre);

// The invocation name as messages show it (every byte that is not printable
// ASCII as '?'), or defaut when the process was started without one.
std::string nomProgramme(int argc, const char* const* argv, const char* defaut);

// The arguments after the invocation name.
std::vector<std::string_view> argumentsDe(int argc, const char* const* argv);

// Writes texte and a newline to standard output, as puts does, keeping the
// cause of a failure for terminerSortie.
void ecrireLigne(const char* texte);

// Flushes standard output. Returns 0 when everything written reached it;
// otherwise writes one line on standard error, with the cause of the first
// write that failed, and returns 1.
int terminerSortie(const char* nom);

// Reports on standard error that memory ran out; returns the exit status 1.
int signalerManqueMemoire(const char* nom);
