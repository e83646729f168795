#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// Writes T[0 .. s) to standard output as one line: "[ ", the elements in
// signed decimal separated by " , ", then " ]" and a newline. A count of 0 or
// less writes "[ ]" and a newline and reads nothing. Safe from several threads
// at once: each line comes out whole, holding the stream's lock while it is
// written, from a buffer of the calling thread's own.
void affichertab(const int64_t* T, int s);

// The same line, written to sortie instead of standard output.
void affichertab(const int64_t* T, int s, std::FILE* sortie);

// Fills T[0 .. taille) with std::rand() % MAX, drawn in position order.
// A taille of 0 or less draws nothing. Assumes MAX >= 1.
void genTab(int64_t* T, int64_t taille, int64_t MAX);

// Returns a new table of longeur values std::rand() % N, drawn in position
// order. Assumes N >= 1; throws std::bad_alloc when memory cannot be had.
std::vector<int64_t> listeAlea(size_t longeur, size_t N);
