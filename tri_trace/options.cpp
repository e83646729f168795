#include "options.h"

#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <utility>

namespace {

// The values an option accepts, each with its name.
template <typename T, size_t N> using Choix = std::array<std::pair<std::string_view, T>, N>;

constexpr Choix<Forme, 6> kFormes{{
    {"random", Forme::aleatoire},
    {"ascending", Forme::croissante},
    {"descending", Forme::decroissante},
    {"equal", Forme::egale},
    {"organ", Forme::orgue},
    {"few", Forme::peuDeValeurs},
}};
constexpr Choix<Format, 4> kFormats{{
    {"text", Format::texte},
    {"svg", Format::svg},
    {"json", Format::json},
    {"html", Format::html},
}};
constexpr Choix<Couleur, 3> kCouleurs{{
    {"auto", Couleur::automatique},
    {"always", Couleur::toujours},
    {"never", Couleur::jamais},
}};

// The decimal digits of s, whole, as a number within [bas, haut].
std::optional<int64_t> entier(std::string_view s, int64_t bas, int64_t haut)
{
    int64_t v = 0;
    const auto [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || s.front() == '-' || s.front() == '+' || erreur != std::errc() ||
        fin != s.data() + s.size() || v < bas || v > haut) {
        return std::nullopt;
    }
    return v;
}

// Sets cible to the choice that valeur names; false when it names none.
template <typename T, size_t N> bool choisir(const Choix<T, N>& choix, std::string_view valeur, T& cible)
{
    for (const auto& [nom, v] : choix) {
        if (nom == valeur) {
            cible = v;
            return true;
        }
    }
    return false;
}

template <typename T, size_t N> std::string liste(const Choix<T, N>& choix)
{
    std::string s;
    for (const auto& [nom, v] : choix) {
        s += (s.empty() ? "" : ", ") + std::string(nom);
    }
    return s;
}

// Shows an argument as it was given, on one line of printable bytes.
std::string cite(std::string_view s)
{
    constexpr size_t kLongueurMax = 40;
    std::string r = "'";
    for (const char c : s.substr(0, kLongueurMax)) {
        r += (c >= ' ' && c != '\x7f') ? c : '?';
    }
    return r + (s.size() > kLongueurMax ? "...'" : "'");
}

// Why the value of the option nom, one of choix, was refused.
template <typename T, size_t N>
std::string refus(const char* quoi, std::string_view nom, std::string_view valeur, const Choix<T, N>& choix)
{
    return "invalid " + std::string(quoi) + " " + cite(valeur) + ": " + std::string(nom) +
           " must be one of " + liste(choix);
}

Options erreur(std::string message)
{
    Options o;
    o.resultat = Options::Resultat::erreur;
    o.message = std::move(message);
    return o;
}

} // namespace

const char* nomForme(Forme forme)
{
    for (const auto& [nom, f] : kFormes) {
        if (f == forme) {
            return nom.data();
        }
    }
    return "";
}

