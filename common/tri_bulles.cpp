#include "tri_bulles.h"

#include <cassert>
#include <cstdint>

// The pass carries the greater of each compared pair up: after the
// comparison of A[j] with A[j + 1], the stated exchanges leave the smaller at
// j and the greater at j + 1, where it is compared next. So the carried
// element is held aside and each position is written once, with the smaller
// of the pair, without a branch on the comparison, which is a coin toss on
// drawn tables. The table after a pass is the one the stated exchanges
// leave, and the pass exchanged exactly when one of its comparisons found
// A[j] > A[j + 1].
bool passeBulles(int64_t* A, size_t i)
{
    if (i == 0) {
        return false;
    }
    assert(A != nullptr && "passeBulles: no table");
    int64_t porte = A[0];
    bool echange = false;
    for (size_t j = 0; j < i; ++j) {
        const int64_t suivant = A[j + 1];
        const bool plusGrand = porte > suivant;
        echange |= plusGrand;
        // The smaller is the pair's sum less the greater, in unsigned
        // arithmetic, exact modulo 2^64: one selection on the carried
        // element's path, which the compiler keeps as one, where a choice of
        // both would be one branch, mispredicted half the time.
        const int64_t plusGrande = plusGrand ? porte : suivant;
        A[j] = static_cast<int64_t>(static_cast<uint64_t>(porte) + static_cast<uint64_t>(suivant) -
                                    static_cast<uint64_t>(plusGrande));
        porte = plusGrande;
    }
    A[i] = porte;
    return echange;
}

void triBulles(int64_t* A, size_t n)
{
    assert((A != nullptr || n < 2) && "triBulles: no table");
    for (size_t i = n; i-- > 1;) {
        if (!passeBulles(A, i)) {
            return;
        }
    }
}
