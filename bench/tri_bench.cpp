// Times the sorts beside std::sort, std::stable_sort and pdqsort, and heap
// sort beside std::make_heap with std::sort_heap, on named input shapes, and
// the table utilities beside printf.

#include <benchmark/benchmark.h>
#include <pdqsort.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "chemins.h"
#include "citation.h"
#include "entrees.h"
#include "programme.h"
#include "sortie.h"
#include "tri_fusion.h"
#include "tri_insertion.h"
#include "tri_rapide.h"
#include "tri_tas.h"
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
// compares with first: with its branches, and with the block partition that
// classifies without them.
void pdqSort(int64_t* A, size_t n) // NOLINT(readability-non-const-parameter)
{
    pdqsort(A, A + n);
}

void pdqSortSansBranche(int64_t* A, size_t n) // NOLINT(readability-non-const-parameter)
{
    pdqsort_branchless(A, A + n);
}

// The standard library's heap sort, the baseline for triTas: a max-heap
// built, then its greatest element taken out to the end until none is left.
void stdTas(int64_t* A, size_t n) // NOLINT(readability-non-const-parameter)
{
    std::make_heap(A, A + n);
    std::sort_heap(A, A + n);
}

// The sorts along the plain path, whatever the processor has: the code as it
// runs where there is no vector path, and the figures the vector paths are
// judged against.
void triInsertionSimple(int64_t* A, size_t n)
{
    triInsertionSur(Chemin::simple, A, n);
}

void triRapideSimple(int64_t* A, size_t n)
{
    triRapideSur(Chemin::simple, A, n);
}

void triFusionSimple(int64_t* A, size_t n)
{
    triFusionSur(Chemin::simple, A, n);
}

