#include "tri_rapide.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "chemins.h"
#include "permuter.h"
#include "vectoriel.h"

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
// when there is none: sixteen elements compared per step, then eight. Kept
// out of line: inlined into its caller, its loop runs a quarter slower on
// sorted and all-equal input, which spend most of their time in it.
TRI_CIBLE_AVX2 __attribute__((noinline)) size_t premierAuDessus(const int64_t* A, size_t debut, size_t last,
                                                                int64_t pivot)
{
    const __m256i pivots = _mm256_set1_epi64x(pivot);
    for (; debut + 16 <= last; debut += 16) {
        const __m256i* p = reinterpret_cast<const __m256i*>(A + debut);
        const __m256i auDessus =
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpgt_epi64(_mm256_loadu_si256(p), pivots),
                                            _mm256_cmpgt_epi64(_mm256_loadu_si256(p + 1), pivots)),
                            _mm256_or_si256(_mm256_cmpgt_epi64(_mm256_loadu_si256(p + 2), pivots),
                                            _mm256_cmpgt_epi64(_mm256_loadu_si256(p + 3), pivots)));
        if (!_mm256_testz_si256(auDessus, auDessus)) {
            break;
        }
    }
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

// Lane permutations of four int64, as the pairs of 32-bit indices that
// _mm256_permutevar8x32_epi32 takes, one per 4-bit mask of the lanes above
// the pivot. `serrer` packs the other lanes, those at most the pivot, in
// order, into the low lanes; `etaler` sends the low lanes, in order, to them.
struct Permutation4 {
    std::array<uint32_t, 8> serrer;
    std::array<uint32_t, 8> etaler;
};

constexpr std::array<Permutation4, 16> permutations4()
{
    std::array<Permutation4, 16> p{};
    for (size_t auDessus = 0; auDessus < 16; ++auDessus) {
        size_t rang = 0;
        for (size_t voie = 0; voie < 4; ++voie) {
            if ((auDessus >> voie & 1U) == 0) {
                p[auDessus].serrer[2 * rang] = static_cast<uint32_t>(2 * voie);
                p[auDessus].serrer[2 * rang + 1] = static_cast<uint32_t>(2 * voie + 1);
                p[auDessus].etaler[2 * voie] = static_cast<uint32_t>(2 * rang);
                p[auDessus].etaler[2 * voie + 1] = static_cast<uint32_t>(2 * rang + 1);
                ++rang;
            }
        }
    }
    return p;
}

alignas(64) constexpr std::array<Permutation4, 16> kPermutations4 = permutations4();

// Ranges of kQuatre to kFenetre positions are partitioned in registers: two
// four-wide loads, one anchored at the range's first position and one ending
// at its pivot, which overlap when the range is shorter than eight; a table
// gives, for each length and each mask of the elements at most the pivot,
// the stated arrangement of the range in that layout. Nothing outside the
// range is read or written.
constexpr size_t kQuatre = 4;
constexpr size_t kFenetre = 8;

// For each output lane of the two registers, the source lane as a pair of
// 32-bit indices (bit 3 set when it comes from the upper register), bytes for
// the lower register then for the upper one.
using Arrangement = std::array<uint8_t, 16>;

constexpr size_t debutLongueur(size_t longueur)
{
    // Lengths kQuatre to kFenetre, each with 2^(longueur - 1) masks.
    return (size_t{1} << (longueur - 1)) - (size_t{1} << (kQuatre - 1));
}

constexpr size_t kArrangements = debutLongueur(kFenetre + 1);

constexpr std::array<Arrangement, kArrangements> arrangements()
{
    std::array<Arrangement, kArrangements> table{};
    for (size_t longueur = kQuatre; longueur <= kFenetre; ++longueur) {
        for (size_t masque = 0; masque < (size_t{1} << (longueur - 1)); ++masque) {
            // The stated exchanges on the range's positions 0 to longueur - 1.
            std::array<uint8_t, kFenetre> positions{};
            for (size_t k = 0; k < longueur; ++k) {
                positions[k] = static_cast<uint8_t>(k);
            }
            size_t i = 0;
            for (size_t j = 0; j + 1 < longueur; ++j) {
                if ((masque >> j & 1U) != 0) {
                    std::swap(positions[i], positions[j]);
                    ++i;
                }
            }
            std::swap(positions[i], positions[longueur - 1]);
            // Lane k of the lower register holds position k, lane k of the
            // upper one position longueur - 4 + k; a position held by both is
            // taken from the lower.
            Arrangement& a = table[debutLongueur(longueur) + masque];
            for (size_t k = 0; k < 2 * kQuatre; ++k) {
                const size_t position = positions[k < kQuatre ? k : longueur - 2 * kQuatre + k];
                const size_t voie = position < kQuatre ? position : kQuatre + position - (longueur - kQuatre);
                a[2 * k] = static_cast<uint8_t>(2 * voie);
                a[2 * k + 1] = static_cast<uint8_t>(2 * voie + 1);
            }
        }
    }
    return table;
}

alignas(64) constexpr std::array<Arrangement, kArrangements> kArrangementsPetits = arrangements();

// The stated steps over the first kFenetre positions of a longer range, with
// the boundary at the first: one arrangement per mask of the elements at most
// the pivot.
constexpr std::array<Arrangement, size_t{1} << kFenetre> arrangementsDebut()
{
    std::array<Arrangement, size_t{1} << kFenetre> table{};
    for (size_t masque = 0; masque < table.size(); ++masque) {
        std::array<uint8_t, kFenetre> voies{};
        for (size_t k = 0; k < kFenetre; ++k) {
            voies[k] = static_cast<uint8_t>(k);
        }
        size_t i = 0;
        for (size_t j = 0; j < kFenetre; ++j) {
            if ((masque >> j & 1U) != 0) {
                std::swap(voies[i], voies[j]);
                ++i;
            }
        }
        for (size_t k = 0; k < kFenetre; ++k) {
            table[masque][2 * k] = static_cast<uint8_t>(2 * voies[k]);
            table[masque][2 * k + 1] = static_cast<uint8_t>(2 * voies[k] + 1);
        }
    }
    return table;
}

alignas(64) constexpr std::array<Arrangement, size_t{1} << kFenetre> kArrangementsDebut = arrangementsDebut();

TRI_CIBLE_AVX2 inline __m256i charger(const int64_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

TRI_CIBLE_AVX2 inline void ranger(int64_t* p, __m256i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

TRI_CIBLE_AVX2 inline __m256i indices(const std::array<uint32_t, 8>& table)
{
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(table.data()));
}

// The lanes of the pair (bas, haut) that the eight indices name.
TRI_CIBLE_AVX2 inline __m256i choisir(__m256i bas, __m256i haut, __m128i octets)
{
    const __m256i idx = _mm256_cvtepu8_epi32(octets);
    const __m256 deHaut = _mm256_castsi256_ps(_mm256_slli_epi32(idx, 28));
    return _mm256_castps_si256(_mm256_blendv_ps(_mm256_castsi256_ps(_mm256_permutevar8x32_epi32(bas, idx)),
                                                _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(haut, idx)),
                                                deHaut));
}

