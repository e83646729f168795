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
    std::string nom;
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

// The input is copied back before every sort; BM_Copie times that copy alone.
void BM_Tri(benchmark::State& state, Famille famille, const Entree& forme)
{
    const auto n = static_cast<size_t>(state.range(0));
    const std::vector<int64_t> entree = construire(forme, n);
    std::vector<int64_t> travail = entree;

    std::vector<int64_t> attendu = entree;
    std::sort(attendu.begin(), attendu.end());
    famille.lancer(travail.data(), n);
    if (travail != attendu) {
        gEchec = true;
        std::fprintf(stderr, "FAILED: %s/%s/%zu gives a table other than std::sort's\n", famille.nom.c_str(),
                     forme.nom, n);
        state.SkipWithError("result differs from std::sort");
        return;
    }

    for (auto _ : state) {
        std::memcpy(travail.data(), entree.data(), n * sizeof(int64_t));
        famille.lancer(travail.data(), n);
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

// The plain path, whatever the processor has: the code as it runs where
// there is no vector path, and the figures the vector paths are judged
// against.
constexpr Chemin kSimple = Chemin::simple;

// Every sort of the library's list, and, for one with vector paths, the same
// along the plain path (its name and "Plain"); then the baselines.
std::vector<Famille> familles()
{
    std::vector<Famille> liste;
    for (const Tri& tri : kTris) {
        liste.push_back({tri.nom, nullptr, &tri, nullptr});
        if (tri.entierSur != nullptr) {
            liste.push_back({std::string(tri.nom) + "Plain", nullptr, &tri, &kSimple});
        }
        // The AVX2 path is triRapide's own, or there is none, but where the
        // processor has the AVX-512 one.
        if (tri.entier == triRapide && cheminActif() == Chemin::avx512) {
            liste.push_back({"triRapideAvx2", triRapideAvx2, &tri, nullptr});
        }
    }
    const Famille references[] = {
        {"std::sort", stdSort, nullptr, nullptr},
        {"std::stable_sort", stdStableSort, nullptr, nullptr},
        {"pdqsort", pdqSort, nullptr, nullptr},
        {"pdqsort_branchless", pdqSortSansBranche, nullptr, nullptr},
        {"std::sort_heap", stdTas, nullptr, nullptr},
    };
    liste.insert(liste.end(), std::begin(references), std::end(references));
    return liste;
}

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
};

// The largest size at which a sort is timed on a shape.
int64_t tailleMax(const Famille& famille, const Entree& forme)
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

// Unused only where clang's analyzer reads this file (see mesurer).
[[maybe_unused]] void enregistrer()
{
    for (const Entree& forme : kEntrees) {
        const std::string suffixe = std::string("/") + forme.nom;
        for (const Famille& famille : familles()) {
            benchmark::RegisterBenchmark((famille.nom + suffixe).c_str(), BM_Tri, famille, forme)
                ->RangeMultiplier(2)
                ->Range(kPlusPetit, tailleMax(famille, forme))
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
        for (const Famille& famille : {Famille{"triInsertion", triInsertion, nullptr, nullptr},
                                       Famille{"triInsertionPlain", triInsertionSimple, nullptr, nullptr},
                                       Famille{"textbookInsertion", insertionManuel, nullptr, nullptr}}) {
            benchmark::RegisterBenchmark(("judged/" + famille.nom + suffixe).c_str(), BM_Tri, famille, forme)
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
