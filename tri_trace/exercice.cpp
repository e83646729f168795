#include "exercice.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "description.h"
#include "operations.h"
#include "rendu.h"

namespace {

// The rows a student fills in.
size_t rangees(const Trace& t, EtapesDemandees quelles)
{
    if (quelles == EtapesDemandees::toutes) {
        return t.etapes.size();
    }
    return static_cast<size_t>(std::count_if(t.etapes.begin(), t.etapes.end(),
                                             [](const Etape& e) { return !e.changements.empty(); }));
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
    return s;
}

std::string pluriel(size_t n, const char* mot)
{
    return std::to_string(n) + " " + mot + (n == 1 ? "" : "s");
}

// Cuts a text into lines of at most largeur characters, at blanks.
std::vector<std::string> couper(std::string_view texte, size_t largeur)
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

constexpr size_t kColonnes = 80;

} // namespace

std::string exerciceTexte(const Tracee& tracee, EtapesDemandees quelles)
{
    const Trace& t = tracee.trace;
    const size_t n = rangees(t, quelles);
    std::string s = std::string(labelDe(t.lettre)) + "exercise\n" + decrireOrigine(tracee.origine) + "\n\n";
    s += "Pseudo-code:\n";
    const std::vector<std::string>& code = pseudocode(t.lettre);
    for (size_t k = 0; k < code.size(); ++k) {
        const std::string numero = std::to_string(k + 1);
        s += std::string(4 - std::min<size_t>(numero.size(), 4), ' ') + numero + "  " + code[k] + "\n";
    }
    s += "\n";
    for (const std::string& l : couper(consigne(t, quelles), kColonnes - 1)) {
        s += l + "\n";
    }
    s += "\n";
    // Each value in a column of its own, at least two wide: the blanks
    // under it are where the student writes.
    size_t largeur = 2;
    for (const int64_t v : t.initiale) {
        largeur = std::max(largeur, std::to_string(v).size());
    }
    // With the changes alone, the rows are not the sort's step numbers.
    const std::string rangee = quelles == EtapesDemandees::toutes ? "step " : "change ";
    const std::string derniere = rangee + std::to_string(std::max<size_t>(n, 1)) + ":";
    const auto etiquette = [&](const std::string& e) {
        return std::string(derniere.size() - e.size(), ' ') + e;
    };
    std::string table = etiquette("table:");
    for (const int64_t v : t.initiale) {
        const std::string texte = std::to_string(v);
        table += std::string(1 + largeur - texte.size(), ' ') + texte;
    }
    s += table + "\n";
    std::string blancs;
    for (size_t k = 0; k < t.initiale.size(); ++k) {
        // Appended, where g++ 12 at -O3 misreads a concatenation as overlapping copies.
        blancs += ' ';
        blancs.append(largeur, '_');
    }
    // A blank line between rows: room for a hand.
    for (size_t k = 1; k <= n; ++k) {
        s.append("\n").append(etiquette(rangee + std::to_string(k) + ":")).append(blancs).append("\n");
    }
    s.append("\n")
        .append(pluriel(n, quelles == EtapesDemandees::toutes ? "step" : "change"))
        .append(" to write.\n");
    return s;
}

// Where the block of the sheet's table that starts at debut ends: as many
// values as a row of cells holds within an A4 page's 180 mm, the row's
// header taken out. A cell is 9 mm wide, more for a long value (a bold 11 pt
// digit takes under 2.4 mm), and 1.3 mm of padding and border; at least one
// value a block.
size_t finDeBloc(const std::vector<int64_t>& valeurs, size_t debut)
{
    constexpr size_t kLargeur = 1800 - 260; // in tenths of a mm: the page less the header
    size_t largeur = 0;
    size_t fin = debut;
    for (; fin < valeurs.size(); ++fin) {
        const size_t chiffres = std::to_string(valeurs[fin]).size();
        largeur += std::max<size_t>(90, chiffres * 24) + 13;
        if (largeur > kLargeur && fin > debut) {
            break;
        }
    }
    return fin;
}

std::string exerciceHtml(const Tracee& tracee, EtapesDemandees quelles)
{
    const Trace& t = tracee.trace;
    const size_t n = rangees(t, quelles);
    const std::string titre = echapperXml(std::string(labelDe(t.lettre)) + "exercise");
    std::string s =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + titre +
        "</title>\n"
        "<style>\n"
        "@page { size: A4; margin: 15mm; }\n"
        "body { font-family: sans-serif; font-size: 11pt; color: #000; background: #fff; margin: 0 auto;"
        " max-width: 180mm; }\n"
        "h1 { font-size: 16pt; margin: 0 0 2mm; }\n"
        "h2 { font-size: 12pt; margin: 5mm 0 2mm; }\n"
        "p { margin: 1mm 0; }\n"
        "ol.code { font-family: monospace; font-size: 9.5pt; margin: 0; padding-left: 10mm; }\n"
        "ol.code li { white-space: pre; }\n"
        "table.cases { border-collapse: collapse; margin-top: 2mm; }\n"
        "table.cases + table.cases { margin-top: 6mm; }\n"
        "table.cases th, table.cases td { border: 0.3mm solid #000; min-width: 9mm; height: 8mm;"
        " padding: 0 0.5mm; text-align: center; }\n"
        "table.cases th { font-weight: normal; text-align: right; border: none; padding-right: 2mm;"
        " white-space: nowrap; }\n"
        "table.cases tr.table td { font-weight: bold; background: #eee; }\n"
        "tr { break-inside: avoid; }\n"
        "@media print { body { max-width: none; } }\n"
        "</style>\n</head>\n<body>\n";
    s.append("<h1>")
        .append(titre)
        .append("</h1>\n<p>")
        .append(echapperXml(decrireOrigine(tracee.origine)))
        .append("</p>\n");
    s += "<h2>Pseudo-code</h2>\n<ol class=\"code\">\n";
    for (const std::string& ligne : pseudocode(t.lettre)) {
        s.append("<li>").append(echapperXml(ligne)).append("</li>\n");
    }
    const char* rangee = quelles == EtapesDemandees::toutes ? "step" : "change";
    s.append("</ol>\n<h2>The table, then one row per step</h2>\n<p>")
        .append(echapperXml(consigne(t, quelles)))
        .append(" ")
        .append(pluriel(n, rangee))
        .append(" to write.</p>\n");
    // The values in blocks that a printed page holds across, one table each;
    // a block's values head it, on every page it runs to.
    const size_t taille = t.initiale.size();
    for (size_t debut = 0; debut == 0 || debut < taille;) {
        const size_t fin = finDeBloc(t.initiale, debut);
        const std::string tete = debut == 0 && fin == taille
                                     ? std::string("table")
                                     : "A[" + std::to_string(debut) + ".." + std::to_string(fin - 1) + "]";
        s.append("<table class=\"cases\">\n<thead><tr class=\"table\"><th scope=\"row\">")
            .append(tete)
            .append("</th>");
        for (size_t k = debut; k < fin; ++k) {
            s.append("<td>").append(std::to_string(t.initiale[k])).append("</td>");
        }
        s += "</tr></thead>\n<tbody>\n";
        std::string vides;
        for (size_t k = debut; k < fin; ++k) {
            vides += "<td></td>";
        }
        for (size_t k = 1; k <= n; ++k) {
            s.append("<tr><th scope=\"row\">")
                .append(rangee)
                .append(" ")
                .append(std::to_string(k))
                .append("</th>")
                .append(vides)
                .append("</tr>\n");
        }
        s += "</tbody>\n</table>\n";
        debut = fin;
    }
    s += "</body>\n</html>\n";
    return s;
}
