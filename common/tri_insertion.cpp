#include "tri_insertion.h"

#include <cassert>

#include "chemins.h"
#include "vectoriel.h"

namespace {

// The walk of the key cle from the free position j down past every element
// strictly greater than it, one element per step; returns where it lands.
inline size_t descendre(int64_t* A, size_t j, int64_t cle)
{
    // j is one past the position being compared, so the walk ends at 0
    // without a signed position.
    while (j > 0 && A[j - 1] > cle) {
        A[j] = A[j - 1];
        --j;
    }
    A[j] = cle;
    return j;
}

inline size_t insererSimple(int64_t* A, size_t i)
{
    return descendre(A, i, A[i]);
}

void triInsertionSimple(int64_t* A, size_t n)
{
    for (size_t i = 1; i < n; ++i) {
        insererSimple(A, i);
    }
}

#if TRI_AVX2

// The same walk, by blocks of four: [0, i) is sorted, so the elements
// greater than the key are its end. Where eight elements below j are all
// greater (the lower block tells), both blocks move up by one; otherwise the
// block below j holds the walk's end, and only its greater lanes move up.
TRI_CIBLE_AVX2 inline size_t insererAvx2(int64_t* A, size_t i)
{
    const int64_t cle = A[i];
    // A key already in place costs one comparison, as on the plain path: no
    // vector work, and no store for the next key's loads to wait on.
    if (i == 0 || !(A[i - 1] > cle)) {
        return i;
    }
    const __m256i cles = _mm256_set1_epi64x(cle);
    size_t j = i;
    // Single steps until the blocks' stores, at A + j - 3, fall on 32-byte
    // boundaries: a store that crosses a cache line costs two.
    while (j > 0 && (reinterpret_cast<uintptr_t>(A + j + 1) % 32) != 0) {
        if (!(A[j - 1] > cle)) {
            A[j] = cle;
            return j;
        }
        A[j] = A[j - 1];
        --j;
    }
    while (j >= 8) {
        const __m256i haut = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(A + j - 4));
        const __m256i bas = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(A + j - 8));
        if (_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpgt_epi64(bas, cles))) != 0xF) {
            break;
        }
        _mm256_store_si256(reinterpret_cast<__m256i*>(A + j - 3), haut);
        _mm256_store_si256(reinterpret_cast<__m256i*>(A + j - 7), bas);
        j -= 8;
    }
    while (j >= 4) {
        const __m256i bloc = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(A + j - 4));
        const __m256i plusGrands = _mm256_cmpgt_epi64(bloc, cles);
        const auto masque = static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(plusGrands)));
        if (masque != 0xFU) {
            // The greater lanes are the block's top ones: they move up by
            // one, and the positions below them keep their values.
            const __m256i enPlace = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(A + j - 3));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(A + j - 3),
                                _mm256_blendv_epi8(enPlace, bloc, plusGrands));
            j -= static_cast<size_t>(__builtin_popcount(masque));
            A[j] = cle;
            return j;
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(A + j - 3), bloc);
        j -= 4;
    }
    return descendre(A, j, cle);
}

TRI_CIBLE_AVX2 void triInsertionAvx2(int64_t* A, size_t n)
{
    for (size_t i = 1; i < n; ++i) {
        insererAvx2(A, i);
    }
}

#endif

} // namespace

size_t insererCleSur(Chemin chemin, int64_t* A, size_t i)
{
    assert(A != nullptr && "insererCle: no table");
    assert(cheminDisponible(chemin) && "insererCle: this path is not available here");
#if TRI_AVX2
    if (chemin != Chemin::simple) {
        return insererAvx2(A, i);
    }
#endif
    static_cast<void>(chemin);
    return insererSimple(A, i);
}

void triInsertionSur(Chemin chemin, int64_t* A, size_t n)
{
    assert((A != nullptr || n < 2) && "triInsertion: no table");
    assert(cheminDisponible(chemin) && "triInsertion: this path is not available here");
#if TRI_AVX2
    if (chemin != Chemin::simple) {
        triInsertionAvx2(A, n);
        return;
    }
#endif
    static_cast<void>(chemin);
    triInsertionSimple(A, n);
}

size_t insererCle(int64_t* A, size_t i)
{
    return insererCleSur(cheminActif(), A, i);
}

void triInsertion(int64_t* A, size_t n)
{
    triInsertionSur(cheminActif(), A, n);
}
