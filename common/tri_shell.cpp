#include "tri_shell.h"

#include <cassert>

size_t premierPasShell(size_t n)
{
    // h < n / 3 <= SIZE_MAX / 3, so 3h + 1 <= SIZE_MAX.
    size_t h = 1;
    while (h < n / 3) {
        h = 3 * h + 1;
    }
    return h;
}

// j is one chain step past the position being compared, k = j + h in the
// stated loop, so that the walk ends at the chain's first position without
// a signed position.
size_t insererAvecPas(int64_t* A, size_t i, size_t h)
{
    assert(A != nullptr && "insererAvecPas: no table");
    assert(h >= 1 && "insererAvecPas: a gap of 0");
    const int64_t cle = A[i];
    size_t k = i;
    while (k >= h && A[k - h] > cle) {
        A[k] = A[k - h];
        k -= h;
    }
    A[k] = cle;
    return k;
}

void passeShell(int64_t* A, size_t n, size_t h)
{
    assert(h >= 1 && "passeShell: a gap of 0");
    assert((A != nullptr || n <= h) && "passeShell: no table");
    for (size_t i = h; i < n; ++i) {
        insererAvecPas(A, i, h);
    }
}

void triShell(int64_t* A, size_t n)
{
    assert((A != nullptr || n < 2) && "triShell: no table");
    for (size_t h = premierPasShell(n); h >= 1; h /= 3) {
        passeShell(A, n, h);
    }
}
