#include "tri_fusion.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "chemins.h"
#include "vectoriel.h"

namespace {

struct Liberer {
    void operator()(int64_t* p) const noexcept { std::free(p); }
};
using Tampon = std::unique_ptr<int64_t[], Liberer>;

Tampon allouer(size_t n)
{
    // malloc(0) may return null without failing; ask for at least one element
    // so that null always means out of memory.
    const size_t elements = n == 0 ? 1 : n;
    if (elements > SIZE_MAX / sizeof(int64_t)) {
        throw std::bad_alloc();
    }
    auto* p = static_cast<int64_t*>(std::malloc(elements * sizeof(int64_t)));
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return Tampon(p);
}

// Makes `pas` steps of the merge of the runs whose heads are g and d, writing
// from sortie; returns where writing stopped. Each run must hold at least
// `pas` elements. The left head is taken only when strictly smaller, so equal
// heads give the right run's element first.
//
// Even without a branch, each step would wait on the load of the head that
// its choice has just moved to. So the element after each head is loaded one
// step early and the choice selects among values already loaded; masks
// select, since the compiler never turns them back into a branch.
int64_t* fusionnerPas(const int64_t*& g, const int64_t*& d, int64_t* sortie, size_t pas)
{
    // The last step is left to the plain loop: until then, the elements after
    // both heads lie inside their runs.
    if (pas > 1) {
        // Both runs hold at least `pas` elements, all written by fusion.
        int64_t teteG = *g; // NOLINT(clang-analyzer-core.uninitialized.Assign)
        int64_t teteD = *d;
        for (size_t k = pas - 1; k != 0; --k) {
            const uint64_t gauche = teteG < teteD;
            const auto masque = static_cast<int64_t>(0 - gauche);
            const int64_t suivantG = g[1];
            const int64_t suivantD = d[1];
            *sortie++ = teteD ^ ((teteG ^ teteD) & masque);
            g += gauche;
            d += 1 - gauche;
            teteG ^= (suivantG ^ teteG) & masque;
            teteD = suivantD ^ ((teteD ^ suivantD) & masque);
        }
    }
    const bool gauche = *g < *d;
    *sortie++ = gauche ? *g : *d;
    g += gauche;
    d += !gauche;
    return sortie;
}

// The merge as alternating blocks: while the left head g stays, the right
// run's elements are taken as long as they are at most g; then, while the
// right head d stays, the left run's elements as long as they are below d.
// These are the choices of the step-by-step merge, for any input; when keys
// repeat, each block is one scan and one copy instead of a choice per element.
int64_t* fusionnerParBlocs(const int64_t*& g, const int64_t* finG, const int64_t*& d, const int64_t* finD,
                           int64_t* sortie)
{
    while (g != finG && d != finD) {
        const int64_t teteG = *g;
        const int64_t* debut = d;
        while (d != finD && *d <= teteG) {
            ++d;
        }
        copySousTable(debut, sortie, 0, static_cast<size_t>(d - debut));
        sortie += d - debut;
        if (d == finD) {
            break;
        }
        const int64_t teteD = *d;
        debut = g;
        while (g != finG && *g < teteD) {
            ++g;
        }
        copySousTable(debut, sortie, 0, static_cast<size_t>(g - debut));
        sortie += g - debut;
    }
    return sortie;
}

// Whether the two runs, taken as sorted, hold so few distinct values for
// their length that merging by blocks pays. Only the speed depends on the
// answer: both ways of merging make the same choices.
bool plusieursParValeur(const int64_t* g, size_t n1, const int64_t* d, size_t n2)
{
    // Below this many elements per distinct value on average, blocks are too
    // short to beat the branch-free steps.
    constexpr uint64_t kParValeur = 16;
    if (n1 == 0 || n2 == 0) {
        return false;
    }
    const int64_t plusPetit = std::min(g[0], d[0]);
    const int64_t plusGrand = std::max(g[n1 - 1], d[n2 - 1]);
    // In unsigned arithmetic the spread of any two int64 values fits.
    const uint64_t etendue = static_cast<uint64_t>(plusGrand) - static_cast<uint64_t>(plusPetit);
    return plusGrand >= plusPetit && etendue < (n1 + n2) / kParValeur;
}

// The merge of the runs from g and from d to their ends, step by step.
int64_t* fusionnerReste(const int64_t*& g, const int64_t* finG, const int64_t*& d, const int64_t* finD,
                        int64_t* sortie)
{
    // Each step takes one element from one run, so as many steps as the
    // shorter remainder can run without testing for a run used up.
    for (size_t pas = std::min(static_cast<size_t>(finG - g), static_cast<size_t>(finD - d)); pas != 0;
         pas = std::min(static_cast<size_t>(finG - g), static_cast<size_t>(finD - d))) {
        sortie = fusionnerPas(g, d, sortie, pas);
    }
    // One run is used up: the rest of the other goes over unchanged.
    const auto resteG = static_cast<size_t>(finG - g);
    copySousTable(g, sortie, 0, resteG);
    copySousTable(d, sortie + resteG, 0, static_cast<size_t>(finD - d));
    return sortie + resteG + static_cast<size_t>(finD - d);
}

// The merge of two short runs, one element per step for n1 + n2 steps, with
// no branch but the loop's: a used-up run is never chosen, and its head is
// read at its last element instead.
int64_t* fusionnerCourts(const int64_t* g, size_t n1, const int64_t* d, size_t n2, int64_t* sortie)
{
    size_t i = 0;
    size_t j = 0;
    for (size_t k = n1 + n2; k != 0; --k) {
        const int64_t teteG = g[std::min(i, n1 - 1)];
        const int64_t teteD = d[std::min(j, n2 - 1)];
        const uint64_t gauche =
            static_cast<uint64_t>(i < n1) & (static_cast<uint64_t>(j >= n2) | (teteG < teteD));
        const auto masque = static_cast<int64_t>(0 - gauche);
        *sortie++ = teteD ^ ((teteG ^ teteD) & masque);
        i += gauche;
        j += 1 - gauche;
    }
    return sortie;
}

// The end of the merges by networks of L lanes (fusionnerLongs,
// fusionnerLongs512): what is left lies between the two ends, in four sorted
// runs: the L waiting at each end (attente, the front's then the back's, or
// already merged into one sorted run of 2L when triee), and the middles of
// the two runs, one of them under 2L elements. Those three first, then the
// other middle.
template <size_t L>
void finirMilieux(const std::array<int64_t, 2 * L>& attente, bool triee, const int64_t* g,
                  const int64_t* finG, const int64_t* d, const int64_t* finD, int64_t* sortie)
{
    const bool gaucheCourte = static_cast<size_t>(finG - g) < 2 * L;
    const int64_t* court = gaucheCourte ? g : d;
    const int64_t* const finCourt = gaucheCourte ? finG : finD;
    std::array<int64_t, 2 * L> bouts; // written before it is read
    const int64_t* debutBouts = attente.data();
    const int64_t* finBouts = attente.data() + 2 * L;
    if (!triee) {
        const int64_t* premiers = attente.data();
        const int64_t* derniers = attente.data() + L;
        finBouts =
            fusionnerReste(premiers, attente.data() + L, derniers, attente.data() + 2 * L, bouts.data());
        debutBouts = bouts.data();
    }
    std::array<int64_t, 4 * L> petits; // written before it is read
    const int64_t* const finPetits = fusionnerReste(debutBouts, finBouts, court, finCourt, petits.data());
    const int64_t* debutPetits = petits.data();
    const int64_t* autre = gaucheCourte ? d : g;
    fusionnerReste(debutPetits, finPetits, autre, gaucheCourte ? finD : finG, sortie);
}

#if TRI_AVX2

// Up to this many elements in a merge, its runs are copied by vector loops
// rather than memcpy along the AVX-512 path.
constexpr size_t kCopieVecteurs = 256;

// Below this many elements in either run, the merge goes step by step.
constexpr size_t kLongVecteurs = 16;

// Up to this many elements in each run, the AVX-512 path merges in registers.
constexpr size_t kMoyens = 32;

// Lane by lane, the smaller of a and b to a and the larger to b.
TRI_CIBLE_AVX2 inline void ordonner(__m256i& a, __m256i& b)
{
    const __m256d plusGrand = _mm256_castsi256_pd(_mm256_cmpgt_epi64(a, b));
    const __m256d da = _mm256_castsi256_pd(a);
    const __m256d db = _mm256_castsi256_pd(b);
    a = _mm256_castpd_si256(_mm256_blendv_pd(da, db, plusGrand));
    b = _mm256_castpd_si256(_mm256_blendv_pd(db, da, plusGrand));
}

// Sorts four lanes that rise then fall (or fall then rise).
TRI_CIBLE_AVX2 inline __m256i trierBitonique(__m256i x)
{
    // Lanes two apart, then lanes one apart: the smaller to the lower lane.
    __m256i y = _mm256_permute4x64_epi64(x, 0x4E);
    ordonner(x, y);
    x = _mm256_blend_epi32(x, y, 0xF0);
    y = _mm256_shuffle_epi32(x, 0x4E);
    ordonner(x, y);
    return _mm256_blend_epi32(x, y, 0xCC);
}

// The two sorted fours a and b merged: the four smallest, sorted, to a, the
// four largest, sorted, to b.
TRI_CIBLE_AVX2 inline void fusionner4(__m256i& a, __m256i& b)
{
    b = _mm256_permute4x64_epi64(b, 0x1B);
    ordonner(a, b);
    a = trierBitonique(a);
    b = trierBitonique(b);
}

TRI_CIBLE_AVX2 inline __m256i charger(const int64_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

TRI_CIBLE_AVX2 inline void ranger(int64_t* p, __m256i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// The lanes of v greater than those of cles, as the low four bits.
TRI_CIBLE_AVX2 inline unsigned plusGrandsQue(__m256i v, __m256i cles)
{
    return static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpgt_epi64(v, cles))));
}

