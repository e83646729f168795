#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// Writes T[0 .. s) to standard output as one line: "[ ", the elements in
// signed decimal separated by " , ", then " ]" and a newline. A count of 0 or
// less writes "[ ]" and a newline and reads nothing.
void affichertab(const int64_t* T, int s);

// The same line, written to sortie instead of standard output.
void affichertab(const int64_t* T, int s, std::FILE* sortie);

// Fills T[0 .. taille) with std::rand() % MAX, drawn in position order.
// A taille of 0 or less draws nothing. Assumes MAX >= 1.
void genTab(int64_t* T, int64_t taille, int64_t MAX);

// Returns a new table of longeur values std::rand() % N, drawn in position
// order. Assumes N >= 1; throws std::bad_alloc when memory cannot be had.
std::vector<int64_t> listeAlea(size_t longeur, size_t N);

// The cause (an errno value) of the first write to standard output, made
// through affichertab or reported with noterEchecSortie, that failed in this
// process; 0 while none has. The C library drops a buffer that it could not
// write, so a later flush may succeed and the cause would otherwise be lost.
int causeEchecSortie();

// Keeps cause as the cause of the first failed write, unless one is kept.
void noterEchecSortie(int cause);

// Writes the n bytes at s to sortie, as fwrite does, and returns how many were
// written. When sortie is standard output, a failure's cause is kept.
size_t ecrireOctets(std::FILE* sortie, const char* s, size_t n);
