#include "tri_fusion.h"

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

} // namespace

void copySousTable(const int64_t* mainT, int64_t* underT, size_t id, size_t size)
{
    if (size != 0) {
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

    size_t indg = 0;
    size_t indd = 0;
    size_t i = first;
    // While both runs have elements: take the left head only when it is
    // strictly smaller, so equal heads give the right run's element first.
    while (indg < n1 && indd < n2) {
        const int64_t g = ag[indg];
        const int64_t d = ad[indd];
        const bool gauche = g < d;
        A[i++] = gauche ? g : d;
        indg += static_cast<size_t>(gauche);
        indd += static_cast<size_t>(!gauche);
    }
    // One run is used up: the rest of the other goes over unchanged.
    copySousTable(ag.get(), A + i, indg, n1 - indg);
    copySousTable(ad.get(), A + i, indd, n2 - indd);
}

void sousTriFusion(int64_t* A, size_t first, size_t size)
{
    if (first + 1 < size) {
        // Written so that first + size cannot overflow; equal to
        // (first + size) / 2 rounded down.
        const size_t middle = first + (size - first) / 2;
        sousTriFusion(A, first, middle);
        sousTriFusion(A, middle, size);
        fusion(A, first, middle, size);
    }
}

void triFusion(int64_t* A, size_t size)
{
    sousTriFusion(A, 0, size);
}