// The 8-bit mask of the window's lanes above the pivot.
TRI_CIBLE_AVX2 inline uint32_t masqueAuDessus(__m256i bas, __m256i haut, int64_t pivot)
{
    const __m256i pivots = _mm256_set1_epi64x(pivot);
    return static_cast<uint32_t>(
        _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpgt_epi64(bas, pivots))) |
        (_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpgt_epi64(haut, pivots))) << 4));
}

// Writes the window (bas, haut) to fenetre in the order of an arrangement.
TRI_CIBLE_AVX2 inline void arranger(int64_t* fenetre, __m256i bas, __m256i haut, const Arrangement& a)
{
    const __m128i octets = _mm_load_si128(reinterpret_cast<const __m128i*>(a.data()));
    ranger(fenetre, choisir(bas, haut, octets));
    ranger(fenetre + 4, choisir(bas, haut, _mm_unpackhi_epi64(octets, octets)));
}

// partition of [first, last] for kQuatre to kFenetre positions, in the
// layout of kArrangementsPetits. Both stores come from the one arrangement,
// so the positions they share get the same value from each.
TRI_CIBLE_AVX2 inline size_t partitionPetite(int64_t* A, size_t first, size_t last)
{
    const size_t longueur = last - first + 1;
    // Read element by element: the range was just written by its parent's
    // partition, in stores that a vector load would wait for.
    const int64_t* p = A + first;
    const int64_t* q = A + last - (kQuatre - 1);
    const __m256i bas = _mm256_set_epi64x(p[3], p[2], p[1], p[0]);
    const __m256i haut = _mm256_set_epi64x(q[3], q[2], q[1], q[0]);
    const __m256i pivots = _mm256_set1_epi64x(A[last]);
    const auto dessusBas =
        static_cast<uint32_t>(_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpgt_epi64(bas, pivots))));
    const auto dessusHaut =
        static_cast<uint32_t>(_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpgt_epi64(haut, pivots))));
    const uint32_t masque = ~(dessusBas | dessusHaut << (longueur - kQuatre)) & ((1U << (longueur - 1)) - 1);
    const Arrangement& a = kArrangementsPetits[debutLongueur(longueur) + masque];
    const __m128i octets = _mm_load_si128(reinterpret_cast<const __m128i*>(a.data()));
    ranger(A + last - (kQuatre - 1), choisir(bas, haut, _mm_unpackhi_epi64(octets, octets)));
    ranger(A + first, choisir(bas, haut, octets));
    return first + static_cast<size_t>(__builtin_popcount(masque));
}

// partition of the three positions [first, first + 2], without a branch.
inline size_t partitionTrois(int64_t* A, size_t first)
{
    const int64_t a = A[first];
    const int64_t b = A[first + 1];
    const int64_t p = A[first + 2];
    const uint64_t ga = a <= p;
    const uint64_t gb = b <= p;
    // Masks select, since the compiler may turn a choice back into a branch.
    const auto ma = static_cast<int64_t>(0 - ga);
    const auto mb = static_cast<int64_t>(0 - gb);
    const auto meme = static_cast<int64_t>(0 - (ga ^ gb ^ 1U));
    // a and b at most the pivot: a b p; a only: a p b; b only: b p a;
    // neither: p b a.
    const int64_t bp = p ^ ((b ^ p) & mb); // b when it goes left, else p
    const int64_t pb = b ^ ((p ^ b) & mb); // p when b goes left, else b
    A[first] = bp ^ ((a ^ bp) & ma);
    A[first + 1] = p ^ ((b ^ p) & meme);
    A[first + 2] = a ^ ((pb ^ a) & ma);
    return first + ga + gb;
}

// The stated steps over [debut, debut + kFenetre), with the boundary at debut;
// returns the boundary after them.
TRI_CIBLE_AVX2 inline size_t debutFenetre(int64_t* A, size_t debut, int64_t pivot)
{
    int64_t* fenetre = A + debut;
    const __m256i bas = charger(fenetre);
    const __m256i haut = charger(fenetre + 4);
    const uint32_t masque = ~masqueAuDessus(bas, haut, pivot) & 0xFFU;
    arranger(fenetre, bas, haut, kArrangementsDebut[masque]);
    return debut + static_cast<size_t>(__builtin_popcount(masque));
}

// The fours of positions [j, fin), fin - j a multiple of four, with the
// boundary's path from avant: partitionVecteurs' step below. The packed
// elements go to serres; returns their count.
TRI_CIBLE_AVX2 inline size_t groupesDeQuatre(int64_t* A, size_t j, size_t fin, const int64_t* avant,
                                             int64_t* serres, __m256i pivots)
{
    size_t compte = 0;
    for (size_t k = j; k < fin; k += 4) {
        const __m256i v = charger(A + k);
        const __m256i auDessus = _mm256_cmpgt_epi64(v, pivots);
        const auto masque = static_cast<uint32_t>(_mm256_movemask_pd(_mm256_castsi256_pd(auDessus)));
        const Permutation4& p = kPermutations4[masque];
        ranger(serres + compte, _mm256_permutevar8x32_epi32(v, indices(p.serrer)));
        const __m256i anciens = _mm256_permutevar8x32_epi32(charger(avant + compte), indices(p.etaler));
        ranger(A + k, _mm256_blendv_epi8(anciens, v, auDessus));
        compte += 4 - static_cast<size_t>(__builtin_popcount(masque));
    }
    return compte;
}

// Single stated steps over [j, fin), fin at most the pivot's position, with
// the boundary at i, without a branch: A[j] and A[i] are exchanged when A[j]
// is at most the pivot, and i moves on; returns the boundary after them.
// Masks select, since the compiler may turn a choice back into a branch,
// which the test would mispredict half the time. The boundary's element is
// carried from one step to the next rather than read back from where the
// step before stored it: after a step it is the same element, unless one
// went left, and then the one after it, read before the step's stores, which
// do not touch it (but where it is the only element above the pivot, which
// the step moves to j: the same).
inline size_t pasScalaires(int64_t* A, size_t i, size_t j, size_t fin, int64_t pivot)
{
    int64_t t = A[i];
    for (; j < fin; ++j) {
        const int64_t v = A[j];
        const int64_t suivant = A[i + 1]; // i + 1 <= j + 1 <= fin: inside the range
        const uint64_t gauche = v <= pivot;
        const auto masque = static_cast<int64_t>(0 - gauche);
        const int64_t ecart = (v ^ t) & masque;
        A[j] = v ^ ecart;
        A[i] = t ^ ecart;
        const auto avance = static_cast<int64_t>(0 - (gauche & static_cast<uint64_t>(i + 1 != j)));
        t ^= (t ^ suivant) & avance;
        i += gauche;
    }
    return i;
}