// The quick sort along the AVX2 path, where the processor also has the
// AVX-512 one that triRapide takes: what the wider partitions are judged
// against.
void triRapideAvx2(int64_t* A, size_t n)
{
    triRapideSur(Chemin::avx2, A, n);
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

struct Famille {
    const char* nom;
    Trieur trier;
};

// The input is copied back before every sort; BM_Copie times that copy alone.
void BM_Tri(benchmark::State& state, Famille famille, const Entree& forme)
{
    const Trieur trier = famille.trier;
    const auto n = static_cast<size_t>(state.range(0));
    const std::vector<int64_t> entree = construire(forme, n);
    std::vector<int64_t> travail = entree;

    std::vector<int64_t> attendu = entree;
    std::sort(attendu.begin(), attendu.end());
    trier(travail.data(), n);
    if (travail != attendu) {
        gEchec = true;
        std::fprintf(stderr, "FAILED: %s/%s/%zu gives a table other than std::sort's\n", famille.nom,
                     forme.nom, n);
        state.SkipWithError("result differs from std::sort");
        return;
    }

    for (auto _ : state) {
        std::memcpy(travail.data(), entree.data(), n * sizeof(int64_t));
        trier(travail.data(), n);
        benchmark::DoNotOptimize(travail.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_element"] = parElement(state.range(0));
    state.SetComplexityN(state.range(0));
}

void BM_Copie(benchmark::State& state, const Entree& forme)
{
    const auto n = static_cast<size_t>(state.range(0));
    const std::vector<int64_t> entree = construire(forme, n);
    std::vector<int64_t> travail(n);
    for (auto _ : state) {
        std::memcpy(travail.data(), entree.data(), n * sizeof(int64_t));
        benchmark::DoNotOptimize(travail.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_element"] = parElement(state.range(0));
    state.SetComplexityN(state.range(0));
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

const Famille kFamilles[] = {
    {"triInsertion", triInsertion},
    {"triInsertionPlain", triInsertionSimple},
    {"triRapide", triRapide},
    {"triRapidePlain", triRapideSimple},
    {"triRapideAvx2", triRapideAvx2},
    {"triFusion", triFusion},
    {"triFusionPlain", triFusionSimple},
    {"std::sort", stdSort},
    {"std::stable_sort", stdStableSort},
    {"pdqsort", pdqSort},
    {"pdqsort_branchless", pdqSortSansBranche},
    {"triTas", triTas},
    {"std::sort_heap", stdTas},
};

// The largest size at which a sort is still O(n log n) on a shape, or the cap
// where it is quadratic.
int64_t tailleMax(Trieur trier, const Entree& forme)
{
    if (trier == triInsertion || trier == triInsertionSimple) {
        // Linear only when nothing moves: sorted or all equal input.
        const bool lineaire = forme.forme == Forme::croissante || forme.forme == Forme::egale;
        return lineaire ? kPlusGrand : kPlusGrandQuadratique;
    }
    if (trier == triRapide || trier == triRapideSimple || trier == triRapideAvx2) {
        switch (forme.forme) {
        // On 0..299 and 0..49, runs of equal keys make partitions lopsided:
        // about n^2 / 600 and n^2 / 100 steps, most of them skipped at vector
        // speed, so these reach the largest size too.
        case Forme::aleatoire:
            return kPlusGrand;
        case Forme::egale:
            return int64_t{1} << 16;
        default:
            return kPlusGrandQuadratique;
        }
    }
    return kPlusGrand;
}

// Unused only where clang's analyzer reads this file (see mesurer).
[[maybe_unused]] void enregistrer()
{
    for (const Entree& forme : kEntrees) {
        const std::string suffixe = std::string("/") + forme.nom;
        for (const Famille& famille : kFamilles) {
            if (famille.trier == triRapideAvx2 && cheminActif() != Chemin::avx512) {
                continue; // the AVX2 path is triRapide's own, or there is none
            }
            benchmark::RegisterBenchmark((std::string(famille.nom) + suffixe).c_str(), BM_Tri, famille, forme)
                ->RangeMultiplier(2)
                ->Range(kPlusPetit, tailleMax(famille.trier, forme))
                ->Complexity(benchmark::oAuto);
        }
        benchmark::RegisterBenchmark(("copy" + suffixe).c_str(), BM_Copie, forme)
            ->RangeMultiplier(2)
            ->Range(kPlusPetit, kPlusGrand)
            ->Complexity(benchmark::oN);
    }
    // The insertion sort against the textbook loop, at the size where it is
    // judged. Named apart from the size sweep, so that a filter or the chart
    // never takes one for the other.
    constexpr int64_t kTailleInsertion = 20000;
    for (const Entree& forme : {kAleatoire, kAleatoire50}) {
        const std::string suffixe = std::string("/") + forme.nom;
        for (const Famille& famille :
             {Famille{"triInsertion", triInsertion}, Famille{"triInsertionPlain", triInsertionSimple},
              Famille{"textbookInsertion", insertionManuel}}) {
            benchmark::RegisterBenchmark(("judged/" + std::string(famille.nom) + suffixe).c_str(), BM_Tri,
                                         famille, forme)
                ->Arg(kTailleInsertion);
        }
    }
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

// The values each of Google Benchmark's flags is checked against before the
// library reads them: it refuses some of the values it cannot read, but takes
// others that it mishandles. A repetition count below 1 ends it on an
// uncaught exception; an unknown format or time unit prints the usage with
// status 0; a minimum time of nan never ends, and one of 1e308 as good as
// never; a colour or a yes-or-no flag reads any word but a few as true.
// The filter is checked apart (refusDuFiltre); those whose every value the
// library takes or refuses as it should (the context, the report's file) are
// not listed.
enum class Sorte { compte, niveau, duree, booleen, mot };

struct ValeursAdmises {
    std::string_view drapeau;
    Sorte sorte;
    std::initializer_list<std::string_view> mots; // the words of Sorte::mot
    const char* attendu;
};

constexpr double kDureeMax = 3600;

const ValeursAdmises kValeursAdmises[] = {
    {"--benchmark_repetitions=", Sorte::compte, {}, "a whole number from 1 to 2147483647"},
    {"--v=", Sorte::niveau, {}, "a whole number from 0 to 2147483647"},
    {"--benchmark_min_time=", Sorte::duree, {}, "a number of seconds from 0 to 3600"},
    {"--benchmark_min_warmup_time=", Sorte::duree, {}, "a number of seconds from 0 to 3600"},
    {"--benchmark_list_tests=", Sorte::booleen, {}, "true or false"},
    {"--benchmark_enable_random_interleaving=", Sorte::booleen, {}, "true or false"},
    {"--benchmark_report_aggregates_only=", Sorte::booleen, {}, "true or false"},
    {"--benchmark_display_aggregates_only=", Sorte::booleen, {}, "true or false"},
    {"--benchmark_counters_tabular=", Sorte::booleen, {}, "true or false"},
    {"--benchmark_color=", Sorte::mot, {"auto", "true", "false"}, "auto, true or false"},
    {"--benchmark_format=", Sorte::mot, {"console", "json", "csv"}, "console, json or csv"},
    {"--benchmark_out_format=", Sorte::mot, {"console", "json", "csv"}, "console, json or csv"},
    {"--benchmark_time_unit=", Sorte::mot, {"ns", "us", "ms", "s"}, "ns, us, ms or s"},
};

// A whole number from plancher that fits an int32, with the optional + that
// the library's own reading takes.
bool estEntier(std::string_view valeur, int32_t plancher)
{
    if (valeur.starts_with('+')) {
        valeur.remove_prefix(1);
    }
    int32_t n = 0;
    const auto [fin, erreur] = std::from_chars(valeur.data(), valeur.data() + valeur.size(), n);
    return erreur == std::errc() && fin == valeur.data() + valeur.size() && n >= plancher;
}

// A number of seconds, written in decimal, from 0 to kDureeMax: no nan, no
// infinity.
bool estDuree(std::string_view valeur)
{
    if (valeur.starts_with('+')) {
        valeur.remove_prefix(1);
    }
    double secondes = 0;
    const auto [fin, erreur] = std::from_chars(valeur.data(), valeur.data() + valeur.size(), secondes);
    return erreur == std::errc() && fin == valeur.data() + valeur.size() && secondes >= 0 &&
           secondes <= kDureeMax;
}

bool admise(const ValeursAdmises& v, std::string_view valeur)
{
    switch (v.sorte) {
    case Sorte::compte:
        return estEntier(valeur, 1);
    case Sorte::niveau:
        return estEntier(valeur, 0);
    case Sorte::duree:
        return estDuree(valeur);
    case Sorte::booleen:
        return valeur == "true" || valeur == "false";
    case Sorte::mot:
        break;
    }
    return std::find(v.mots.begin(), v.mots.end(), valeur) != v.mots.end();
}

// The value of the last --NAME=VALUE among the arguments, as the library
// reads it, or defaut.
std::string_view valeurDe(const std::vector<std::string_view>& arguments, std::string_view drapeau,
                          std::string_view defaut)
{
    std::string_view valeur = defaut;
    for (const std::string_view a : arguments) {
        if (a.starts_with(drapeau)) {
            valeur = a.substr(drapeau.size());
        }
    }
    return valeur;
}

constexpr std::string_view kDrapeauFiltre = "--benchmark_filter=";

// What is wrong with the filter, or an empty text when nothing is. The
// library takes the last --benchmark_filter=, or else BENCHMARK_FILTER from
// the environment, and reads it as a POSIX extended regular expression,
// after a '-' that selects the benchmarks it does not match, compiled by
// std::regex as here; one it cannot compile ends the run with a line of its
// own and then ours, "no benchmark was run".
std::string refusDuFiltre(const std::vector<std::string_view>& arguments)
{
    const bool donne = std::any_of(arguments.begin(), arguments.end(),
                                   [](std::string_view a) { return a.starts_with(kDrapeauFiltre); });
    const char* environnement = std::getenv("BENCHMARK_FILTER");
    if (!donne && environnement == nullptr) {
        return {};
    }
    const std::string_view filtre = donne ? valeurDe(arguments, kDrapeauFiltre, "") : environnement;
    const std::string_view motif = filtre.starts_with('-') ? filtre.substr(1) : filtre;
    try {
        const std::regex compile(motif.begin(), motif.end(), std::regex_constants::extended);
    } catch (const std::regex_error& e) {
        return std::string("invalid ") + (donne ? "--benchmark_filter" : "BENCHMARK_FILTER") + " value " +
               cite(filtre) + ": it must be a POSIX extended regular expression: " + e.what();
    }
    return {};
}

// What is wrong with the first flag whose value Google Benchmark would
// mishandle, then with the filter, or an empty text when nothing is.
std::string refus(const std::vector<std::string_view>& arguments)
{
    for (const std::string_view a : arguments) {
        for (const ValeursAdmises& v : kValeursAdmises) {
            if (!a.starts_with(v.drapeau)) {
                continue;
            }
            const std::string_view valeur = a.substr(v.drapeau.size());
            if (!admise(v, valeur)) {
                const std::string_view nom = v.drapeau.substr(0, v.drapeau.size() - 1);
                return "invalid " + std::string(nom) + " value " + cite(valeur) + ": it must be " + v.attendu;
            }
        }
    }
    return refusDuFiltre(arguments);
}

// The report that --benchmark_out asks for, in the format the library would
// give it, checked after each write: the library writes it through a stream
// of its own and does not look at whether the writes reached the file.
template <typename Base> class RapportVerifie : public Base {
public:
    // cause receives the errno of the first write that failed.
    template <typename... Arguments>
    explicit RapportVerifie(int& cause, Arguments... arguments) : Base(arguments...), cause_(cause)
    {
    }

    bool ReportContext(const benchmark::BenchmarkReporter::Context& contexte) override
    {
        const bool ok = Base::ReportContext(contexte);
        verifier();
        return ok;
    }

    void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& mesures) override
    {
        Base::ReportRuns(mesures);
        verifier();
    }

    void Finalize() override
    {
        Base::Finalize();
        verifier();
    }

private:
    void verifier()
    {
        errno = 0;
        if (cause_ == 0 && !this->GetOutputStream().flush()) {
            cause_ = errno != 0 ? errno : EIO;
        }
    }

    int& cause_;
};

// Set once the run has ended through main; until then, an exit that the
// library makes itself (after --help) has its output checked at exit.
std::atomic<bool> gTermine{false};

void verifierALaSortie()
{
    if (!gTermine && terminerSortie("tri_bench") != 0) {
        std::_Exit(1);
    }
}

int mesurer(int argc, char** argv)
{
    const std::vector<std::string_view> arguments = argumentsDe(argc, argv);
    if (const std::string r = refus(arguments); !r.empty()) {
        std::fprintf(stderr, "tri_bench: %s\n", r.c_str());
        return 1;
    }
    // The library prints its usage for --help and exits by itself.
    std::atexit(verifierALaSortie);
    // Google Benchmark writes its report to std::cout.
    const CoutVersSortie rapport;
#ifndef __clang_analyzer__
    // Google Benchmark keeps what it registers until the run ends; clang's
    // analyzer, which does not see the library's registry, reports each
    // registration as a leak along this path.
    enregistrer();
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const std::string_view fichier = valeurDe(arguments, "--benchmark_out=", "");
    const std::string_view format = valeurDe(arguments, "--benchmark_out_format=", "json");
    int cause = 0;
    RapportVerifie<benchmark::ConsoleReporter> console(cause, benchmark::ConsoleReporter::OO_None);
    RapportVerifie<benchmark::JSONReporter> json(cause);
    // Deprecated, but what the library writes for --benchmark_out_format=csv.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    RapportVerifie<benchmark::CSVReporter> csv(cause);
#pragma GCC diagnostic pop
    benchmark::BenchmarkReporter* versFichier = nullptr;
    if (!fichier.empty()) {
        versFichier = format == "console" ? static_cast<benchmark::BenchmarkReporter*>(&console)
                      : format == "csv"   ? static_cast<benchmark::BenchmarkReporter*>(&csv)
                                          : &json;
    }
    const size_t mesures = benchmark::RunSpecifiedBenchmarks(nullptr, versFichier);
    benchmark::Shutdown();
    if (cause != 0) {
        std::fprintf(stderr, "tri_bench: cannot write %s: %s\n", cite(fichier).c_str(), std::strerror(cause));
        return 1;
    }
    if (mesures == 0) {
        std::fprintf(stderr, "tri_bench: no benchmark was run\n");
        return 1;
    }
    return gEchec ? 1 : 0;
}

} // namespace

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
