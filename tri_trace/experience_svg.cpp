// tri_trace --sizes --format=svg: the comparisons of each series against n
// on log-log axes, with the analysis's curves drawn and named. Each sort has
// a marker and each shape a dash of its own, so that the series part in grey
// as in colour; the curves are thin grey lines, named at their right end.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "experience.h"
#include "rendu.h"

namespace {

constexpr int kLargeur = 900;
constexpr int kGauche = 84;       // room for the comparisons' ticks and name
constexpr int kPlotDroite = 660;  // right edge of the plot; the curves' names after it
constexpr int kPlotHaut = 64;     // under the title and the sizes
constexpr int kPlotBas = 484;     // above the n axis's ticks and name
constexpr int kLigneLegende = 18; // one line of the legend or the notes
constexpr int kColonneLegende = 200;
constexpr size_t kTitreLigne = 96; // characters of the title that hold in the width at 15 px
constexpr int kEcartNoms = 13;     // the least distance between two curves' names

// A colour per sort, of Okabe and Ito's, told apart by most readers; in grey
// the sorts part by their markers.
constexpr std::array<const char*, 7> kCouleurs{"#0072b2", "#d55e00", "#009e73", "#cc79a7",
                                               "#e69f00", "#56b4e9", "#000000"};
// A dash per shape, in the order of kFormes: each shape's its own.
constexpr std::array<const char*, kFormes.size()> kTraits{"",     "8 4", "2 3",        "10 3 2 3",
                                                          "14 4", "1 5", "6 2 2 2 2 2"};
static_assert(kTraits.back() != nullptr, "a dash for every shape");

std::string nb(double v)
{
    return std::to_string(static_cast<long>(std::lround(v)));
}

// A marker of the sort's rank: circle, square, triangle, diamond, cross, star.
std::string marqueur(size_t rang, double x, double y, const char* couleur)
{
    const std::string cx = nb(x);
    const std::string cy = nb(y);
    const std::string plein =
        std::string(" fill=\"") + couleur + "\" stroke=\"#000000\" stroke-width=\"0.8\"";
    switch (rang % 6) {
    case 0:
        return "<circle cx=\"" + cx + "\" cy=\"" + cy + "\" r=\"4\"" + plein + "/>";
    case 1:
        return "<rect x=\"" + nb(x - 4) + "\" y=\"" + nb(y - 4) + "\" width=\"8\" height=\"8\"" + plein +
               "/>";
    case 2:
        return "<path d=\"M" + nb(x) + " " + nb(y - 5) + "L" + nb(x + 5) + " " + nb(y + 4) + "L" + nb(x - 5) +
               " " + nb(y + 4) + "Z\"" + plein + "/>";
    case 3:
        return "<path d=\"M" + nb(x) + " " + nb(y - 5) + "L" + nb(x + 5) + " " + nb(y) + "L" + nb(x) + " " +
               nb(y + 5) + "L" + nb(x - 5) + " " + nb(y) + "Z\"" + plein + "/>";
    case 4:
        return "<path d=\"M" + nb(x - 4) + " " + nb(y - 4) + "L" + nb(x + 4) + " " + nb(y + 4) + "M" +
               nb(x + 4) + " " + nb(y - 4) + "L" + nb(x - 4) + " " + nb(y + 4) + "\" stroke=\"" + couleur +
               "\" stroke-width=\"2.5\"/>";
    default:
        return "<path d=\"M" + nb(x - 5) + " " + nb(y) + "L" + nb(x + 5) + " " + nb(y) + "M" + nb(x) + " " +
               nb(y - 5) + "L" + nb(x) + " " + nb(y + 5) + "\" stroke=\"" + couleur +
               "\" stroke-width=\"2.5\"/>";
    }
}

// The shape's dash, as stroke-dasharray's attribute; none for a solid line.
std::string trait(Forme f)
{
    const char* t =
        kTraits.at(static_cast<size_t>(std::find(kFormes.begin(), kFormes.end(), f) - kFormes.begin()));
    return *t != '\0' ? std::string(" stroke-dasharray=\"") + t + "\"" : "";
}

// 1, 10, 100, 1,000, 10,000...: a power of ten with its thousands marked.
std::string puissance(int e)
{
    // Written from the left, digit by digit: GCC 12 sees an overlap in an
    // insert into the middle of a string at -O3.
    std::string s = "1";
    for (int k = e; k > 0; --k) {
        if (k % 3 == 0) {
            s += ',';
        }
        s += '0';
    }
    return s;
}

// A log axis from 10^bas to 10^haut onto [debut, fin] pixels.
struct Axe {
    int bas = 0, haut = 1;
    double debut = 0, fin = 1;
    double vers(double v) const { return debut + (std::log10(v) - bas) / (haut - bas) * (fin - debut); }
};

Axe axeDe(double mini, double maxi, double debut, double fin)
{
    Axe a{.bas = static_cast<int>(std::floor(std::log10(mini))),
          .haut = static_cast<int>(std::ceil(std::log10(maxi))),
          .debut = debut,
          .fin = fin};
    if (a.haut <= a.bas) {
        a.haut = a.bas + 1;
    }
    return a;
}

// texte in lines of at most largeur characters, cut between words.
std::vector<std::string> couperEnLignes(const std::string& texte, size_t largeur)
{
    std::vector<std::string> lignes{""};
    size_t k = 0;
    while (k < texte.size()) {
        const size_t fin = std::min(texte.find(' ', k), texte.size());
        const std::string mot = texte.substr(k, fin - k);
        if (!lignes.back().empty() && lignes.back().size() + 1 + mot.size() > largeur) {
            lignes.emplace_back("  ");
        }
        lignes.back() += (lignes.back().empty() || lignes.back() == "  " ? "" : " ") + mot;
        k = fin + 1;
    }
    return lignes;
}

// A curve drawn: its name as drawn, the sorts that state it and its points.
struct Trace_ {
    const Courbe* courbe;
    std::string sorts;
};

// The points of curve t: at each sample n, or, for a curve of the table
// itself (Courbe::surTable), its value on each series' table of each size,
// one line per series of a sort that states it.
std::vector<std::vector<std::pair<double, double>>>
pointsDe(const Trace_& t, const std::vector<Serie>& series, const std::vector<uint64_t>& echantillons)
{
    std::vector<std::vector<std::pair<double, double>>> lignes;
    if (t.courbe->surTable == nullptr) {
        lignes.emplace_back();
        for (const uint64_t n : echantillons) {
            lignes.back().emplace_back(static_cast<double>(n), t.courbe->valeur(n));
        }
        return lignes;
    }
    for (const Serie& s : series) {
        for (size_t k = 0; k < s.d->courbes.size(); ++k) {
            if (&s.d->courbes[k] != t.courbe) {
                continue;
            }
            lignes.emplace_back();
            for (const Mesure& m : s.mesures) {
                if (k < m.courbes.size()) {
                    lignes.back().emplace_back(static_cast<double>(m.n), m.courbes[k]);
                }
            }
        }
    }
    return lignes;
}

// What the plot counts: "comparisons", "writes" where no sort compares,
// "comparisons or writes" where some do and some do not.
std::string comptes(const std::vector<const Description*>& sorts)
{
    std::string s;
    for (const Description* d : sorts) {
        const std::string nom = nomDuCompte(*d);
        if (s.find(nom) == std::string::npos) {
            s += (s.empty() ? "" : " or ") + nom;
        }
    }
    return s;
}

std::string grille(const Axe& ax, const Axe& ay, const std::string& quoi)
{
    std::string corps;
    // The grid, the ticks and their values.
    corps += "<g fill=\"none\" stroke=\"#d9d9d9\" stroke-width=\"1\">\n";
    for (int e = ax.bas; e <= ax.haut; ++e) {
        const std::string x = nb(ax.vers(std::pow(10.0, e)));
        corps += "<path d=\"M" + x + " " + nb(kPlotHaut) + "V" + nb(kPlotBas) + "\"/>\n";
    }
    for (int e = ay.bas; e <= ay.haut; ++e) {
        const std::string y = nb(ay.vers(std::pow(10.0, e)));
        corps += "<path d=\"M" + nb(kGauche) + " " + y + "H" + nb(kPlotDroite) + "\"/>\n";
    }
    corps += "</g>\n<g fill=\"none\" stroke=\"#000000\" stroke-width=\"1\">\n";
    corps += "<path d=\"M" + nb(kGauche) + " " + nb(kPlotHaut) + "V" + nb(kPlotBas) + "H" + nb(kPlotDroite) +
             "\"/>\n";
    for (int e = ax.bas; e < ax.haut + 1; ++e) {
        for (int m = 1; m <= 9 && (e < ax.haut || m == 1); ++m) {
            const std::string x = nb(ax.vers(m * std::pow(10.0, e)));
            corps += "<path d=\"M" + x + " " + nb(kPlotBas) + "v" + (m == 1 ? "7" : "4") + "\"/>\n";
        }
    }
    for (int e = ay.bas; e < ay.haut + 1; ++e) {
        for (int m = 1; m <= 9 && (e < ay.haut || m == 1); ++m) {
            const std::string y = nb(ay.vers(m * std::pow(10.0, e)));
            corps += "<path d=\"M" + nb(kGauche) + " " + y + "h-" + (m == 1 ? "7" : "4") + "\"/>\n";
        }
    }
    corps += "</g>\n<g font-size=\"12\">\n";
    for (int e = ax.bas; e <= ax.haut; ++e) {
        corps += "<text x=\"" + nb(ax.vers(std::pow(10.0, e))) + "\" y=\"" + nb(kPlotBas + 21) +
                 "\" text-anchor=\"middle\">" + puissance(e) + "</text>\n";
    }
    for (int e = ay.bas; e <= ay.haut; ++e) {
        corps += "<text x=\"" + nb(kGauche - 10) + "\" y=\"" + nb(ay.vers(std::pow(10.0, e)) + 4) +
                 "\" text-anchor=\"end\">" + puissance(e) + "</text>\n";
    }
    corps += "<text x=\"" + nb((kGauche + kPlotDroite) / 2.0) + "\" y=\"" + nb(kPlotBas + 42) +
             "\" text-anchor=\"middle\" font-size=\"13\">n, the values in the table (log scale)</text>\n";
    corps += "<text transform=\"translate(18 " + nb((kPlotHaut + kPlotBas) / 2.0) +
             ") rotate(-90)\" text-anchor=\"middle\" font-size=\"13\">" + quoi + " (log scale)</text>\n";
    corps += "</g>\n";

    return corps;
}

std::string dessinerCourbes(const std::vector<Trace_>& courbes, const std::vector<Serie>& series,
                            const std::vector<uint64_t>& echantillons, const Axe& ax, const Axe& ay)
{
    std::string corps;
    // The analysis's curves, thin and grey, each named at its right end; the
    // names kept apart from each other.
    struct Nom {
        double y;
        std::string texte;
    };
    std::vector<Nom> noms;
    corps += "<g fill=\"none\" stroke=\"#595959\" stroke-width=\"1.2\" stroke-dasharray=\"5 2 1 2\">\n";
    for (const Trace_& t : courbes) {
        double yFin = 0;
        bool trace = false;
        for (const auto& ligne : pointsDe(t, series, echantillons)) {
            std::string d;
            for (const auto& [n, v] : ligne) {
                if (v < std::pow(10.0, ay.bas)) {
                    continue;
                }
                yFin = ay.vers(v);
                d += d.empty() ? "M" : "L";
                d += nb(ax.vers(n));
                d += ' ';
                d += nb(yFin);
            }
            if (!d.empty()) {
                corps += "<path d=\"" + d + "\"/>\n";
                trace = true;
            }
        }
        if (trace) {
            noms.push_back({yFin, t.courbe->dessin});
        }
    }
    corps += "</g>\n";
    std::sort(noms.begin(), noms.end(), [](const Nom& a, const Nom& b) { return a.y < b.y; });
    for (size_t k = 1; k < noms.size(); ++k) {
        noms[k].y = std::max(noms[k].y, noms[k - 1].y + kEcartNoms);
    }
    corps += "<g font-size=\"12\" fill=\"#333333\">\n";
    for (const Nom& n : noms) {
        corps += "<text x=\"" + nb(kPlotDroite + 6) + "\" y=\"" + nb(n.y + 4) + "\">" + echapperXml(n.texte) +
                 "</text>\n";
    }
    corps += "</g>\n";

    return corps;
}

std::string dessinerSeries(const std::vector<Serie>& series, const std::vector<const Description*>& sorts,
                           const Axe& ax, const Axe& ay)
{
    std::string corps;
    // The series: a line of its shape's dash, a marker of its sort's at each
    // size.
    for (size_t k = 0; k < series.size(); ++k) {
        const Serie& s = series[k];
        const size_t rang = static_cast<size_t>(std::find(sorts.begin(), sorts.end(), s.d) - sorts.begin());
        const char* couleur = kCouleurs[rang % kCouleurs.size()];
        std::string d;
        std::string marques;
        for (const Mesure& m : s.mesures) {
            if (compte(*s.d, m.totaux) == 0) {
                continue;
            }
            const double x = ax.vers(static_cast<double>(m.n));
            const double y = ay.vers(static_cast<double>(compte(*s.d, m.totaux)));
            d += d.empty() ? "M" : "L";
            d += nb(x);
            d += ' ';
            d += nb(y);
            marques += marqueur(rang, x, y, couleur) + "\n";
        }
        corps +=
            "<g>\n<title>" + echapperXml(std::string(s.d->nom) + ", " + nomForme(s.forme)) + "</title>\n";
        if (!d.empty()) {
            corps += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + couleur + "\" stroke-width=\"2\"" +
                     trait(s.forme) + "/>\n";
        }
        corps += marques + "</g>\n";
    }

    return corps;
}

// Below the plot from y, which it leaves under its last line.
std::string legende(const std::vector<Serie>& series, const std::vector<const Description*>& sorts,
                    const std::vector<Trace_>& courbes, const std::string& quoi, int& y)
{
    std::string corps;
    // The legend: each series, then each curve with the sorts that state it
    // and where it holds; then the notes on the slopes.
    // A column as wide as the longest series' name, at about 7 pixels a
    // character of 12 pixels, after its 44 pixels of line and marker.
    size_t plusLong = 0;
    for (const Serie& s : series) {
        plusLong = std::max(plusLong, nomCourt(s.d).size() + 2 + std::string(nomForme(s.forme)).size());
    }
    const int colonne = std::max(kColonneLegende, 52 + 7 * static_cast<int>(plusLong));
    const int colonnes = std::max(1, (kLargeur - kGauche) / colonne);
    corps += "<g font-size=\"12\">\n";
    corps += "<text x=\"" + nb(kGauche - 60) + "\" y=\"" + nb(y) + "\" font-weight=\"bold\">Series</text>\n";
    y += kLigneLegende;
    for (size_t k = 0; k < series.size(); ++k) {
        const Serie& s = series[k];
        const int x = kGauche - 60 + static_cast<int>(k % static_cast<size_t>(colonnes)) * colonne;
        const int yk = y + static_cast<int>(k / static_cast<size_t>(colonnes)) * kLigneLegende;
        const size_t rang = static_cast<size_t>(std::find(sorts.begin(), sorts.end(), s.d) - sorts.begin());
        const char* couleur = kCouleurs[rang % kCouleurs.size()];
        corps += "<path d=\"M" + nb(x) + " " + nb(yk - 4) + "h36\" stroke=\"" + couleur +
                 "\" stroke-width=\"2\"" + trait(s.forme) + "/>" + marqueur(rang, x + 18, yk - 4, couleur) +
                 "\n";
        corps += "<text x=\"" + nb(x + 44) + "\" y=\"" + nb(yk) + "\">" +
                 echapperXml(nomCourt(s.d) + ", " + nomForme(s.forme)) + "</text>\n";
    }
    y += static_cast<int>((series.size() + static_cast<size_t>(colonnes) - 1) /
                          static_cast<size_t>(colonnes)) *
             kLigneLegende +
         8;
    corps += "<text x=\"" + nb(kGauche - 60) + "\" y=\"" + nb(y) +
             "\" font-weight=\"bold\">The analysis's curves of the " + quoi + "</text>\n";
    y += kLigneLegende;
    for (const Trace_& t : courbes) {
        std::string ou;
        for (const Description* d : sorts) {
            for (const Courbe& c : d->courbes) {
                if (std::string(c.nom) == t.courbe->nom) {
                    ou += (ou.empty() ? "" : "; ") + std::string(d->nom) + ", " + c.quand;
                }
            }
        }
        corps += "<path d=\"M" + nb(kGauche - 60) + " " + nb(y - 4) +
                 "h36\" stroke=\"#595959\" stroke-width=\"1.2\" stroke-dasharray=\"5 2 1 2\"/>\n";
        for (const std::string& ligne : couperEnLignes(std::string(t.courbe->dessin) + ": " + ou, 112)) {
            corps += "<text x=\"" + nb(kGauche - 16) + "\" y=\"" + nb(y) + "\">" + echapperXml(ligne) +
                     "</text>\n";
            y += kLigneLegende;
        }
    }
    y += 8;
    corps += "<text x=\"" + nb(kGauche - 60) + "\" y=\"" + nb(y) +
             "\" font-weight=\"bold\">What the slopes show</text>\n";
    y += kLigneLegende;
    for (const Description* d : sorts) {
        std::vector<std::string> notes;
        if (!compare(*d)) {
            notes.push_back(sansComparaison(*d));
        }
        notes.push_back(noteDePente(series, d));
        for (const std::string& note : notes) {
            for (const std::string& ligne : couperEnLignes(note, 120)) {
                corps += "<text x=\"" + nb(kGauche - 60) + "\" y=\"" + nb(y) + "\">" + echapperXml(ligne) +
                         "</text>\n";
                y += kLigneLegende;
            }
        }
    }
    corps += "</g>\n";

    return corps;
}

} // namespace

