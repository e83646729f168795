/*
 * Swaps two table elements, holding the first aside while it is overwritten.
 */
#include "permuter.h"

void permuter(int64_t* A, size_t i, size_t j)
{
    const int64_t inter = A[i];
    A[i] = A[j];
    A[j] = inter;
}