// The Lomuto scan of [j, last) about pivot, A[last], with the boundary at i.
//
// Between i and j lie the elements above the pivot met so far, L = j - i of
// them. Four positions from j hold c <= 4 elements at most the pivot; when
// c <= L, the k-th of them is exchanged with A[i + k], below j, a position
// that the four's own exchanges do not touch. So the four are done at once:
// the old values of [i, i + c), spread, take the places of the elements at
// most the pivot, and those, packed, are owed to [i, i + c). L never shrinks
// (each four add four positions and at most four elements going left), so
// once it reaches four the scan goes on by fours: the packed elements are
// gathered in a buffer and written over the boundary's path at the end of a
// block of positions, since reads of that path, by the later fours of the
// block, must still find the values before the exchanges. Each position of
// the path is read once, before the boundary passes it, from memory that
// holds what the stated steps would have left there. Where L is under four
// the scan makes single steps, which make L grow.
TRI_CIBLE_AVX2 size_t partitionVecteurs(int64_t* A, size_t i, size_t j, size_t last)
{
    const int64_t pivot = A[last];
    const __m256i pivots = _mm256_set1_epi64x(pivot);
    // Packed elements of one group of positions; four more for the last
    // store, whose upper lanes are not kept. Its 2 KiB live apart from the
    // stack, one buffer per thread, so that the programs run on a small
    // stack: every program and input form is tested on 32 KiB (ulimit -s 32).
    alignas(32) static thread_local std::array<int64_t, kBloc + 4> tampon; // written before it is read
    int64_t* const serres = tampon.data();
    while (j < last) {
        const size_t ecart = j - i;
        if (ecart < 4 || last - j < 4) {
            // Single steps up to where the distance may reach four, or to
            // the end.
            const size_t fin = last - j < 4 ? last : j + std::min(4 - ecart, last - j);
            i = pasScalaires(A, i, j, fin, pivot);
            j = fin;
            continue;
        }
        const size_t fin = j + std::min(kBloc, last - j) / 4 * 4;
        const size_t compte = groupesDeQuatre(A, j, fin, A + i, serres, pivots);
        // The packed elements go over [i, i + compte) by fours, the last four
        // ending at compte.
        if (compte >= 4) {
            for (size_t q = 0; q + 4 < compte; q += 4) {
                // Opaque to the compiler, so that this short copy is not
                // turned into a call of memcpy, which costs more here.
                __asm__("" : "+r"(q));
                ranger(A + i + q, charger(serres + q));
            }
            ranger(A + i + compte - 4, charger(serres + compte - 4));
        } else {
            for (size_t q = 0; q < compte; ++q) {
                A[i + q] = serres[q];
            }
        }
        i += compte;
        j = fin;
    }
    permuter(A, i, last);
    return i;
}

// One group of partitionHuit, of the lanes voies from groupe, with the
// boundary's path at chemin: the elements at most the pivot, packed, go to
// serres, the old values of the path take their places. Returns how many
// go left. Masked lanes are neither read nor written.
TRI_CIBLE_AVX512 inline size_t groupeMasque(int64_t* groupe, const int64_t* chemin, int64_t* serres,
                                            __m512i pivots, __mmask8 voies)
{
    const __m512i v = _mm512_maskz_loadu_epi64(voies, groupe);
    const __mmask8 gauche = _mm512_mask_cmple_epi64_mask(voies, v, pivots);
    _mm512_storeu_si512(serres, _mm512_maskz_compress_epi64(gauche, v));
    const __m512i anciens = _mm512_maskz_loadu_epi64(voies, chemin);
    _mm512_mask_storeu_epi64(groupe, voies, _mm512_mask_expand_epi64(v, gauche, anciens));
    return static_cast<size_t>(__builtin_popcount(gauche));
}

// The groups of eight of partitionHuit from A + k, k on, while a whole group
// lies below fin, with the boundary's path at avant, whose end is
// avant + finChemin (the pivot's position), and the block's first compte
// packed elements in serres; returns the count of packed elements after
// them. Each group fetches the position kAvance ahead into the cache, and,
// with kChemin, the path's position kAvance ahead too (both bounded by the
// range's last position): beyond the second level cache the hardware's own
// prefetch leaves the loads waiting (4 KiB ahead: 10^6 and 10^7 elements
// sort in about 0.95 of the time).
template <bool kChemin>
TRI_CIBLE_AVX512 inline size_t groupesDeHuit(int64_t* A, size_t& k, size_t fin, size_t finChemin,
                                             const int64_t* avant, int64_t* serres, size_t compte,
                                             __m512i pivots)
{
    constexpr size_t kLargeur = 8;
    constexpr size_t kAvance = 512;
    const size_t last = static_cast<size_t>(avant - A) + finChemin;
    for (; k + kLargeur <= fin; k += kLargeur) {
        __builtin_prefetch(A + std::min(k + kAvance, last));
        if constexpr (kChemin) {
            __builtin_prefetch(avant + std::min(compte + kAvance, finChemin));
        }
        const __m512i v = _mm512_loadu_si512(A + k);
        const __mmask8 gauche = _mm512_cmple_epi64_mask(v, pivots);
        _mm512_storeu_si512(serres + compte, _mm512_maskz_compress_epi64(gauche, v));
        const __m512i anciens = _mm512_loadu_si512(avant + compte);
        _mm512_storeu_si512(A + k, _mm512_mask_expand_epi64(v, gauche, anciens));
        compte += static_cast<size_t>(__builtin_popcount(gauche));
    }
    return compte;
}

