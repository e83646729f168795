#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The named input shapes that the trace and the benchmarks run the sorts on.

enum class Forme {
    aleatoire,    // drawn values, from 0 to a bound minus 1
    croissante,   // 0, 1, ..., n - 1
    decroissante, // n - 1, ..., 1, 0
    egale,        // every value 0
    orgue,        // pipe organ: 0, 1, ... up to the middle, then down to 0
    peuDeValeurs, // drawn values from 0 to kValeursPeu - 1
    presqueTriee, // nearly sorted: 0, 1, ..., n - 1 with a few neighbours exchanged (remplir)
};

// The distinct values of Forme::peuDeValeurs.
inline constexpr int64_t kValeursPeu = 4;

inline constexpr std::array<Forme, 7> kFormes{Forme::aleatoire,   Forme::croissante, Forme::decroissante,
                                              Forme::egale,       Forme::orgue,      Forme::peuDeValeurs,
                                              Forme::presqueTriee};

// Forme::presqueTriee makes one neighbour exchange in each run of this many
// positions.
inline constexpr size_t kPasPresqueTriee = 10;

// The shape's name as the command line gives it: random, ascending,
// descending, equal, organ, few or nearly.
const char* nomForme(Forme forme);

// The shape a name gives, if any.
std::optional<Forme> formeNommee(std::string_view nom);

// Whether the shape's values are drawn, so that a bound applies to them.
bool estTiree(Forme forme);

// How many draws the shape makes for n values: n for the drawn shapes, one
// per exchange for Forme::presqueTriee, none for the others.
size_t tiragesDe(Forme forme, size_t n);

// Fills T[0, n) with the shape. The drawn shapes call tirer(T, n, borne) once,
// with the caller's bound for Forme::aleatoire and kValeursPeu for
// Forme::peuDeValeurs. Forme::presqueTriee is 0, 1, ..., n - 1 cut into runs
// of kPasPresqueTriee positions from 0 (the last one shorter), and in each
// run [b, b + L) of L >= 2 positions A[b + d] and A[b + d + 1] exchanged,
// d drawn by tirer(&d, 1, L - 1), in order: ceil(n / 10) exchanges of
// neighbours (one fewer where the last run holds one position), no two
// touching the same position. The others draw nothing.
template <typename Tirer> void remplir(Forme forme, int64_t* T, size_t n, int64_t borne, Tirer&& tirer)
{
    switch (forme) {
    case Forme::aleatoire:
        tirer(T, n, borne);
        return;
    case Forme::peuDeValeurs:
        tirer(T, n, kValeursPeu);
        return;
    case Forme::presqueTriee:
        for (size_t k = 0; k < n; ++k) {
            T[k] = static_cast<int64_t>(k);
        }
        for (size_t debut = 0; debut + 1 < n; debut += kPasPresqueTriee) {
            const size_t longueur = n - debut < kPasPresqueTriee ? n - debut : kPasPresqueTriee;
            int64_t d = 0;
            tirer(&d, 1, static_cast<int64_t>(longueur - 1));
            const size_t a = debut + static_cast<size_t>(d);
            const int64_t v = T[a];
            T[a] = T[a + 1];
            T[a + 1] = v;
        }
        return;
    case Forme::croissante:
    case Forme::decroissante:
    case Forme::egale:
    case Forme::orgue:
        break;
    }
    for (size_t k = 0; k < n; ++k) {
        switch (forme) {
        case Forme::croissante:
            T[k] = static_cast<int64_t>(k);
            break;
        case Forme::decroissante:
            T[k] = static_cast<int64_t>(n - 1 - k);
            break;
        case Forme::orgue:
            T[k] = static_cast<int64_t>(k < n - 1 - k ? k : n - 1 - k);
            break;
        default:
            T[k] = 0;
            break;
        }
    }
}
