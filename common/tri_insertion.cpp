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

// The walk by blocks of four, loaded and stored at 32-byte boundaries, so
// that no load crosses a cache line: what goes at positions p .. p + 3 (p at
// a boundary) is A[p - 1 .. p + 2], the block at p turned up by one lane with
// its lowest lane taken from the top one of the block below. tourner turns a
// block, [x0 x1 x2 x3] to [x3 x0 x1 x2]; monter takes the turned block at p
// and the turned one below it and gives A[p - 1 .. p + 2].
TRI_CIBLE_AVX2 inline __m256i tourner(__m256i bloc)
{
    return _mm256_permute4x64_epi64(bloc, 0x93);
}

TRI_CIBLE_AVX2 inline __m256i monter(__m256i tourne, __m256i tourneDessous)
{
    return _mm256_blend_epi32(tourne, tourneDessous, 0x03);
}

// Where the walk ends within positions p .. p + 3, without a branch: enPlace
// is what they hold, dessous what lies one below each (A[p - 1 .. p + 2]).
// A position takes the element below it where that is greater than the key,
// the key where it is the first position up whose element below is not
// greater (its own element is greater, or it is the hole: sommet's lane), and
// keeps its element otherwise. Returns the new block; plusGrands gets the
// number of greater elements below.
TRI_CIBLE_AVX2 inline __m256i finir(__m256i enPlace, __m256i dessous, __m256i cles, __m256i sommet,
                                    size_t& plusGrands)
{
    const __m256i monte = _mm256_cmpgt_epi64(dessous, cles);
    const __m256i auDessus = _mm256_or_si256(_mm256_cmpgt_epi64(enPlace, cles), sommet);
    plusGrands = static_cast<size_t>(
        __builtin_popcount(static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(monte)))));
    return _mm256_blendv_epi8(_mm256_blendv_epi8(enPlace, cles, auDessus), dessous, monte);
}

// The elements one step of the walk moves: [0, i) is sorted, so where the
// lowest of them is greater than the key, all are, and one scalar comparison
// decides the step.
constexpr size_t kPas = 32;

// [0, i) sorted, the key A[i] walks down past every greater element. The
// four positions i - 3 .. i come first, by unaligned blocks; from there the
// hole j is one below a 32-byte boundary, and the walk goes by aligned steps
// of kPas elements, then ends within the next kPas positions without a
// branch. Every block is loaded before a store reaches it.
TRI_CIBLE_AVX2 inline size_t insererAvx2(int64_t* A, size_t i)
{
    const int64_t cle = A[i];
    // A key already in place costs one comparison, as on the plain path: no
    // vector work, and no store for the next key's loads to wait on.
    if (i == 0 || !(A[i - 1] > cle)) {
        return i;
    }
    if (i < kPas + 8) {
        return descendre(A, i, cle);
    }
    const __m256i cles = _mm256_set1_epi64x(cle);
    const __m256i sommet = _mm256_setr_epi64x(0, 0, 0, -1);
    // The hole below i, 1 to 4 positions down, with A + j + 1 on a boundary.
    const size_t audessus = reinterpret_cast<uintptr_t>(A + i + 1) / sizeof(int64_t) % 4;
    size_t j = i - (audessus == 0 ? 4 : audessus);
    __m256i tourne = tourner(_mm256_load_si256(reinterpret_cast<const __m256i*>(A + j - 3)));
    const __m256i dessous = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(A + i - 4));
    if (!(A[i - 4] > cle)) {
        const __m256i enPlace = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(A + i - 3));
        size_t plusGrands = 0;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(A + i - 3),
                            finir(enPlace, dessous, cles, sommet, plusGrands));
        return i - plusGrands;
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(A + i - 3), dessous);
    // (j, i] now hold their elements; the blocks at and below j that this
    // store reached were loaded before it (tourne), and hold, where it
    // reached them, elements greater than the key as before.
    while (j >= kPas + 3 && A[j - kPas] > cle) {
        for (size_t b = 0; b < kPas; b += 4) {
            const __m256i tourneDessous =
                tourner(_mm256_load_si256(reinterpret_cast<const __m256i*>(A + j - 7 - b)));
            _mm256_store_si256(reinterpret_cast<__m256i*>(A + j - 3 - b), monter(tourne, tourneDessous));
            tourne = tourneDessous;
        }
        j -= kPas;
    }
    if (j < kPas + 3) {
        return descendre(A, j, cle);
    }
    // Fewer than kPas greater elements below j: the walk ends within
    // j - kPas + 1 .. j.
    size_t plusGrands = 0;
    __m256i trou = sommet;
    for (size_t b = 0; b < kPas; b += 4) {
        const __m256i tourneDessous =
            tourner(_mm256_load_si256(reinterpret_cast<const __m256i*>(A + j - 7 - b)));
        const __m256i enPlace = _mm256_load_si256(reinterpret_cast<const __m256i*>(A + j - 3 - b));
        size_t ici = 0;
        _mm256_store_si256(reinterpret_cast<__m256i*>(A + j - 3 - b),
                           finir(enPlace, monter(tourne, tourneDessous), cles, trou, ici));
        plusGrands += ici;
        trou = _mm256_setzero_si256();
        tourne = tourneDessous;
    }
    return j - plusGrands;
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