// The Lomuto scan of [j, last) about pivot, A[last], with the boundary at i,
// eight lanes at a time: partitionVecteurs' argument, with groups of eight.
// A group of w positions may be done at once when at least w elements above
// the pivot lie between the boundary and the group (L = j - i of them), and
// L never shrinks. So the scan makes single steps while L is under four,
// groups of four (partitionVecteurs' own) over short blocks while it is under
// eight, and groups of eight after: a compare into a mask, a compress of the
// elements at most the pivot into the block's buffer, and an expand of the
// old values of the boundary's path into their places. The last group of a
// range, shorter, has its other lanes masked off, which are neither read nor
// written. Four-wide groups while L is small, rather than masked ones as
// narrow as L, because each group reads the boundary's path, which lies
// close behind the stores of the groups just made: a masked load waits for
// every store it overlaps to reach the cache.
TRI_CIBLE_AVX512 size_t partitionHuit(int64_t* A, size_t i, size_t j, size_t last)
{
    constexpr size_t kLargeur = 8;
    // The eight-wide scan's blocks are longer than the four-wide ones, so
    // that a block's end (its masked last group, the copy of its packed
    // elements) comes less often; its buffer takes 8 KiB.
    constexpr size_t kBlocHuit = 1024;
    // Blocks of this many positions or more start on a 64-byte boundary.
    constexpr size_t kAligner = 256;
    // Where L is this many positions or more, the path is fetched ahead.
    constexpr size_t kLoin = 4096;
    const int64_t pivot = A[last];
    const __m512i pivots = _mm512_set1_epi64(pivot);
    // Packed elements of one block, eight more for the last group's store,
    // whose upper lanes are not kept; apart from the stack, as in
    // partitionVecteurs.
    alignas(64) static thread_local std::array<int64_t, kBlocHuit + kLargeur>
        tampon; // written before it is read
    int64_t* const serres = tampon.data();
    while (j < last) {
        const size_t ecart = j - i;
        if (ecart < 4) {
            // Single steps up to where the distance may reach four.
            const size_t fin = j + std::min(4 - ecart, last - j);
            i = pasScalaires(A, i, j, fin, pivot);
            j = fin;
            continue;
        }
        // Four-wide blocks are short, so that the scan widens soon after L
        // reaches eight.
        const bool huit = ecart >= kLargeur;
        const size_t fin = j + std::min(huit ? kBlocHuit : 32, last - j);
        const int64_t* const avant = A + i;
        size_t compte = 0;
        size_t k = j;
        if (huit) {
            // On a block long enough, a masked group of one to eight lanes
            // brings A + k to a 64-byte boundary, so that the groups' loads
            // and stores do not cross cache lines (the blocks after it start
            // there too): one group whatever the offset, rather than a
            // branch on it, which would be mispredicted. On short blocks
            // the group costs more than the lines it saves.
            if (fin - k >= kAligner) {
                const auto decalage =
                    static_cast<size_t>(reinterpret_cast<uintptr_t>(A + k) / sizeof(int64_t) % kLargeur);
                const size_t voies = kLargeur - decalage;
                compte = groupeMasque(A + k, avant, serres, pivots, static_cast<__mmask8>((1U << voies) - 1));
                k += voies;
            }
            // The boundary's path is fetched ahead too where it lies far
            // behind the scan, beyond what the first level cache holds.
            compte = ecart >= kLoin
                         ? groupesDeHuit<true>(A, k, fin, last - i, avant, serres, compte, pivots)
                         : groupesDeHuit<false>(A, k, fin, last - i, avant, serres, compte, pivots);
        } else {
            k = j + (fin - j) / 4 * 4;
            compte = groupesDeQuatre(A, j, k, avant, serres, _mm256_set1_epi64x(pivot));
        }
        if (k < fin) {
            compte += groupeMasque(A + k, avant + compte, serres + compte, pivots,
                                   static_cast<__mmask8>((1U << (fin - k)) - 1));
        }
        // The packed elements go over [i, i + compte) by eights, the last
        // eight ending at compte.
        if (compte >= kLargeur) {
            for (size_t q = 0; q + kLargeur < compte; q += kLargeur) {
                __asm__("" : "+r"(q));
                _mm512_storeu_si512(A + i + q, _mm512_load_si512(serres + q));
            }
            _mm512_storeu_si512(A + i + compte - kLargeur, _mm512_loadu_si512(serres + compte - kLargeur));
        } else {
            for (size_t q = 0; q < compte; ++q) {
                A[i + q] = serres[q];
            }
        }
        i += compte;
        j = fin;
    }
    A[last] = A[i];
    A[i] = pivot;
    return i;
}

// The sixteen source lanes of debutSeize's and partitionRegistres' results,
// from M: the lanes of M packed low over G, the first |M| lanes the former
// and the others the latter.
TRI_CIBLE_AVX512 inline __m512i sourcesRegistres(__mmask16 masque)
{
    const __m512i identite = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m512i g = _mm512_mask_expand_epi32(identite, masque, identite);
    for (int k = 0; k < 4; ++k) {
        g = _mm512_maskz_permutexvar_epi32(0xFFFF, g, g);
    }
    return _mm512_mask_compress_epi32(g, masque, identite);
}

// Stores to p and p + 8 the sixteen lanes of the pair (bas, haut) that the
// 32-bit lanes of sources name. In pieces, which an unoptimised build keeps
// as calls, so that no frame holds all of their vectors at once.
TRI_CIBLE_AVX512 inline void rangerSeize(int64_t* p, __m512i bas, __m512i haut, __m512i sources)
{
    const __m512i sourcesBas =
        _mm512_maskz_cvtepu32_epi64(0xFF, _mm512_maskz_extracti64x4_epi64(0xF, sources, 0));
    const __m512i sourcesHaut =
        _mm512_maskz_cvtepu32_epi64(0xFF, _mm512_maskz_extracti64x4_epi64(0xF, sources, 1));
    _mm512_storeu_si512(p, _mm512_permutex2var_epi64(bas, sourcesBas, haut));
    _mm512_storeu_si512(p + 8, _mm512_permutex2var_epi64(bas, sourcesHaut, haut));
}

// The stated steps over [debut, debut + 16), with the boundary at debut,
// in one step; returns the boundary after them. With S the lanes at most
// the pivot, in order, c of them, the k-th step that sends one left
// exchanges lanes k and S[k]: lane k ends with the element of S[k] for
// k < c, and the element that a lane k >= c ends with is found by following
// H, the identity but H[S[t]] = t, from k until it stops moving, at most 15
// times, so H to the sixteenth (four squarings) takes each lane to it. The
// indices are 32-bit lanes, so that AVX-512 F alone does it all.
TRI_CIBLE_AVX512 inline size_t debutSeize(int64_t* A, size_t debut, int64_t pivot)
{
    int64_t* fenetre = A + debut;
    const __m512i pivots = _mm512_set1_epi64(pivot);
    const __m512i bas = _mm512_loadu_si512(fenetre);
    const __m512i haut = _mm512_loadu_si512(fenetre + 8);
    const auto gauche =
        static_cast<__mmask16>(_mm512_cmple_epi64_mask(bas, pivots) |
                               static_cast<uint32_t>(_mm512_cmple_epi64_mask(haut, pivots)) << 8);
    if (gauche == 0xFFFF) {
        // Each element exchanged with itself: no store, so that the next
        // partition's load of the same window, on sorted input or runs of
        // equal keys, does not wait for the arrangement's chain.
        return debut + 2 * kFenetre;
    }
    // S in the first c lanes, H to the sixteenth in the others.
    rangerSeize(fenetre, bas, haut, sourcesRegistres(gauche));
    return debut + static_cast<size_t>(__builtin_popcount(gauche));
}

