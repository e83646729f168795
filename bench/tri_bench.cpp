// Times the sorts beside std::sort, std::stable_sort and pdqsort, and heap
// sort beside std::make_heap with std::sort_heap, on named input shapes, and
// the table utilities beside printf.

#include <benchmark/benchmark.h>
#include <pdqsort.h>
#ifdef TRI_BENCH_HWY
#include <hwy/contrib/sort/vqsort.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "chemins.h"
#include "citation.h"
#include "entrees.h"
#include "programme.h"
#include "rapport.h"
#include "reglages.h"
#include "sortie.h"
#include "tri_fusion.h"
#include "tri_insertion.h"
#include "tri_rapide.h"
#include "tri_tas.h"
#include "tris.h"
#include "utils.h"
#include "version.h"

namespace {

constexpr int64_t kPlusPetit = int64_t{1} << 6;
constexpr int64_t kPlusGrand = int64_t{1} << 20;
// Quadratic cases stop here: one run of 2^14 elements already costs 10^8 steps.
constexpr int64_t kPlusGrandQuadratique = int64_t{1} << 14;

std::atomic<bool> gEchec{false};

using Trieur = void (*)(int64_t*, size_t);

// A is written through the iterators; the check does not see it.
void stdSort(int64_t* A, size_t n) // NOLINT(readability-non-const-parameter)
{
    std::sort(A, A + n);
}

void stdStableSort(int64_t* A, size_t n) // NOLINT(readability-non-const-parameter)
{
    std::stable_sort(A, A + n);
}

// Pattern-defeating quick sort, the unstable sort a performance engineer
// compares with first. pdqsort.h chooses its partition by itself: for
// std::less on arithmetic types, the default, it takes the block partition
// that classifies without branches, so pdqsort(A, A + n) runs the same code
// as pdqsort_branchless. Its partition with branches is timed through a
// comparator that is not std::less, with the same order.
void pdqSortSansBranche(int64_t* A, size_t n) // NOLINT(readability-non-const-parameter)
{
    pdqsort_branchless(A, A + n);
}

void pdqSortAvecBranches(int64_t* A, size_t n) // NOLINT(readability-non-const-parameter)
{
    pdqsort(A, A + n, [](int64_t a, int64_t b) { return a < b; });
}

#ifdef TRI_BENCH_HWY
// Highway's vectorised quick sort (VQSort), the fastest sort of 64-bit keys
// at hand: another algorithm than any of the library's, shown for where the
// state of the art stands, with no goal set against it.
void vqSort(int64_t* A, size_t n)
{
    static const hwy::Sorter trieur;
    trieur(A, n, hwy::SortAscending());
}
#endif

// The standard library's heap sort, the baseline for triTas: a max-heap
// built, then its greatest element taken out to the end until none is left.
void stdTas(int64_t* A, size_t n) // NOLINT(readability-non-const-parameter)
{
    std::make_heap(A, A + n);
    std::sort_heap(A, A + n);
}

// The quick sort along the AVX2 path, where the processor also has the
// AVX-512 one that triRapide takes: what the wider partitions are judged
// against.
void triRapideAvx2(int64_t* A, size_t n)
{
    triRapideSur(Chemin::avx2, A, n);
}

// Insertion sort along the plain path, for the judged runs below.
void triInsertionSimple(int64_t* A, size_t n)
{
    triInsertionSur(Chemin::simple, A, n);
}

// Insertion sort as textbooks write it, with a signed position: the baseline
// for triInsertion.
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

// Elements per second, shown inverted as time per element.
benchmark::Counter parElement(int64_t n)
{
    return benchmark::Counter(static_cast<double>(n),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A contender: a sort of the library's list (tris.h), along its own choice
// of path or along a given one, or a baseline of another library.
struct Famille {
    const char* nom;
    const char* suffixe;  // after the name: "Plain" along the plain path, or ""
    Trieur trier;         // a baseline or a named path; nullptr for a sort of the list
    const Tri* tri;       // the sort of the list; nullptr for a baseline
    const Chemin* chemin; // the path it is run along; nullptr for its own choice
    void lancer(int64_t* A, size_t n) const
    {
        if (trier != nullptr) {
            trier(A, n);
        } else if (chemin != nullptr) {
            tri->entierSur(*chemin, A, n);
        } else {
            tri->entier(A, n);
        }
    }
};

// Every timed sort sorts a table it has not sorted before. A processor's
// branch predictor learns a table sorted again and again: on one table of
// 1,024 random values copied back before each sort, std::sort ran 9 times
// faster than on new ones, and ahead of triRapide instead of behind it.
//
// The tables are made outside the timed region, in bulk: a batch of tables
// that hold kLot elements between them (many tables at small sizes, one at
// the largest) is made before the loop, and made anew, with timing paused,
// once each of its tables has been sorted. Pausing and resuming cost about a
// microsecond, far more than one sort of 64 elements but a few thousandths
// of a batch. Copying a table back inside the timed region and subtracting a
// copy's time measured apart was the other way: that copy, timed alone,
// took from 0.08 to 3.7 ns per element from one size or run to the next, as
// much as the sorts' differences at small sizes, and subtracting it would
// add its noise to every figure. A batch of 2^16 elements (512 KiB) stays in the second level
// cache, where the table last written by the batch's making also is.
constexpr size_t kLot = size_t{1} << 16;

void BM_Tri(benchmark::State& state, const Famille& famille, const Entree& forme)
{
    const auto n = static_cast<size_t>(state.range(0));
    Tirages tirages(forme, n);

    std::vector<int64_t> travail(n);
    tirages.suivante(travail.data());
    std::vector<int64_t> attendu = travail;
    std::sort(attendu.begin(), attendu.end());
    famille.lancer(travail.data(), n);
    if (travail != attendu) {
        gEchec = true;
        std::fprintf(stderr, "FAILED: %s%s/%s/%zu gives a table other than std::sort's\n", famille.nom,
                     famille.suffixe, forme.nom, n);
        state.SkipWithError("result differs from std::sort");
        return;
    }

    const size_t tables = std::max<size_t>(1, kLot / n);
    std::vector<int64_t> lot(tables * n);
    const auto faireLot = [&] {
        for (size_t k = 0; k < tables; ++k) {
            tirages.suivante(lot.data() + k * n);
        }
    };
    faireLot();
    size_t prochaine = 0;
    for (auto _ : state) {
        if (prochaine == tables) {
            state.PauseTiming();
            faireLot();
            prochaine = 0;
            state.ResumeTiming();
        }
        int64_t* table = lot.data() + prochaine * n;
        ++prochaine;
        famille.lancer(table, n);
        benchmark::DoNotOptimize(table);
        benchmark::ClobberMemory();
    }
    state.counters["per_element"] = parElement(state.range(0));
    state.SetComplexityN(state.range(0));
}

// The memory floor of a sort that reads and writes the whole table once per
// level of its recursion: log2 n passes (rounded up), each one std::memcpy
// of the n elements from one table into another of the same size, the two
// in turn. It reads 8n bytes and writes 8n per pass, as a merge sort's level
// or a quick sort's partitions of one level do at the least, and compares
// nothing: no sort of this kind can go faster at that size on this machine.
void BM_PlancherMemoire(benchmark::State& state)
{
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<int64_t> un = construire(kAleatoire, n);
    std::vector<int64_t> autre(n);
    const auto niveaux = static_cast<int>(std::bit_width(n - 1));
    for (auto _ : state) {
        for (int k = 0; k < niveaux; ++k) {
            std::memcpy(autre.data(), un.data(), n * sizeof(int64_t));
            std::swap(un, autre);
        }
        benchmark::DoNotOptimize(un.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_element"] = parElement(state.range(0));
}

void BM_GenTab(benchmark::State& state)
{
    std::vector<int64_t> t(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        genTab(t.data(), state.range(0), 50);
        benchmark::DoNotOptimize(t.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_element"] = parElement(state.range(0));
}

// Writing goes to /dev/null through a stdio stream, as it would to a file.
class Rebut {
public:
    Rebut() : flux_(std::fopen("/dev/null", "w")) {}
    Rebut(const Rebut&) = delete;
    Rebut& operator=(const Rebut&) = delete;
    ~Rebut()
    {
        if (flux_ != nullptr) {
            std::fclose(flux_);
        }
    }
    std::FILE* flux() const { return flux_; }

private:
    std::FILE* flux_;
};

void BM_Affichertab(benchmark::State& state, const Entree& forme)
{
    const std::vector<int64_t> t = construire(forme, static_cast<size_t>(state.range(0)));
    const Rebut rebut;
    for (auto _ : state) {
        affichertab(t.data(), static_cast<int>(t.size()), rebut.flux());
    }
    state.counters["per_element"] = parElement(state.range(0));
}

// The plain way to write the same line: one printf per element.
void BM_PrintfParElement(benchmark::State& state, const Entree& forme)
{
    const std::vector<int64_t> t = construire(forme, static_cast<size_t>(state.range(0)));
    const Rebut rebut;
    for (auto _ : state) {
        std::fputs("[ ", rebut.flux());
        for (size_t i = 0; i + 1 < t.size(); ++i) {
            std::fprintf(rebut.flux(), "%" PRId64 " , ", t[i]);
        }
        std::fprintf(rebut.flux(), "%" PRId64 " ]\n", t.back());
    }
    state.counters["per_element"] = parElement(state.range(0));
}

// The plain path, whatever the processor has: the code as it runs where
// there is no vector path, and the figures the vector paths are judged
// against.
constexpr Chemin kSimple = Chemin::simple;

// The shapes on which a sort whose worst case is quadratic is measured
// further than kPlusGrandQuadratique, since its quadratic case does not arise
// there, or runs at vector speed: up to taille. Elsewhere a quadratic sort
// stops at the cap, so that a sort added to the list is timed safely before
// any line here names it.
struct PlusLoin {
    const char* tri; // the name in the list of sorts
    Forme forme;
    int64_t taille;
};

constexpr PlusLoin kPlusLoin[] = {
    // Insertion sort is linear only when nothing moves: sorted or all equal.
    {"triInsertion", Forme::croissante, kPlusGrand},
    {"triInsertion", Forme::egale, kPlusGrand},
    // Lomuto's quick sort is n log n on drawn values of the whole range; on
    // 0..299 and 0..49, runs of equal keys make partitions lopsided: about
    // n^2 / 600 and n^2 / 100 steps, most of them skipped at vector speed,
    // so these reach the largest size too. All equal, every partition is
    // lopsided.
    {"triRapide", Forme::aleatoire, kPlusGrand},
    {"triRapide", Forme::egale, int64_t{1} << 16},
    // Bubble sort stops after its first pass on sorted or all equal input.
    {"triBulles", Forme::croissante, kPlusGrand},
    {"triBulles", Forme::egale, kPlusGrand},
    // Hoare's partition stops on keys equal to the pivot and splits runs of
    // them in the middle: n log n on drawn values, few distinct ones and all
    // equal ones alike. Sorted input, with the first element as the pivot,
    // is its quadratic case.
    {"triHoare", Forme::aleatoire, kPlusGrand},
    {"triHoare", Forme::egale, kPlusGrand},
    {"triHoare", Forme::peuDeValeurs, kPlusGrand},
};

// The largest size at which a sort is timed on a shape.
constexpr int64_t tailleMax(const Famille& famille, const Entree& forme)
{
    if (famille.tri == nullptr || !famille.tri->quadratique) {
        return kPlusGrand;
    }
    for (const PlusLoin& p : kPlusLoin) {
        if (std::string_view(p.tri) == famille.tri->nom && p.forme == forme.forme) {
            return p.taille;
        }
    }
    return kPlusGrandQuadratique;
}

// Every sort of the library's list, and, for one with vector paths, the same
// along the plain path (its name and "Plain"); the quick sort along the AVX2
// path, timed only where the processor has the AVX-512 one (avx512Seulement);
// then the baselines. Made at compile time from the list.
// The baselines, after the library's sorts.
constexpr Famille kReferences[] = {
    {"std::sort", "", stdSort, nullptr, nullptr},
    {"std::stable_sort", "", stdStableSort, nullptr, nullptr},
    {"pdqsort_branchy", "", pdqSortAvecBranches, nullptr, nullptr},
    {"pdqsort_branchless", "", pdqSortSansBranche, nullptr, nullptr},
    {"std::sort_heap", "", stdTas, nullptr, nullptr},
#ifdef TRI_BENCH_HWY
    {"vqsort", "", vqSort, nullptr, nullptr},
#endif
};

constexpr size_t kNombreFamilles = [] {
    size_t n = 0;
    for (const Tri& tri : kTris) {
        n += tri.entierSur != nullptr ? 2 : 1;
    }
    return n + 1 + std::size(kReferences);
}();

struct Contendant {
    Famille famille;
    bool avx512Seulement; // the AVX2 path is triRapide's own, or there is none, elsewhere
    std::array<int64_t, std::size(kEntrees)> plafonds; // tailleMax on each input
};

constexpr std::array<Contendant, kNombreFamilles> kFamilles = [] {
    std::array<Contendant, kNombreFamilles> liste{};
    size_t k = 0;
    for (const Tri& tri : kTris) {
        liste[k++] = {{tri.nom, "", nullptr, &tri, nullptr}, false, {}};
        if (tri.entierSur != nullptr) {
            liste[k++] = {{tri.nom, "Plain", nullptr, &tri, &kSimple}, false, {}};
        }
        if (tri.entier == triRapide) {
            liste[k++] = {{"triRapideAvx2", "", triRapideAvx2, &tri, nullptr}, true, {}};
        }
    }
    for (const Famille& reference : kReferences) {
        liste[k++] = {reference, false, {}};
    }
    for (Contendant& c : liste) {
        for (size_t e = 0; e < std::size(kEntrees); ++e) {
            c.plafonds[e] = tailleMax(c.famille, kEntrees[e]);
        }
    }
    return liste;
}();

// Unused only where clang's analyzer reads this file (see mesurer).
[[maybe_unused]] void enregistrer()
{
    for (size_t e = 0; e < std::size(kEntrees); ++e) {
        const Entree& forme = kEntrees[e];
        const std::string suffixe = std::string("/") + forme.nom;
        for (const auto& [famille, avx512Seulement, plafonds] : kFamilles) {
            if (avx512Seulement && cheminActif() != Chemin::avx512) {
                continue;
            }
            benchmark::RegisterBenchmark((std::string(famille.nom) + famille.suffixe + suffixe).c_str(),
                                         BM_Tri, famille, forme)
                ->RangeMultiplier(2)
                ->Range(kPlusPetit, plafonds[e])
                ->Complexity(benchmark::oAuto);
        }
    }
    // The insertion sort against the textbook loop, at the size where it is
    // judged. Named apart from the size sweep, so that a filter or the chart
    // never takes one for the other.
    constexpr int64_t kTailleInsertion = 20000;
    for (const Entree& forme : {kAleatoire, kAleatoire50}) {
        const std::string suffixe = std::string("/") + forme.nom;
        for (const Famille& famille : {Famille{"triInsertion", "", triInsertion, nullptr, nullptr},
                                       Famille{"triInsertionPlain", "", triInsertionSimple, nullptr, nullptr},
                                       Famille{"textbookInsertion", "", insertionManuel, nullptr, nullptr}}) {
            benchmark::RegisterBenchmark(("judged/" + std::string(famille.nom) + suffixe).c_str(), BM_Tri,
                                         famille, forme)
                ->Arg(kTailleInsertion);
        }
    }
    benchmark::RegisterBenchmark("memoryFloor", BM_PlancherMemoire)
        ->RangeMultiplier(2)
        ->Range(kPlusPetit, kPlusGrand);
    benchmark::RegisterBenchmark("genTab", BM_GenTab)->RangeMultiplier(8)->Range(kPlusPetit, kPlusGrand);
    for (const Entree& forme : {kAleatoire50, kAleatoire}) {
        const std::string suffixe = std::string("/") + forme.nom;
        benchmark::RegisterBenchmark(("affichertab" + suffixe).c_str(), BM_Affichertab, forme)
            ->RangeMultiplier(8)
            ->Range(kPlusPetit, kPlusGrand);
        benchmark::RegisterBenchmark(("printf" + suffixe).c_str(), BM_PrintfParElement, forme)
            ->RangeMultiplier(8)
            ->Range(kPlusPetit, kPlusGrand);
    }
}

// Set once the run has ended through main; until then, an exit that the
// library makes itself (after --help) has its output checked at exit.
std::atomic<bool> gTermine{false};

void verifierALaSortie()
{
    if (!gTermine && terminerSortie("tri_bench") != 0) {
        std::_Exit(1);
    }
}

// The library's help, in place of its own, which names the program
// "benchmark" and does not know --version.
void afficherAide()
{
    ecrireOctets(stdout, aide());
}

// The arguments handed to the library: those given, but that the report file
// is written here (see rapport.h). The last --benchmark_out= overrides any
// before it and BENCHMARK_OUT, so that the library opens /dev/null, or no
// file when none is named.
std::vector<std::string> argumentsPourLaBibliotheque(int argc, char** argv, bool fichier)
{
    std::vector<std::string> arguments;
    for (int k = 0; k < argc; ++k) {
        if (k == 0 || !std::string_view(argv[k]).starts_with("--benchmark_out=")) {
            arguments.emplace_back(argv[k]);
        }
    }
    arguments.emplace_back(fichier ? "--benchmark_out=/dev/null" : "--benchmark_out=");
    return arguments;
}

int mesurer(int argc, char** argv)
{
    const std::vector<std::string_view> arguments = argumentsDe(argc, argv);
    if (const std::string r = refus(arguments, environ, Filtre::verifie); !r.empty()) {
        std::fprintf(stderr, "tri_bench: %s\n", r.c_str());
        return 1;
    }
    const Valeur fichier = valeurDe(arguments, environ, "benchmark_out");
    const Valeur format = valeurDe(arguments, environ, "benchmark_out_format");
    const Valeur filtre = valeurDe(arguments, environ, "benchmark_filter");
    const bool versFichier = !fichier.texte.empty();
    // Opened before anything runs, so that a name that cannot be written
    // costs no measurement.
    FichierRapport sortieFichier(versFichier ? std::string(fichier.texte) : "/dev/null");
    if (versFichier && !sortieFichier.ouvert()) {
        std::fprintf(stderr, "tri_bench: cannot write %s: %s\n", cite(fichier.texte).c_str(),
                     std::strerror(sortieFichier.cause()));
        return 1;
    }
    std::ostream fluxFichier(&sortieFichier);
    RapportVersFichier rapportFichier(format.donnee ? std::string(format.texte) : "json", fluxFichier);

    // The library prints the help and exits by itself.
    std::atexit(verifierALaSortie);
    // Google Benchmark writes its display to std::cout.
    const CoutVersSortie rapport;
#ifndef __clang_analyzer__
    // Google Benchmark keeps what it registers until the run ends; clang's
    // analyzer, which does not see the library's registry, reports each
    // registration as a leak along this path.
    enregistrer();
#endif
    std::vector<std::string> pourLaBibliotheque = argumentsPourLaBibliotheque(argc, argv, versFichier);
    std::vector<char*> argvBibliotheque;
    argvBibliotheque.reserve(pourLaBibliotheque.size() + 1);
    for (std::string& a : pourLaBibliotheque) {
        argvBibliotheque.push_back(a.data());
    }
    argvBibliotheque.push_back(nullptr);
    int argcBibliotheque = static_cast<int>(pourLaBibliotheque.size());
    benchmark::Initialize(&argcBibliotheque, argvBibliotheque.data(), afficherAide);
    if (benchmark::ReportUnrecognizedArguments(argcBibliotheque, argvBibliotheque.data())) {
        return 1;
    }
    Affichage affichage;
    const size_t mesures =
        benchmark::RunSpecifiedBenchmarks(&affichage, versFichier ? &rapportFichier : nullptr);
    benchmark::Shutdown();
    if (const int cause = sortieFichier.fermer(); versFichier && cause != 0) {
        std::fprintf(stderr, "tri_bench: cannot write %s: %s\n", cite(fichier.texte).c_str(),
                     std::strerror(cause));
        return 1;
    }
    if (mesures == 0) {
        if (filtre.donnee) {
            std::fprintf(stderr, "tri_bench: no benchmark matches %s\n", cite(filtre.texte).c_str());
        } else {
            std::fprintf(stderr, "tri_bench: no benchmark was run\n");
        }
        return 1;
    }
    std::fputs(affichage.messages().c_str(), stderr);
    return gEchec ? 1 : 0;
}

// Google Benchmark reads its settings from the environment while the
// program loads, before main, and writes a line of its own for a number it
// cannot read there. The settings are checked first, by a function of the
// array that the dynamic loader runs before it initialises any library, the
// C++ library included: it uses strings and the allocator, which need no
// initialisation, but no stream, locale or std::regex, so the filter waits
// for main.
void verifierAuChargement(int argc, char** argv, char** envp)
{
    try {
        const std::string r = refus(argumentsDe(argc, argv), envp, Filtre::laisse);
        if (!r.empty()) {
            std::fprintf(stderr, "tri_bench: %s\n", r.c_str());
            std::_Exit(1);
        }
    } catch (const std::bad_alloc&) {
        std::_Exit(signalerManqueMemoire("tri_bench"));
    }
}

} // namespace

[[gnu::section(".preinit_array"),
  gnu::used]] void (*const kVerificationAuChargement)(int, char**, char**) = verifierAuChargement;

int main(int argc, char** argv)
{
    const int statut = executerProgramme("tri_bench", [&] {
        const std::vector<std::string_view> arguments = argumentsDe(argc, argv);
        if (std::find(arguments.begin(), arguments.end(), "--version") != arguments.end()) {
            std::printf("tri_bench %s\n", kVersion);
            return 0;
        }
        return mesurer(argc, argv);
    });
    gTermine = true;
    return statut;
}
