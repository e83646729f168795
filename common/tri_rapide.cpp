#include "tri_rapide.h"

#include <algorithm>
#include <array>

#include "chemins.h"
#include "vectoriel.h"

void permuter(int64_t* A, size_t i, size_t j)
{
    const int64_t inter = A[i];
    A[i] = A[j];
    A[j] = inter;
}

// The scan of partition goes by blocks of this many positions: large enough
// that the two passes over a block run at full speed, small enough that the
// block's offsets stay in a few cache lines.
constexpr size_t kBloc = 256;
static_assert(kBloc - 1 <= UINT16_MAX, "a block's offsets are kept in 16 bits");

namespace {

// Writes the offsets k in [0, longueur) of the elements bloc[k] <= pivot to
// aGauche, in increasing order; returns their count. Each offset is stored
// unconditionally and kept only when its test passes, so there is no branch
// to mispredict.
size_t classer(const int64_t* bloc, size_t longueur, int64_t pivot, uint16_t* aGauche)
{
    size_t compte = 0;
    size_t k = 0;
    for (; k + 4 <= longueur; k += 4) {
        aGauche[compte] = static_cast<uint16_t>(k);
        compte += static_cast<size_t>(bloc[k] <= pivot);
        aGauche[compte] = static_cast<uint16_t>(k + 1);
        compte += static_cast<size_t>(bloc[k + 1] <= pivot);
        aGauche[compte] = static_cast<uint16_t>(k + 2);
        compte += static_cast<size_t>(bloc[k + 2] <= pivot);
        aGauche[compte] = static_cast<uint16_t>(k + 3);
        compte += static_cast<size_t>(bloc[k + 3] <= pivot);
    }
    for (; k < longueur; ++k) {
        aGauche[compte] = static_cast<uint16_t>(k);
        compte += static_cast<size_t>(bloc[k] <= pivot);
    }
    return compte;
}

// The Lomuto scan of [debut, last) about pivot, A[last], given that every
// element of [first, debut) is at most the pivot: each of those was exchanged
// with itself, so the boundary i stands at debut. Returns the pivot's final
// position.
size_t partitionDepuis(int64_t* A, size_t debut, size_t last)
{
    const int64_t pivot = A[last];
    int64_t* borne = A + debut; // A + i
    // Positions at or after j hold their original values when j is tested,
    // since every exchange so far touched positions below j. So a block can
    // be classified in one pass, without branches, and its exchanges made in
    // a second pass: the same exchanges, in the same order, as one test and
    // exchange per position, without the mispredicted branch of each test.
    std::array<uint16_t, kBloc> aGauche; // written before it is read
    for (; debut < last; debut += kBloc) {
        int64_t* bloc = A + debut;
        const size_t longueur = std::min(kBloc, last - debut);
        const size_t compte = classer(bloc, longueur, pivot, aGauche.data());
        if (borne == bloc && compte == longueur) {
            // No element above the pivot yet and none in this block: each
            // exchange is of an element with itself and changes nothing.
            // Sorted input and runs of equal keys go through here.
            borne += compte;
            continue;
        }
        for (size_t k = 0; k < compte; ++k) {
            int64_t* element = bloc + aGauche[k];
            const int64_t inter = *borne;
            *borne = *element;
            *element = inter;
            ++borne;
        }
    }
    const auto i = static_cast<size_t>(borne - A);
    permuter(A, i, last);
    return i;
}

#if TRI_AVX2

// The first position of [debut, last) whose element is above pivot, or last
// when there is none: eight elements compared per step.
TRI_CIBLE_AVX2 size_t premierAuDessus(const int64_t* A, size_t debut, size_t last, int64_t pivot)
{
    const __m256i pivots = _mm256_set1_epi64x(pivot);
    for (; debut + 8 <= last; debut += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(A + debut));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(A + debut + 4));
        const __m256i auDessus =
            _mm256_or_si256(_mm256_cmpgt_epi64(a, pivots), _mm256_cmpgt_epi64(b, pivots));
        if (!_mm256_testz_si256(auDessus, auDessus)) {
            break;
        }
    }
    while (debut < last && A[debut] <= pivot) {
        ++debut;
    }
    return debut;
}

#endif

} // namespace

size_t partitionSur(Chemin chemin, int64_t* A, size_t first, size_t size)
{
    const size_t last = size - 1;
#if TRI_AVX2
    // Below this many positions, or when the range starts above the pivot,
    // there is no leading run worth a vector scan.
    constexpr size_t kCourt = 32;
    if (chemin == Chemin::avx2 && last - first >= kCourt && A[first] <= A[last]) {
        // The leading run of elements at most the pivot would each be
        // exchanged with itself: skipping it changes nothing. On tables with
        // long runs of equal keys it is most of what partitions visit.
        return partitionDepuis(A, premierAuDessus(A, first, last, A[last]), last);
    }
#endif
    static_cast<void>(chemin);
    return partitionDepuis(A, first, last);
}

size_t partition(int64_t* A, size_t first, size_t size)
{
    return partitionSur(cheminActif(), A, first, size);
}

namespace {

void sousTriRapideSur(Chemin chemin, int64_t* A, size_t first, size_t size)
{
    // The two parts are disjoint, so sorting them in either order leaves the
    // same table. Recurse into the smaller part and loop on the larger so the
    // stack stays logarithmic even when every partition is lopsided.
    while (first + 1 < size) {
        if (first + 2 == size) {
            // The partition of two elements, written out: the pair is
            // exchanged exactly when the first is above the pivot, the second.
            if (A[first] > A[first + 1]) {
                permuter(A, first, first + 1);
            }
            return;
        }
        const size_t middle = partitionSur(chemin, A, first, size);
        if (middle - first < size - (middle + 1)) {
            sousTriRapideSur(chemin, A, first, middle);
            first = middle + 1;
        } else {
            sousTriRapideSur(chemin, A, middle + 1, size);
            size = middle;
        }
    }
}

} // namespace

void triRapideSur(Chemin chemin, int64_t* A, size_t n)
{
    sousTriRapideSur(chemin, A, 0, n);
}

void sousTriRapide(int64_t* A, size_t first, size_t size)
{
    sousTriRapideSur(cheminActif(), A, first, size);
}

void triRapide(int64_t* A, size_t n)
{
    sousTriRapide(A, 0, n);
}
