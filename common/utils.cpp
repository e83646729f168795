#include "utils.h"

#include <cassert>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

#include "sortie.h"

namespace {

// Large enough that a long table costs few writes.
constexpr size_t kTailleTampon = size_t{64} * 1024;
// The longest element, INT64_MIN, and the separator that follows it.
constexpr size_t kPlusLongElement = std::numeric_limits<int64_t>::digits10 + 2 + 3;

// Each thread's own buffer for its lines, taken on its first line and kept
// for the next: on the stack it would need 64 KiB more than the sorts do, a
// buffer allocated per call would slow short lines down, and one buffer for
// all would mix two threads' lines. Held by pointer, so that a thread's
// static TLS, carved from its stack, stays a few bytes.
thread_local std::unique_ptr<char[]> tTampon;

char* tamponDuFil()
{
    if (!tTampon) {
        tTampon.reset(new char[kTailleTampon]); // NOLINT(modernize-make-unique): left uninitialised
    }
    return tTampon.get();
}

// Holds the stream's lock while a line is written, so that a line written in
// several pieces comes out whole beside another thread's lines.
#ifndef __wasi__
class Verrou {
public:
    explicit Verrou(std::FILE* sortie) : sortie_(sortie) { ::flockfile(sortie_); }
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;
    ~Verrou() { ::funlockfile(sortie_); }

private:
    std::FILE* sortie_;
};
#else
// WASI's C library has no threads, and no such lock.
class Verrou {
public:
    explicit Verrou(std::FILE* /*sortie*/) {}
};
#endif

// Line pieces are gathered in the buffer and handed to the stream in large
// writes; the stream keeps them in order with everything else it holds.
class Ligne {
public:
    explicit Ligne(std::FILE* sortie) : sortie_(sortie), debut_(tamponDuFil()), fin_(debut_), verrou_(sortie)
    {
    }
    Ligne(const Ligne&) = delete;
    Ligne& operator=(const Ligne&) = delete;
    ~Ligne() { vider(); }

    void texte(std::string_view s)
    {
        reserver(s.size());
        std::memcpy(fin_, s.data(), s.size());
        fin_ += s.size();
    }

    void nombre(int64_t v)
    {
        reserver(kPlusLongElement);
        fin_ = std::to_chars(fin_, debut_ + kTailleTampon, v).ptr;
    }

    // True once the stream has failed: what follows would be lost as well.
    bool enErreur() const { return std::ferror(sortie_) != 0; }

private:
    void reserver(size_t n)
    {
        if (static_cast<size_t>(debut_ + kTailleTampon - fin_) < n) {
            vider();
        }
    }

    void vider()
    {
        ecrireOctets(sortie_, debut_, static_cast<size_t>(fin_ - debut_));
        fin_ = debut_;
    }

    std::FILE* sortie_;
    char* debut_;
    char* fin_;
    Verrou verrou_; // last: taken once the buffer is had, let go after the last write
};

} // namespace

void affichertab(const int64_t* T, int s, std::FILE* sortie)
{
    Ligne ligne(sortie);
    if (s <= 0) {
        ligne.texte("[ ]\n");
        return;
    }
    ligne.texte("[ ");
    const auto dernier = static_cast<size_t>(s) - 1;
    // Checking the stream once per block keeps a failed output from
    // formatting the rest of a long table for nothing.
    constexpr size_t kBloc = 4096;
    for (size_t debut = 0; debut < dernier && !ligne.enErreur(); debut += kBloc) {
        const size_t fin = debut + kBloc < dernier ? debut + kBloc : dernier;
        for (size_t i = debut; i < fin; ++i) {
            ligne.nombre(T[i]);
            ligne.texte(" , ");
        }
    }
    ligne.nombre(T[dernier]);
    ligne.texte(" ]\n");
}

void affichertab(const int64_t* T, int s)
{
    affichertab(T, s, stdout);
}

void genTab(int64_t* T, int64_t taille, int64_t MAX)
{
    assert(MAX >= 1 && "genTab: MAX is below 1");
    assert((T != nullptr || taille <= 0) && "genTab: no table");
    for (int64_t i = 0; i < taille; ++i) {
        T[i] = static_cast<int64_t>(std::rand()) % MAX;
    }
}

std::vector<int64_t> listeAlea(size_t longeur, size_t N)
{
    assert(N >= 1 && "listeAlea: N is below 1");
    std::vector<int64_t> liste;
    liste.reserve(longeur);
    for (size_t i = 0; i < longeur; ++i) {
        liste.push_back(static_cast<int64_t>(static_cast<size_t>(std::rand()) % N));
    }
    return liste;
}