std::string experienceSvg(const std::vector<Serie>& series, const Options& o)
{
    // The sorts in the order given, each once, with its rank for the marker.
    std::vector<const Description*> sorts;
    for (const Serie& s : series) {
        if (std::find(sorts.begin(), sorts.end(), s.d) == sorts.end()) {
            sorts.push_back(s.d);
        }
    }
    std::vector<Trace_> courbes;
    for (const Description* d : sorts) {
        // A sort that makes no comparisons is plotted on its moves, with
        // its curves of them.
        for (const Courbe& c : d->courbes) {
            auto t = std::find_if(courbes.begin(), courbes.end(),
                                  [&c](const Trace_& x) { return std::string(x.courbe->nom) == c.nom; });
            if (t == courbes.end()) {
                courbes.push_back({&c, nomCourt(d)});
            } else {
                t->sorts += ", " + nomCourt(d);
            }
        }
    }
    const double nMin = static_cast<double>(std::max<size_t>(o.tailles.front(), 1));
    const double nMax = static_cast<double>(std::max<size_t>(o.tailles.back(), 2));
    // The curves at 64 sizes spread evenly on the log axis, whole numbers.
    std::vector<uint64_t> echantillons;
    for (int k = 0; k <= 64; ++k) {
        const auto n = static_cast<uint64_t>(std::llround(nMin * std::pow(nMax / nMin, k / 64.0)));
        if (n >= 1 && (echantillons.empty() || n != echantillons.back())) {
            echantillons.push_back(n);
        }
    }
    double yMin = 1e300;
    double yMax = 0;
    for (const Serie& s : series) {
        for (const Mesure& m : s.mesures) {
            const auto c = static_cast<double>(compte(*s.d, m.totaux));
            if (c > 0) {
                yMin = std::min(yMin, c);
                yMax = std::max(yMax, c);
            }
        }
    }
    for (const Trace_& t : courbes) {
        for (const auto& ligne : pointsDe(t, series, echantillons)) {
            for (const auto& [n, v] : ligne) {
                if (v >= 1) {
                    yMin = std::min(yMin, v);
                    yMax = std::max(yMax, v);
                }
            }
        }
    }
    if (yMax <= 0) {
        yMin = 1;
        yMax = 10;
    }
    const Axe ax = axeDe(nMin, nMax, kGauche, kPlotDroite);
    const Axe ay = axeDe(std::max(yMin, 1.0), yMax, kPlotBas, kPlotHaut);

    const std::string quoi = comptes(sorts);
    std::string corps = grille(ax, ay, quoi);
    corps += dessinerCourbes(courbes, series, echantillons, ax, ay);
    corps += dessinerSeries(series, sorts, ax, ay);
    int y = kPlotBas + 74;
    corps += legende(series, sorts, courbes, quoi, y);
    std::string lettres;
    for (const Description* d : sorts) {
        lettres += (lettres.empty() ? "" : ", ") + std::string(d->nom);
    }
    std::string titre = quoi + " against n, log-log: " + lettres;
    titre[0] = static_cast<char>(titre[0] - 'a' + 'A');
    std::string tailles;
    for (const size_t n : o.tailles) {
        tailles += (tailles.empty() ? "" : ", ") + std::to_string(n);
    }
    // The title on as many lines as the width needs, between words (at 15
    // px, kTitreLigne characters hold in the width); all that is under it
    // moved down by the lines added, as the page's Experiment draws it.
    std::vector<std::string> lignesTitre = couperEnLignes(titre, kTitreLigne);
    for (std::string& l : lignesTitre) {
        l.erase(0, l.find_first_not_of(' '));
    }
    const int decalage = static_cast<int>(lignesTitre.size() - 1) * kLigneLegende;
    const int hauteur = y + 8 + decalage;
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + nb(kLargeur) + "\" height=\"" + nb(hauteur) +
         "\" viewBox=\"0 0 " + nb(kLargeur) + " " + nb(hauteur) +
         "\" font-family=\"sans-serif\" font-size=\"13\">\n";
    s += "<title>" + echapperXml(titre) + "</title>\n";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    for (size_t k = 0; k < lignesTitre.size(); ++k) {
        s += "<text x=\"" + nb(kGauche - 60) + "\" y=\"" + nb(22 + kLigneLegende * static_cast<int>(k)) +
             "\" font-size=\"15\">" + echapperXml(lignesTitre[k]) + "</text>\n";
    }
    s += "<text x=\"" + nb(kGauche - 60) + "\" y=\"" + nb(42 + decalage) + "\" font-size=\"12\">" +
         echapperXml("each measured on its table: sizes " + tailles) + "</text>\n";
    if (decalage == 0) {
        return s + corps + "</svg>\n";
    }
    return s + "<g transform=\"translate(0 " + nb(decalage) + ")\">\n" + corps + "</g>\n</svg>\n";
}
