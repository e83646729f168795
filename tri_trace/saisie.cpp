#include "saisie.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "citation.h"

namespace {

enum class Defaut { aucun, vide, parasite, signeSeul, horsBornes, crochet, trop };

// What is wrong in a line of text, and where.
struct Probleme {
    Defaut defaut = Defaut::aucun;
    size_t pos = 0;                // the byte of the line where it is found
    size_t numero = 0;             // the item's 1-based number among the line's
    std::string_view element = {}; // the item, for the faults of one item
};

constexpr const char* kHorsBornes = "is outside the 64-bit range -9223372036854775808 to 9223372036854775807";
constexpr size_t kMio = size_t{1024} * 1024;
constexpr const char* kTrop = "more than 1000 values: a trace holds at most 1000";
static_assert(kValeursMax == 1000, "the messages name the limit");

// What a word processor writes in place of a blank or a minus, in UTF-8:
// the no-break space U+00A0, the narrow no-break space U+202F and the minus
// sign U+2212, read as a blank and as '-'.
constexpr std::string_view kInsecable = "\xc2\xa0";
constexpr std::string_view kInsecableEtroite = "\xe2\x80\xaf";
constexpr std::string_view kMoins = "\xe2\x88\x92";
// The byte-order mark U+FEFF, in UTF-8.
constexpr std::string_view kMarqueOrdre = "\xef\xbb\xbf";

// Whether ligne[pos, fin) starts with mot.
bool commencePar(std::string_view ligne, size_t pos, size_t fin, std::string_view mot)
{
    return fin - pos >= mot.size() && ligne.substr(pos, mot.size()) == mot;
}

// The bytes of the blank that starts at pos, before fin: a space, a tab, a
// CR, an LF or one of the no-break spaces; 0 where none starts.
size_t blanc(std::string_view ligne, size_t pos, size_t fin)
{
    const char c = ligne[pos];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        return 1;
    }
    for (const std::string_view b : {kInsecable, kInsecableEtroite}) {
        if (commencePar(ligne, pos, fin, b)) {
            return b.size();
        }
    }
    return 0;
}

size_t sauterBlancs(std::string_view ligne, size_t pos, size_t fin)
{
    while (pos < fin) {
        const size_t n = blanc(ligne, pos, fin);
        if (n == 0) {
            break;
        }
        pos += n;
    }
    return pos;
}

// The bytes of the minus that starts e: '-' or U+2212; 0 where none does.
size_t moins(std::string_view e)
{
    if (e.front() == '-') {
        return 1;
    }
    return commencePar(e, 0, e.size(), kMoins) ? kMoins.size() : 0;
}

// The item ligne[debut, fin), not empty, as a value.
Probleme lireElement(std::string_view ligne, size_t debut, size_t fin, int64_t& valeur)
{
    const std::string_view e = ligne.substr(debut, fin - debut);
    const size_t signe = moins(e);
    if (signe == e.size()) {
        return {.defaut = Defaut::signeSeul, .pos = debut, .element = e};
    }
    for (size_t k = signe; k < e.size(); ++k) {
        if (e[k] < '0' || e[k] > '9') {
            return {.defaut = Defaut::parasite, .pos = debut + k, .element = e};
        }
    }
    // Only a sign and digits are left: from_chars reads them all, or finds
    // them out of range. It knows only '-' for a sign.
    std::string_view chiffres = e;
    std::string avecMoins;
    if (signe > 1) {
        // Appended, where g++ 12 at -O3 misreads a concatenation as overlapping copies.
        avecMoins = "-";
        avecMoins += e.substr(signe);
        chiffres = avecMoins;
    }
    if (std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), valeur).ec != std::errc()) {
        return {.defaut = Defaut::horsBornes, .pos = debut, .element = e};
    }
    return {};
}

// How a line is read: strictly, as --values and --input read it, or as a
// student writes an answer, where a semicolon separates as a comma does and
// one separator may end the line.
enum class Lecture { stricte, souple };

bool separateur(char c, Lecture lecture)
{
    return c == ',' || (c == ';' && lecture == Lecture::souple);
}