// The elements from p on, up to fin, while they are at most cle, copied from
// sortie along the AVX2 path; returns where the scan stopped, and sortie
// past what it copied. Eight elements at a time, then four: each eight are
// stored at sortie before they are looked at, so the scan and the copy are
// one pass. The lanes stored past the block's end lie in the merge's output,
// before its end (the run being scanned still holds that many elements),
// and later blocks write over them.
TRI_CIBLE_AVX2 inline const int64_t* copierAuPlus(const int64_t* p, const int64_t* fin, int64_t cle,
                                                  int64_t*& sortie)
{
    const __m256i cles = _mm256_set1_epi64x(cle);
    for (; fin - p >= 8; p += 8, sortie += 8) {
        const __m256i bas = charger(p);
        const __m256i haut = charger(p + 4);
        ranger(sortie, bas);
        ranger(sortie + 4, haut);
        const unsigned masque = plusGrandsQue(bas, cles) | (plusGrandsQue(haut, cles) << 4U);
        if (masque != 0) {
            const auto pris = static_cast<unsigned>(__builtin_ctz(masque));
            sortie += pris;
            return p + pris;
        }
    }
    if (fin - p >= 4) {
        const __m256i v = charger(p);
        ranger(sortie, v);
        const unsigned masque = plusGrandsQue(v, cles);
        const auto pris = masque != 0 ? static_cast<unsigned>(__builtin_ctz(masque)) : 4U;
        sortie += pris;
        p += pris;
        if (masque != 0) {
            return p;
        }
    }
    while (p != fin && *p <= cle) {
        *sortie++ = *p++;
    }
    return p;
}

