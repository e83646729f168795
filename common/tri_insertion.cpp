#include "tri_insertion.h"

size_t insererCle(int64_t* A, size_t i)
{
    const int64_t cle = A[i];
    // j is one past the position being compared, so the walk ends at 0
    // without a signed position.
    size_t j = i;
    while (j > 0 && A[j - 1] > cle) {
        A[j] = A[j - 1];
        --j;
    }
    A[j] = cle;
    return j;
}

void triInsertion(int64_t* A, size_t n)
{
    for (size_t i = 1; i < n; ++i) {
        insererCle(A, i);
    }
}
