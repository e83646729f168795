// tri_harnais: the sorts' ratios against their baselines, measured apart
// from Google Benchmark. Every sample sorts a table drawn for it alone, so
// that no branch predictor learns the input; the sort and its baseline take
// copies of the same table, in an order drawn for each table; a round is
// many tables (or one, when the table is large), and its ratio is the
// quotient of the two sums of times. The report gives the median of the
// rounds' ratios, their range, and each contender's median time per element.
//
//   taskset -c 12 build/bench/bin/tri_harnais [--rounds N] [GOAL...]
//
// With no goal named, every goal is measured. Nothing here is a test: the
// results are checked against the baseline only so that a broken sort cannot
// report a time.

#include <pdqsort.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tri_comptage.h"
#include "tri_fusion.h"
#include "tri_hoare.h"
#include "tri_insertion.h"
#include "tri_radix.h"
#include "tri_rapide.h"
#include "tri_tas.h"

namespace {

using Trieur = void (*)(int64_t*, size_t);

void pdqSansBranche(int64_t* A, size_t n)
{
    pdqsort_branchless(A, A + n);
}

void stdSort(int64_t* A, size_t n)
{
    std::sort(A, A + n);
}

void stableStd(int64_t* A, size_t n)
{
    std::stable_sort(A, A + n);
}

void tasStd(int64_t* A, size_t n)
{
    std::make_heap(A, A + n);
    std::sort_heap(A, A + n);
}

// The loop of the textbooks, with a signed position.
void insertionManuel(int64_t* A, size_t n)
{
    for (ptrdiff_t i = 1; i < static_cast<ptrdiff_t>(n); ++i) {
        const int64_t cle = A[i];
        ptrdiff_t j = i - 1;
        while (j >= 0 && A[j] > cle) {
            A[j + 1] = A[j];
            --j;
        }
        A[j + 1] = cle;
    }
}

struct But {
    const char* nom;
    size_t n;
    uint64_t modulo; // 0: the whole int64 range
    Trieur tri;
    const char* nomTri;
    Trieur reference;
    const char* nomReference;
    double cible;  // the ratio to reach
    int tours;     // rounds when none is asked
    size_t tables; // tables per round
};

constexpr But kButs[] = {
    {"rapide-1e3", 1000, 0, triRapide, "triRapide", pdqSansBranche, "pdqsort_branchless", 0.75, 31, 2000},
    {"rapide-1e4", 10000, 0, triRapide, "triRapide", pdqSansBranche, "pdqsort_branchless", 0.75, 21, 200},
    {"rapide-1e5", 100000, 0, triRapide, "triRapide", pdqSansBranche, "pdqsort_branchless", 0.75, 21, 20},
    {"rapide-1e6", 1000000, 0, triRapide, "triRapide", pdqSansBranche, "pdqsort_branchless", 0.75, 31, 2},
    {"rapide-1e7", 10000000, 0, triRapide, "triRapide", pdqSansBranche, "pdqsort_branchless", 0.75, 11, 1},
    {"fusion-1e6", 1000000, 0, triFusion, "triFusion", stableStd, "std::stable_sort", 0.6, 21, 2},
    {"fusion50-1e6", 1000000, 50, triFusion, "triFusion", stableStd, "std::stable_sort", 1.2, 21, 2},
    {"tas-1e4", 10000, 0, triTas, "triTas", tasStd, "make_heap+sort_heap", 0.75, 21, 200},
    {"tas-1e6", 1000000, 0, triTas, "triTas", tasStd, "make_heap+sort_heap", 0.75, 21, 2},
    {"insertion-2e3", 2000, 0, triInsertion, "triInsertion", insertionManuel, "textbook loop", 0.25, 15, 100},
    {"insertion-2e4", 20000, 0, triInsertion, "triInsertion", insertionManuel, "textbook loop", 0.25, 15, 10},
    {"insertion50-2e4", 20000, 50, triInsertion, "triInsertion", insertionManuel, "textbook loop", 0.25, 15,
     10},
    // The sorts that do not compare, on tri_choix's values and on the whole
    // int64 range, where counting sort's span does not fit and it sorts by
    // radix sort; Hoare's partition against Lomuto's on tri_choix's values,
    // where Lomuto's is quadratic. On 0..49 the targets are to beat the
    // baseline; on the whole range, radix sort makes 20 passes, one per
    // decimal digit of a 64-bit value, and the target is to stay within
    // 1.5 times std::sort's time.
    {"comptage50-1e6", 1000000, 50, triComptage, "triComptage", stdSort, "std::sort", 1.0, 21, 2},
    {"comptage-1e6", 1000000, 0, triComptage, "triComptage", stdSort, "std::sort", 1.5, 11, 1},
    {"radix50-1e6", 1000000, 50, triRadix, "triRadix", stdSort, "std::sort", 1.0, 21, 2},
    {"radix-1e6", 1000000, 0, triRadix, "triRadix", stdSort, "std::sort", 1.5, 11, 1},
    {"hoare50-1e6", 1000000, 50, triHoare, "triHoare", triRapide, "triRapide", 1.0, 11, 1},
};

// splitmix64: every table of the run is drawn from one stream, so no two are
// alike.
struct Tirage {
    uint64_t etat = 0x9E3779B97F4A7C15ULL;
    uint64_t suivant()
    {
        uint64_t z = (etat += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31U);
    }
};

double secondes(Trieur tri, int64_t* A, size_t n)
{
    const auto debut = std::chrono::steady_clock::now();
    tri(A, n);
    const auto fin = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(fin - debut).count();
}

double mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 != 0 ? v[m] : (v[m - 1] + v[m]) / 2;
}