// fusionnerParBlocs along the AVX2 path: the right run's elements at most
// the left head, then the left run's below the right head, that is at most
// one less.
TRI_CIBLE_AVX2 int64_t* fusionnerParBlocsAvx2(const int64_t*& g, const int64_t* finG, const int64_t*& d,
                                              const int64_t* finD, int64_t* sortie)
{
    while (g != finG && d != finD) {
        d = copierAuPlus(d, finD, *g, sortie);
        if (d == finD) {
            break;
        }
        // The right head is greater than the left one: *d - 1 does not wrap.
        g = copierAuPlus(g, finG, *d - 1, sortie);
    }
    return sortie;
}

// The mask of the first k lanes of eight, k at most 8 (none when k is 0).
constexpr __mmask8 premieresVoies(size_t k)
{
    return static_cast<__mmask8>((1U << k) - 1);
}

// The AVX-512 merges are written as small functions of a few intrinsics
// each: unoptimised, clang gives every intrinsic's operands their own stack
// slots, and one function of them all would keep more than 4 KiB. The maskz
// and mask forms throughout: GCC 12's plain forms start from an undefined
// register, which its warnings take for a fault.

// One stage of a bitonic merge: y holds each lane's partner; the lanes of
// haut take the larger of the two, the others the smaller.
TRI_CIBLE_AVX512 inline __m512i etapeBitonique(__m512i x, __m512i y, __mmask8 haut)
{
    return _mm512_mask_max_epi64(_mm512_maskz_min_epi64(static_cast<__mmask8>(~haut), x, y), haut, x, y);
}