// What a vector path's kernels are compiled into: always inlined, so that
// each path's own functions, with their own target, hold them.
#define TRI_EN_LIGNE __attribute__((always_inline)) inline

// partition of [first, last], more than 2 kFenetre positions, about
// A[last], along the path of Noyaux, whose debut(A, k, pivot) makes the
// stated steps over [k, k + kDebut) with the boundary at k, and whose
// balayer(A, i, j, last) makes the Lomuto scan of [j, last) with the
// boundary at i.
template <class Noyaux> TRI_EN_LIGNE size_t partitionLongue(int64_t* A, size_t first, size_t last)
{
    // Below this many positions there is no leading run worth a vector scan.
    constexpr size_t kCourt = 32;
    const int64_t pivot = A[last];
    size_t i = Noyaux::debut(A, first, pivot);
    size_t j = first + Noyaux::kDebut;
    if (i == j && last - first >= kCourt) {
        // The window was all at most the pivot, each element exchanged with
        // itself, and so is the rest of the leading run: skipping it changes
        // nothing. On tables with long runs of equal keys it is most of what
        // partitions visit; on random input the window rarely leads to it,
        // so the scan's call and its exit are not paid there.
        j = premierAuDessus(A, j, last, pivot);
        i = j;
        if (last - j >= Noyaux::kDebut) {
            i = Noyaux::debut(A, j, pivot);
            j += Noyaux::kDebut;
        } else if (last - j >= kFenetre) {
            i = debutFenetre(A, j, pivot);
            j += kFenetre;
        }
    }
    return Noyaux::balayer(A, i, j, last);
}

// partition of [first, last], kFenetre + 1 to 2 kFenetre positions: the
// window of the first kFenetre, then single steps without a branch.
TRI_CIBLE_AVX2 inline size_t partitionMoyenne(int64_t* A, size_t first, size_t last)
{
    const int64_t pivot = A[last];
    const size_t i = pasScalaires(A, debutFenetre(A, first, pivot), first + kFenetre, last, pivot);
    permuter(A, i, last);
    return i;
}

// Stores to p, under voies, the eight lanes of the pair (bas, dessus) that
// the lanes of sources that etaler names give: each in the low 32 bits of
// the 64 that vpermt2q reads the lowest four of.
TRI_CIBLE_AVX512 inline void rangerMoitie(int64_t* p, __mmask8 voies, __m512i bas, __m512i dessus,
                                          __m512i sources, __m512i etaler)
{
    const __m512i choisies = _mm512_maskz_permutexvar_epi32(0xFFFF, etaler, sources);
    _mm512_mask_storeu_epi64(p, voies, _mm512_permutex2var_epi64(bas, choisies, dessus));
}

// partition of [first, last], kFenetre + 1 to 2 kFenetre positions, along the
// AVX-512 path, in two registers and without a table: lanes 0 to l - 1 of the
// sixteen hold the range (one full load, one masked), M is the mask of those
// at most the pivot, lane l - 1 among them, and c + 1 their count, c the
// pivot's place. Lane k <= c of the result takes the k-th lane of M, and
// lane k > c takes lane G[k], G = H^16, where H is the identity but at the
// t-th lane of M, where it is t: an element above the pivot that the stated
// steps move goes, at each exchange, to where the t-th element at most the
// pivot was, so it follows H from its place back until it leaves M, which it
// does within sixteen steps. H is one expansion, G four squarings of it
// (G[k] = G[G[k]]), the result two permutations of the sixteen lanes, and
// only the range's lanes are stored.
// In pieces, which an unoptimised build keeps as calls, so that no frame
// holds all of their vectors at once.
TRI_CIBLE_AVX512 inline size_t partitionRegistres(int64_t* A, size_t first, size_t last)
{
    const auto haut = static_cast<__mmask8>((1U << (last + 1 - first - kFenetre)) - 1);
    const __m512i pivots = _mm512_set1_epi64(A[last]);
    const __m512i bas = _mm512_loadu_si512(A + first);
    const __m512i dessus = _mm512_maskz_loadu_epi64(haut, A + first + kFenetre);
    const auto masque = static_cast<__mmask16>(
        _mm512_cmple_epi64_mask(bas, pivots) |
        static_cast<uint32_t>(_mm512_mask_cmple_epi64_mask(haut, dessus, pivots)) << kFenetre);
    const __m512i sources = sourcesRegistres(masque);
    rangerMoitie(A + first, 0xFF, bas, dessus, sources,
                 _mm512_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7));
    rangerMoitie(A + first + kFenetre, haut, bas, dessus, sources,
                 _mm512_setr_epi32(8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15));
    return first + static_cast<size_t>(__builtin_popcount(masque)) - 1;
}

// partition of two positions: the smaller first. The pair is exchanged
// exactly when the first is above the pivot, the second.
inline size_t partitionDeux(int64_t* A, size_t first)
{
    const int64_t a = A[first];
    const int64_t p = A[first + 1];
    const uint64_t gauche = a <= p;
    // A mask selects: the compiler turns std::min into a branch here.
    const int64_t ecart = (a ^ p) & static_cast<int64_t>(gauche - 1);
    A[first] = a ^ ecart;
    A[first + 1] = p ^ ecart;
    return first + gauche;
}

// partition along the path of Noyaux of [first, size), two positions or
// more: one dispatch on the length, into kernels that stay inside the range.
template <class Noyaux> TRI_EN_LIGNE size_t partitionVectorielle(int64_t* A, size_t first, size_t size)
{
    switch (std::min(size - first, 2 * kFenetre + 1)) {
    case 2:
        return partitionDeux(A, first);
    case 3:
        return partitionTrois(A, first);
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        return partitionPetite(A, first, size - 1);
    case 2 * kFenetre + 1:
        return Noyaux::longue(A, first, size - 1);
    default:
        return Noyaux::moyenne(A, first, size - 1);
    }
}

// A range of up to kArbre positions is sorted in one register along the
// AVX-512 path: each partition of its subtree, in the register, from a table
// indexed by the subrange's first lane, its length and the mask of its
// elements at most the pivot; after each, the subrange's lanes are stored
// to the table, so that the table after each partition is the one the
// stated steps leave. The next subrange is the first run of two or more
// lanes not yet in their place, found from a mask of those that are: no
// store is read back, and no branch is taken but the loop's.
constexpr size_t kArbre = 8;

