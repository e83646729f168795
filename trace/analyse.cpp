/*
 * Works out the figures that a trace's counts are set against: two tests of order, an exact count
 * of inversions, and formulas or sums in the table's size n. The functions share no state and each
 * reads only its argument, so they can be called in any order. A few build on others: the sum of
 * logarithms and n log2 n both start from the integer logarithm, and the pairs curve converts the
 * exact pair count to double.
 */
#include "analyse.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

bool croissante(const std::vector<int64_t>& t)
{
    return std::is_sorted(t.begin(), t.end());
}

bool strictementDecroissante(const std::vector<int64_t>& t)
{
    // Looks for a first neighbour pair whose left value is less than or equal to the right one.
    // Equal neighbours thus give false, while an empty or single-value table has no pair and gives
    // true.
    return std::adjacent_find(t.begin(), t.end(), std::less_equal<>()) == t.end();
}

unsigned logEntier(uint64_t m)
{
    unsigned l = 0;
    // Each shift halves m, so 10 goes 5, 2, 1 and gives 3. Both 0 and 1 skip the loop and give 0.
    while (m > 1) {
        m >>= 1U;
        ++l;
    }
    return l;
}

uint64_t paires(uint64_t n)
{
    // One of n and n - 1 is even, so the division is exact. The product is formed first and fits
    // in 64 bits up to n = 2^32.
    return n == 0 ? 0 : n * (n - 1) / 2;
}

size_t nMoinsUn(size_t n)
{
    // Without the test, an empty table's 0 - 1 would wrap to the greatest size_t.
    return n > 0 ? n - 1 : 0;
}

double courbePaires(uint64_t n)
{
    return static_cast<double>(paires(n));
}

double courbeNMoinsUn(uint64_t n)
{
    return static_cast<double>(n > 0 ? n - 1 : 0);
}

uint64_t sommeLogs(uint64_t n)
{
    uint64_t s = 0;
    // m stops before n: for n = 5 the terms are 0, 1, 1 and 2, which sum to 4.
    for (uint64_t m = 1; m < n; ++m) {
        s += logEntier(m);
    }
    return s;
}

double nRacineN(uint64_t n)
{
    // sqrt is one instruction of the module's, which links no mathematics library.
    const auto x = static_cast<double>(n);
    return x * std::sqrt(x);
}

// log2 n = k + log2 m, with k = floor(log2 n) and m = n / 2^k in [1, 2),
// and ln m = 2 atanh((m - 1)/(m + 1)) by its series, whose ratio is at most
// 1/9: the engine is in the page's module, which links no mathematics
// library.
double nLogN(uint64_t n)
{
    if (n == 0) {
        return 0.0;
    }
    const unsigned k = logEntier(n);
    // For n = 10, k is 3, m is 1.25 and y is 1/9.
    const double m = static_cast<double>(n) / static_cast<double>(uint64_t{1} << k);
    const double y = (m - 1) / (m + 1);
    double terme = y;
    double ln = 0;
    // terme holds y to the power impair. With y at most 1/3, the twenty terms leave a remainder
    // below what a double resolves.
    for (int impair = 1; impair < 40; impair += 2) {
        ln += terme / impair;
        terme *= y * y;
    }
    constexpr double kLn2 = 0.693147180559945309417;
    return static_cast<double>(n) * (k + 2 * ln / kLn2);
}

unsigned bitsUn(uint64_t n)
{
    unsigned b = 0;
    // n & (n - 1) clears the lowest 1 bit, so the loop turns once per such bit: 12 becomes 8, then
    // 0, which counts 2.
    for (; n != 0; n &= n - 1) {
        ++b;
    }
    return b;
}

uint64_t bornePireFusion(uint64_t n)
{
    if (n <= 1) {
        return 0;
    }
    unsigned log = 0;
    // Stops at the first power of two not below n, which makes log the rounded-up logarithm. For n
    // = 5 it is 3, and the bound is 15 - 8 + 1 = 8.
    while ((uint64_t{1} << log) < n) {
        ++log;
    }
    return n * log - (uint64_t{1} << log) + 1;
}

uint64_t inversions(const std::vector<int64_t>& t)
{
    // Counted by a merge of its own, apart from the library's.
    std::vector<int64_t> a = t;
    std::vector<int64_t> tampon(a.size());
    uint64_t compte = 0;
    // Runs of largeur values are already sorted here, and each turn merges them two by two. A last
    // run without a partner is left as it is for a wider turn.
    for (size_t largeur = 1; largeur < a.size(); largeur *= 2) {
        for (size_t debut = 0; debut + largeur < a.size(); debut += 2 * largeur) {
            const size_t milieu = debut + largeur;
            const size_t fin = std::min(debut + 2 * largeur, a.size());
            size_t g = debut;
            size_t d = milieu;
            size_t k = debut;
            while (g < milieu && d < fin) {
                if (a[d] < a[g]) {
                    // The left run is ascending, so a smaller right value forms an inversion with
                    // each value left in it. Merging {2, 4} with {1, 3} adds 2 for the 1 and 1 for
                    // the 3. The strict test above keeps equal values from counting.
                    compte += milieu - g;
                    tampon[k++] = a[d++];
                } else {
                    tampon[k++] = a[g++];
                }
            }
            std::copy(a.begin() + static_cast<std::ptrdiff_t>(g),
                      a.begin() + static_cast<std::ptrdiff_t>(milieu),
                      tampon.begin() + static_cast<std::ptrdiff_t>(k));
            k += milieu - g;
            std::copy(a.begin() + static_cast<std::ptrdiff_t>(d),
                      a.begin() + static_cast<std::ptrdiff_t>(fin),
                      tampon.begin() + static_cast<std::ptrdiff_t>(k));
            std::copy(tampon.begin() + static_cast<std::ptrdiff_t>(debut),
                      tampon.begin() + static_cast<std::ptrdiff_t>(fin),
                      a.begin() + static_cast<std::ptrdiff_t>(debut));
        }
    }
    return compte;
}

double moyenneRapide(uint64_t n)
{
    double harmonique = 0;
    // Adding from the smallest term up loses less to rounding. For n = 3 the sum is 11/6 and the
    // result 8/3; for n = 0 both are 0.
    for (uint64_t k = n; k >= 1; --k) {
        harmonique += 1.0 / static_cast<double>(k);
    }
    return 2.0 * static_cast<double>(n + 1) * harmonique - 4.0 * static_cast<double>(n);
}
