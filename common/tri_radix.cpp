/*
 * Sorts signed 64-bit tables one decimal digit at a time. triRadix gets the offset and the spread
 * from baseRadix, turns the spread into a number of passes, then runs passeRadix from the units up
 * with one shared scratch buffer. Each pass builds on the order left by the one before, so none
 * can be reordered.
 */
#include "tri_radix.h"

#include <cassert>
#include <cstring>
#include <memory>
#include <utility>

#include "tri_comptage.h"

namespace {

// v - m in unsigned arithmetic, exact for v >= m.
inline uint64_t decale(int64_t v, int64_t m)
{
    // Both conversions wrap modulo 2^64 and the wraps cancel: v = 5, m = -3 gives 8.
    return static_cast<uint64_t>(v) - static_cast<uint64_t>(m);
}

constexpr size_t kChiffres = 20; // of the largest uint64, 18446744073709551615

constexpr uint64_t puissanceDeDix(size_t rang)
{
    // Rank 19 is the last that fits: 10^19 is below 2^64, 10^20 is not.
    uint64_t p = 1;
    for (size_t r = 0; r < rang; ++r) {
        p *= 10;
    }
    return p;
}

// The pass on one digit, its power of ten a constant, so that the digit is
// taken by multiplications rather than by a division on every element.
template <size_t kRang> void passe(int64_t* A, size_t n, int64_t m, int64_t* B, ComptesRadix& comptes)
{
    constexpr uint64_t kPoids = puissanceDeDix(kRang);
    const auto chiffre = [m](int64_t v) { return static_cast<size_t>(decale(v, m) / kPoids % 10); };
    ComptesRadix C{};
    for (size_t j = 0; j < n; ++j) {
        ++C[chiffre(A[j])];
    }
    // Saved before the sums below turn the counts into end positions.
    comptes = C;
    for (size_t d = 1; d < C.size(); ++d) {
        C[d] += C[d - 1];
    }
    // Each digit's slots fill from their end: counts 2, 1 sum to 2, 3, so the last 0 goes to B[1],
    // the earlier one to B[0].
    for (size_t j = n; j-- > 0;) {
        const int64_t v = A[j];
        B[--C[chiffre(v)]] = v;
    }
    std::memcpy(A, B, n * sizeof(int64_t));
}

using Passe = void (*)(int64_t*, size_t, int64_t, int64_t*, ComptesRadix&);

template <size_t... kRangs>
constexpr std::array<Passe, sizeof...(kRangs)> passes(std::index_sequence<kRangs...> /*rangs*/)
{
    return {passe<kRangs>...};
}

// Maps a run-time rank to the instance compiled for it.
constexpr std::array<Passe, kChiffres> kPasses = passes(std::make_index_sequence<kChiffres>());

} // namespace

BaseRadix baseRadix(const int64_t* A, size_t n)
{
    const Etendue e = etendueComptage(A, n);
    const int64_t m = e.min < 0 ? e.min : 0;
    return {m, decale(e.max, m)};
}

size_t passesRadix(uint64_t ecart)
{
    size_t chiffres = 1;
    while (ecart >= 10) {
        ecart /= 10;
        ++chiffres;
    }
    return chiffres;
}

void passeRadix(int64_t* A, size_t n, int64_t m, size_t rang, int64_t* B, ComptesRadix& comptes)
{
    assert(rang < kChiffres && "passeRadix: a uint64 has 20 decimal digits");
    // Returning here lets an empty table have null pointers.
    if (n == 0) {
        comptes = {};
        return;
    }
    assert(A != nullptr && B != nullptr && "passeRadix: no table");
    kPasses[rang](A, n, m, B, comptes);
}

void triRadix(int64_t* A, size_t n)
{
    assert((A != nullptr || n < 2) && "triRadix: no table");
    if (n < 2) {
        return;
    }
    const BaseRadix base = baseRadix(A, n);
    // Left uninitialised: each pass fills B before reading it.
    const std::unique_ptr<int64_t[]> B(new int64_t[n]);
    ComptesRadix comptes{};
    const size_t nombre = passesRadix(base.ecart);
    for (size_t rang = 0; rang < nombre; ++rang) {
        passeRadix(A, n, base.m, rang, B.get(), comptes);
    }
}