// Sorts eight lanes that rise then fall: lanes four apart, two apart, one
// apart, the smaller to the lower lane.
TRI_CIBLE_AVX512 inline __m512i trierBitonique8(__m512i x)
{
    x = etapeBitonique(x, _mm512_maskz_shuffle_i64x2(0xFF, x, x, 0x4E), 0xF0);
    x = etapeBitonique(x, _mm512_maskz_permutex_epi64(0xFF, x, 0x4E), 0xCC);
    return etapeBitonique(x, _mm512_maskz_shuffle_epi32(0xFFFF, x, _MM_PERM_BADC), 0xAA);
}

TRI_CIBLE_AVX512 inline __m512i minimum(__m512i a, __m512i b)
{
    return _mm512_maskz_min_epi64(0xFF, a, b);
}

TRI_CIBLE_AVX512 inline __m512i maximum(__m512i a, __m512i b)
{
    return _mm512_maskz_max_epi64(0xFF, a, b);
}

// The eight lanes in reverse order.
TRI_CIBLE_AVX512 inline __m512i renverser(__m512i v)
{
    return _mm512_maskz_permutexvar_epi64(0xFF, _mm512_set_epi64(0, 1, 2, 3, 4, 5, 6, 7), v);
}

// The n elements from source, n at most 8, in the first lanes of a register
// whose others hold the greatest int64, copied from it into tampon.
TRI_CIBLE_AVX512 inline __m512i copierHuit(const int64_t* source, size_t n, int64_t* tampon)
{
    const __mmask8 voies = premieresVoies(n);
    const __m512i v = _mm512_mask_loadu_epi64(_mm512_set1_epi64(INT64_MAX), voies, source);
    _mm512_mask_storeu_epi64(tampon, voies, v);
    return v;
}

// The merge of two runs of eight elements or fewer each, along the AVX-512
// path, with the copies into ag and ad: each run is copied by one masked load
// from A and one masked store into its buffer, and the merge is of the two
// registers that the copies hold. The left run in its lanes and the right one
// reversed, each padded with the greatest int64, rise then fall; a bitonic
// merge sorts them, and the n1 + n2 lowest lanes, stored by masked stores,
// are the merge (the sorted union of two runs of integers is one table).
TRI_CIBLE_AVX512 void fusionnerSeize(int64_t* A, size_t first, size_t n1, size_t n2, int64_t* ag, int64_t* ad)
{
    const __m512i gauche = copierHuit(A + first, n1, ag);
    const __m512i renversee = renverser(copierHuit(A + first + n1, n2, ad));
    const size_t n = n1 + n2;
    if (n <= 8) {
        // Both in one register: the right run's top lanes are below the
        // left run's padding.
        const __m512i x = trierBitonique8(_mm512_mask_blend_epi64(premieresVoies(n1), renversee, gauche));
        _mm512_mask_storeu_epi64(A + first, premieresVoies(n), x);
        return;
    }
    _mm512_storeu_si512(A + first, trierBitonique8(minimum(gauche, renversee)));
    _mm512_mask_storeu_epi64(A + first + 8, premieresVoies(n - 8),
                             trierBitonique8(maximum(gauche, renversee)));
}

// The merge along the AVX2 path of runs of at least kLongVecteurs elements,
// four elements at a time by a merging network on registers. The sorted
// union of two runs of integers is one table, whichever run gives equal keys
// first, so the merge runs from both ends at once: from the front, the four
// largest of each merge wait in a register for the next four, which come
// from the run whose next element is smaller; from the back, the four
// smallest wait for the four before the larger last element. The two chains
// of merges do not wait on each other.
TRI_CIBLE_AVX2 void fusionnerLongs(const int64_t* g, const int64_t* finG, const int64_t* d,
                                   const int64_t* finD, int64_t* sortie)
{
    int64_t* finSortie = sortie + (finG - g) + (finD - d);
    __m256i avantG = charger(g);
    __m256i avantD = charger(d);
    __m256i arriereG = charger(finG - 4);
    __m256i arriereD = charger(finD - 4);
    g += 4;
    d += 4;
    finG -= 4;
    finD -= 4;
    for (;;) {
        fusionner4(avantG, avantD);
        fusionner4(arriereG, arriereD);
        ranger(sortie, avantG);
        sortie += 4;
        finSortie -= 4;
        ranger(finSortie, arriereD);
        if (finG - g < 8 || finD - d < 8) {
            break;
        }
        // Choices by arithmetic, since they are coin tosses on random input.
        const auto gauche = static_cast<size_t>(*g < *d);
        avantG = charger(gauche != 0 ? g : d);
        g += 4 * gauche;
        d += 4 * (1 - gauche);
        const auto droite = static_cast<size_t>(finG[-1] > finD[-1]);
        arriereD = charger(droite != 0 ? finG - 4 : finD - 4);
        finG -= 4 * droite;
        finD -= 4 * (1 - droite);
    }
    std::array<int64_t, 8> attente; // written before it is read
    ranger(attente.data(), avantD);
    ranger(attente.data() + 4, arriereG);
    finirMilieux<4>(attente, false, g, finG, d, finD, sortie);
}

