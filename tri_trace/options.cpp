/*
 * Turns the command line into one Options value, which holds the settings to run with, a request
 * for help, the version or pseudo-code, or an error message, and builds the help text. lireOptions
 * drives the work in three passes: lireLesOptions scans the arguments with getopt_long and applies
 * the options in order, incompatibles then judges them together, and the operands are checked
 * last, by the rules of the mode chosen. The first problem found ends the reading. Lues carries
 * the state between the passes, with the codes of the options given, because a setting equal to
 * its default cannot show that it was asked for. getopt_long keeps its position in global
 * variables, so two threads must not read options at once.
 */
#include "options.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <utility>
#include <variant>

#include "citation.h"
#include "description.h"

namespace {

// Whether a file's name reads standard input: "-", or one of the names that
// Linux gives it. Standard input can be read only once.
bool litEntreeStandard(const std::string& chemin)
{
    // The name is compared as spelt, without looking at the file system. An empty name, which
    // stands for no --input, gives false.
    return chemin == "-" || chemin == "/dev/stdin" || chemin == "/dev/fd/0" || chemin == "/proc/self/fd/0";
}

// The values an option accepts, each with its name.
template <typename T, size_t N> using Choix = std::array<std::pair<std::string_view, T>, N>;

// These tables serve both ways: choisir reads a value with them, and liste and nomDe write their
// names in messages. The order here is therefore the order that a refusal shows, and the array's
// size must follow the number of rows.
constexpr Choix<Format, 5> kFormats{{
    {"text", Format::texte},
    {"svg", Format::svg},
    {"json", Format::json},
    {"html", Format::html},
    {"csv", Format::csv},
}};
constexpr Choix<Couleur, 3> kCouleurs{{
    {"auto", Couleur::automatique},
    {"always", Couleur::toujours},
    {"never", Couleur::jamais},
}};
constexpr Choix<Detail, 2> kDetails{{
    {"calls", Detail::appels},
    {"operations", Detail::operations},
}};
constexpr Choix<EtapesDemandees, 2> kEtapesReponse{{
    {"all", EtapesDemandees::toutes},
    {"changes", EtapesDemandees::changements},
}};

// The decimal digits of s, whole, as a number within [bas, haut].
std::optional<int64_t> entier(std::string_view s, int64_t bas, int64_t haut)
{
    int64_t v = 0;
    // from_chars skips no blanks and takes no '+', but it does take '-'. It stops at the first
    // character that is not a digit, so fin tells whether the whole text was read: "12ab" stops
    // after 12 and is refused below.
    const auto [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The test for an empty text comes first because front() needs a character. The sign is tested
    // apart from the range, or "-0" would pass as 0 where bas is 0. A number too large for int64_t
    // sets erreur and is refused too, while leading zeros are accepted: "007" gives 7.
    if (s.empty() || s.front() == '-' || s.front() == '+' || erreur != std::errc() ||
        fin != s.data() + s.size() || v < bas || v > haut) {
        return std::nullopt;
    }
    return v;
}

// Sets cible to the choice that valeur names; false when it names none.
template <typename T, size_t N> bool choisir(const Choix<T, N>& choix, std::string_view valeur, T& cible)
{
    // The match is exact, case included, so "SVG" is not "svg". When nothing matches, cible keeps
    // the value it had.
    for (const auto& [nom, v] : choix) {
        if (nom == valeur) {
            cible = v;
            return true;
        }
    }
    return false;
}

// The name of the choice v.
template <typename T, size_t N> std::string_view nomDe(const Choix<T, N>& choix, T v)
{
    for (const auto& [nom, valeur] : choix) {
        if (valeur == v) {
            return nom;
        }
    }
    // A value that has no row in the table gives an empty name.
    return {};
}

// The names of a table in its order, for a refusal to quote: kCouleurs gives "auto, always,
// never".
template <typename T, size_t N> std::string liste(const Choix<T, N>& choix)
{
    std::string s;
    for (const auto& [nom, v] : choix) {
        s += (s.empty() ? "" : ", ") + std::string(nom);
    }
    return s;
}

// The same list for the shapes, which have no Choix table: the names come from nomForme, in the
// order of kFormes.
std::string listeFormes()
{
    std::string s;
    for (const Forme f : kFormes) {
        s += (s.empty() ? "" : ", ") + std::string(nomForme(f));
    }
    return s;
}

// Why the value of the option nom, one of the choices listed, was refused.
std::string refus(const char* quoi, std::string_view nom, std::string_view valeur, const std::string& choix)
{
    // For --color=blue, quoi is "colour choice" and nom is "--color", so the message ends with
    // "--color must be one of auto, always, never".
    return "invalid " + std::string(quoi) + " " + cite(valeur) + ": " + std::string(nom) +
           " must be one of " + choix;
}

// Sets cible to the choice that valeur names, or says why it cannot.
template <typename T, size_t N>
std::optional<std::string> choisirOuRefuser(const char* quoi, std::string_view nom, std::string_view valeur,
                                            const Choix<T, N>& choix, T& cible)
{
    if (choisir(choix, valeur, cible)) {
        return std::nullopt;
    }
    return refus(quoi, nom, valeur, liste(choix));
}

// An Options that carries a refusal. It starts from a fresh object, so nothing set by the options
// read before the error reaches the caller.
Options erreur(std::string message)
{
    Options o;
    o.resultat = Options::Resultat::erreur;
    o.message = std::move(message);
    return o;
}

// The long options, each with what getopt_long returns for it.
enum Code : int {
    // The character itself, so that -h and --help come back from getopt_long as the same code.
    cAide = 'h',
    // From 256 up, the codes lie above the characters, so they cannot be mistaken for 'h', for the
    // '?' and ':' that report errors, or for the 1 that marks an operand.
    cVersion = 256,
    cDemo,
    cPseudocode,
    cBorne,
    cForme,
    cFormat,
    cCouleur,
    cValeurs,
    cEntree,
    cDetail,
    cReponse,
    cEtapesReponse,
    cExercice,
    cTailles,
    cCle,
    cEleve,
};

// 17 options and the row of nulls by which getopt_long finds the end. The third field is null so
// that getopt_long returns the code instead of storing it. A new option needs a Code, a row here
// with the size raised, and its handling in lireLesOptions or appliquer.
constexpr std::array<option, 18> kLongues{{
    {"help", no_argument, nullptr, cAide},
    {"version", no_argument, nullptr, cVersion},
    {"demo", no_argument, nullptr, cDemo},
    {"pseudocode", no_argument, nullptr, cPseudocode},
    {"bound", required_argument, nullptr, cBorne},
    {"shape", required_argument, nullptr, cForme},
    {"format", required_argument, nullptr, cFormat},
    {"color", required_argument, nullptr, cCouleur},
    {"values", required_argument, nullptr, cValeurs},
    {"input", required_argument, nullptr, cEntree},
    {"detail", required_argument, nullptr, cDetail},
    {"answer", required_argument, nullptr, cReponse},
    {"answer-steps", required_argument, nullptr, cEtapesReponse},
    {"exercise", no_argument, nullptr, cExercice},
    {"sizes", required_argument, nullptr, cTailles},
    {"key", no_argument, nullptr, cCle},
    {"student", required_argument, nullptr, cEleve},
    {nullptr, 0, nullptr, 0},
}};

// The row of an option's code, or null for a code that has none. The closing row must be skipped
// by its null name: its code is 0, which is also what getopt_long leaves in optopt for a long name
// it does not know.
const option* optionDeCode(int code)
{
    for (const option& o : kLongues) {
        if (o.name != nullptr && o.val == code) {
            return &o;
        }
    }
    return nullptr;
}

// "--name" as given, without its value.
std::string_view nomDonne(std::string_view argument)
{
    // Without '=', find gives npos and substr keeps the whole argument; "--format=svg" gives
    // "--format".
    return argument.substr(0, argument.find('='));
}

// What the options given say; the operands are checked apart.
struct Lues {
    Options o;
    // Views of the caller's own arguments, not of the copies that getopt_long reads, so they stay
    // valid after lireLesOptions returns, as long as those arguments live.
    std::vector<std::string_view> operandes;
    std::vector<int> vus; // the codes of the options given
    bool vu(int code) const { return std::find(vus.begin(), vus.end(), code) != vus.end(); }
};

// "1 to 1000", the sizes that a trace takes.
std::string taillesPossibles()
{
    return "1 to " + std::to_string(kTailleMaxTrace);
}

// One size of --sizes, or why it is refused.
std::optional<std::string> lireTaille(std::string_view mot, std::string_view element, size_t& taille)
{
    // The range is left wide on purpose: 0 or a size above the maximum is a well-formed number,
    // and gets the message about the range below instead of the one about the syntax. mot is the
    // number to read, and element the whole item to quote, so "10..ax2" is cited entire.
    const auto v = entier(mot, 0, std::numeric_limits<int64_t>::max());
    if (!v) {
        return "invalid --sizes item " + cite(element) +
               ": each item is a size (50) or a range with a factor (10..1000x2), separated by commas";
    }
    if (*v == 0 || static_cast<size_t>(*v) > kTailleMaxTrace) {
        return "size " + std::string(mot) + " in --sizes is out of range: tri_trace traces tables of " +
               taillesPossibles() + " values (a trace holds one table per step)";
    }
    taille = static_cast<size_t>(*v);
    return std::nullopt;
}

// LIST of --sizes: sizes and ranges FIRST..BOUNDxFACTOR (FIRST, then each
// FACTOR times the last, up to BOUND), separated by commas, kept in
// increasing order, each once.
std::optional<std::string> lireTailles(std::string_view liste, std::vector<size_t>& tailles)
{
    if (liste.empty()) {
        return "option --sizes needs sizes, as in --sizes=10,20,50 or --sizes=10..1000x2";
    }
    size_t debut = 0;
    // The bound is included so that a comma at the end leaves one more, empty, element: "10,"
    // reads 10, then "", which lireTaille refuses. After the last element fin is the list's size,
    // and debut passes it.
    while (debut <= liste.size()) {
        const size_t fin = std::min(liste.find(',', debut), liste.size());
        const std::string_view element = liste.substr(debut, fin - debut);
        const size_t points = element.find("..");
        if (points == std::string_view::npos) {
            size_t n = 0;
            if (auto refus = lireTaille(element, element, n)) {
                return refus;
            }
            tailles.push_back(n);
        } else {
            // In "10..1000x2", points is 2 and fois is 8: the first size is the 2 characters
            // before points, the bound the 8 - 2 - 2 = 4 characters from index 4, "1000", and the
            // factor what follows index 8, "2". The search starts at the dots, so fois is at least
            // points + 2 and the length cannot wrap below zero.
            const size_t fois = element.find('x', points);
            size_t premier = 0;
            size_t borne = 0;
            if (auto refus = lireTaille(element.substr(0, points), element, premier)) {
                return refus;
            }
            // Without an 'x' the bound runs to the end of the element, and the range is refused
            // afterwards for its missing factor.
            if (auto refus = lireTaille(element.substr(points + 2, fois == std::string_view::npos
                                                                       ? std::string_view::npos
                                                                       : fois - points - 2),
                                        element, borne)) {
                return refus;
            }
            // The factor must be at least 2: with 1, the loop below would add the same size
            // without end.
            const auto facteur =
                fois == std::string_view::npos
                    ? std::nullopt
                    : entier(element.substr(fois + 1), 2, static_cast<int64_t>(kTailleMaxTrace));
            if (!facteur) {
                return "invalid --sizes range " + cite(element) +
                       ": a range is FIRST..BOUNDxFACTOR, each size FACTOR times the last (a whole number "
                       "from "
                       "2), as in 10..1000x2";
            }
            if (premier > borne) {
                return "invalid --sizes range " + cite(element) + ": its first size is above its bound";
            }
            // 10..1000x2 gives 10, 20, 40, 80, 160, 320 and 640; the next, 1280, is above the
            // bound. The loop ends because lireTaille has refused 0, which no factor would
            // increase, and a first size equal to the bound gives that one size.
            for (size_t n = premier; n <= borne; n *= static_cast<size_t>(*facteur)) {
                tailles.push_back(n);
            }
        }
        debut = fin + 1;
    }
    // unique removes only neighbours that are equal, so the sort must come first: 40,10..40x2
    // becomes 10, 20, 40. An accepted list has at least one size, which lets lireOptions tell
    // --sizes from a list that is not empty.
    std::sort(tailles.begin(), tailles.end());
    tailles.erase(std::unique(tailles.begin(), tailles.end()), tailles.end());
    return std::nullopt;
}

// Applies one option and its value; an error message when it is refused.
std::optional<std::string> appliquer(Options& o, int code, std::string_view valeur)
{
    // The options without a value have no case here and end in the default; lireLesOptions has
    // already set what they mean.
    switch (code) {
    case cBorne: {
        const auto borne = entier(valeur, 1, std::numeric_limits<int64_t>::max());
        if (!borne) {
            return "invalid bound " + cite(valeur) + ": --bound must be a whole number from 1 to " +
                   std::to_string(std::numeric_limits<int64_t>::max());
        }
        o.borne = *borne;
        return std::nullopt;
    }
    case cForme: {
        const std::optional<Forme> forme = formeNommee(valeur);
        if (!forme) {
            return refus("shape", "--shape", valeur, listeFormes());
        }
        // formes keeps the shapes in the order given, for --sizes, while forme holds the last one,
        // for a single trace. Two different shapes pass here, since --sizes may come later on the
        // command line; incompatibles refuses them once the options are known.
        if (std::find(o.formes.begin(), o.formes.end(), *forme) != o.formes.end()) {
            return "--shape=" + std::string(nomForme(*forme)) + " is given twice: give each shape once";
        }
        o.forme = *forme;
        o.formes.push_back(*forme);
        return std::nullopt;
    }
    case cTailles:
        return lireTailles(valeur, o.tailles);
    case cFormat:
        return choisirOuRefuser("format", "--format", valeur, kFormats, o.format);
    case cCouleur:
        return choisirOuRefuser("colour choice", "--color", valeur, kCouleurs, o.couleur);
    case cDetail:
        return choisirOuRefuser("detail", "--detail", valeur, kDetails, o.detail);
    case cValeurs:
        // The flag is needed beside the text because --values= gives an empty list, which must
        // still count as a table given. The list itself is not parsed here.
        o.valeursDonnees = true;
        o.valeurs = std::string(valeur);
        return std::nullopt;
    case cEntree:
        // An empty entree means that there is no --input, so an empty name has to be refused here
        // or the option would go unnoticed.
        if (valeur.empty()) {
            return "option --input needs a file's name, or - for standard input";
        }
        o.entree = std::string(valeur);
        return std::nullopt;
    case cReponse:
        if (valeur.empty()) {
            return "option --answer needs a file's name, or - for standard input";
        }
        if (valeur == "-" && std::find(o.reponses.begin(), o.reponses.end(), "-") != o.reponses.end()) {
            return "--answer=- is given twice: standard input is read once";
        }
        o.reponses.emplace_back(valeur);
        return std::nullopt;
    case cEleve:
        // As for --input, the empty text stands for the option's absence: incompatibles recognises
        // --student by eleve not being empty.
        if (valeur.empty()) {
            return "option --student needs a name, as in --student=NAME";
        }
        o.eleve = std::string(valeur);
        return std::nullopt;
    case cEtapesReponse:
        return choisirOuRefuser("choice of steps", "--answer-steps", valeur, kEtapesReponse, o.etapesReponse);
    default:
        return std::nullopt;
    }
}

// Reads the options with getopt_long, in the order given. A negative number
// is an operand, for SIZE to refuse, or an option's value; so is everything
// after "--".
std::variant<Lues, Options> lireLesOptions(const std::vector<std::string_view>& arguments)
{
    // getopt_long reads copies, in which a negative number's sign is hidden so
    // that it is not taken for short options; what it hands back is then read
    // from the arguments themselves.
    std::vector<std::string> copies{"tri_trace"};
    for (const std::string_view a : arguments) {
        copies.emplace_back(a);
        // "-5" becomes "#5" in the copy. The size test leaves "-" alone, and a second character
        // that is a digit sets these apart from -h and from the long names.
        if (a.size() > 1 && a[0] == '-' && a[1] >= '0' && a[1] <= '9') {
            copies.back()[0] = '#';
        }
    }
    std::vector<char*> argv;
    argv.reserve(copies.size() + 1);
    // The pointers are taken once the copies are complete: adding a string to the vector could
    // move the others and leave argv pointing at freed text.
    for (std::string& c : copies) {
        argv.push_back(c.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(copies.size());
    const auto original = [&](const char* p) -> std::string_view {
        // The pointer is compared, not the text, so that two equal arguments stay distinct. copies
        // begins with the program's name, hence k - 1.
        for (size_t k = 1; k < copies.size(); ++k) {
            if (copies[k].data() == p) {
                return arguments[k - 1];
            }
        }
        // A value joined to its option, as in --bound=-5, starts inside a copy. That text is
        // unchanged, since only the first character of an argument can be replaced, but it lives
        // no longer than this function, so appliquer must copy what it keeps.
        return p;
    };

    Lues lues;
    Options& o = lues.o;
    // Stops getopt_long from printing its own messages; refusals go back to the caller as text.
    opterr = 0;
    optind = 0; // a new scan: getopt keeps its state between calls
    while (true) {
        // The index of the argument about to be read, taken before the call because getopt_long
        // moves optind on, by two when the value is the next argument. At the first call optind is
        // still 0, and the scan begins at 1.
        const int avant = optind == 0 ? 1 : optind;
        int indice = -1;
        // "-": operands come back in order, as code 1; ":": a missing value
        // comes back as ':'.
        const int code = getopt_long(argc, argv.data(), "-:h", kLongues.data(), &indice);
        if (code == -1) {
            break;
        }
        const std::string_view donne = original(argv[static_cast<size_t>(avant)]);
        if (code == 1) {
            lues.operandes.push_back(original(optarg));
            continue;
        }
        // On an error getopt_long returns only the kind of error, and the option's code is in
        // optopt. For an unknown long name that is 0, for which optionDeCode finds nothing.
        const int quel = code == '?' || code == ':' ? optopt : code;
        const option* opt = optionDeCode(quel);
        // getopt_long takes an unambiguous prefix for the whole name; these
        // options are read whole.
        if (opt == nullptr ||
            (donne.substr(0, 2) == "--" && nomDonne(donne) != "--" + std::string(opt->name))) {
            return erreur("unknown option " + cite(donne) + ": see --help");
        }
        // This comes after the test for unknown options, since it reads opt->name. The messages
        // then quote the option's own name without its value.
        const std::string nom = donne.substr(0, 2) == "--" ? std::string("--").append(opt->name) : "-h";
        if (code == ':') {
            std::string message = "option " + nom;
            message.append(" needs a value, as in ").append(nom).append("=...");
            return erreur(message);
        }
        if (code == '?') {
            // A known option refused by getopt_long: one that takes no value
            // was given one.
            return erreur("option " + nom + " takes no value");
        }
        // Help and version end the scan at once, so an error further on is not seen: --help
        // --format=bad shows the help, while --format=bad --help reports the format.
        if (code == cAide) {
            o.resultat = Options::Resultat::aide;
            return o;
        }
        if (code == cVersion) {
            o.resultat = Options::Resultat::version;
            return o;
        }
        if (code == cDemo) {
            o.demo = true;
        } else if (code == cPseudocode) {
            o.resultat = Options::Resultat::pseudocode;
        } else if (code == cExercice) {
            o.exercice = true;
        } else if (code == cCle) {
            o.cle = true;
        }
        // Given twice, the first would do nothing; each --answer is a student's,
        // and with --sizes each --shape a series (incompatibles checks that).
        if (lues.vu(code) && code != cReponse && code != cForme) {
            return erreur("option " + nom + " is given twice: give it once");
        }
        // optarg is null for an option that takes no value. For one that does, original gives back
        // the sign hidden in the copy, so that --bound -5 is refused with "-5" in its message.
        if (const auto refus = appliquer(o, code, optarg != nullptr ? original(optarg) : "")) {
            return erreur(*refus);
        }
        lues.vus.push_back(code);
    }
    // What is left after "--" has not gone through getopt_long. argv holds the program's name
    // first, so its index k is k - 1 in arguments: for "--" then "-5", optind is 2 and the operand
    // is arguments[1].
    for (int k = optind; k < argc; ++k) {
        lues.operandes.push_back(arguments[static_cast<size_t>(k - 1)]);
    }
    return lues;
}

std::string enumeration(const char* et)
{
    return lettresEnMots(et);
}

std::string sortsEnMots()
{
    return trisEnMots(FormeTris::lettres);
}

// texte in lines of at most largeur columns, cut between words, the first
// after debut and the others after as many blanks.
std::string enLignes(const std::string& texte, const std::string& debut, size_t largeur)
{
    std::string s;
    std::string ligne = debut;
    size_t k = 0;
    while (k < texte.size()) {
        const size_t fin = std::min(texte.find(' ', k), texte.size());
        const std::string mot = texte.substr(k, fin - k);
        // The first test asks whether the line holds a word yet. A word too long for the width is
        // put on its line whole, and without that test it would leave a line of margin alone
        // before it. With a margin of 2 and a width of 10, "abc de fgh" gives "  abc de", 8 long,
        // then "  fgh", since adding "fgh" would make 12.
        if (ligne.size() > debut.size() && ligne.size() + 1 + mot.size() > largeur) {
            s += ligne + "\n";
            ligne = std::string(debut.size(), ' ');
        }
        ligne += (ligne.size() > debut.size() ? " " : "") + mot;
        // Steps over the blank. After the last word fin is the text's size, so k passes it and the
        // loop ends.
        k = fin + 1;
    }
    return s + ligne + "\n";
}

std::optional<std::string> lireLettres(std::string_view lettres)
{
    if (lettres.empty()) {
        return "empty LETTERS: give one or more of " + enumeration("and");
    }
    // LETTERS is read byte by byte, so once it is accepted its size is its number of letters;
    // lireOptions relies on this for the modes that take one sort. A letter given twice is not
    // refused here.
    for (size_t k = 0; k < lettres.size(); ++k) {
        if (trouverDescription(lettres[k]) == nullptr) {
            // The whole character that was typed, where it is UTF-8 ('é').
            const size_t octets = std::max<size_t>(lireUtf8(lettres.substr(k)).octets, 1);
            return "unknown letter " + cite(lettres.substr(k, octets)) + " in LETTERS " + cite(lettres) +
                   ": each letter must be " + enumeration("or");
        }
    }
    return std::nullopt;
}

// With --sizes, the options that the experiment takes: --shape, --bound
// and --format (text, csv, json or svg).
std::optional<std::string> incompatiblesExperience(const Lues& l)
{
    const Options& o = l.o;
    const std::pair<int, const char*> sans[] = {
        {cValeurs, "--values"}, {cEntree, "--input"},      {cDemo, "--demo"},
        {cReponse, "--answer"}, {cExercice, "--exercise"}, {cEtapesReponse, "--answer-steps"},
        {cDetail, "--detail"},  {cCouleur, "--color"},     {cPseudocode, "--pseudocode"},
        {cCle, "--key"},        {cEleve, "--student"}};
    // The message names the first conflict in the table's order, not in the order of the command
    // line.
    for (const auto& [code, nom] : sans) {
        if (l.vu(code)) {
            return std::string(
                       "--sizes traces each sort on tables of its own sizes and shapes: it takes no ") +
                   nom;
        }
    }
    if (o.format == Format::html) {
        return "--sizes writes its counts as text, csv, json or svg: it takes no --format=html";
    }
    // One random shape among those given is enough for --bound to matter: --shape=equal
    // --shape=random --bound=9 passes, and --shape=equal --bound=9 does not. No shape at all
    // passes too, because lireOptions then takes random.
    if (l.vu(cBorne) && std::find(o.formes.begin(), o.formes.end(), Forme::aleatoire) == o.formes.end() &&
        !o.formes.empty()) {
        return "--bound has no effect without --shape=random: the other shapes draw no values from it";
    }
    return std::nullopt;
}

// The options that make no sense together, or that would have no effect.
std::optional<std::string> incompatibles(const Lues& l)
{
    const Options& o = l.o;
    // Whether the user supplies the numbers, by --values or --input, instead of having them drawn.
    // lireOptions repeats this test to decide if SIZE is expected.
    const bool table = o.valeursDonnees || !o.entree.empty();
    // The order of the tests matters from here on: --pseudocode and --sizes have their own rules
    // and return, so what follows concerns the trace, the sheet and the grading. Where several
    // conflicts exist, the first test that fails gives the message.
    if (o.resultat == Options::Resultat::pseudocode) {
        for (const int c : l.vus) {
            if (c != cPseudocode) {
                return "--pseudocode takes only LETTERS: it prints each algorithm's pseudo-code";
            }
        }
        return std::nullopt;
    }
    if (l.vu(cTailles)) {
        return incompatiblesExperience(l);
    }
    // This must follow the return for --sizes, the mode in which several shapes are allowed.
    if (o.formes.size() > 1) {
        return "option --shape is given twice: give it once (several shapes are for --sizes)";
    }
    if (o.valeursDonnees && !o.entree.empty()) {
        return "--values and --input both give the table: give one of them";
    }
    if (!o.eleve.empty() && (table || o.demo || l.vu(cForme))) {
        // The chain tests in the same order as the names it prints and ends with --shape, the one
        // cause left when the others are false.
        return std::string("--student draws the table from the name: it takes no ") +
               (o.valeursDonnees    ? "--values"
                : !o.entree.empty() ? "--input"
                : o.demo            ? "--demo"
                                    : "--shape");
    }
    if (o.cle && !o.exercice) {
        return "--key fills in the sheet of --exercise: give --exercise";
    }
    if (o.demo && (table || l.vu(cForme) || l.vu(cBorne))) {
        return std::string("--demo traces tri_demo's three lists: it takes no ") +
               (table ? (o.valeursDonnees ? "--values" : "--input") : (l.vu(cForme) ? "--shape" : "--bound"));
    }
    if (table && (l.vu(cForme) || l.vu(cBorne))) {
        return std::string(o.valeursDonnees ? "--values" : "--input") + " gives the table: it takes no " +
               (l.vu(cForme) ? "--shape" : "--bound");
    }
    // With a table or --demo, --bound has already been refused above, so what remains is a drawn
    // table whose shape does not use the bound. The message gives the reason that fits the shape.
    if (l.vu(cBorne) && !table && !o.demo && o.forme != Forme::aleatoire) {
        return std::string("--bound has no effect with --shape=") + nomForme(o.forme) +
               (o.forme == Forme::peuDeValeurs   ? ", whose values are from 0 to 3"
                : o.forme == Forme::presqueTriee ? ", whose values are 0 to SIZE - 1"
                                                 : ", which draws no values");
    }
    if (o.detail == Detail::operations && o.format == Format::svg) {
        return "--format=svg draws whole calls: --detail=operations is for text, json and html";
    }
    const bool reponse = !o.reponses.empty();
    // Colour marks the changed cells of the text form's trace, and nothing else.
    if (l.vu(cCouleur) && reponse) {
        // vu is asked, not the value of couleur, so --color=auto is refused here as well. Format
        // and detail are compared by value below, so writing out their defaults does no harm.
        return "--color is for the text form's trace: --answer prints its check without colour";
    }
    if (l.vu(cCouleur) && o.exercice) {
        return "--color is for the text form's trace: --exercise prints a sheet without colour";
    }
    if (l.vu(cCouleur) && o.format != Format::texte) {
        return "--color is for the text form's trace: --format=" + std::string(nomDe(kFormats, o.format)) +
               " has no colour to turn on or off";
    }
    if (reponse) {
        // The grading is of the table after each call: as text, CSV or JSON;
        // --format=text and --detail=calls ask for what it prints.
        if (o.format != Format::texte && o.format != Format::csv && o.format != Format::json) {
            return "--answer prints its grading as text, csv or json: it takes no --format=" +
                   std::string(nomDe(kFormats, o.format));
        }
        if (o.detail != Detail::appels) {
            return "--answer checks the table after each call: it takes no --detail=" +
                   std::string(nomDe(kDetails, o.detail));
        }
        if (o.demo) {
            return "--demo traces tri_demo's three lists: it takes no --answer";
        }
        if (o.exercice) {
            return "--exercise prints the sheet to fill in: it takes no --answer, which grades it";
        }
        // Both options may name files, or one of them may read standard input. An answer read from
        // there is accepted when the table comes from elsewhere.
        if (litEntreeStandard(o.entree) &&
            std::any_of(o.reponses.begin(), o.reponses.end(), litEntreeStandard)) {
            return "--input and --answer cannot both read standard input";
        }
    } else if (o.format == Format::csv) {
        return "--format=csv is the grading of --answer: give --answer=FILE";
    }
    if (o.exercice) {
        if (o.format != Format::texte && o.format != Format::html) {
            return "--exercise prints a sheet as text or html: it takes no --format=" +
                   std::string(nomDe(kFormats, o.format));
        }
        if (o.detail != Detail::appels) {
            return "--exercise asks for the table after each call: it takes no --detail=" +
                   std::string(nomDe(kDetails, o.detail));
        }
        if (o.demo) {
            return "--demo traces tri_demo's three lists: it takes no --exercise";
        }
    }
    // The option is also taken with --exercise, so that a sheet can ask for the same steps as the
    // grading.
    if (l.vu(cEtapesReponse) && !reponse && !o.exercice) {
        return "--answer-steps has no effect without --answer or --exercise";
    }
    return std::nullopt;
}

} // namespace

Options lireOptions(const std::vector<std::string_view>& arguments)
{
    auto lu = lireLesOptions(arguments);
    // This alternative holds a refusal, but also the result of --help or --version, which end the
    // scan early; the three are returned as they stand, with no check of operands or of conflicts.
    if (auto* refus = std::get_if<Options>(&lu)) {
        return std::move(*refus);
    }
    Lues& l = std::get<Lues>(lu);
    Options& o = l.o;
    if (o.resultat == Options::Resultat::aide || o.resultat == Options::Resultat::version) {
        return o;
    }
    // Conflicts between options come before the operands, because how many operands are right
    // depends on the mode.
    if (const auto refus = incompatibles(l)) {
        return erreur(*refus);
    }
    const std::vector<std::string_view>& operandes = l.operandes;
    if (o.resultat == Options::Resultat::pseudocode) {
        if (operandes.size() != 1) {
            return erreur(operandes.empty()
                              ? "missing LETTERS: --pseudocode prints the pseudo-code of " + enumeration("or")
                              : "too many operands: the argument of --pseudocode is LETTERS");
        }
        if (const auto refus = lireLettres(operandes[0])) {
            return erreur(*refus);
        }
        o.lettres = std::string(operandes[0]);
        return o;
    }
    if (o.demo) {
        if (!operandes.empty()) {
            return erreur("--demo takes no LETTERS or SIZE: it traces tri_demo's three lists");
        }
        return o;
    }
    // From here the mode is --sizes, since an accepted list is not empty. SIZE has no place in it,
    // so LETTERS is the one operand.
    if (!o.tailles.empty()) {
        if (operandes.size() != 1) {
            return erreur(operandes.empty()
                              ? "missing LETTERS: --sizes traces each of LETTERS on each size"
                              : "too many operands: --sizes gives the sizes, so the argument is "
                                "LETTERS");
        }
        if (const auto refus = lireLettres(operandes[0])) {
            return erreur(*refus);
        }
        o.lettres = std::string(operandes[0]);
        // The default is added after incompatibles has run, as its test of --bound needs to see
        // whether shapes were given.
        if (o.formes.empty()) {
            o.formes.push_back(Forme::aleatoire);
        }
        return o;
    }
    const bool table = o.valeursDonnees || !o.entree.empty();
    if (table) {
        if (operandes.size() != 1) {
            return erreur(operandes.empty()
                              ? "missing LETTERS: see --help"
                              : std::string(o.valeursDonnees ? "--values" : "--input") +
                                    " gives the table, so SIZE is not given: the argument is LETTERS");
        }
    } else if (operandes.size() != 2) {
        return erreur(operandes.empty()       ? "missing LETTERS and SIZE: see --help"
                      : operandes.size() == 1 ? "missing SIZE: the arguments are LETTERS SIZE"
                                              : "too many operands: the arguments are LETTERS SIZE");
    }
    if (const auto refus = lireLettres(operandes[0])) {
        return erreur(*refus);
    }
    o.lettres = std::string(operandes[0]);
    // lireLettres has passed, so the size counts letters. Several sorts would each have their own
    // steps, and an answer or a sheet follows the steps of one.
    if (!o.reponses.empty() && o.lettres.size() != 1) {
        return erreur("--answer checks one sort: give one letter, not " + cite(o.lettres));
    }
    if (o.exercice && o.lettres.size() != 1) {
        return erreur("--exercise is a sheet for one sort: give one letter, not " + cite(o.lettres));
    }
    // With a table given there is no SIZE operand to read, and taille is left as it was;
    // operandes[1] does not exist in this case.
    if (table) {
        return o;
    }
    // As in lireTaille, the range is wide so that a number over the limit gets its own message
    // below. Here 0 is a valid size, for an empty table, while --sizes starts at 1. A negative
    // size arrives as an operand with its sign restored, and is refused by entier.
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

// The help text, with nom as the program's name in the usage lines. It is built, not fixed: the
// size limit and the lists of sorts come from the same sources as the checks and their messages,
// but the options are described by hand and must be kept in step with kLongues.
std::string aide(const char* nom)
{
    // The forms of the command line, as the manual's SYNOPSIS lists them.
    std::string usage;
    for (const char* forme :
         {"[OPTIONS] LETTERS SIZE", "[OPTIONS] --values=LIST LETTERS", "[OPTIONS] --input=FILE LETTERS",
          "[OPTIONS] --demo", "--pseudocode LETTERS",
          "[OPTIONS] --answer=FILE [--answer=FILE ...] LETTER [SIZE]",
          "[OPTIONS] --exercise [--key] LETTER [SIZE]", "[OPTIONS] --sizes=LIST LETTERS"}) {
        // The text is still empty for the first form alone, which gets "Usage: "; the others get 7
        // blanks, the same width, so that the forms line up.
        usage.append(usage.empty() ? "Usage: " : "       ")
            .append(nom)
            .append(" ")
            .append(forme)
            .append("\n");
    }
    // The parts whose length depends on the list of sorts go through enLignes, to be cut at 78
    // columns. The margin given for LETTERS is 22 characters, the column at which the other
    // descriptions begin.
    return usage +
           enLignes("Shows every step of " + sortsEnMots() +
                        " on a table, by default the one that tri_choix LETTER SIZE 1 sorts, with exact "
                        "counts checked against the analysis.",
                    "", 78) +
           "\n" +
           enLignes("one or more of " + enumeration("and") + "; each sorts its own copy",
                    "  LETTERS             ", 78) +
           "  SIZE                0 to " + std::to_string(kTailleMaxTrace) +
           "\n"
           "  --values=LIST       the table: up to " +
           std::to_string(kTailleMaxTrace) +
           " integers, separated by commas\n"
           "                      and/or blanks (--values=5,2,9,1)\n"
           "  --input=FILE        the table from a file, or - for standard input: the\n"
           "                      same numbers, or a table line as the programs print it\n"
           "  --shape=SHAPE       random (default), ascending, descending, equal,\n"
           "                      organ, few or nearly (sorted, a few neighbours\n"
           "                      exchanged)\n"
           "  --student=NAME      random values drawn from NAME, the same every time\n"
           "  --bound=N           random values from 0 to N - 1 (default 50)\n"
           "  --demo              tri_demo's three lists, each with its own sort\n"
           "  --format=FORMAT     text (default), svg, json or html; with --answer, text,\n"
           "                      csv or json; with --sizes, text, csv, json or svg\n"
           "  --detail=DETAIL     calls (default): one step per call; operations: each\n"
           "                      step also lists its compares and moves, with the line\n"
           "                      of pseudo-code that makes them (text, json, html)\n"
           "  --answer=FILE       grades a student's tables, one per line, against the\n"
           "                      table after each step of one sort (counting sort's\n"
           "                      C or B where the step leaves it); once per student\n"
           "  --answer-steps=WHICH  all (default): the answer holds every step;\n"
           "                      changes: only the steps that change the table\n"
           "  --exercise          prints a sheet to fill in, with no answer (text, html)\n"
           "  --key               with --exercise, the same sheet filled in\n"
           "  --pseudocode        prints the pseudo-code of each of LETTERS, numbered\n"
           "  --sizes=LIST        the experiment: each sort on each size (1 to " +
           std::to_string(kTailleMaxTrace) +
           ") and\n"
           "                      each --shape (given once per shape), its counts beside\n"
           "                      the analysis's curves; LIST is sizes and ranges\n"
           "                      FIRST..BOUNDxFACTOR, as in 10,20,50 or 10..1000x2;\n"
           "                      text, csv, json or svg (a log-log plot)\n"
           "  --color=WHEN        auto (default: on a terminal, unless NO_COLOR is set\n"
           "                      to a non-empty value or TERM is dumb), always or\n"
           "                      never; for the text form's trace only\n"
           "  -h, --help          this text\n"
           "  --version           the version\n"
           "\n"
           "An option's value may also follow it as the next argument: --format svg.\n"
           "\n"
           "Exit status: 0 when every prediction and check holds, 1 on bad input, a\n"
           "failed prediction, a wrong or incomplete answer, or a write error.\n";
}
