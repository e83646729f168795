// The text form of a trace: it reads in a terminal, and survives diff and a
// pipe (no trailing blanks, colour only on demand).

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyse.h"
#include "description.h"
#include "operations.h"
#include "rendu.h"
#include "sortie.h"
#include "utils.h"

namespace {

constexpr const char* kChange = "\x1b[1;7m";       // bold, reversed: a value the step changed
constexpr const char* kPose = "\x1b[4m";           // underlined: where the key or the pivot lands
constexpr const char* kChangePose = "\x1b[1;4;7m"; // both
constexpr const char* kFin = "\x1b[0m";
// The widest line of words, so that a terminal of 80 columns never wraps it.
constexpr size_t kColonnes = 79;

// printf's formats keep the fixed-width columns readable; the attribute has
// the compiler check every call against its arguments. The arguments are
// walked twice, once to measure and once to write, each walk started afresh
// with va_start and ended with va_end: no va_list is copied.
[[gnu::format(printf, 1, 2)]] std::string format(const char* f, ...) // NOLINT(cert-dcl50-cpp)
{
    std::va_list arguments;
    va_start(arguments, f);
    const int n = std::vsnprintf(nullptr, 0, f, arguments);
    va_end(arguments);
    std::string s(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    va_start(arguments, f);
    std::vsnprintf(s.data(), s.size() + 1, f, arguments);
    va_end(arguments);
    return s;
}

std::string plage(size_t first, size_t size)
{
    return format("[%zu, %zu)", first, size);
}

// One row of cells: each value right-aligned in its column, the column
// before it holding '[' where the step's range starts, '|' where a merge's
// right run starts (a step that names a middle) and ']' just past the range.
std::string cellules(const std::vector<int64_t>& t, const std::vector<int64_t>* avant, const Etape* e,
                     bool milieu, size_t largeur, bool couleur, std::optional<size_t> place = std::nullopt)
{
    std::string s;
    for (size_t k = 0; k < t.size(); ++k) {
        char marque = ' ';
        if (e != nullptr) {
            if (k == e->first) {
                marque = '[';
            } else if (k == e->size) {
                marque = ']';
            } else if (milieu && k == e->middle) {
                marque = '|';
            }
        }
        s += marque;
        const std::string v = std::to_string(t[k]);
        s.append(largeur - v.size(), ' ');
        const bool change = couleur && avant != nullptr && (*avant)[k] != t[k];
        const bool pose = couleur && place == k;
        if (change || pose) {
            s.append(change && pose ? kChangePose : change ? kChange : kPose).append(v).append(kFin);
        } else {
            s += v;
        }
    }
    if (e != nullptr && e->size == t.size()) {
        s += ']';
    }
    return s;
}

// The cell that a step puts in its place (its kind names what lands there:
// the key of an insertion, the pivot of a partition); none for a merge.
std::optional<size_t> celluleDeLEtape(const Description& d, const Etape& e)
{
    if (d.genres.at(e.genre).pose != nullptr) {
        return e.position;
    }
    return std::nullopt;
}

// The marks under a step's cells, for a reader without colour (on paper):
// '^' under each digit of a value that the step changed, '*' under the key
// or the pivot where it lands; empty when there is nothing to mark. The
// columns are those of cellules, and no blank ends the row.
std::string marques(const Description& d, const std::vector<int64_t>& t, const std::vector<int64_t>& avant,
                    const Etape& e, size_t largeur)
{
    const std::optional<size_t> place = celluleDeLEtape(d, e);
    std::string s;
    bool marque = false;
    for (size_t k = 0; k < t.size(); ++k) {
        const size_t chiffresValeur = std::to_string(t[k]).size();
        char m = ' ';
        if (place && *place == k) {
            m = '*';
        } else if (avant[k] != t[k]) {
            m = '^';
        }
        s.append(1 + largeur - chiffresValeur, ' ');
        s.append(chiffresValeur, m);
        marque = marque || m != ' ';
    }
    if (!marque) {
        return {};
    }
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

size_t chiffres(uint64_t v)
{
    return std::to_string(v).size();
}

// The widths of the margin's columns, from what they will hold.
struct Colonnes {
    size_t plage = 5;  // "range"
    size_t detail = 4; // "what"
    size_t comparaisons = 5;
    size_t mouvements = 0;
    bool profondeur = true; // insertion sort's depth is always 1
};

Colonnes colonnes(const Description& d, const Trace& t, const std::vector<std::string>& details)
{
    Colonnes c;
    for (size_t k = 0; k < t.etapes.size(); ++k) {
        c.plage = std::max(c.plage, plage(t.etapes[k].first, t.etapes[k].size).size());
        c.detail = std::max(c.detail, details[k].size());
    }
    c.comparaisons = std::max(c.comparaisons, chiffres(t.totaux.comparaisons));
    c.mouvements = std::max(std::string_view(d.mouvements).size(), chiffres(t.totaux.mouvements));
    c.profondeur = d.profondeur;
    return c;
}

std::string marge(const Colonnes& c, const std::string& etape, const std::string& plageEtape,
                  const std::string& quoi, const std::string& comparaisons, const std::string& mouvements,
                  const std::string& profondeur)
{
    std::string s =
        format("%4s %-*s %-*s %*s %*s", etape.c_str(), static_cast<int>(c.plage), plageEtape.c_str(),
               static_cast<int>(c.detail), quoi.c_str(), static_cast<int>(c.comparaisons),
               comparaisons.c_str(), static_cast<int>(c.mouvements), mouvements.c_str());
    if (c.profondeur) {
        s += format(" %5s", profondeur.c_str());
    }
    return s + "|";
}

void ecrirePseudocode(const Description& d, std::FILE* sortie)
{
    const std::vector<std::string>& lignes = d.pseudocode;
    for (size_t k = 0; k < lignes.size(); ++k) {
        ecrireOctets(sortie, format("%4zu  %s\n", k + 1, lignes[k].c_str()));
    }
}

// The operations of a step, one line each, their line numbers in one column
// for the whole trace.
void ecrireOperations(const Description& d, const Etape& e, size_t largeur, std::FILE* sortie)
{
    std::vector<std::string> textes;
    for (const Operation& o : e.operations) {
        textes.push_back(decrire(d, e, o));
    }
    for (size_t k = 0; k < textes.size(); ++k) {
        ecrireOctets(sortie, format("       %-*s  line %u\n", static_cast<int>(largeur), textes[k].c_str(),
                                    static_cast<unsigned>(e.operations[k].line)));
    }
}

// An array of counting or radix sort under its step, from column 8, cut
// into lines of at most 80 columns, each line named by the array and the
// position of its first cell: "C[0..]  2 0 2 3 0 1".
void ecrireTableau(const char* nom, const std::vector<int64_t>& v, size_t tete, std::FILE* sortie)
{
    constexpr size_t kLigne = 80; // an array's lines, 80 columns at most
    constexpr size_t kMarge = 7;
    if (v.empty()) {
        std::string ligne = format("%*s%s", static_cast<int>(kMarge), "", nom);
        ligne.resize(kMarge + tete, ' ');
        ecrireOctets(sortie, ligne + " not written yet\n");
        return;
    }
    size_t largeur = 1;
    for (const int64_t x : v) {
        largeur = std::max(largeur, std::to_string(x).size());
    }
    const size_t parLigne = std::max<size_t>(1, (kLigne - kMarge - tete) / (largeur + 1));
    for (size_t k = 0; k < v.size(); k += parLigne) {
        std::string ligne = format("%*s%s[%zu..]", static_cast<int>(kMarge), "", nom, k);
        ligne.resize(kMarge + tete, ' ');
        for (size_t j = k; j < std::min(v.size(), k + parLigne); ++j) {
            const std::string x = std::to_string(v[j]);
            ligne.append(largeur + 1 - x.size(), ' ').append(x);
        }
        ecrireOctets(sortie, ligne + "\n");
    }
}

// Counting sort's C and B under each step; radix sort's digit of each value
// (of v - m) as the pass leaves the table, in the order of the row above
// it, and the ten counts of that digit.
void ecrireAuxiliaires(const Description& d, const Etape& e, const std::vector<int64_t>& avant,
                       std::FILE* sortie)
{
    if (!fait(d, Op::count)) {
        return;
    }
    if (nomme(d, e.genre, Champ::rang)) {
        std::vector<int64_t> chiffresPasse;
        std::vector<int64_t> comptes(10, 0);
        uint64_t poids = 1;
        for (size_t r = 0; r < e.position; ++r) {
            poids *= 10;
        }
        std::vector<int64_t> apres = avant;
        appliquer(e, apres);
        for (const int64_t v : apres) {
            const uint64_t c = (static_cast<uint64_t>(v) - static_cast<uint64_t>(e.valeur)) / poids % 10;
            chiffresPasse.push_back(static_cast<int64_t>(c));
            ++comptes[c];
        }
        // "digit[" k "..] ", the same for both lines.
        const size_t tete = 5 + chiffres(std::max<size_t>(avant.size(), 10)) + 4;
        ecrireTableau("digit", chiffresPasse, tete, sortie);
        ecrireTableau("count", comptes, tete, sortie);
        return;
    }
    const size_t tete = 1 + chiffres(std::max(e.comptes.size(), avant.size())) + 4;
    ecrireTableau("C", e.comptes, tete, sortie);
    ecrireTableau("B", e.sortie, tete, sortie);
}

std::string totaux(const Description& d, const Trace& t)
{
    const Totaux& s = t.totaux;
    std::string r = format("totals: steps %" PRIu64 ", comparisons %" PRIu64 ", %s %" PRIu64, s.etapes,
                           s.comparaisons, d.mouvements, s.mouvements);
    if (d.profondeur) {
        r += format(", greatest depth %zu", s.profondeur);
    }
    r += "\n";
    if (d.autoEchanges && s.mouvements > 0) {
        r += format("exchanges of an element with itself: %" PRIu64 " of the %" PRIu64 "\n", s.autoEchanges,
                    s.mouvements);
    }
    return r;
}

void ecrireTrace(const Tracee& tracee, bool couleur, std::FILE* sortie)
{
    const Trace& t = tracee.trace;
    const Description& d = description(t.lettre);
    ecrireOctets(sortie, std::string(d.label) + "\n");
    ecrireOctets(sortie, decrireOrigine(tracee.origine) + "\n");
    if (t.operations) {
        ecrireOctets(sortie, "pseudo-code, whose lines the operations name:\n");
        ecrirePseudocode(d, sortie);
    }

    size_t largeur = 1;
    for (const int64_t v : t.initiale) {
        largeur = std::max(largeur, std::to_string(v).size());
    }
    std::vector<std::string> details;
    for (const Etape& e : t.etapes) {
        details.push_back(d.quoi(e));
    }
    const Colonnes c = colonnes(d, t, details);
    size_t largeurOperations = 0;
    for (const Etape& e : t.etapes) {
        for (const Operation& o : e.operations) {
            largeurOperations = std::max(largeurOperations, decrire(d, e, o).size());
        }
    }
    if (!t.etapes.empty()) {
        // What the trace's kinds of step put in a place of their own, e.g.
        // heap sort's sifts nothing and its extractions the largest.
        std::string poses;
        for (size_t g = 0; g < d.genres.size(); ++g) {
            const bool present =
                std::any_of(t.etapes.begin(), t.etapes.end(), [g](const Etape& e) { return e.genre == g; });
            if (present && d.genres[g].pose != nullptr) {
                poses.append(poses.empty() ? "" : " or ").append(d.genres[g].pose);
            }
        }
        // With colour, the legend shows each attribute on its own words.
        std::string legende = couleur ? std::string("marks: ") + kChange + "bold, reversed" + kFin +
                                            ": a value the step changed"
                                      : "marks: ^ under a value the step changed";
        if (!poses.empty()) {
            if (couleur) {
                legende.append(", ").append(kPose).append("underlined").append(kFin).append(": the ");
            } else {
                legende.append(", * under the ");
            }
            legende.append(poses).append(" where it lands");
        }
        ecrireOctets(sortie, legende + "\n");
    }
    ecrireOctets(sortie, marge(c, "step", "range", "what", "comps", d.mouvements, "depth") + "\n");
    ecrireOctets(sortie, marge(c, "0", "", "", "", "", "") +
                             cellules(t.initiale, nullptr, nullptr, false, largeur, couleur) + "\n");
    // Each step's own counts, as in the JSON: a column of running totals
    // reads as the step's own; the totals line sums them.
    pourChaqueTable(t, [&](size_t k, const std::vector<int64_t>& avant, const std::vector<int64_t>& apres) {
        const Etape& e = t.etapes[k];
        ecrireOctets(sortie, marge(c, std::to_string(k + 1), plage(e.first, e.size), details[k],
                                   std::to_string(e.comparaisons), std::to_string(e.mouvements),
                                   std::to_string(e.profondeur)) +
                                 cellules(apres, &avant, &e, nomme(d, e.genre, Champ::middle), largeur,
                                          couleur, celluleDeLEtape(d, e)) +
                                 "\n");
        if (!couleur) {
            if (const std::string m = marques(d, apres, avant, e, largeur); !m.empty()) {
                ecrireOctets(sortie, marge(c, "", "", "", "", "", "") + m + "\n");
            }
        }
        ecrireAuxiliaires(d, e, avant, sortie);
        ecrireOperations(d, e, largeurOperations, sortie);
    });
    // The sorted table exactly as the programs print it.
    const std::vector<int64_t>& finale = tableFinale(t);
    affichertab(finale.data(), static_cast<int>(finale.size()), sortie);

    ecrireOctets(sortie, totaux(d, t));
    if (d.moyenne && tracee.origine.aleatoire && t.initiale.size() >= 2) {
        ecrireOctets(sortie,
                     format("info: 2(n + 1)H_n - 4n = %.1f comparisons on average over distinct values\n",
                            moyenneRapide(t.initiale.size())));
    }
    if (d.enjeu != nullptr) {
        // In the text's 79 columns, its lines under the first one's words.
        const std::string avant = "why: ";
        const std::vector<std::string> lignes = couperAuxBlancs(d.enjeu, kColonnes - avant.size());
        for (size_t k = 0; k < lignes.size(); ++k) {
            ecrireOctets(sortie, (k == 0 ? avant : std::string(avant.size(), ' ')) + lignes[k] + "\n");
        }
    }
    if (t.predictions.empty()) {
        ecrireOctets(sortie, "check: no prediction of the analysis applies to this table\n");
    }
    for (const Prediction& p : t.predictions) {
        ecrireOctets(sortie, format("check: %s: %" PRIu64 " %s %" PRIu64 ", %s\n", p.quoi.c_str(), p.mesure,
                                    p.borne ? "<=" : "=", p.predit, p.tient() ? "holds" : "FAILED"));
    }
}

} // namespace

std::vector<std::string> couperAuxBlancs(std::string_view texte, size_t largeur)
{
    std::vector<std::string> lignes;
    std::string ligne;
    size_t debut = 0;
    while (debut < texte.size()) {
        const size_t fin = std::min(texte.find(' ', debut), texte.size());
        const std::string_view mot = texte.substr(debut, fin - debut);
        if (!ligne.empty() && ligne.size() + 1 + mot.size() > largeur) {
            lignes.push_back(ligne);
            ligne.clear();
        }
        ligne.append(ligne.empty() ? "" : " ").append(mot);
        debut = fin + 1;
    }
    if (!ligne.empty()) {
        lignes.push_back(ligne);
    }
    return lignes;
}

void ecrireTexte(const std::vector<Tracee>& traces, bool couleur, std::FILE* sortie)
{
    for (size_t k = 0; k < traces.size(); ++k) {
        if (k > 0) {
            ecrireOctets(sortie, "\n");
        }
        ecrireTrace(traces[k], couleur, sortie);
    }
}