// copySousTable of n elements along the AVX-512 path, eight at a time, the
// last eight masked: a call of memcpy costs more than the copies of the
// runs that most merges make.
TRI_CIBLE_AVX512 inline void copierHuitParHuit(const int64_t* source, int64_t* destination, size_t n)
{
    size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        _mm512_storeu_si512(destination + k, _mm512_loadu_si512(source + k));
    }
    const __mmask8 reste = premieresVoies(n - k);
    _mm512_mask_storeu_epi64(destination + k, reste, _mm512_maskz_loadu_epi64(reste, source + k));
}

// A run of sixteen elements or fewer in two registers, padded with the
// greatest int64, copied from them into its buffer. The second eight starts
// at most 8 in, so that no position past the run is formed; where the run
// has none, its mask is empty.
struct Seize {
    __m512i bas;
    __m512i haut;
};

TRI_CIBLE_AVX512 inline Seize copierSeize(const int64_t* source, size_t n, int64_t* tampon)
{
    const size_t premiers = std::min<size_t>(n, 8);
    const __m512i bas = copierHuit(source, premiers, tampon);
    return {bas, copierHuit(source + premiers, n - premiers, tampon + premiers)};
}

// The two sorted eights a and b merged along the AVX-512 path: the eight
// smallest, sorted, to a, the eight largest, sorted, to b. b reversed makes
// a sequence that rises then falls with a; the smaller of each pair of lanes
// are the eight smallest, and rise then fall, as do the larger.
TRI_CIBLE_AVX512 inline void fusionner8(__m512i& a, __m512i& b)
{
    const __m512i renversee = renverser(b);
    const __m512i bas = minimum(a, renversee);
    b = trierBitonique8(maximum(a, renversee));
    a = trierBitonique8(bas);
}

// A sorted run of thirty-two elements or fewer in four registers, padded
// with the greatest int64, and sixty-four lanes in eight.
// (Arrays of plain vectors: std::array would drop the vector type's
// attributes.)
struct TrenteDeux {
    __m512i v[4];
};
struct SoixanteQuatre {
    __m512i v[8];
};

// The n elements from source, n at most 32, in four registers, and copied
// from them into tampon unless it is null. Each eight starts at most n in,
// so that no position past the run is formed; where the run has none, its
// mask is empty.
TRI_CIBLE_AVX512 inline TrenteDeux chargerTrenteDeux(const int64_t* source, size_t n, int64_t* tampon)
{
    TrenteDeux r; // every lane written below
    for (size_t k = 0; k < 4; ++k) {
        const size_t debut = std::min(n, 8 * k);
        const size_t compte = std::min<size_t>(n - debut, 8);
        r.v[k] = tampon != nullptr ? copierHuit(source + debut, compte, tampon + debut)
                                   : _mm512_mask_loadu_epi64(_mm512_set1_epi64(INT64_MAX),
                                                             premieresVoies(compte), source + debut);
    }
    return r;
}

// Sixteen lanes that rise then fall, a's then b's, sorted into a and b.
TRI_CIBLE_AVX512 inline void trierBitonique16(__m512i& a, __m512i& b)
{
    const __m512i bas = minimum(a, b);
    b = trierBitonique8(maximum(a, b));
    a = trierBitonique8(bas);
}

// Thirty-two lanes that rise then fall, from x[0] to x[3], sorted: lanes
// sixteen apart, then each sixteen.
TRI_CIBLE_AVX512 inline void trierBitonique32(__m512i* x)
{
    for (size_t k = 0; k < 2; ++k) {
        const __m512i bas = minimum(x[k], x[k + 2]);
        x[k + 2] = maximum(x[k], x[k + 2]);
        x[k] = bas;
    }
    trierBitonique16(x[0], x[1]);
    trierBitonique16(x[2], x[3]);
}