// Where the entries of the subranges at lane a of length l begin, for
// lengths 2 to kArbre - a, each with 2^(l - 1) masks.
constexpr std::array<std::array<uint16_t, kArbre + 1>, kArbre> debutsSousPlages()
{
    std::array<std::array<uint16_t, kArbre + 1>, kArbre> debuts{};
    size_t suivant = 0;
    for (size_t a = 0; a < kArbre; ++a) {
        for (size_t l = 2; a + l <= kArbre; ++l) {
            debuts[a][l] = static_cast<uint16_t>(suivant);
            suivant += size_t{1} << (l - 1);
        }
    }
    return debuts;
}

alignas(64) constexpr std::array<std::array<uint16_t, kArbre + 1>, kArbre> kDebutsSousPlages =
    debutsSousPlages();

// One entry more, the last, leaves every lane in place.
constexpr size_t kSousPlages = []() {
    size_t total = 1;
    for (size_t a = 0; a < kArbre; ++a) {
        for (size_t l = 2; a + l <= kArbre; ++l) {
            total += size_t{1} << (l - 1);
        }
    }
    return total;
}();

// For each output lane, its source lane: the stated steps over lanes
// [a, a + l), the others left in place.
constexpr std::array<std::array<uint8_t, kArbre>, kSousPlages> arrangementsSousPlages()
{
    std::array<std::array<uint8_t, kArbre>, kSousPlages> table{};
    for (size_t k = 0; k < kArbre; ++k) {
        table[kSousPlages - 1][k] = static_cast<uint8_t>(k);
    }
    for (size_t a = 0; a < kArbre; ++a) {
        for (size_t l = 2; a + l <= kArbre; ++l) {
            for (size_t masque = 0; masque < (size_t{1} << (l - 1)); ++masque) {
                std::array<uint8_t, kArbre>& voies = table[kDebutsSousPlages[a][l] + masque];
                for (size_t k = 0; k < kArbre; ++k) {
                    voies[k] = static_cast<uint8_t>(k);
                }
                size_t i = a;
                for (size_t j = a; j + 1 < a + l; ++j) {
                    if ((masque >> (j - a) & 1U) != 0) {
                        std::swap(voies[i], voies[j]);
                        ++i;
                    }
                }
                std::swap(voies[i], voies[a + l - 1]);
            }
        }
    }
    return table;
}

alignas(64) constexpr std::array<std::array<uint8_t, kArbre>, kSousPlages> kArrangementsSousPlages =
    arrangementsSousPlages();

// A range being sorted by trierArbre: its lanes, its first position, and
// a mask of the lanes in their place and of those past the range.
struct Arbre {
    __m512i v;
    size_t first;
    uint32_t placees;
};

TRI_CIBLE_AVX512 __attribute__((always_inline)) inline Arbre planter(const int64_t* A, size_t first,
                                                                     size_t size)
{
    const auto voies = static_cast<uint32_t>((1U << (size - first)) - 1);
    return {_mm512_maskz_loadu_epi64(static_cast<__mmask8>(voies), A + first), first, ~voies};
}

// The first lanes of the runs of two or more lanes not in their place.
inline uint32_t aTrier(const Arbre& t)
{
    const uint32_t libres = ~t.placees;
    return libres & (libres >> 1U) & ~(libres << 1U);
}

// What the partition of a tree's next subrange needs, for each mask of the
// lanes in their place (those past the range counted in place): the first
// run of two or more lanes not in their place. A mask without one, a tree
// sorted, gets an entry that changes nothing: lane 0 its pivot, no lane
// compared, the arrangement that leaves every lane in place, none stored.
struct SousPlage {
    int64_t pivot;    // the run's last lane
    uint16_t debut;   // where its arrangements begin in kArrangementsSousPlages
    uint8_t a;        // its first lane
    uint8_t champ;    // the mask of its lanes but the last, from a
    uint32_t ecrites; // the mask of its lanes
};

constexpr std::array<SousPlage, size_t{1} << kArbre> sousPlagesParEtat()
{
    std::array<SousPlage, size_t{1} << kArbre> table{};
    for (size_t placees = 0; placees < table.size(); ++placees) {
        SousPlage& s = table[placees];
        s = {0, static_cast<uint16_t>(kSousPlages - 1), 0, 0, 0};
        for (size_t a = 0; a + 1 < kArbre; ++a) {
            if ((placees >> a & 3U) == 0 && (a == 0 || (placees >> (a - 1) & 1U) != 0)) {
                size_t b = a + 2;
                while (b < kArbre && (placees >> b & 1U) == 0) {
                    ++b;
                }
                s = {static_cast<int64_t>(b - 1), kDebutsSousPlages[a][b - a], static_cast<uint8_t>(a),
                     static_cast<uint8_t>((1U << (b - a - 1)) - 1), (1U << b) - (1U << a)};
                break;
            }
        }
    }
    return table;
}

alignas(64) constexpr std::array<SousPlage, size_t{1} << kArbre> kSousPlagesParEtat = sousPlagesParEtat();

// The partition of the tree's next subrange; on a sorted tree, nothing
// stored nor changed. The intrinsics' zero-masked forms, which GCC 12 does
// not take for uninitialised as it takes the unmasked ones.
// Inlined wherever the build optimises, so that two chains' partitions
// interleave in one loop; a build that does not keeps it a call, since two
// copies of it unoptimised would take more than 4 KiB of one frame.
#ifdef __OPTIMIZE__
#define TRI_ARBRE_EN_LIGNE __attribute__((always_inline)) inline
#else
#define TRI_ARBRE_EN_LIGNE inline
#endif

template <class Voir>
TRI_CIBLE_AVX512 TRI_ARBRE_EN_LIGNE void partitionArbre(int64_t* A, Arbre& t, Voir& voir)
{
    const SousPlage& s = kSousPlagesParEtat[t.placees & 0xFFU];
    const __m512i pivots = _mm512_maskz_permutexvar_epi64(0xFF, _mm512_set1_epi64(s.pivot), t.v);
    const auto gauche = static_cast<uint32_t>(_mm512_cmple_epi64_mask(t.v, pivots));
    const uint32_t masque = (gauche >> s.a) & s.champ;
    const __m512i sources = _mm512_maskz_cvtepu8_epi64(
        0xFF,
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kArrangementsSousPlages[s.debut + masque].data())));
    t.v = _mm512_maskz_permutexvar_epi64(0xFF, sources, t.v);
    _mm512_mask_storeu_epi64(A + t.first, static_cast<__mmask8>(s.ecrites), t.v);
    const uint32_t pivot = s.a + static_cast<uint32_t>(__builtin_popcount(masque));
    if (s.ecrites != 0) {
        voir(A, t.first + s.a, t.first + static_cast<size_t>(s.pivot) + 1, t.first + pivot);
    }
    t.placees |= 1U << pivot;
}