// Appends the values of ligne[pos, fin) to table, which holds at most max.
Probleme lireElements(std::string_view ligne, size_t pos, size_t fin, std::vector<int64_t>& table, size_t max,
                      Lecture lecture = Lecture::stricte)
{
    pos = sauterBlancs(ligne, pos, fin);
    if (pos == fin) {
        return {};
    }
    for (size_t numero = 1;; ++numero) {
        const size_t debut = pos;
        while (pos < fin && !separateur(ligne[pos], lecture) && blanc(ligne, pos, fin) == 0) {
            ++pos;
        }
        Probleme p{.defaut = Defaut::vide, .pos = debut};
        int64_t valeur = 0;
        if (pos > debut) {
            p = lireElement(ligne, debut, pos, valeur);
        }
        if (p.defaut == Defaut::aucun && table.size() == max) {
            p = {.defaut = Defaut::trop, .pos = debut};
        }
        if (p.defaut != Defaut::aucun) {
            p.numero = numero;
            return p;
        }
        table.push_back(valeur);
        pos = sauterBlancs(ligne, pos, fin);
        if (pos == fin) {
            return {};
        }
        // After a comma an item must follow, but in an answer where it ends
        // the line; after blanks alone one does.
        if (separateur(ligne[pos], lecture)) {
            pos = sauterBlancs(ligne, pos + 1, fin);
            if (pos == fin && lecture == Lecture::souple) {
                return {};
            }
        }
    }
}

// Appends the values of one line of a file from depuis, plain or between
// brackets.
Probleme lireLigne(std::string_view ligne, std::vector<int64_t>& table, size_t max,
                   Lecture lecture = Lecture::stricte, size_t depuis = 0)
{
    const size_t debut = sauterBlancs(ligne, depuis, ligne.size());
    if (debut == ligne.size() || ligne[debut] != '[') {
        return lireElements(ligne, depuis, ligne.size(), table, max, lecture);
    }
    const size_t fermeture = ligne.find(']', debut + 1);
    const Probleme p = lireElements(ligne, debut + 1, std::min(fermeture, ligne.size()), table, max, lecture);
    if (p.defaut != Defaut::aucun) {
        return p;
    }
    if (fermeture == std::string_view::npos) {
        return {.defaut = Defaut::crochet, .pos = ligne.size()};
    }
    const size_t suite = sauterBlancs(ligne, fermeture + 1, ligne.size());
    if (suite < ligne.size()) {
        return {.defaut = Defaut::parasite, .pos = suite};
    }
    return {};
}

// Calls lire(ligne, numero) on each line of contenu that is neither blank
// nor a comment, with its 1-based number, until lire returns false.
// A UTF-8 byte-order mark that an editor wrote at the start of the file is
// skipped, and the columns of line 1 are counted after it; anywhere else it
// is a stray character.
template <typename Lire> void pourChaqueLigne(std::string_view contenu, Lire lire)
{
    if (contenu.starts_with(kMarqueOrdre)) {
        contenu.remove_prefix(kMarqueOrdre.size());
    }
    size_t numero = 0;
    for (size_t pos = 0; pos < contenu.size();) {
        const size_t fin = std::min(contenu.find('\n', pos), contenu.size());
        std::string_view ligne = contenu.substr(pos, fin - pos);
        pos = fin + 1;
        ++numero;
        if (!ligne.empty() && ligne.back() == '\r') {
            ligne.remove_suffix(1);
        }
        const size_t premier = sauterBlancs(ligne, 0, ligne.size());
        if (premier == ligne.size() || ligne[premier] == '#') {
            continue;
        }
        if (!lire(ligne, numero)) {
            return;
        }
    }
}