std::string charge()
{
    std::ifstream f("/proc/loadavg");
    std::string a;
    std::string b;
    std::string c;
    f >> a >> b >> c;
    return f ? a + " " + b + " " + c : "unknown";
}

// Returns false when a result differs from the baseline's.
bool mesurer(const But& but, int tours, Tirage& tirage)
{
    const size_t tables = but.tables;
    std::vector<int64_t> source(but.n);
    // Where a table lies moves some sorts' times by a fifth or more (a loop's
    // loads across cache lines, the textbook loop's stores): each table of a
    // round starts at the next of the eight positions of a 64-byte line, the
    // same for both contenders.
    constexpr size_t kDecalages = 8;
    std::vector<int64_t> memoire(but.n + 2 * kDecalages);
    const auto adresse = reinterpret_cast<uintptr_t>(memoire.data());
    int64_t* const aligne = memoire.data() + (64 - adresse % 64) % 64 / sizeof(int64_t);
    std::vector<int64_t> premier(but.n);
    std::vector<double> ratios;
    std::vector<double> nsTri;
    std::vector<double> nsReference;
    const std::string avant = charge();
    for (int t = 0; t < tours; ++t) {
        double tempsTri = 0;
        double tempsReference = 0;
        for (size_t k = 0; k < tables; ++k) {
            int64_t* const travail = aligne + (static_cast<size_t>(t) * tables + k) % kDecalages;
            for (int64_t& x : source) {
                const uint64_t v = tirage.suivant();
                x = but.modulo == 0 ? static_cast<int64_t>(v) : static_cast<int64_t>(v % but.modulo);
            }
            // Both sort the same buffer, so that neither gets memory that
            // the other does not (huge pages, alignment).
            const bool triDabord = (tirage.suivant() & 1U) != 0;
            for (int tour = 0; tour < 2; ++tour) {
                const bool tri = (tour == 0) == triDabord;
                std::memcpy(travail, source.data(), but.n * sizeof(int64_t));
                (tri ? tempsTri : tempsReference) += secondes(tri ? but.tri : but.reference, travail, but.n);
                if (tour == 0) {
                    std::memcpy(premier.data(), travail, but.n * sizeof(int64_t));
                }
            }
            if (!std::equal(premier.begin(), premier.end(), travail)) {
                std::fprintf(stderr, "tri_harnais: %s differs from %s on %s\n", but.nomTri, but.nomReference,
                             but.nom);
                return false;
            }
        }
        ratios.push_back(tempsTri / tempsReference);
        const double elements = static_cast<double>(tables * but.n);
        nsTri.push_back(tempsTri * 1e9 / elements);
        nsReference.push_back(tempsReference * 1e9 / elements);
    }
    const double m = mediane(ratios);
    std::printf("%-16s %-12s %8.2f ns  %-20s %8.2f ns  ratio %.3f (rounds %.3f - %.3f, %d x %zu tables)  "
                "target %.2f %s  load %s / %s\n",
                but.nom, but.nomTri, mediane(nsTri), but.nomReference, mediane(nsReference), m,
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), tours, tables, but.cible,
                m <= but.cible ? "met" : "NOT met", avant.c_str(), charge().c_str());
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int tours = 0;
    std::vector<const But*> choisis;
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        if (arg == "--rounds" && k + 1 < argc) {
            char* fin = nullptr;
            const long v = std::strtol(argv[++k], &fin, 10);
            if (*fin != '\0' || v < 1 || v > 100000) {
                std::fprintf(stderr, "tri_harnais: --rounds takes a count from 1 to 100000\n");
                return 2;
            }
            tours = static_cast<int>(v);
            continue;
        }
        const But* trouve = nullptr;
        for (const But& but : kButs) {
            if (arg == but.nom ||
                (arg.size() < std::strlen(but.nom) &&
                 std::string_view(but.nom).substr(0, arg.size()) == arg && but.nom[arg.size()] == '-')) {
                trouve = &but;
                choisis.push_back(trouve);
            }
        }
        if (trouve == nullptr) {
            std::fprintf(stderr, "tri_harnais: unknown goal '%s'; goals:", argv[k]);
            for (const But& but : kButs) {
                std::fprintf(stderr, " %s", but.nom);
            }
            std::fprintf(stderr, "\n");
            return 2;
        }
    }
    if (choisis.empty()) {
        for (const But& but : kButs) {
            choisis.push_back(&but);
        }
    }
    Tirage tirage;
    for (const But* but : choisis) {
        if (!mesurer(*but, tours != 0 ? tours : but->tours, tirage)) {
            return 1;
        }
    }
    return 0;
}
