#include "exercice.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "citation.h"
#include "description.h"
#include "operations.h"
#include "rendu.h"

namespace {

// The rows a student fills in: the table after each of them, or the array
// that the step writes where it leaves the table as it was (counting sort's
// C and B), as the key holds it, with that array's name.
struct Rangee {
    std::vector<int64_t> valeurs;
    Tableau tableau;
};

std::vector<Rangee> rangees(const Trace& t, EtapesDemandees quelles)
{
    const std::vector<std::vector<int64_t>> ecrites = tablesEcrites(t);
    const std::vector<Tableau> noms = tableauxEcrits(t);
    std::vector<Rangee> tables;
    for (size_t k = 0; k < ecrites.size(); ++k) {
        const std::vector<int64_t>& avant = k == 0 ? t.initiale : ecrites[k - 1];
        if (quelles == EtapesDemandees::toutes || ecrites[k] != avant) {
            tables.push_back({ecrites[k], noms[k]});
        }
    }
    return tables;
}

// The sheet's title; the key's says it is one.
std::string titre(const Trace& t, bool cle)
{
    return std::string(labelDe(t.lettre)) + (cle ? "exercise, answer key" : "exercise");
}

// Where a student writes who they are, unless --student names them.
constexpr std::string_view kNom = "______________________________";
constexpr std::string_view kDate = "Date: ______________";

// The student's name as the text form shows names (telQuel), or "" for none.
std::string nomEleve(const Origine& o)
{
    return o.source == Source::eleve ? telQuel(o.eleve) : "";
}

// The heading of position k, over its cells.
std::string enTete(size_t k)
{
    return "A[" + std::to_string(k) + "]";
}

// What the student is asked, in one sentence: a step is one call of the
// routine that does the sort's work, named by its kinds of step.
std::string consigne(const Trace& t, EtapesDemandees quelles)
{
    const Description& d = description(t.lettre);
    std::string genres;
    for (size_t k = 0; k < d.genres.size(); ++k) {
        genres += k == 0 ? "" : (k + 1 == d.genres.size() ? " or " : ", ");
        genres += d.genres[k].nom;
    }
    std::string s = "Write the table after each step of the ";
    s.append(d.nom).append(", one step per row: a step is one ").append(genres);
    s += quelles == EtapesDemandees::toutes ? "." : "; leave out the steps that change nothing.";
    if (d.ecrit != nullptr) {
        s += " Where a step leaves the table as it was, write the array it writes, C (by value less min) or "
             "B, as its row names it.";
    }
    return s;
}

std::string pluriel(size_t n, const char* mot)
{
    return std::to_string(n) + " " + mot + (n == 1 ? "" : "s");
}

constexpr size_t kColonnes = 80;

} // namespace