// The stray character at pos, after "stray ": a character quoted as typed,
// with its code point unless it is ASCII; one that cannot be seen (a control,
// a byte-order mark, a zero-width space) by its code point alone, so that it
// can be found; a byte that starts no UTF-8 sequence by its value.
//   character 'x'    character U+0001    byte 0xE2 (not UTF-8)
//   character U+FEFF (byte-order mark)
// and for the minus sign U+2212, the sign itself in quotes, then (U+2212).
std::string caractere(std::string_view ligne, size_t pos)
{
    const Caractere c = lireUtf8(ligne.substr(pos));
    constexpr std::string_view kChiffres = "0123456789ABCDEF";
    if (c.octets == 0) {
        const auto octet = static_cast<unsigned char>(ligne[pos]);
        return std::string("byte 0x") + kChiffres[octet >> 4U] + kChiffres[octet & 0xFU] + " (not UTF-8)";
    }
    if (c.point < 0x80 && visible(c.point)) {
        return "character " + cite(ligne.substr(pos, 1));
    }
    std::string code = "U+";
    const int chiffres = c.point > 0xffff ? (c.point > 0xfffff ? 6 : 5) : 4;
    for (int k = chiffres - 1; k >= 0; --k) {
        code += kChiffres[(c.point >> (4U * static_cast<unsigned>(k))) & 0xFU];
    }
    if (!visible(c.point)) {
        return "character " + code + (c.point == 0xfeff ? " (byte-order mark)" : "");
    }
    return "character " + cite(ligne.substr(pos, c.octets)) + " (" + code + ")";
}

// A fault of --values, named by its item.
std::string decrireElement(const Probleme& p, std::string_view texte)
{
    const std::string element = "item " + std::to_string(p.numero) + " ";
    switch (p.defaut) {
    case Defaut::vide:
        return element + "is empty";
    case Defaut::parasite:
        return element + cite(p.element) + " has a stray " + caractere(texte, p.pos);
    case Defaut::signeSeul:
        return element + cite(p.element) + " has no digits";
    case Defaut::horsBornes:
        return element + cite(p.element) + " " + kHorsBornes;
    default:
        return kTrop;
    }
}

// A fault of a line of a file, after its place.
std::string decrireLigne(const Probleme& p, std::string_view ligne)
{
    switch (p.defaut) {
    case Defaut::vide:
        return "empty item";
    case Defaut::parasite:
        return "stray " + caractere(ligne, p.pos);
    case Defaut::signeSeul:
        return cite(p.element) + " has no digits";
    case Defaut::horsBornes:
        return cite(p.element) + " " + kHorsBornes;
    default:
        return "missing ']' to close the table";
    }
}

std::string lieu(std::string_view nom, size_t ligne)
{
    return telQuel(nom) + ":" + std::to_string(ligne) + ":";
}

// The message for the fault p of line numero, or "" when there is none. A
// table that grew too long is placed on its line when each line is a table
// (an answer), in the whole file otherwise.
std::string decrire(const Probleme& p, std::string_view ligne, std::string_view nom, size_t numero,
                    bool uneTableParLigne)
{
    if (p.defaut == Defaut::aucun) {
        return {};
    }
    if (p.defaut == Defaut::trop) {
        return (uneTableParLigne ? lieu(nom, numero) : telQuel(nom) + ":") + " " + kTrop;
    }
    return lieu(nom, numero) + std::to_string(p.pos + 1) + ": " + decrireLigne(p, ligne);
}

// Appends what fd holds to contenu, up to one byte past tailleMaxFichier():
// that byte tells a file too large from one that fills the limit exactly,
// and /dev/zero ends there too. Returns the errno of a failure, or 0.
int lireDescripteur(int fd, std::string& contenu)
{
    struct stat etat = {};
    if (::fstat(fd, &etat) != 0) {
        return errno;
    }
    if (S_ISDIR(etat.st_mode)) {
        return EISDIR;
    }
    // Read straight into the text, whose room grows by pieces: no buffer on
    // the stack, whose 64 KiB would not fit a small one.
    constexpr size_t kMorceau = size_t{64} * 1024;
    const size_t maximum = tailleMaxFichier();
    while (contenu.size() <= maximum) {
        const size_t avant = contenu.size();
        const size_t voulu = std::min(kMorceau, maximum + 1 - avant);
        contenu.resize(avant + voulu);
        const ssize_t n = ::read(fd, contenu.data() + avant, voulu);
        const int cause = n < 0 ? errno : 0;
        contenu.resize(avant + (n > 0 ? static_cast<size_t>(n) : 0));
        if (n < 0 && cause != EINTR) {
            return cause;
        }
        if (n == 0) {
            break;
        }
    }
    return 0;
}