Options lireOptions(const std::vector<std::string_view>& arguments)
{
    Options o;
    std::vector<std::string_view> operandes;
    bool finOptions = false;
    for (const std::string_view a : arguments) {
        if (finOptions || a.size() < 2 || a.substr(0, 2) != "--") {
            // A negative number is an operand, for SIZE to refuse.
            const bool nombre = a.size() > 1 && a[1] >= '0' && a[1] <= '9';
            if (!finOptions && a.size() > 1 && a.front() == '-' && !nombre) {
                return erreur("unknown option " + cite(a) + ": see --help");
            }
            operandes.push_back(a);
            continue;
        }
        if (a == "--") {
            finOptions = true;
            continue;
        }
        const size_t egal = a.find('=');
        const std::string_view nom = a.substr(0, egal);
        const std::optional<std::string_view> valeur =
            egal == std::string_view::npos ? std::nullopt : std::optional(a.substr(egal + 1));
        if (nom == "--help" || nom == "--version" || nom == "--demo") {
            if (valeur) {
                return erreur("option " + std::string(nom) + " takes no value");
            }
            if (nom == "--help") {
                o.resultat = Options::Resultat::aide;
                return o;
            }
            if (nom == "--version") {
                o.resultat = Options::Resultat::version;
                return o;
            }
            o.demo = true;
            continue;
        }
        if (nom != "--bound" && nom != "--shape" && nom != "--format" && nom != "--color") {
            return erreur("unknown option " + cite(a) + ": see --help");
        }
        if (!valeur) {
            return erreur("option " + std::string(nom) + " needs a value, as in " + std::string(nom) +
                          "=...");
        }
        if (nom == "--bound") {
            const auto borne = entier(*valeur, 1, std::numeric_limits<int64_t>::max());
            if (!borne) {
                return erreur("invalid bound " + cite(*valeur) +
                              ": --bound must be a whole number from 1 to " +
                              std::to_string(std::numeric_limits<int64_t>::max()));
            }
            o.borne = *borne;
        } else if (nom == "--shape") {
            if (!choisir(kFormes, *valeur, o.forme)) {
                return erreur(refus("shape", nom, *valeur, kFormes));
            }
        } else if (nom == "--format") {
            if (!choisir(kFormats, *valeur, o.format)) {
                return erreur(refus("format", nom, *valeur, kFormats));
            }
        } else if (!choisir(kCouleurs, *valeur, o.couleur)) {
            return erreur(refus("colour choice", nom, *valeur, kCouleurs));
        }
    }
    if (o.demo) {
        if (!operandes.empty()) {
            return erreur("--demo takes no LETTERS or SIZE: it traces tri_demo's three lists");
        }
        return o;
    }
    if (operandes.size() != 2) {
        return erreur(operandes.size() < 2 ? "missing LETTERS and SIZE: see --help"
                                           : "too many operands: the arguments are LETTERS SIZE");
    }
    const std::string_view lettres = operandes[0];
    if (lettres.empty()) {
        return erreur("empty LETTERS: give one or more of i, r and f");
    }
    for (const char c : lettres) {
        if (c != 'i' && c != 'r' && c != 'f') {
            return erreur("unknown letter " + cite(std::string_view(&c, 1)) + " in LETTERS " + cite(lettres) +
                          ": each letter must be i, r or f");
        }
    }
    o.lettres = std::string(lettres);
    const auto taille = entier(operandes[1], 0, std::numeric_limits<int64_t>::max());
    if (!taille) {
        return erreur("invalid size " + cite(operandes[1]) + ": SIZE must be a whole number from 0 to " +
                      std::to_string(kTailleMaxTrace));
    }
    if (static_cast<size_t>(*taille) > kTailleMaxTrace) {
        return erreur("size " + std::to_string(*taille) +
                      " is too large: a trace holds one table per step, so it " +
                      "grows as SIZE squared; SIZE must be from 0 to " + std::to_string(kTailleMaxTrace));
    }
    o.taille = static_cast<size_t>(*taille);
    return o;
}

std::string aide(const char* nom)
{
    return std::string("Usage: ") + nom + " [OPTIONS] LETTERS SIZE\n" + "       " + nom +
           " [OPTIONS] --demo\n"
           "Shows every step of insertion (i), quick (r) and merge (f) sort on a table,\n"
           "by default the one that tri_choix LETTER SIZE 1 sorts, with exact counts\n"
           "checked against the analysis.\n"
           "\n"
           "  LETTERS            one or more of i, r and f; each sorts its own copy\n"
           "  SIZE               0 to 1000\n"
           "  --bound=N          values from 0 to N - 1 (default 50; 300 as tri_demo)\n"
           "  --shape=SHAPE      random (default), ascending, descending, equal,\n"
           "                     organ or few\n"
           "  --demo             tri_demo's three lists, each with its own sort\n"
           "  --format=FORMAT    text (default), svg, json or html\n"
           "  --color=WHEN       auto (default: on a terminal, unless NO_COLOR is set),\n"
           "                     always or never; for the text form\n"
           "  --help             this text\n"
           "  --version          the version\n"
           "\n"
           "Exit status: 0 when every prediction holds, 1 on bad input, a failed\n"
           "prediction or a write error.\n";
}