// Sorts [first, size), 2 to kArbre positions, by the stated partitions, in
// one register; voir sees the table after each.
template <class Voir>
TRI_CIBLE_AVX512 __attribute__((always_inline)) inline void trierArbre(int64_t* A, size_t first, size_t size,
                                                                       Voir& voir)
{
    Arbre t = planter(A, first, size);
    while (aTrier(t) != 0) {
        partitionArbre(A, t, voir);
    }
}

// The same for two disjoint ranges at once, one partition of each a step,
// so that the processor overlaps the two chains of partitions, until both
// are sorted: one loop and one exit for the two.
template <class Voir>
TRI_CIBLE_AVX512 __attribute__((always_inline)) inline void
trierDeuxArbres(int64_t* A, size_t first1, size_t size1, size_t first2, size_t size2, Voir& voir)
{
    Arbre un = planter(A, first1, size1);
    Arbre deux = planter(A, first2, size2);
    for (;;) {
        if ((aTrier(un) | aTrier(deux)) == 0) {
            return;
        }
        partitionArbre(A, un, voir);
        partitionArbre(A, deux, voir);
    }
}

// The quick sort along a vector path is a loop over an explicit stack: after
// each partition the larger part waits and the loop goes on with the smaller
// one, chosen with masks, since which part is smaller is a coin toss on
// random input, and a branch on it would be mispredicted half the time.
// voir(A, first, size, middle) is called after each partition, with the
// range as it left it. Along the AVX-512 path a range of up to kArbre
// positions is sorted in a register (trierArbre), and two at once when
// both chains hold one (trierDeuxArbres).
//
// The loop follows two chains of such partitions, on disjoint ranges. Within
// a chain each partition reads what the one before it wrote; the chains read
// nothing of each other, so the processor overlaps a partition of one with a
// partition of the other, and a sort spends most of its partitions on small
// ranges, which are short chains of dependent loads, compares and stores.

// A chain: the range it partitions next, and the ranges waiting for it. Each
// waiting range lies inside the smaller part of a partition of the one below
// it, at most n / 2^(k - 1) elements for the k-th, and a range waits only when
// it holds two or more: fewer than 64 wait at once. A chain that runs out
// takes the top of the other's stack, which keeps both stacks so.
struct Chaine {
    size_t first;
    size_t size;
    size_t enAttente;
    std::array<std::array<size_t, 2>, 64> attente; // written before it is read
};

// Gives the chain a range of two or more positions, from its own stack, or
// else from the top of the other chain's; returns false when neither has one.
TRI_EN_LIGNE bool remplir(Chaine& chaine, Chaine& autre)
{
    while (chaine.size - chaine.first < 2) {
        Chaine& source = chaine.enAttente > 0 ? chaine : autre;
        if (source.enAttente == 0) {
            return false;
        }
        --source.enAttente;
        chaine.first = source.attente[source.enAttente][0];
        chaine.size = source.attente[source.enAttente][1];
    }
    return true;
}

// One partition of the chain's range; the larger part waits, and the chain
// goes on with the smaller.
template <class Noyaux, class Voir> TRI_EN_LIGNE void avancer(int64_t* A, Chaine& chaine, Voir& voir)
{
    const size_t first = chaine.first;
    const size_t size = chaine.size;
    if (Noyaux::kArbres && size - first <= kArbre) {
        Noyaux::arbre(A, first, size, voir);
        chaine.first = 0;
        chaine.size = 0;
        return;
    }
    const size_t middle = Noyaux::partitionner(A, first, size);
    voir(A, first, size, middle);
    const auto gauche = static_cast<size_t>(middle - first < size - (middle + 1));
    const size_t masque = 0 - gauche;
    // The larger part: the right one when the left is smaller.
    const size_t debutLong = first ^ ((first ^ (middle + 1)) & masque);
    const size_t finLong = middle ^ ((middle ^ size) & masque);
    chaine.attente[chaine.enAttente] = {debutLong, finLong};
    chaine.enAttente += static_cast<size_t>(finLong - debutLong >= 2);
    // The smaller part.
    chaine.first = first ^ ((first ^ (middle + 1)) & ~masque);
    chaine.size = size ^ ((size ^ middle) & masque);
}

template <class Noyaux, class Voir>
TRI_EN_LIGNE void sousTriRapideVectoriel(int64_t* A, size_t first, size_t size, Voir& voir)
{
    // A range longer than this is partitioned alone: its scan has work
    // enough to overlap, and two long scans at once would share the cache,
    // which sorts of many equal keys, whose every partition scans a long
    // range again, would pay for.
    constexpr size_t kSeule = 64;
    Chaine un;
    Chaine deux;
    un.first = first;
    un.size = size;
    un.enAttente = 0;
    deux.first = 0;
    deux.size = 0;
    deux.enAttente = 0;
    for (;;) {
        const bool avecUn = remplir(un, deux);
        const bool avecDeux = remplir(deux, un);
        if (avecUn && avecDeux) {
            // The longer range first, alone, until both are short. Each
            // chain's advance written where its case is, rather than one
            // advance under a combined test, which was no faster.
            if (un.size - un.first > kSeule) { // NOLINT(bugprone-branch-clone)
                avancer<Noyaux>(A, un, voir);
            } else if (deux.size - deux.first > kSeule) { // NOLINT(bugprone-branch-clone)
                avancer<Noyaux>(A, deux, voir);
            } else if (Noyaux::kArbres && un.size - un.first <= kArbre && deux.size - deux.first <= kArbre) {
                Noyaux::deuxArbres(A, un.first, un.size, deux.first, deux.size, voir);
                un.first = un.size = deux.first = deux.size = 0;
            } else if (Noyaux::kArbres && un.size - un.first <= kArbre) {
                // A range that fits a register waits for the other chain
                // to reach one too.
                avancer<Noyaux>(A, deux, voir);
            } else if (Noyaux::kArbres && deux.size - deux.first <= kArbre) {
                avancer<Noyaux>(A, un, voir);
            } else {
                avancer<Noyaux>(A, un, voir);
                avancer<Noyaux>(A, deux, voir);
            }
        } else if (avecUn) {
            avancer<Noyaux>(A, un, voir);
        } else if (avecDeux) {
            avancer<Noyaux>(A, deux, voir);
        } else {
            return;
        }
    }
}

// Each vector path's entry points, compiled for its own instructions: the
// kernels above are inlined into them. The two are alike but for their
// target and their scan, since a target cannot be a template's argument.