std::string exerciceTexte(const Tracee& tracee, EtapesDemandees quelles, bool cle)
{
    const Trace& t = tracee.trace;
    const std::vector<Rangee> tables = rangees(t, quelles);
    const size_t n = tables.size();
    std::string s = titre(t, cle) + "\n" + decrireOrigine(tracee.origine) + "\n\n";
    const std::string nom = nomEleve(tracee.origine);
    s.append("Name: ").append(nom.empty() ? kNom : nom).append("  ").append(kDate).append("\n\n");
    s += "Pseudo-code:\n";
    const std::vector<std::string>& code = pseudocode(t.lettre);
    for (size_t k = 0; k < code.size(); ++k) {
        const std::string numero = std::to_string(k + 1);
        s += std::string(4 - std::min<size_t>(numero.size(), 4), ' ') + numero + "  " + code[k] + "\n";
    }
    s += "\n";
    for (const std::string& l : couperAuxBlancs(consigne(t, quelles), kColonnes - 1)) {
        s += l + "\n";
    }
    s += "\n";
    // Each value in a column of its own, at least two wide and as wide as
    // its position's heading: the blanks under it are where the student
    // writes.
    size_t largeur = 2;
    for (size_t k = 0; k < t.initiale.size(); ++k) {
        largeur = std::max({largeur, std::to_string(t.initiale[k]).size(), enTete(k).size()});
    }
    // With the changes alone, the rows are not the sort's step numbers.
    const std::string rangee = quelles == EtapesDemandees::toutes ? "step " : "change ";
    // A row of an array other than the table names it: "step 1, C:".
    const auto nomRangee = [&](size_t k) {
        const Tableau a = tables[k - 1].tableau;
        return rangee + std::to_string(k) + (a == Tableau::A ? "" : std::string(", ") + nomTableau(a)) + ":";
    };
    std::string derniere = rangee + std::to_string(std::max<size_t>(n, 1)) + ":";
    for (size_t k = 1; k <= n; ++k) {
        derniere = std::max(derniere, nomRangee(k),
                            [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    }
    const auto etiquette = [&](const std::string& e) {
        return std::string(derniere.size() - std::min(e.size(), derniere.size()), ' ') + e;
    };
    const auto cellules = [&](const std::vector<int64_t>& valeurs) {
        std::string c;
        for (const int64_t v : valeurs) {
            const std::string texte = std::to_string(v);
            c.append(1 + largeur - texte.size(), ' ').append(texte);
        }
        return c;
    };
    std::string positions = etiquette("");
    for (size_t k = 0; k < t.initiale.size(); ++k) {
        positions.append(1 + largeur - enTete(k).size(), ' ').append(enTete(k));
    }
    s += positions + "\n" + etiquette("table:") + cellules(t.initiale) + "\n";
    const auto blancs = [&](size_t cases) {
        std::string b;
        for (size_t k = 0; k < cases; ++k) {
            // Appended, where g++ 12 at -O3 misreads a concatenation as overlapping copies.
            b += ' ';
            b.append(largeur, '_');
        }
        return b;
    };
    // A blank line between rows: room for a hand. A row of C or B goes on
    // to lines of its own past 80 columns, each named by its first cell.
    const size_t parLigne = std::max<size_t>(1, (kColonnes - 1 - derniere.size()) / (largeur + 1));
    for (size_t k = 1; k <= n; ++k) {
        const Rangee& r = tables[k - 1];
        const size_t cases = r.valeurs.size();
        const size_t coupe = r.tableau == Tableau::A ? std::max<size_t>(cases, 1) : parLigne;
        for (size_t debut = 0; debut == 0 || debut < cases; debut += coupe) {
            const size_t fin = std::min(cases, debut + coupe);
            const std::string nomLigne =
                debut == 0 ? nomRangee(k)
                           : std::string(nomTableau(r.tableau)) + "[" + std::to_string(debut) + "..]:";
            const std::vector<int64_t> morceau(r.valeurs.begin() + static_cast<std::ptrdiff_t>(debut),
                                               r.valeurs.begin() + static_cast<std::ptrdiff_t>(fin));
            s.append(debut == 0 ? "\n" : "")
                .append(etiquette(nomLigne))
                .append(cle ? cellules(morceau) : blancs(fin - debut))
                .append("\n");
        }
    }
    s.append("\n")
        .append(pluriel(n, quelles == EtapesDemandees::toutes ? "step" : "change"))
        .append(" to write.\n");
    return s;
}

std::vector<std::string> lignesDeFeuille(const Tracee& t, EtapesDemandees quelles)
{
    std::vector<std::string> lignes{titre(t.trace, true)};
    const std::string feuille = exerciceTexte(t, quelles, false);
    for (size_t pos = 0; pos < feuille.size();) {
        const size_t fin = std::min(feuille.find('\n', pos), feuille.size());
        lignes.push_back(feuille.substr(pos, fin - pos));
        pos = fin + 1;
    }
    return lignes;
}

namespace {

// Heap sort's tree drawn beside a row, in mm: each node a ring of kRayon
// that a hand writes a value in, neighbouring leaves kPasArbre apart (room
// for a position's number between their rings), the levels kNiveau apart;
// at most kArbreMax wide, a larger tree scaled down.
constexpr double kRayon = 2.6;
constexpr double kPasArbre = 7.2;
constexpr double kNiveau = 6.4;
constexpr double kArbreMax = 66;

// The levels of a tree of n nodes.
size_t niveaux(size_t n)
{
    return std::max<size_t>(1, static_cast<size_t>(std::bit_width(n)));
}

// The tree's width in full: its leaves, the nodes without a child, side by
// side, which a heap of n nodes has ceil(n / 2) of, each parent centred over
// its children. Packed this way, a deepest level that is not full takes no
// room for the nodes it lacks. The last leaf's number, right of its ring,
// takes kMarge more.
constexpr double kMarge = 2.6;

double pleineLargeur(size_t n)
{
    return static_cast<double>(std::max<size_t>(1, (n + 1) / 2)) * kPasArbre + kMarge;
}

double largeurArbre(size_t n)
{
    return std::min(pleineLargeur(n), kArbreMax);
}

// The centres' abscissas of the tree of n nodes, in full width: the leaves
// from left to right kPasArbre apart, each parent midway between its
// children's, or above its only child. In order, from the root: the depth
// is under 64 levels, and the walk keeps one frame per level on the heap.
std::vector<double> abscisses(size_t n)
{
    std::vector<double> x(n);
    struct Cadre {
        size_t k;
        bool enfantsFaits;
    };
    std::vector<Cadre> pile;
    if (n > 0) {
        pile.push_back({0, false});
    }
    double feuilles = 0;
    while (!pile.empty()) {
        const Cadre c = pile.back();
        pile.pop_back();
        const size_t g = 2 * c.k + 1;
        const size_t d = 2 * c.k + 2;
        if (g >= n) {
            x[c.k] = (feuilles + 0.5) * kPasArbre;
            feuilles += 1;
        } else if (c.enfantsFaits) {
            x[c.k] = d < n ? (x[g] + x[d]) / 2 : x[g];
        } else {
            pile.push_back({c.k, true});
            if (d < n) {
                pile.push_back({d, false});
            }
            pile.push_back({g, false});
        }
    }
    return x;
}

std::string mm(double v)
{
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%.2f", v);
    std::string s = tampon;
    while (s.back() == '0') {
        s.pop_back();
    }
    if (s.back() == '.') {
        s.pop_back();
    }
    return s;
}

// The table of n values as a binary tree, node k's children at 2k + 1 and
// 2k + 2, each node's position in small type beside its ring; with valeurs,
// each ring holds its value, otherwise it is empty, for a hand to fill in.
std::string arbreSvg(size_t n, const std::vector<int64_t>* valeurs)
{
    const size_t profondeur = niveaux(n);
    const double pleine = pleineLargeur(n);
    const double hauteur = static_cast<double>(profondeur - 1) * kNiveau + 2 * kRayon + 1;
    const double echelle = largeurArbre(n) / pleine;
    const std::vector<double> abscisse = abscisses(n);
    const auto centre = [&](size_t k) {
        const size_t niveau = static_cast<size_t>(std::bit_width(k + 1)) - 1;
        return std::pair{abscisse[k], kRayon + 0.5 + static_cast<double>(niveau) * kNiveau};
    };
    std::string s = "<svg class=\"arbre\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    mm(pleine * echelle) + "mm\" height=\"" + mm(hauteur * echelle) + "mm\" viewBox=\"0 0 " +
                    mm(pleine) + " " + mm(hauteur) + "\" role=\"img\" aria-label=\"the table as a tree\">";
    s += "<g stroke=\"#000\" stroke-width=\"0.25\" fill=\"#fff\">";
    for (size_t k = 1; k < n; ++k) {
        const auto [x, y] = centre(k);
        const auto [px, py] = centre((k - 1) / 2);
        s += "<line x1=\"" + mm(px) + "\" y1=\"" + mm(py + kRayon) + "\" x2=\"" + mm(x) + "\" y2=\"" +
             mm(y - kRayon) + "\"/>";
    }
    for (size_t k = 0; k < n; ++k) {
        const auto [x, y] = centre(k);
        s += "<circle cx=\"" + mm(x) + "\" cy=\"" + mm(y) + "\" r=\"" + mm(kRayon) + "\"/>";
    }
    s += "</g><g font-family=\"sans-serif\" text-anchor=\"middle\">";
    for (size_t k = 0; k < n; ++k) {
        const auto [x, y] = centre(k);
        s += "<text x=\"" + mm(x + kRayon + 0.3) + "\" y=\"" + mm(y - kRayon + 0.9) +
             "\" font-size=\"1.5\" fill=\"#555\" text-anchor=\"start\">" + std::to_string(k) + "</text>";
        if (valeurs != nullptr) {
            const std::string v = std::to_string((*valeurs)[k]);
            // A value wider than the ring is squeezed into it.
            const std::string serre = v.size() > 3 ? " textLength=\"" + mm(2 * kRayon - 0.6) +
                                                         "\" lengthAdjust=\"spacingAndGlyphs\""
                                                   : "";
            s.append("<text x=\"")
                .append(mm(x))
                .append("\" y=\"")
                .append(mm(y + 0.85))
                .append("\" font-size=\"2.4\"")
                .append(serre)
                .append(">")
                .append(v)
                .append("</text>");
        }
    }
    return s + "</g></svg>";
}

// Where the block of the sheet's table that starts at debut ends: as many
// values as a row of cells holds within an A4 page's 180 mm, the row's
// header and, for a tree, the tree beside it taken out. A cell is 9 mm
// wide, more for a long value (a bold 11 pt digit takes under 2.4 mm) or a
// long position heading (an 8 pt character under 1.8 mm), and 1.3 mm of
// padding and border; at least one value a block.
size_t finDeBloc(const std::vector<int64_t>& valeurs, size_t debut, size_t place)
{
    size_t largeur = 0;
    size_t fin = debut;
    for (; fin < valeurs.size(); ++fin) {
        const size_t chiffres = std::to_string(valeurs[fin]).size();
        largeur += std::max({size_t{90}, chiffres * 24, enTete(fin).size() * 18}) + 13;
        if (largeur > place && fin > debut) {
            break;
        }
    }
    return fin;
}

// The rows of the arrays other than the table (counting sort's C and B),
// each a table of its own under the sheet's, in blocks as the table's,
// headed by its cells' positions.
std::string tableauxAPart(const std::vector<Rangee>& tables, const char* rangee, bool cle)
{
    constexpr size_t kPlace = 1800 - 260;
    std::string s;
    for (size_t k = 1; k <= tables.size(); ++k) {
        const Rangee& r = tables[k - 1];
        if (r.tableau == Tableau::A) {
            continue;
        }
        const std::string nom = nomTableau(r.tableau);
        for (size_t debut = 0; debut == 0 || debut < r.valeurs.size();) {
            const size_t fin = finDeBloc(r.valeurs, debut, kPlace);
            s += "<table class=\"cases\">\n<thead><tr class=\"positions\"><td class=\"vide\"></td>";
            for (size_t c = debut; c < fin; ++c) {
                s.append("<th scope=\"col\">").append(nom + "[" + std::to_string(c) + "]").append("</th>");
            }
            s.append("</tr></thead>\n<tbody>\n<tr><th scope=\"row\">")
                .append(rangee)
                .append(" ")
                .append(std::to_string(k))
                .append(": ")
                .append(nom)
                .append("</th>");
            for (size_t c = debut; c < fin; ++c) {
                s.append("<td>").append(cle ? std::to_string(r.valeurs[c]) : "").append("</td>");
            }
            s += "</tr>\n</tbody>\n</table>\n";
            debut = std::max(fin, debut + 1);
        }
    }
    return s;
}

} // namespace

std::string exerciceHtml(const Tracee& tracee, EtapesDemandees quelles, bool cle)
{
    const Trace& t = tracee.trace;
    const std::vector<Rangee> tables = rangees(t, quelles);
    const size_t n = tables.size();
    const size_t taille = t.initiale.size();
    const bool arbre = description(t.lettre).arbre && taille > 0;
    const std::string nomFeuille = echapperXml(titre(t, cle));
    std::string s =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + nomFeuille +
        "</title>\n"
        "<style>\n"
        "@page { size: A4; margin: 15mm; }\n"
        "body { font-family: sans-serif; font-size: 11pt; color: #000; background: #fff; margin: 0 auto;"
        " max-width: 180mm; }\n"
        "h1 { font-size: 16pt; margin: 0 0 2mm; }\n"
        "h2 { font-size: 12pt; margin: 5mm 0 2mm; }\n"
        "p { margin: 1mm 0; }\n"
        "p.nom { margin: 4mm 0 2mm; }\n"
        "p.nom span { display: inline-block; border-bottom: 0.3mm solid #000; width: 75mm; margin: 0 6mm 0 "
        "1mm; }\n"
        "p.nom span.date { width: 35mm; }\n"
        "ol.code { font-family: monospace; font-size: 9.5pt; margin: 0; padding-left: 10mm; }\n"
        "ol.code li { white-space: pre; }\n"
        "table.cases { border-collapse: collapse; margin-top: 2mm; }\n"
        "table.cases + table.cases { margin-top: 6mm; }\n"
        "table.cases th, table.cases td { border: 0.3mm solid #000; min-width: 9mm; height: 8mm;"
        " padding: 0 0.5mm; text-align: center; }\n"
        "table.cases th { font-weight: normal; text-align: right; border: none; padding-right: 2mm;"
        " white-space: nowrap; }\n"
        "table.cases tr.positions th { font-size: 8pt; text-align: center; height: auto; padding: 0 0.5mm;"
        " color: #333; }\n"
        "table.cases tr.table td { font-weight: bold; background: #eee; }\n"
        "table.cases td.arbre, table.cases td.vide { border: none; background: none; }\n"
        "table.cases td.arbre { padding: 1mm 0 1mm 3mm; text-align: left; }\n"
        "tr { break-inside: avoid; }\n"
        "@media print { body { max-width: none; } }\n"
        "</style>\n</head>\n<body>\n";
    s.append("<h1>")
        .append(nomFeuille)
        .append("</h1>\n<p>")
        .append(echapperXml(decrireOrigine(tracee.origine)))
        .append("</p>\n")
        .append("<p class=\"nom\">Name:<span>")
        .append(echapperXml(nomEleve(tracee.origine)))
        .append("</span>Date:<span class=\"date\"></span></p>\n");
    s += "<h2>Pseudo-code</h2>\n<ol class=\"code\">\n";
    for (const std::string& ligne : pseudocode(t.lettre)) {
        s.append("<li>").append(echapperXml(ligne)).append("</li>\n");
    }
    const char* rangee = quelles == EtapesDemandees::toutes ? "step" : "change";
    s.append("</ol>\n<h2>The table, then one row per step</h2>\n<p>")
        .append(echapperXml(consigne(t, quelles)))
        .append(arbre ? " Beside each row, the table as a tree: node k is A[k], its children A[2k + 1] and "
                        "A[2k + 2]."
                      : "")
        .append(" ")
        .append(pluriel(n, rangee))
        .append(" to write.</p>\n");
    // The values in blocks that a printed page holds across, one table each,
    // headed by their positions and the table, on every page it runs to;
    // heap sort's tree beside the last block's rows.
    constexpr size_t kPlace = 1800 - 260; // in tenths of a mm: the page less the rows' header
    const size_t placeArbre = arbre ? static_cast<size_t>(largeurArbre(taille) * 10) + 40 : 0;
    for (size_t debut = 0; debut == 0 || debut < taille;) {
        size_t fin = finDeBloc(t.initiale, debut, kPlace);
        if (arbre && fin == taille) {
            fin = finDeBloc(t.initiale, debut, kPlace - placeArbre); // the last block, beside the tree
        }
        const bool avecArbre = arbre && fin == taille;
        const std::string tete = debut == 0 && fin == taille
                                     ? std::string("table")
                                     : "A[" + std::to_string(debut) + ".." + std::to_string(fin - 1) + "]";
        s += "<table class=\"cases\">\n<thead><tr class=\"positions\"><td class=\"vide\"></td>";
        for (size_t k = debut; k < fin; ++k) {
            s.append("<th scope=\"col\">").append(enTete(k)).append("</th>");
        }
        s.append(avecArbre ? "<td class=\"vide\"></td>" : "")
            .append("</tr>\n<tr class=\"table\"><th scope=\"row\">")
            .append(tete)
            .append("</th>");
        const auto cellules = [&](const std::vector<int64_t>* valeurs) {
            std::string c;
            for (size_t k = debut; k < fin; ++k) {
                c.append("<td>")
                    .append(valeurs == nullptr ? "" : std::to_string((*valeurs)[k]))
                    .append("</td>");
            }
            if (avecArbre) {
                c.append("<td class=\"arbre\">").append(arbreSvg(taille, valeurs)).append("</td>");
            }
            return c;
        };
        s += cellules(&t.initiale) + "</tr></thead>\n<tbody>\n";
        for (size_t k = 1; k <= n; ++k) {
            const bool deA = tables[k - 1].tableau == Tableau::A;
            s.append("<tr><th scope=\"row\">")
                .append(rangee)
                .append(" ")
                .append(std::to_string(k))
                .append(deA ? "" : std::string(": ") + nomTableau(tables[k - 1].tableau) + ", below")
                .append("</th>")
                .append(deA ? cellules(cle ? &tables[k - 1].valeurs : nullptr) : std::string())
                .append("</tr>\n");
        }
        s += "</tbody>\n</table>\n";
        debut = fin;
    }
    s += tableauxAPart(tables, rangee, cle);
    s += "</body>\n</html>\n";
    return s;
}
