#include "tri_comptage.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "tri_radix.h"

#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

namespace {

// The position of v's count: v - min in unsigned arithmetic, exact for every
// v in [min, min + k).
inline size_t indice(int64_t v, int64_t min)
{
    return static_cast<size_t>(static_cast<uint64_t>(v) - static_cast<uint64_t>(min));
}

// Whether k counts may fit in memory: k is a span (not 0), their bytes are
// a size_t and no more than the machine's physical memory, where the system
// tells it. Past that an allocation might be granted, on a system that
// overcommits, and then fail as phase 1 writes it; below it, the allocation
// itself says.
bool comptesTiennent(size_t k)
{
    if (k == 0 || k > std::numeric_limits<size_t>::max() / sizeof(size_t)) {
        return false;
    }
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page = sysconf(_SC_PAGESIZE);
    // Where the system does not tell, the allocation alone decides.
    const bool inconnue = pages <= 0 || page <= 0;
    return inconnue || k * sizeof(size_t) / static_cast<size_t>(page) <= static_cast<size_t>(pages);
#else
    return true;
#endif
}

} // namespace

Etendue etendueComptage(const int64_t* A, size_t n)
{
    assert(n >= 1 && A != nullptr && "etendueComptage: no element");
    int64_t min = A[0];
    int64_t max = A[0];
    for (size_t j = 1; j < n; ++j) {
        min = A[j] < min ? A[j] : min;
        max = A[j] > max ? A[j] : max;
    }
    const uint64_t ecart = static_cast<uint64_t>(max) - static_cast<uint64_t>(min);
    const bool represente = ecart < std::numeric_limits<size_t>::max();
    return {min, max, represente ? static_cast<size_t>(ecart) + 1 : 0};
}

void compterValeurs(const int64_t* A, size_t n, int64_t min, size_t* C, size_t k)
{
    assert((A != nullptr || n == 0) && (C != nullptr || k == 0) && "compterValeurs: no table");
    std::fill(C, C + k, size_t{0});
    for (size_t j = 0; j < n; ++j) {
        assert(indice(A[j], min) < k && "compterValeurs: a value outside [min, min + k)");
        ++C[indice(A[j], min)];
    }
}

void cumulerComptes(size_t* C, size_t k)
{
    for (size_t v = 1; v < k; ++v) {
        C[v] += C[v - 1];
    }
}

void placerValeurs(const int64_t* A, size_t n, int64_t min, size_t* C, int64_t* B)
{
    for (size_t j = n; j-- > 0;) {
        const int64_t v = A[j];
        const size_t place = --C[indice(v, min)];
        B[place] = v;
    }
}

void triComptage(int64_t* A, size_t n)
{
    assert((A != nullptr || n < 2) && "triComptage: no table");
    if (n < 2) {
        return;
    }
    const Etendue e = etendueComptage(A, n);
    // They are not value-initialised: phase 1 sets them.
    std::unique_ptr<size_t[]> C;
    if (comptesTiennent(e.k)) {
        C.reset(new (std::nothrow) size_t[e.k]);
    }
    if (C == nullptr) {
        triRadix(A, n);
        return;
    }
    const std::unique_ptr<int64_t[]> B(new int64_t[n]);
    compterValeurs(A, n, e.min, C.get(), e.k);
    cumulerComptes(C.get(), e.k);
    placerValeurs(A, n, e.min, C.get(), B.get());
    std::memcpy(A, B.get(), n * sizeof(int64_t));
}
