#include "utils.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

int gCauseEchecSortie = 0;

// Large enough that a long table costs few writes; small enough for the stack.
constexpr size_t kTailleTampon = size_t{64} * 1024;
// The longest element, INT64_MIN, and the separator that follows it.
constexpr size_t kPlusLongElement = std::numeric_limits<int64_t>::digits10 + 2 + 3;

// Line pieces are gathered in a local buffer and handed to the stream in
// large writes; the stream keeps them in order with everything else it holds.
class Ligne {
public:
    explicit Ligne(std::FILE* sortie) : sortie_(sortie) {}
    Ligne(const Ligne&) = delete;
    Ligne& operator=(const Ligne&) = delete;
    ~Ligne() { vider(); }

    void texte(const char* s, size_t n)
    {
        reserver(n);
        std::memcpy(fin_, s, n);
        fin_ += n;
    }

    void nombre(int64_t v)
    {
        reserver(kPlusLongElement);
        fin_ = std::to_chars(fin_, tampon_.end(), v).ptr;
    }

    // True once the stream has failed: what follows would be lost as well.
    bool enErreur() const { return std::ferror(sortie_) != 0; }

private:
    void reserver(size_t n)
    {
        if (static_cast<size_t>(tampon_.end() - fin_) < n) {
            vider();
        }
    }

    void vider()
    {
        ecrireOctets(sortie_, tampon_.data(), static_cast<size_t>(fin_ - tampon_.data()));
        fin_ = tampon_.data();
    }

    std::FILE* sortie_;
    std::array<char, kTailleTampon> tampon_;
    char* fin_ = tampon_.data();
};

template <size_t N> void ecrire(Ligne& ligne, const char (&s)[N])
{
    ligne.texte(s, N - 1);
}

} // namespace

void affichertab(const int64_t* T, int s, std::FILE* sortie)
{
    Ligne ligne(sortie);
    if (s <= 0) {
        ecrire(ligne, "[ ]\n");
        return;
    }
    ecrire(ligne, "[ ");
    const auto dernier = static_cast<size_t>(s) - 1;
    // Checking the stream once per block keeps a failed output from
    // formatting the rest of a long table for nothing.
    constexpr size_t kBloc = 4096;
    for (size_t debut = 0; debut < dernier && !ligne.enErreur(); debut += kBloc) {
        const size_t fin = debut + kBloc < dernier ? debut + kBloc : dernier;
        for (size_t i = debut; i < fin; ++i) {
            ligne.nombre(T[i]);
            ecrire(ligne, " , ");
        }
    }
    ligne.nombre(T[dernier]);
    ecrire(ligne, " ]\n");
}

void affichertab(const int64_t* T, int s)
{
    affichertab(T, s, stdout);
}

void genTab(int64_t* T, int64_t taille, int64_t MAX)
{
    for (int64_t i = 0; i < taille; ++i) {
        T[i] = static_cast<int64_t>(std::rand()) % MAX;
    }
}

std::vector<int64_t> listeAlea(size_t longeur, size_t N)
{
    std::vector<int64_t> liste;
    liste.reserve(longeur);
    for (size_t i = 0; i < longeur; ++i) {
        liste.push_back(static_cast<int64_t>(static_cast<size_t>(std::rand()) % N));
    }
    return liste;
}

int causeEchecSortie()
{
    return gCauseEchecSortie;
}

void noterEchecSortie(int cause)
{
    if (gCauseEchecSortie == 0) {
        gCauseEchecSortie = cause;
    }
}

size_t ecrireOctets(std::FILE* sortie, const char* s, size_t n)
{
    errno = 0;
    const size_t ecrits = std::fwrite(s, 1, n, sortie);
    if (ecrits != n && sortie == stdout) {
        noterEchecSortie(errno);
    }
    return ecrits;
}
