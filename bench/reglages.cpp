#include "reglages.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <regex>
#include <set>

#include "citation.h"

namespace {

// The library refuses some of the values it cannot read, but takes others
// that it mishandles: a repetition count below 1 ends it on an uncaught
// exception, and 0 on no report with status 0; an unknown format or time
// unit prints its usage with status 0; a minimum time of nan never ends, and
// one of 1e308 as good as never; a colour or a yes-or-no setting reads any
// word but a few as true, so that a pipe receives colour escapes; from the
// environment, a number or a context it cannot read is replaced by the
// default after a warning of its own. Performance counters are named to a
// build of the library that has none: it warns, and measures on.
enum class Sorte { compte, niveau, duree, booleen, mot, paires, vide, filtre, fichier };

struct Reglage {
    std::string_view nom; // the flag, without its leading "--"
    Sorte sorte;
    std::array<std::string_view, 4> mots; // the words of Sorte::mot, then empty ones
    const char* attendu;                  // what a value must be, as the refusal says it
};

constexpr double kDureeMax = 3600;

// In the order of the library's own usage text. Constant: it is read while
// the program loads, before any initialisation that runs code.
constexpr Reglage kReglages[] = {
    {"benchmark_list_tests", Sorte::booleen, {}, "true or false"},
    {"benchmark_filter", Sorte::filtre, {}, "a POSIX extended regular expression"},
    {"benchmark_min_time", Sorte::duree, {}, "a number of seconds from 0 to 3600"},
    {"benchmark_min_warmup_time", Sorte::duree, {}, "a number of seconds from 0 to 3600"},
    {"benchmark_repetitions", Sorte::compte, {}, "a whole number from 1 to 2147483647"},
    {"benchmark_enable_random_interleaving", Sorte::booleen, {}, "true or false"},
    {"benchmark_report_aggregates_only", Sorte::booleen, {}, "true or false"},
    {"benchmark_display_aggregates_only", Sorte::booleen, {}, "true or false"},
    {"benchmark_format", Sorte::mot, {"console", "json", "csv"}, "console, json or csv"},
    {"benchmark_out", Sorte::fichier, {}, "a file name"},
    {"benchmark_out_format", Sorte::mot, {"console", "json", "csv"}, "console, json or csv"},
    {"benchmark_color", Sorte::mot, {"auto", "true", "false"}, "auto, true or false"},
    {"benchmark_counters_tabular", Sorte::booleen, {}, "true or false"},
    {"benchmark_context", Sorte::paires, {}, "a comma-separated list of KEY=VALUE, each KEY once"},
    {"benchmark_perf_counters",
     Sorte::vide,
     {},
     "empty: this build of Google Benchmark has no performance counters"},
    {"benchmark_time_unit", Sorte::mot, {"ns", "us", "ms", "s"}, "ns, us, ms or s"},
    {"v", Sorte::niveau, {}, "a whole number from 0 to 2147483647"},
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

// Pairs KEY=VALUE separated by commas, as the library splits them: every
// piece holds exactly one '=', and no KEY comes twice. The empty text is no
// pair at all.
bool sontDesPaires(std::string_view valeur)
{
    if (valeur.empty()) {
        return true;
    }
    std::set<std::string_view> cles;
    for (size_t debut = 0;;) {
        const size_t virgule = std::min(valeur.find(',', debut), valeur.size());
        const std::string_view paire = valeur.substr(debut, virgule - debut);
        const size_t egal = paire.find('=');
        if (egal == std::string_view::npos || paire.find('=', egal + 1) != std::string_view::npos ||
            !cles.insert(paire.substr(0, egal)).second) {
            return false;
        }
        if (virgule == valeur.size()) {
            return true;
        }
        debut = virgule + 1;
    }
}

// What is wrong with a filter, or an empty text: the library reads it as a
// POSIX extended regular expression, after a '-' that selects the benchmarks
// it does not match, compiled by std::regex as here.
std::string refusDuFiltre(std::string_view filtre)
{
    const std::string_view motif = filtre.starts_with('-') ? filtre.substr(1) : filtre;
    try {
        const std::regex compile(motif.begin(), motif.end(), std::regex_constants::extended);
    } catch (const std::regex_error& e) {
        return e.what();
    }
    return {};
}

bool admise(const Reglage& r, std::string_view valeur)
{
    switch (r.sorte) {
    case Sorte::compte:
        return estEntier(valeur, 1);
    case Sorte::niveau:
        return estEntier(valeur, 0);
    case Sorte::duree:
        return estDuree(valeur);
    case Sorte::booleen:
        return valeur == "true" || valeur == "false";
    case Sorte::paires:
        return sontDesPaires(valeur);
    case Sorte::vide:
        return valeur.empty();
    case Sorte::filtre:
    case Sorte::fichier:
        return true;
    case Sorte::mot:
        break;
    }
    return !valeur.empty() && std::find(r.mots.begin(), r.mots.end(), valeur) != r.mots.end();
}

// The environment variable the library reads for a flag: its name in capitals.
std::string variableDe(std::string_view nom)
{
    std::string variable(nom);
    std::transform(variable.begin(), variable.end(), variable.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return variable;
}

const Reglage* reglageNomme(std::string_view nom)
{
    for (const Reglage& r : kReglages) {
        if (r.nom == nom) {
            return &r;
        }
    }
    return nullptr;
}

} // namespace

Valeur valeurDe(const std::vector<std::string_view>& arguments, char* const* envp, std::string_view nom)
{
    const Reglage* reglage = reglageNomme(nom);
    Valeur v;
    for (const std::string_view a : arguments) {
        if (!a.starts_with("--") || !a.substr(2).starts_with(nom)) {
            continue;
        }
        const std::string_view reste = a.substr(2 + nom.size());
        if (reste.starts_with('=')) {
            v = {.texte = reste.substr(1),
                 .donnee = true,
                 .argument = true,
                 .nom = a.substr(0, 2 + nom.size())};
        } else if (reste.empty() && reglage != nullptr && reglage->sorte == Sorte::booleen) {
            // A yes-or-no flag given alone is true.
            v = {.texte = "true", .donnee = true, .argument = true, .nom = a};
        }
    }
    if (v.donnee || envp == nullptr) {
        return v;
    }
    const std::string variable = variableDe(nom);
    for (char* const* e = envp; *e != nullptr; ++e) {
        const std::string_view entree(*e);
        if (entree.size() > variable.size() && entree.starts_with(variable) &&
            entree[variable.size()] == '=') {
            // The name points into the environment, which outlives the value.
            v = {.texte = entree.substr(variable.size() + 1),
                 .donnee = true,
                 .argument = false,
                 .nom = entree.substr(0, variable.size())};
        }
    }
    return v;
}

std::string refus(const std::vector<std::string_view>& arguments, char* const* envp, Filtre filtre)
{
    for (const Reglage& r : kReglages) {
        if (r.sorte == Sorte::filtre && filtre == Filtre::laisse) {
            continue;
        }
        const Valeur v = valeurDe(arguments, envp, r.nom);
        if (!v.donnee) {
            continue;
        }
        std::string pourquoi;
        if (r.sorte == Sorte::filtre) {
            pourquoi = refusDuFiltre(v.texte);
            if (pourquoi.empty()) {
                continue;
            }
            pourquoi.insert(0, std::string(r.attendu) + ": ");
        } else if (admise(r, v.texte)) {
            continue;
        } else {
            pourquoi = r.attendu;
        }
        return "invalid " + std::string(v.nom) + " value " + cite(v.texte) + ": it must be " + pourquoi;
    }
    return {};
}

std::string aide()
{
    std::string texte = "Usage: tri_bench [OPTION]...\n"
                        "Times the tri sorts beside the standard library's, pdqsort and others,\n"
                        "on named input shapes; tri_bench(1) lists the benchmarks.\n"
                        "\n"
                        "  --help     print this help and exit\n"
                        "  --version  print \"tri_bench VERSION\" and exit\n"
                        "\n"
                        "Google Benchmark's settings, each read from the environment variable of its\n"
                        "name in capitals (BENCHMARK_FILTER, ..., V) where no argument gives it:\n";
    for (const Reglage& r : kReglages) {
        texte += "  --" + std::string(r.nom) + "=VALUE\n      " + r.attendu + "\n";
    }
    return texte;
}
