#include "tri_fusion.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

struct Liberer {
    void operator()(int64_t* p) const noexcept { std::free(p); }
};
using Tampon = std::unique_ptr<int64_t[], Liberer>;

Tampon allouer(size_t n)
{
    // malloc(0) may return null without failing; ask for at least one element
    // so that null always means out of memory.
    const size_t elements = n == 0 ? 1 : n;
    if (elements > SIZE_MAX / sizeof(int64_t)) {
        throw std::bad_alloc();
    }
    auto* p = static_cast<int64_t*>(std::malloc(elements * sizeof(int64_t)));
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return Tampon(p);
}

// Makes `pas` steps of the merge of the runs whose heads are g and d, writing
// from sortie; returns where writing stopped. Each run must hold at least
// `pas` elements. The left head is taken only when strictly smaller, so equal
// heads give the right run's element first.
//
// Even without a branch, each step would wait on the load of the head that
// its choice has just moved to. So the element after each head is loaded one
// step early and the choice selects among values already loaded; masks
// select, since the compiler never turns them back into a branch.
int64_t* fusionnerPas(const int64_t*& g, const int64_t*& d, int64_t* sortie, size_t pas)
{
    // The last step is left to the plain loop: until then, the elements after
    // both heads lie inside their runs.
    if (pas > 1) {
        // Both runs hold at least `pas` elements, all written by fusion.
        int64_t teteG = *g; // NOLINT(clang-analyzer-core.uninitialized.Assign)
        int64_t teteD = *d;
        for (size_t k = pas - 1; k != 0; --k) {
            const uint64_t gauche = teteG < teteD;
            const auto masque = static_cast<int64_t>(0 - gauche);
            const int64_t suivantG = g[1];
            const int64_t suivantD = d[1];
            *sortie++ = teteD ^ ((teteG ^ teteD) & masque);
            g += gauche;
            d += 1 - gauche;
            teteG ^= (suivantG ^ teteG) & masque;
            teteD = suivantD ^ ((teteD ^ suivantD) & masque);
        }
    }
    const bool gauche = *g < *d;
    *sortie++ = gauche ? *g : *d;
    g += gauche;
    d += !gauche;
    return sortie;
}

// The merge as alternating blocks: while the left head g stays, the right
// run's elements are taken as long as they are at most g; then, while the
// right head d stays, the left run's elements as long as they are below d.
// These are the choices of the step-by-step merge, for any input; when keys
// repeat, each block is one scan and one copy instead of a choice per element.
int64_t* fusionnerParBlocs(const int64_t*& g, const int64_t* finG, const int64_t*& d, const int64_t* finD,
                           int64_t* sortie)
{
    while (g != finG && d != finD) {
        const int64_t teteG = *g;
        const int64_t* debut = d;
        while (d != finD && *d <= teteG) {
            ++d;
        }
        copySousTable(debut, sortie, 0, static_cast<size_t>(d - debut));
        sortie += d - debut;
        if (d == finD) {
            break;
        }
        const int64_t teteD = *d;
        debut = g;
        while (g != finG && *g < teteD) {
            ++g;
        }
        copySousTable(debut, sortie, 0, static_cast<size_t>(g - debut));
        sortie += g - debut;
    }
    return sortie;
}

// Whether the two runs, taken as sorted, hold so few distinct values for
// their length that merging by blocks pays. Only the speed depends on the
// answer: both ways of merging make the same choices.
bool plusieursParValeur(const int64_t* g, size_t n1, const int64_t* d, size_t n2)
{
    // Below this many elements per distinct value on average, blocks are too
    // short to beat the branch-free steps.
    constexpr uint64_t kParValeur = 16;
    if (n1 == 0 || n2 == 0) {
        return false;
    }
    const int64_t plusPetit = std::min(g[0], d[0]);
    const int64_t plusGrand = std::max(g[n1 - 1], d[n2 - 1]);
    // In unsigned arithmetic the spread of any two int64 values fits.
    const uint64_t etendue = static_cast<uint64_t>(plusGrand) - static_cast<uint64_t>(plusPetit);
    return plusGrand >= plusPetit && etendue < (n1 + n2) / kParValeur;
}

} // namespace

void copySousTable(const int64_t* mainT, int64_t* underT, size_t id, size_t size)
{
    // Most merges are of short runs, where a call of memcpy costs more than
    // the copy itself.
    constexpr size_t kCourt = 4;
    if (size <= kCourt) {
        for (size_t k = 0; k < size; ++k) {
            underT[k] = mainT[id + k];
        }
    } else {
        std::memcpy(underT, mainT + id, size * sizeof(int64_t));
    }
}

void fusion(int64_t* A, size_t first, size_t middle, size_t size)
{
    const size_t n1 = middle - first;
    const size_t n2 = size - middle;
    const Tampon ag = allouer(n1);
    const Tampon ad = allouer(n2);
    copySousTable(A, ag.get(), first, n1);
    copySousTable(A, ad.get(), middle, n2);

    const int64_t* g = ag.get();
    const int64_t* d = ad.get();
    const int64_t* const finG = g + n1;
    const int64_t* const finD = d + n2;
    int64_t* sortie = A + first;
    if (plusieursParValeur(g, n1, d, n2)) {
        sortie = fusionnerParBlocs(g, finG, d, finD, sortie);
    } else {
        // Each step takes one element from one run, so as many steps as the
        // shorter remainder can run without testing for a run used up.
        for (size_t pas = std::min(n1, n2); pas != 0;
             pas = std::min(static_cast<size_t>(finG - g), static_cast<size_t>(finD - d))) {
            sortie = fusionnerPas(g, d, sortie, pas);
        }
    }
    // One run is used up: the rest of the other goes over unchanged.
    const auto resteG = static_cast<size_t>(finG - g);
    copySousTable(g, sortie, 0, resteG);
    copySousTable(d, sortie + resteG, 0, static_cast<size_t>(finD - d));
}

void sousTriFusion(int64_t* A, size_t first, size_t size)
{
    if (first + 1 < size) {
        // Written so that first + size cannot overflow; equal to
        // (first + size) / 2 rounded down.
        const size_t middle = milieuFusion(first, size);
        // A half of one element is already sorted: no call for it.
        if (middle - first > 1) {
            sousTriFusion(A, first, middle);
        }
        if (size - middle > 1) {
            sousTriFusion(A, middle, size);
        }
        fusion(A, first, middle, size);
    }
}

void triFusion(int64_t* A, size_t size)
{
    sousTriFusion(A, 0, size);
}