// The two sorted sixteens (a0, a1) and (b0, b1) merged: the thirty-two lanes
// sorted. a and b reversed rise then fall; the smaller of each pair of lanes
// sixteen apart are the sixteen smallest, and rise then fall, as do the larger.
TRI_CIBLE_AVX512 inline TrenteDeux fusionner16(__m512i a0, __m512i a1, __m512i b0, __m512i b1)
{
    const __m512i r0 = renverser(b1);
    const __m512i r1 = renverser(b0);
    TrenteDeux x = {{minimum(a0, r0), minimum(a1, r1), maximum(a0, r0), maximum(a1, r1)}};
    trierBitonique16(x.v[0], x.v[1]);
    trierBitonique16(x.v[2], x.v[3]);
    return x;
}

// The two sorted thirty-twos a and b merged into r, the same way: lanes
// thirty-two apart, then each thirty-two.
TRI_CIBLE_AVX512 inline void fusionner32(const TrenteDeux& a, const TrenteDeux& b, SoixanteQuatre& r)
{
    for (size_t k = 0; k < 4; ++k) {
        const __m512i renversee = renverser(b.v[3 - k]);
        r.v[k] = minimum(a.v[k], renversee);
        r.v[k + 4] = maximum(a.v[k], renversee);
    }
    trierBitonique32(r.v);
    trierBitonique32(r.v + 4);
}

// The first n lanes of the registers v, n at most 8 * registres, stored
// from sortie; no position past them is formed.
TRI_CIBLE_AVX512 inline void rangerVoies(int64_t* sortie, size_t n, const __m512i* v, size_t registres)
{
    for (size_t k = 0; k < registres && 8 * k < n; ++k) {
        _mm512_mask_storeu_epi64(sortie + 8 * k, premieresVoies(std::min<size_t>(n - 8 * k, 8)), v[k]);
    }
}

// fusionnerSeize for runs of sixteen elements or fewer each: each run in two
// registers, copied into its buffer from them, and a bitonic merge of
// thirty-two lanes.
TRI_CIBLE_AVX512 void fusionnerTrenteDeux(int64_t* A, size_t first, size_t n1, size_t n2, int64_t* ag,
                                          int64_t* ad)
{
    const Seize gauche = copierSeize(A + first, n1, ag);
    const Seize droite = copierSeize(A + first + n1, n2, ad);
    const TrenteDeux r = fusionner16(gauche.bas, gauche.haut, droite.bas, droite.haut);
    rangerVoies(A + first, n1 + n2, r.v, 4);
}

// The merge of two runs of thirty-two elements or fewer each along the
// AVX-512 path, with the copies into ag and ad: each run in four registers,
// copied into its buffer from them, and a bitonic merge of sixty-four lanes.
TRI_CIBLE_AVX512 void fusionnerSoixanteQuatre(int64_t* A, size_t first, size_t n1, size_t n2, int64_t* ag,
                                              int64_t* ad)
{
    const TrenteDeux gauche = chargerTrenteDeux(A + first, n1, ag);
    const TrenteDeux droite = chargerTrenteDeux(A + first + n1, n2, ad);
    SoixanteQuatre r; // written before it is read
    fusionner32(gauche, droite, r);
    rangerVoies(A + first, n1 + n2, r.v, 8);
}

// The end of fusionnerLongs512 where the longer middle holds 32 elements or
// fewer: the sorted sixteen that waited (bas, haut) merged with the shorter
// middle, under sixteen elements, in thirty-two lanes, then with the longer
// in sixty-four; the 16 + n1 + n2 lowest lanes are what is left to write.
TRI_CIBLE_AVX512 void finirMilieux512(__m512i bas, __m512i haut, const int64_t* g, size_t n1,
                                      const int64_t* d, size_t n2, int64_t* sortie)
{
    const bool gaucheCourte = n1 < n2;
    const TrenteDeux court = chargerTrenteDeux(gaucheCourte ? g : d, gaucheCourte ? n1 : n2, nullptr);
    const TrenteDeux premiers = fusionner16(bas, haut, court.v[0], court.v[1]);
    const TrenteDeux autre = chargerTrenteDeux(gaucheCourte ? d : g, gaucheCourte ? n2 : n1, nullptr);
    SoixanteQuatre r; // written before it is read
    fusionner32(premiers, autre, r);
    rangerVoies(sortie, 16 + n1 + n2, r.v, 8);
}

