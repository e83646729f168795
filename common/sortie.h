#pragma once

#include <cstddef>
#include <cstdio>
#include <new>
#include <streambuf>
#include <string_view>

// Checked writes to standard output, for every program: each write that fails
// keeps its cause, and the run ends on one flush that reports the first cause
// on standard error. The C library drops a buffer that it could not write, so
// a later flush may succeed and the cause would otherwise be lost.

// The cause (an errno value) of the first write to standard output, made
// through this module, that failed in this process; 0 while none has.
int causeEchecSortie();

// Keeps cause as the cause of the first failed write, unless one is kept.
void noterEchecSortie(int cause);

// Writes the n bytes at s to sortie, as fwrite does, and returns how many were
// written. When sortie is standard output, a failure's cause is kept.
size_t ecrireOctets(std::FILE* sortie, const char* s, size_t n);

// The same, for a whole text.
size_t ecrireOctets(std::FILE* sortie, std::string_view s);

// Writes texte and a newline to standard output, as puts does, keeping the
// cause of a failure.
void ecrireLigne(const char* texte);

// Flushes standard output. Returns 0 when everything written reached it;
// otherwise writes one line on standard error, "NAME: write error: CAUSE",
// and returns 1.
int terminerSortie(const char* nom);

// Reports on standard error that memory ran out; returns the exit status 1.
int signalerManqueMemoire(const char* nom);

// Runs a program's body, corps() returning its exit status, then flushes
// standard output: a failed write makes the status 1 and is reported, as
// terminerSortie does. Memory that runs out ends the run with "NAME: out of
// memory" and status 1.
template <typename F> int executerProgramme(const char* nom, F&& corps)
{
    try {
        const int statut = corps();
        const int sortie = terminerSortie(nom);
        return statut != 0 ? statut : sortie;
    } catch (const std::bad_alloc&) {
        return signalerManqueMemoire(nom);
    }
}

// While it lives, std::cout writes through stdout with the checks above; the
// stream gets its own buffer back, flushed, when it goes, so that no stream
// is left writing through a buffer that is gone.
class CoutVersSortie {
public:
    CoutVersSortie();
    CoutVersSortie(const CoutVersSortie&) = delete;
    CoutVersSortie& operator=(const CoutVersSortie&) = delete;
    ~CoutVersSortie();

private:
    class Tampon : public std::streambuf {
    protected:
        int overflow(int c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override;
    };

    Tampon tampon_;
    std::streambuf* ancien_;
};