// ligne with each run of blanks made one space and none at either end: a
// line of the sheet is known however it was spaced.
std::string resserre(std::string_view ligne)
{
    std::string s;
    for (size_t pos = sauterBlancs(ligne, 0, ligne.size()); pos < ligne.size();) {
        if (const size_t n = blanc(ligne, pos, ligne.size()); n > 0) {
            pos = sauterBlancs(ligne, pos, ligne.size());
            if (pos < ligne.size()) {
                s += ' ';
            }
            continue;
        }
        s += ligne[pos++];
    }
    return s;
}

bool chiffre(char c)
{
    return c >= '0' && c <= '9';
}

char minuscule(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether ligne[pos, ...) starts with mot, in any case of ASCII letters.
bool commenceParMot(std::string_view ligne, size_t pos, std::string_view mot)
{
    if (ligne.size() - pos < mot.size()) {
        return false;
    }
    for (size_t k = 0; k < mot.size(); ++k) {
        if (minuscule(ligne[pos + k]) != mot[k]) {
            return false;
        }
    }
    return true;
}

// Where the digits that start at pos end.
size_t apresChiffres(std::string_view ligne, size_t pos)
{
    while (pos < ligne.size() && chiffre(ligne[pos])) {
        ++pos;
    }
    return pos;
}

// Where the table of an answer's line starts, past what a person writes
// before it: the sheet's label of the row, "step K:" or "change K:" (in any
// case; "step K, C:" or "step K, B:" for a row of counting sort's C or B),
// or a numbering, "K." or "K)" then a blank. ligne.size() where the
// line is passed over whole: the sheet's name and date line ("Name: ..."), or
// a label followed by blanks and '_' alone, a row left blank or whose table
// is on a line of its own below it.
size_t debutDeRangee(std::string_view ligne, Etiquette& etiquette)
{
    etiquette = {};
    const size_t debut = sauterBlancs(ligne, 0, ligne.size());
    if (commenceParMot(ligne, debut, "name:")) {
        return ligne.size();
    }
    for (const std::string_view mot : {"step", "change"}) {
        if (!commenceParMot(ligne, debut, mot)) {
            continue;
        }
        const size_t numero = sauterBlancs(ligne, debut + mot.size(), ligne.size());
        size_t fin = apresChiffres(ligne, numero);
        const size_t finNumero = fin;
        // A row of counting sort's C or B names its array: "step 1, C:".
        if (fin + 3 < ligne.size() && ligne[fin] == ',' && ligne[fin + 1] == ' ' &&
            (ligne[fin + 2] == 'C' || ligne[fin + 2] == 'B' || ligne[fin + 2] == 'c' ||
             ligne[fin + 2] == 'b')) {
            fin += 3;
        }
        if (finNumero == numero || fin == ligne.size() || ligne[fin] != ':') {
            break;
        }
        // A number too long to be a row's is no label's: 0, as none.
        std::from_chars(ligne.data() + numero, ligne.data() + finNumero, etiquette.numero);
        etiquette.changement = mot == "change";
        size_t pos = fin + 1;
        while (pos < ligne.size() && (ligne[pos] == '_' || blanc(ligne, pos, ligne.size()) > 0)) {
            pos += ligne[pos] == '_' ? 1 : blanc(ligne, pos, ligne.size());
        }
        return pos == ligne.size() ? pos : fin + 1;
    }
    const size_t fin = apresChiffres(ligne, debut);
    if (fin > debut && fin + 1 < ligne.size() && (ligne[fin] == '.' || ligne[fin] == ')') &&
        blanc(ligne, fin + 1, ligne.size()) > 0) {
        return fin + 1;
    }
    return 0;
}

} // namespace

Valeurs lireListe(std::string_view texte)
{
    Valeurs v;
    const Probleme p = lireElements(texte, 0, texte.size(), v.table, kValeursMax);
    if (p.defaut != Defaut::aucun) {
        v.erreur = "--values: " + decrireElement(p, texte);
    } else if (v.table.empty()) {
        v.erreur = "--values: no value given";
    }
    if (!v.erreur.empty()) {
        v.table.clear();
    }
    return v;
}