// fusionnerLongs along the AVX-512 path: the same two chains of merges,
// eight elements at a time.
TRI_CIBLE_AVX512 void fusionnerLongs512(const int64_t* g, const int64_t* finG, const int64_t* d,
                                        const int64_t* finD, int64_t* sortie)
{
    constexpr ptrdiff_t kHuit = 8;
    int64_t* finSortie = sortie + (finG - g) + (finD - d);
    __m512i avantG = _mm512_loadu_si512(g);
    __m512i avantD = _mm512_loadu_si512(d);
    __m512i arriereG = _mm512_loadu_si512(finG - kHuit);
    __m512i arriereD = _mm512_loadu_si512(finD - kHuit);
    g += kHuit;
    d += kHuit;
    finG -= kHuit;
    finD -= kHuit;
    for (;;) {
        fusionner8(avantG, avantD);
        fusionner8(arriereG, arriereD);
        _mm512_storeu_si512(sortie, avantG);
        sortie += kHuit;
        finSortie -= kHuit;
        _mm512_storeu_si512(finSortie, arriereD);
        if (finG - g < 2 * kHuit || finD - d < 2 * kHuit) {
            break;
        }
        const auto gauche = static_cast<ptrdiff_t>(*g < *d);
        avantG = _mm512_loadu_si512(gauche != 0 ? g : d);
        g += kHuit * gauche;
        d += kHuit * (1 - gauche);
        const auto droite = static_cast<ptrdiff_t>(finG[-1] > finD[-1]);
        arriereD = _mm512_loadu_si512(droite != 0 ? finG - kHuit : finD - kHuit);
        finG -= kHuit * droite;
        finD -= kHuit * (1 - droite);
    }
    // The two waiting eights merged in registers, into one sorted sixteen.
    fusionner8(avantD, arriereG);
    const auto n1 = static_cast<size_t>(finG - g);
    const auto n2 = static_cast<size_t>(finD - d);
    if (n1 <= kMoyens && n2 <= kMoyens) {
        finirMilieux512(avantD, arriereG, g, n1, d, n2, sortie);
        return;
    }
    std::array<int64_t, 16> attente; // written before it is read
    _mm512_storeu_si512(attente.data(), avantD);
    _mm512_storeu_si512(attente.data() + kHuit, arriereG);
    finirMilieux<8>(attente, true, g, finG, d, finD, sortie);
}

#endif

} // namespace

void copySousTable(const int64_t* mainT, int64_t* underT, size_t id, size_t size)
{
    // Compared as addresses: the two tables are different objects.
    [[maybe_unused]] const auto source = reinterpret_cast<uintptr_t>(mainT + id);
    [[maybe_unused]] const auto destination = reinterpret_cast<uintptr_t>(underT);
    assert((size == 0 || source + size * sizeof(int64_t) <= destination ||
            destination + size * sizeof(int64_t) <= source) &&
           "copySousTable: the two tables overlap");
    // Most merges are of short runs, where a call of memcpy costs more than
    // the copy itself.
    constexpr size_t kCourt = 4;
    if (size <= kCourt) {
        for (size_t k = 0; k < size; ++k) {
            underT[k] = mainT[id + k];
        }
    } else {
        std::memcpy(underT, mainT + id, size * sizeof(int64_t));
    }
}