// The AVX2 path: the scan four lanes at a time.
struct NoyauxAvx2 {
    static constexpr bool kArbres = false;
    template <class Voir> static void arbre(int64_t* /*A*/, size_t /*first*/, size_t /*size*/, Voir& /*voir*/)
    {
    }
    template <class Voir>
    static void deuxArbres(int64_t* /*A*/, size_t /*f1*/, size_t /*s1*/, size_t /*f2*/, size_t /*s2*/,
                           Voir& /*voir*/)
    {
    }
    // The stated steps over the first kDebut positions of a long range.
    static constexpr size_t kDebut = kFenetre;
    TRI_CIBLE_AVX2 static size_t debut(int64_t* A, size_t first, int64_t pivot)
    {
        return debutFenetre(A, first, pivot);
    }
    TRI_CIBLE_AVX2 static size_t balayer(int64_t* A, size_t i, size_t j, size_t last)
    {
        return partitionVecteurs(A, i, j, last);
    }
    TRI_CIBLE_AVX2 __attribute__((noinline)) static size_t longue(int64_t* A, size_t first, size_t last)
    {
        return partitionLongue<NoyauxAvx2>(A, first, last);
    }
    TRI_CIBLE_AVX2 static size_t moyenne(int64_t* A, size_t first, size_t last)
    {
        return partitionMoyenne(A, first, last);
    }
    TRI_CIBLE_AVX2 static size_t partitionner(int64_t* A, size_t first, size_t size)
    {
        return partitionVectorielle<NoyauxAvx2>(A, first, size);
    }
    template <class Voir> TRI_CIBLE_AVX2 static void trier(int64_t* A, size_t first, size_t size, Voir& voir)
    {
        sousTriRapideVectoriel<NoyauxAvx2>(A, first, size, voir);
    }
};

// The AVX-512 path: the scan eight lanes at a time.
struct NoyauxAvx512 {
    static constexpr bool kArbres = true;
    template <class Voir>
    TRI_CIBLE_AVX512 static void arbre(int64_t* A, size_t first, size_t size, Voir& voir)
    {
        trierArbre(A, first, size, voir);
    }
    template <class Voir>
    TRI_CIBLE_AVX512 static void deuxArbres(int64_t* A, size_t f1, size_t s1, size_t f2, size_t s2,
                                            Voir& voir)
    {
        trierDeuxArbres(A, f1, s1, f2, s2, voir);
    }
    static constexpr size_t kDebut = 2 * kFenetre;
    TRI_CIBLE_AVX512 static size_t debut(int64_t* A, size_t first, int64_t pivot)
    {
        return debutSeize(A, first, pivot);
    }
    TRI_CIBLE_AVX512 static size_t balayer(int64_t* A, size_t i, size_t j, size_t last)
    {
        return partitionHuit(A, i, j, last);
    }
    TRI_CIBLE_AVX512 __attribute__((noinline)) static size_t longue(int64_t* A, size_t first, size_t last)
    {
        return partitionLongue<NoyauxAvx512>(A, first, last);
    }
    TRI_CIBLE_AVX512 static size_t moyenne(int64_t* A, size_t first, size_t last)
    {
        return partitionRegistres(A, first, last);
    }
    TRI_CIBLE_AVX512 static size_t partitionner(int64_t* A, size_t first, size_t size)
    {
        return partitionVectorielle<NoyauxAvx512>(A, first, size);
    }
    template <class Voir>
    TRI_CIBLE_AVX512 static void trier(int64_t* A, size_t first, size_t size, Voir& voir)
    {
        sousTriRapideVectoriel<NoyauxAvx512>(A, first, size, voir);
    }
};

#endif

} // namespace

size_t partitionSur(Chemin chemin, int64_t* A, size_t first, size_t size)
{
    assert(first < size && "partition: the range [first, size) holds no element");
    assert(cheminDisponible(chemin) && "partition: this path is not available here");
    const size_t last = size - 1;
#if TRI_AVX2
    // A range of one position is its own pivot; the kernels take two or more.
    if (chemin == Chemin::avx2 && size - first >= 2) {
        return NoyauxAvx2::partitionner(A, first, size);
    }
    if (chemin == Chemin::avx512 && size - first >= 2) {
        return NoyauxAvx512::partitionner(A, first, size);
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

template <class Voir> void sousTriRapideSimple(int64_t* A, size_t first, size_t size, Voir& voir)
{
    // The two parts are disjoint, so sorting them in either order leaves the
    // same table. Recurse into the smaller part and loop on the larger so the
    // stack stays logarithmic even when every partition is lopsided. Given
    // first <= size, size - first cannot wrap, where first + 1 would at the
    // empty range [SIZE_MAX, SIZE_MAX).
    while (size - first > 1) {
        if (first + 2 == size) {
            // The partition of two elements, written out: the pair is
            // exchanged exactly when the first is above the pivot, the second.
            const bool echange = A[first] > A[first + 1];
            if (echange) {
                permuter(A, first, first + 1);
            }
            voir(A, first, size, first + static_cast<size_t>(!echange));
            return;
        }
        const size_t middle = partitionDepuis(A, first, size - 1);
        voir(A, first, size, middle);
        if (middle - first < size - (middle + 1)) {
            sousTriRapideSimple(A, first, middle, voir);
            first = middle + 1;
        } else {
            sousTriRapideSimple(A, middle + 1, size, voir);
            size = middle;
        }
    }
}

template <class Voir>
void sousTriRapideVoyant(Chemin chemin, int64_t* A, size_t first, size_t size, Voir& voir)
{
    assert(first <= size && "sousTriRapide: first is past size");
    assert((A != nullptr || size - first <= 1) && "sousTriRapide: no table");
    assert(cheminDisponible(chemin) && "sousTriRapide: this path is not available here");
#if TRI_AVX2
    if (chemin == Chemin::avx2) {
        NoyauxAvx2::trier(A, first, size, voir);
        return;
    }
    if (chemin == Chemin::avx512) {
        NoyauxAvx512::trier(A, first, size, voir);
        return;
    }
#endif
    static_cast<void>(chemin);
    sousTriRapideSimple(A, first, size, voir);
}

// What the sorts see of their partitions: nothing.
struct Aveugle {
    void operator()(const int64_t* /*A*/, size_t /*first*/, size_t /*size*/, size_t /*middle*/) const {}
};

} // namespace

void sousTriRapideSur(Chemin chemin, int64_t* A, size_t first, size_t size)
{
    Aveugle aveugle;
    sousTriRapideVoyant(chemin, A, first, size, aveugle);
}

void sousTriRapideVu(Chemin chemin, int64_t* A, size_t first, size_t size, VoirPartition voir, void* contexte)
{
    auto appeler = [voir, contexte](const int64_t* T, size_t f, size_t s, size_t m) {
        voir(contexte, T, f, s, m);
    };
    sousTriRapideVoyant(chemin, A, first, size, appeler);
}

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