Valeurs lireTexte(std::string_view contenu, std::string_view nom)
{
    Valeurs v;
    bool lu = false;
    pourChaqueLigne(contenu, [&](std::string_view ligne, size_t numero) {
        lu = true;
        v.erreur = decrire(lireLigne(ligne, v.table, kValeursMax), ligne, nom, numero, false);
        return v.erreur.empty();
    });
    if (!lu) {
        v.erreur = telQuel(nom) + ": no value given";
    }
    if (!v.erreur.empty()) {
        v.table.clear();
    }
    return v;
}

size_t tablesMaxReponse()
{
    return etapesMaxTrace() + 1;
}

size_t tailleMaxFichier()
{
    // "[ " and " ]\n" around kValeursMax values of at most 20 characters
    // (-9223372036854775808), " , " between them.
    constexpr size_t kLigneMax = 2 + kValeursMax * 20 + (kValeursMax - 1) * 3 + 3;
    const size_t reponse = tablesMaxReponse() * kLigneMax;
    return std::max<size_t>(16, (reponse + kMio - 1) / kMio) * kMio;
}

Reponse lireReponse(std::string_view contenu, std::string_view nom, const std::vector<std::string>& feuille)
{
    std::vector<std::string> aPasser;
    aPasser.reserve(feuille.size());
    for (const std::string& l : feuille) {
        aPasser.push_back(resserre(l));
    }
    std::sort(aPasser.begin(), aPasser.end());
    Reponse r;
    Etiquette enAttente; // the label of a row left blank, for a table on the line below it
    pourChaqueLigne(contenu, [&](std::string_view ligne, size_t numero) {
        Etiquette etiquette;
        const size_t depuis = debutDeRangee(ligne, etiquette);
        if (std::binary_search(aPasser.begin(), aPasser.end(), resserre(ligne))) {
            enAttente = etiquette;
            return true; // the sheet's own text, or a row left blank
        }
        if (depuis == ligne.size()) {
            enAttente = etiquette;
            return true;
        }
        if (etiquette.numero == 0 && depuis == 0) {
            etiquette = enAttente;
        }
        enAttente = {};
        if (r.tables.size() == tablesMaxReponse()) {
            r.erreur = lieu(nom, numero) + " more than " + std::to_string(tablesMaxReponse()) +
                       " tables: a trace makes at most " + std::to_string(etapesMaxTrace()) + " steps";
            return false;
        }
        std::vector<int64_t> table;
        std::string erreur =
            decrire(lireLigne(ligne, table, kValeursMax, Lecture::souple, depuis), ligne, nom, numero, true);
        if (!erreur.empty()) {
            table.clear();
        }
        r.tables.push_back(std::move(table));
        r.lignes.push_back(numero);
        r.erreurs.push_back(std::move(erreur));
        r.etiquettes.push_back(etiquette);
        return true;
    });
    if (!r.erreur.empty()) {
        r.tables.clear();
        r.lignes.clear();
        r.erreurs.clear();
        r.etiquettes.clear();
    }
    return r;
}

bool lireFichier(const std::string& chemin, std::string& contenu, std::string& erreur)
{
    const bool entree = chemin == "-";
    // The file leads the message, as in every other message about a file:
    // "FILE: ...", its name as typed (telQuel).
    const std::string nom = entree ? "standard input" : telQuel(chemin);
    contenu.clear();
    int cause = ENOENT; // a name holding NUL would open the file its first part names
    if (entree || chemin.find('\0') == std::string::npos) {
        const int fd = entree ? STDIN_FILENO : ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
        cause = fd < 0 ? errno : lireDescripteur(fd, contenu);
        if (fd >= 0 && !entree) {
            ::close(fd);
        }
    }
    if (cause != 0) {
        erreur = nom + ": " + std::strerror(cause);
    } else if (contenu.size() > tailleMaxFichier()) {
        erreur = nom + ": too large: at most " + std::to_string(tailleMaxFichier() / kMio) + " MiB is read";
    } else {
        return true;
    }
    contenu.clear();
    return false;
}