namespace {

void fusionSurChemin(Chemin chemin, int64_t* A, size_t first, size_t middle, size_t size)
{
    assert(first <= middle && middle <= size && "fusion: the positions are not first <= middle <= size");
    assert(cheminDisponible(chemin) && "fusion: this path is not available here");
    const size_t n1 = middle - first;
    const size_t n2 = size - middle;
    const Tampon ag = allouer(n1);
    const Tampon ad = allouer(n2);
#if TRI_AVX2
    if (chemin == Chemin::avx512 && n1 <= 16 && n2 <= 16) {
        if (n1 == 1 && n2 == 1) {
            // Half of all merges: two elements, whose network would cost more
            // than a minimum and a maximum.
            const int64_t gauche = A[first];
            const int64_t droite = A[middle];
            ag[0] = gauche;
            ad[0] = droite;
            A[first] = std::min(gauche, droite);
            A[middle] = std::max(gauche, droite);
        } else if (n1 <= 8 && n2 <= 8) {
            fusionnerSeize(A, first, n1, n2, ag.get(), ad.get());
        } else {
            fusionnerTrenteDeux(A, first, n1, n2, ag.get(), ad.get());
        }
        return;
    }
    if (chemin == Chemin::avx512 && n1 <= kMoyens && n2 <= kMoyens) {
        fusionnerSoixanteQuatre(A, first, n1, n2, ag.get(), ad.get());
        return;
    }
    if (chemin == Chemin::avx512 && n1 + n2 <= kCopieVecteurs) {
        copierHuitParHuit(A + first, ag.get(), n1);
        copierHuitParHuit(A + middle, ad.get(), n2);
    } else
#endif
    {
        copySousTable(A, ag.get(), first, n1);
        copySousTable(A, ad.get(), middle, n2);
    }

    const int64_t* g = ag.get();
    const int64_t* d = ad.get();
    const int64_t* const finG = g + n1;
    const int64_t* const finD = d + n2;
    int64_t* sortie = A + first;
    // Most merges are of a few elements, where the choice of a way to merge
    // and the loops of fusionnerReste would cost more than the merge.
    constexpr size_t kPresqueRien = 4;
    constexpr size_t kCourts = 16;
    const bool vide = n1 == 0 || n2 == 0;
    if (!vide && n1 + n2 <= kPresqueRien) {
        fusionnerCourts(g, n1, d, n2, sortie);
        return;
    }
    // Runs already in order, one wholly before the other, take two blocks;
    // sorted, descending and all-equal input are made of such merges. Not
    // asked of the shortest merges, where on random input the answer is a
    // coin toss whose branch would be mispredicted.
    // Both runs were written by copySousTable.
    // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
    const bool enOrdre = vide || ((g[n1 - 1] <= d[0]) | (d[n2 - 1] < g[0]));
    if (!enOrdre && n1 + n2 <= kCourts) {
        fusionnerCourts(g, n1, d, n2, sortie);
        return;
    }
    if (enOrdre || plusieursParValeur(g, n1, d, n2)) {
#if TRI_AVX2
        sortie = chemin != Chemin::simple ? fusionnerParBlocsAvx2(g, finG, d, finD, sortie)
                                          : fusionnerParBlocs(g, finG, d, finD, sortie);
#else
        sortie = fusionnerParBlocs(g, finG, d, finD, sortie);
#endif
#if TRI_AVX2
    } else if (chemin != Chemin::simple && n1 >= kLongVecteurs && n2 >= kLongVecteurs) {
        if (chemin == Chemin::avx512) {
            fusionnerLongs512(g, finG, d, finD, sortie);
        } else {
            fusionnerLongs(g, finG, d, finD, sortie);
        }
        return;
#endif
    }
    static_cast<void>(chemin);
    fusionnerReste(g, finG, d, finD, sortie);
}

} // namespace

void sousTriFusionSur(Chemin chemin, int64_t* A, size_t first, size_t size)
{
    assert(first <= size && "sousTriFusion: first is past size");
    assert((A != nullptr || size - first <= 1) && "sousTriFusion: no table");
    assert(cheminDisponible(chemin) && "sousTriFusion: this path is not available here");
    // Given first <= size, size - first cannot wrap, where first + 1 would at
    // the empty range [SIZE_MAX, SIZE_MAX).
    if (size - first > 1) {
        // Written so that first + size cannot overflow; equal to
        // (first + size) / 2 rounded down.
        const size_t middle = milieuFusion(first, size);
        // A half of one element is already sorted: no call for it.
        if (middle - first > 1) {
            sousTriFusionSur(chemin, A, first, middle);
        }
        if (size - middle > 1) {
            sousTriFusionSur(chemin, A, middle, size);
        }
        fusionSurChemin(chemin, A, first, middle, size);
    }
}

void fusionSur(Chemin chemin, int64_t* A, size_t first, size_t middle, size_t size)
{
    fusionSurChemin(chemin, A, first, middle, size);
}

void fusion(int64_t* A, size_t first, size_t middle, size_t size)
{
    fusionSurChemin(cheminActif(), A, first, middle, size);
}

void triFusionSur(Chemin chemin, int64_t* A, size_t size)
{
    sousTriFusionSur(chemin, A, 0, size);
}

void sousTriFusion(int64_t* A, size_t first, size_t size)
{
    sousTriFusionSur(cheminActif(), A, first, size);
}

void triFusion(int64_t* A, size_t size)
{
    sousTriFusion(A, 0, size);
}
