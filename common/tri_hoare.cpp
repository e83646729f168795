#include "tri_hoare.h"

#include <cassert>

// i is kept one step ahead of the stated i, at the position that the next
// "i = i + 1" reaches, so that it starts at first without the position
// first - 1, which does not exist for first = 0. Neither scan leaves the
// range: in the first round j stops at first at the latest, where x is, and
// i at j at the latest; after an exchange, A[i] is at most x and A[j] at
// least x, and they stop the next scans. The exchange is written out, so
// that the loop keeps both values in registers.
size_t partitionHoare(int64_t* A, size_t first, size_t size)
{
    assert(first < size && "partitionHoare: the range [first, size) holds no element");
    assert(A != nullptr && "partitionHoare: no table");
    const int64_t x = A[first];
    size_t i = first;
    size_t j = size;
    for (;;) {
        do {
            --j;
        } while (A[j] > x);
        while (A[i] < x) {
            ++i;
        }
        if (i >= j) {
            return j;
        }
        const int64_t inter = A[i];
        A[i] = A[j];
        A[j] = inter;
        ++i;
    }
}

void sousTriHoare(int64_t* A, size_t first, size_t size)
{
    assert(first <= size && "sousTriHoare: first is past size");
    assert((A != nullptr || size - first <= 1) && "sousTriHoare: no table");
    // Given first <= size, size - first cannot wrap.
    while (size - first > 1) {
        if (size - first == 2) {
            // The partition of two elements, written out: x = A[first]; j
            // stops at first + 1 when A[first + 1] <= x, and the two are
            // exchanged, else at first; q = first either way.
            const int64_t a = A[first];
            const int64_t b = A[first + 1];
            const bool echange = b <= a;
            A[first] = echange ? b : a;
            A[first + 1] = echange ? a : b;
            return;
        }
        const size_t q = partitionHoare(A, first, size);
        if (q + 1 - first < size - (q + 1)) {
            sousTriHoare(A, first, q + 1);
            first = q + 1;
        } else {
            sousTriHoare(A, q + 1, size);
            size = q + 1;
        }
    }
}

void triHoare(int64_t* A, size_t n)
{
    sousTriHoare(A, 0, n);
}
