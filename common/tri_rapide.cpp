#include "tri_rapide.h"

void permuter(int64_t* A, size_t i, size_t j)
{
    const int64_t inter = A[i];
    A[i] = A[j];
    A[j] = inter;
}

size_t partition(int64_t* A, size_t first, size_t size)
{
    const size_t last = size - 1;
    const int64_t pivot = A[last];
    size_t i = first;
    for (size_t j = first; j < last; ++j) {
        // The exchange of A[i] and A[j] made only when A[j] <= pivot, written
        // without a branch: both stores always happen, and each stores back
        // the value it already held when the element stays where it is.
        const int64_t x = A[j];
        const int64_t y = A[i];
        const bool gauche = x <= pivot;
        A[i] = gauche ? x : y;
        A[j] = gauche ? y : x;
        i += static_cast<size_t>(gauche);
    }
    permuter(A, i, last);
    return i;
}

void sousTriRapide(int64_t* A, size_t first, size_t size)
{
    // The two parts are disjoint, so sorting them in either order leaves the
    // same table. Recurse into the smaller part and loop on the larger so the
    // stack stays logarithmic even when every partition is lopsided.
    while (first + 1 < size) {
        const size_t middle = partition(A, first, size);
        if (middle - first < size - (middle + 1)) {
            sousTriRapide(A, first, middle);
            first = middle + 1;
        } else {
            sousTriRapide(A, middle + 1, size);
            size = middle;
        }
    }
}

void triRapide(int64_t* A, size_t n)
{
    sousTriRapide(A, 0, n);
}
