/*
 * Sends standard output through C stdio and keeps the errno of the first failed write in one
 * process-wide atomic. The write functions and the std::cout buffer record into it, and
 * terminerSortie, called last, flushes and reports it.
 */
#include "sortie.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iostream>

namespace {

// Atomic: threads that write tables at once may fail at once.
std::atomic<int> gCauseEchecSortie = 0;

} // namespace

int causeEchecSortie()
{
    return gCauseEchecSortie.load();
}

void noterEchecSortie(int cause)
{
    int aucune = 0;
    // The exchange succeeds only while the value is still 0, so a later or simultaneous failure
    // cannot replace the first cause.
    gCauseEchecSortie.compare_exchange_strong(aucune, cause);
}

size_t ecrireOctets(std::FILE* sortie, const char* s, size_t n)
{
    // Cleared first so that a failure that sets no errno is not given a stale cause.
    errno = 0;
    const size_t ecrits = std::fwrite(s, 1, n, sortie);
    if (ecrits != n && sortie == stdout) {
        noterEchecSortie(errno);
    }
    return ecrits;
}

size_t ecrireOctets(std::FILE* sortie, std::string_view s)
{
    return ecrireOctets(sortie, s.data(), s.size());
}

void ecrireLigne(const char* texte)
{
    errno = 0;
    if (std::puts(texte) == EOF) {
        noterEchecSortie(errno);
    }
}

int terminerSortie(const char* nom)
{
    errno = 0;
    if (std::fflush(stdout) != 0) {
        noterEchecSortie(errno);
    }
    // The stream's error flag stays set after an earlier failed write, even if this flush
    // succeeds.
    if (std::ferror(stdout) == 0) {
        return 0;
    }
    // The first failure is the one that lost output; later ones follow from it.
    const int cause = causeEchecSortie();
    if (cause != 0) {
        std::fprintf(stderr, "%s: write error: %s\n", nom, std::strerror(cause));
    } else {
        std::fprintf(stderr, "%s: write error\n", nom);
    }
    return 1;
}

int signalerManqueMemoire(const char* nom)
{
    std::fprintf(stderr, "%s: out of memory\n", nom);
    return 1;
}

CoutVersSortie::CoutVersSortie() : ancien_(std::cout.rdbuf(&tampon_)) {}

CoutVersSortie::~CoutVersSortie()
{
    // Flushed while tampon_ is still installed, so sync reaches stdout; only then does the old
    // buffer return.
    std::cout.flush();
    std::cout.rdbuf(ancien_);
}

int CoutVersSortie::Tampon::overflow(int c)
{
    if (c == traits_type::eof()) {
        return traits_type::not_eof(c);
    }
    const char octet = traits_type::to_char_type(c);
    return xsputn(&octet, 1) == 1 ? c : traits_type::eof();
}

std::streamsize CoutVersSortie::Tampon::xsputn(const char* s, std::streamsize n)
{
    return static_cast<std::streamsize>(ecrireOctets(stdout, s, static_cast<size_t>(n)));
}

int CoutVersSortie::Tampon::sync()
{
    errno = 0;
    if (std::fflush(stdout) != 0) {
        noterEchecSortie(errno);
        return -1;
    }
    return 0;
}
