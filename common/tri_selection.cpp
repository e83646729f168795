#include "tri_selection.h"

#include <cassert>

#include "permuter.h"

// The scan keeps four smallest-so-far, one per lane of positions taken in
// turn, so that four comparisons are in flight at once rather than one chain
// of them, and chooses with selections, not branches, so that no pattern of
// new smallest values in the input costs mispredictions. Each lane keeps the
// first of its equal smallest (strict <); the lanes' results are then taken
// smallest value first, and of equal values the lowest position, which is
// the stated scan's m. Its comparisons are as many as the stated scan's,
// n - 1 - i, in another order, and a few more to join the lanes.
size_t plusPetit(const int64_t* A, size_t i, size_t n)
{
    assert(i < n && "plusPetit: the range [i, n) holds no element");
    assert(A != nullptr && "plusPetit: no table");
    constexpr size_t kVoies = 4;
    size_t m = i;
    int64_t v = A[i];
    size_t j = i + 1;
    if (n - j >= 2 * kVoies) {
        size_t pos[kVoies];
        int64_t val[kVoies];
        for (size_t k = 0; k < kVoies; ++k) {
            pos[k] = j + k;
            val[k] = A[j + k];
        }
        j += kVoies;
        for (; j + kVoies <= n; j += kVoies) {
            for (size_t k = 0; k < kVoies; ++k) {
                const int64_t a = A[j + k];
                const bool plus = a < val[k];
                pos[k] = plus ? j + k : pos[k];
                val[k] = plus ? a : val[k];
            }
        }
        for (size_t k = 0; k < kVoies; ++k) {
            // Lanes hold positions above i, so the element at i wins ties.
            const bool plus = val[k] < v || (val[k] == v && pos[k] < m);
            m = plus ? pos[k] : m;
            v = plus ? val[k] : v;
        }
    }
    for (; j < n; ++j) {
        const int64_t a = A[j];
        const bool plus = a < v;
        m = plus ? j : m;
        v = plus ? a : v;
    }
    return m;
}

size_t etapeSelection(int64_t* A, size_t i, size_t n)
{
    const size_t m = plusPetit(A, i, n);
    permuter(A, i, m);
    return m;
}

void triSelection(int64_t* A, size_t n)
{
    assert((A != nullptr || n < 2) && "triSelection: no table");
    for (size_t i = 0; i + 1 < n; ++i) {
        etapeSelection(A, i, n);
    }
}
