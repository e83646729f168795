// The step diagram: time down, position across, each cell coloured by its
// value. Integer coordinates, fixed identifiers and no date, so the same
// traces give the same bytes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "description.h"
#include "operations.h"
#include "rendu.h"

namespace {

// Matplotlib's viridis at eleven evenly spaced points; between them the
// colour is interpolated linearly.
constexpr std::array<std::array<int, 3>, 11> kViridis{{{68, 1, 84},
                                                       {72, 36, 117},
                                                       {65, 68, 135},
                                                       {53, 95, 141},
                                                       {42, 120, 142},
                                                       {33, 145, 140},
                                                       {34, 168, 132},
                                                       {68, 191, 112},
                                                       {122, 209, 81},
                                                       {189, 223, 38},
                                                       {253, 231, 37}}};
constexpr int kNiveaux = 256;

std::string couleur(int niveau)
{
    const double t = niveau / double{kNiveaux - 1} * double{kViridis.size() - 1};
    const auto k = std::min(static_cast<size_t>(t), kViridis.size() - 2);
    const double f = t - static_cast<double>(k);
    std::string s = "#";
    for (size_t c = 0; c < 3; ++c) {
        const double v = kViridis[k][c] + f * (kViridis[k + 1][c] - kViridis[k][c]);
        const auto octet = static_cast<unsigned>(std::lround(v));
        constexpr const char* kHex = "0123456789abcdef";
        s += kHex[octet >> 4U];
        s += kHex[octet & 15U];
    }
    return s;
}

// The colour level of v between the table's smallest and largest values.
int niveau(int64_t v, int64_t bas, int64_t haut)
{
    if (haut <= bas) {
        return 0;
    }
    // In unsigned arithmetic the spread of any two int64 values fits.
    const auto ecart = static_cast<double>(static_cast<uint64_t>(v) - static_cast<uint64_t>(bas));
    const auto etendue = static_cast<double>(static_cast<uint64_t>(haut) - static_cast<uint64_t>(bas));
    return std::clamp(static_cast<int>(std::lround(ecart / etendue * (kNiveaux - 1))), 0, kNiveaux - 1);
}

// Appends the pieces to s, each as one append: no temporary strings.
void ajouter(std::string& s, const auto&... pieces)
{
    (s.append(pieces), ...);
}

std::string nb(auto v)
{
    return std::to_string(v);
}

constexpr int kGauche = 64; // room for the step axis
constexpr int kHaut = 56;   // room for the title and a panel's name
constexpr int kBas = 102;   // room for the position axis and the legend
constexpr int kEntre = 64;  // between two panels: the room of the step axis, as kGauche
constexpr int kDroite = 24;
constexpr int kLargeurCible = 640;
constexpr int kHauteurCible = 720;
constexpr int kCelluleMax = 24;

// The room a text takes in sans-serif, estimated so that nothing is cut:
// words average about 0.53 em a character (0.56 with a margin), and digits,
// all of one width, 0.64 em at most (DejaVu Sans's 0.636).
constexpr int kMilliemesParCaractere = 560;
constexpr int kMilliemesParChiffre = 640;

int largeurTexte(std::string_view texte, int taille, int milliemes = kMilliemesParCaractere)
{
    return static_cast<int>((texte.size() * static_cast<size_t>(taille * milliemes) + 999) / 1000);
}

// The same for a number.
int largeurNombre(int64_t v, int taille)
{
    return largeurTexte(std::to_string(v), taille, kMilliemesParChiffre);
}

// The room a text of any length takes, from its characters: the advance of
// each in DejaVu Sans, the widest of the usual sans-serif faces and the one
// Debian draws, in thousandths of an em, rounded up to ten. A byte outside
// ASCII counts an em: a character of two bytes or more takes no more than
// two. Used where a long text of capitals or wide letters (a file's name)
// would outgrow the average.
constexpr std::array<uint16_t, 95> kMilliemesAscii = {
    320,  410, 460, 840, 640, 960, 780, 280, 400, 400, 500, 840, 320, 370, 320, 340, //  !"#$%&'()*+,-./
    640,  640, 640, 640, 640, 640, 640, 640, 640, 640, 340, 340, 840, 840, 840, 540, // 0123456789:;<=>?
    1000, 690, 690, 700, 780, 640, 580, 780, 760, 300, 300, 660, 560, 870, 750, 790, // @ABCDEFGHIJKLMNO
    610,  790, 700, 640, 620, 740, 690, 990, 690, 620, 690, 400, 340, 400, 840, 500, // PQRSTUVWXYZ[\]^_
    500,  620, 640, 550, 640, 620, 360, 640, 640, 280, 280, 580, 280, 980, 640, 620, // `abcdefghijklmno
    640,  640, 420, 530, 400, 640, 600, 820, 600, 600, 530, 640, 340, 640, 840,      // pqrstuvwxyz{|}~
};

int largeurCaracteres(std::string_view texte, int taille)
{
    size_t milliemes = 0;
    for (const char c : texte) {
        const auto octet = static_cast<unsigned char>(c);
        milliemes += octet >= 0x20 && octet < 0x7f ? size_t{kMilliemesAscii[octet - 0x20U]} : size_t{1000};
    }
    return static_cast<int>((milliemes * static_cast<size_t>(taille) + 999) / 1000);
}

constexpr int kTailleTitre = 15;
constexpr int kTaillePanneau = 13; // a panel's name, in bold
constexpr int kTailleValeur = 10;  // a value written in its cell
constexpr int kLegende = 240;      // the legend's right end, after kGauche
constexpr int kPanneauMin = 160;

// A panel's name: the sort's label and its steps.
// The words before and after the first ": " of a description.
std::pair<std::string, std::string> couper(const std::string& texte)
{
    const size_t k = texte.find(": ");
    return k == std::string::npos ? std::pair{texte, std::string()}
                                  : std::pair{texte.substr(0, k), texte.substr(k + 2)};
}

// A panel's name: its sort and steps, and under --demo, where each sort has
// a list of its own, which list ("list 2 of tri_demo").
std::string nomPanneau(const Tracee& tracee)
{
    const Trace& t = tracee.trace;
    std::string nom = std::string(labelDe(t.lettre)) + std::to_string(t.etapes.size()) +
                      (t.etapes.size() == 1 ? " step" : " steps");
    if (tracee.origine.source == Source::demo) {
        nom += ", " + couper(tracee.origine.tirage).first;
    }
    return nom;
}

// The diagram's title: the table's origin, or under --demo what the lists
// share, the lists themselves being named above their panels.
std::string titreDe(const std::vector<Tracee>& traces)
{
    if (traces.empty()) {
        return "Steps of the sort: no trace";
    }
    const Origine& o = traces.front().origine;
    if (o.source != Source::demo) {
        return "Steps of the sort: " + decrireOrigine(o);
    }
    // "rand() % 300, never seeded, after 0 draws": the draws before differ
    // from list to list.
    std::string tirage = couper(o.tirage).second;
    tirage.resize(std::min(tirage.find(", after "), tirage.size()));
    return "Steps of the sorts, each on its own list of tri_demo: size " + std::to_string(o.taille) + ", " +
           tirage;
}

// Counting and radix sort's arrays under a panel's diagram, as the book's
// figure of counting sort draws A, C and B: after each step, counting
// sort's C (by value less min) and B, the cells the step wrote outlined;
// radix sort's ten counts of each pass's digit. Rows of kRangAux, cells at
// most kCelluleMax wide.
constexpr int kRangAux = 18;
constexpr int kHautAux = 58; // from the diagram's bottom: the position axis, then the title

struct RangeeAux {
    std::string nom;
    std::vector<int64_t> valeurs;
    std::vector<bool> ecrites;
};

// The digit r of v - m: the one a radix pass sorts on.
size_t chiffreDe(int64_t v, int64_t m, size_t r)
{
    uint64_t x = static_cast<uint64_t>(v) - static_cast<uint64_t>(m);
    for (size_t k = 0; k < r; ++k) {
        x /= 10;
    }
    return static_cast<size_t>(x % 10);
}

std::vector<RangeeAux> rangeesAux(const Trace& t)
{
    std::vector<RangeeAux> r;
    const Description& d = description(t.lettre);
    if (!fait(d, Op::count)) {
        return r;
    }
    const auto ecrites = [](const std::vector<int64_t>& avant, const std::vector<int64_t>& apres) {
        std::vector<bool> e(apres.size());
        for (size_t k = 0; k < apres.size(); ++k) {
            e[k] = k >= avant.size() || avant[k] != apres[k];
        }
        return e;
    };
    std::vector<int64_t> C;
    std::vector<int64_t> B;
    pourChaqueTable(t, [&](size_t k, const std::vector<int64_t>& avant, const std::vector<int64_t>&) {
        const Etape& e = t.etapes[k];
        const std::string etape = "step " + std::to_string(k + 1);
        if (nomme(d, e.genre, Champ::rang)) {
            std::vector<int64_t> comptes(10, 0);
            for (const int64_t v : avant) {
                ++comptes[chiffreDe(v, e.valeur, e.position)];
            }
            r.push_back({"pass " + std::to_string(k + 1), comptes, std::vector<bool>(10, false)});
            return;
        }
        r.push_back({etape + " C", e.comptes, ecrites(C, e.comptes)});
        if (!e.sortie.empty()) {
            r.push_back({"B", e.sortie, ecrites(B, e.sortie)});
        }
        C = e.comptes;
        B = e.sortie;
    });
    return r;
}

// The title over the arrays: what they are.
std::string titreAux(const Trace& t)
{
    const Etape& e = t.etapes.front();
    if (nomme(description(t.lettre), e.genre, Champ::rang)) {
        return "each pass's ten counts, digit 0 to 9";
    }
    return "C[v \u2212 min], min = " + nb(e.valeur) + ", and B after each step; cells written outlined";
}

int celluleAux(const std::vector<RangeeAux>& rangees)
{
    size_t plus = 1;
    for (const RangeeAux& r : rangees) {
        plus = std::max(plus, r.valeurs.size());
    }
    return std::clamp(kLargeurCible / static_cast<int>(plus), 1, kCelluleMax);
}

int hauteurAux(const std::vector<RangeeAux>& rangees)
{
    return rangees.empty() ? 0 : kHautAux + static_cast<int>(rangees.size()) * kRangAux;
}

std::string dessinerAux(const std::vector<RangeeAux>& rangees, const std::string& titre, int y0)
{
    const int cellule = celluleAux(rangees);
    std::string s;
    ajouter(s, "<text x=\"0\" y=\"", nb(y0 - 6), "\" font-size=\"11\">", echapperXml(titre), "</text>\n");
    std::string cases;
    std::string marques;
    std::string textes;
    std::string noms;
    for (size_t k = 0; k < rangees.size(); ++k) {
        const RangeeAux& r = rangees[k];
        const int y = y0 + static_cast<int>(k) * kRangAux;
        ajouter(noms, "<text x=\"-6\" y=\"", nb(y + kRangAux - 5), "\" text-anchor=\"end\">", r.nom,
                "</text>\n");
        for (size_t c = 0; c < r.valeurs.size(); ++c) {
            const int x = static_cast<int>(c) * cellule;
            ajouter(cases, "M", nb(x), " ", nb(y), "h", nb(cellule), "v", nb(kRangAux - 2), "h-", nb(cellule),
                    "z");
            if (r.ecrites[c]) {
                ajouter(marques, "M", nb(x + 1), " ", nb(y + 1), "h", nb(cellule - 2), "v", nb(kRangAux - 4),
                        "h-", nb(cellule - 2), "z");
            }
            if (largeurNombre(r.valeurs[c], kTailleValeur) + 2 <= cellule) {
                ajouter(textes, "<text x=\"", nb(x + cellule / 2), "\" y=\"", nb(y + kRangAux - 6), "\">",
                        nb(r.valeurs[c]), "</text>\n");
            }
        }
    }
    ajouter(s, "<path fill=\"#f4f4f4\" stroke=\"#888888\" d=\"", cases, "\"/>\n");
    if (!marques.empty()) {
        ajouter(s, "<path fill=\"none\" stroke=\"#d62728\" stroke-width=\"2\" d=\"", marques, "\"/>\n");
    }
    ajouter(s, "<g font-size=\"", nb(kTailleValeur), "\" text-anchor=\"middle\">\n", textes, "</g>\n");
    ajouter(s, "<g font-size=\"11\">\n", noms, "</g>\n");
    return s;
}

struct Panneau {
    const Tracee* tracee;
    int x = 0;       // left edge of the cells
    int cellule = 1; // width of a cell
    int rang = 1;    // height of a row
    int largeur = 0;
    int hauteur = 0;
};

// A value's label in its cell; after a radix pass on the values' own
// digits (m = 0), the digit that the pass sorted on picked out, bold and
// underlined.
std::string etiquette(const Trace& t, size_t rang, int64_t v)
{
    std::string texte = nb(v);
    if (rang == 0 || !nomme(description(t.lettre), t.etapes[rang - 1].genre, Champ::rang) ||
        t.etapes[rang - 1].valeur != 0) {
        return texte;
    }
    const size_t r = t.etapes[rang - 1].position;
    const size_t chiffres = texte.size() - (v < 0 ? 1 : 0);
    if (r >= chiffres) {
        return texte;
    }
    const size_t k = texte.size() - 1 - r;
    return texte.substr(0, k) + "<tspan font-weight=\"bold\" text-decoration=\"underline\">" +
           texte.substr(k, 1) + "</tspan>" + texte.substr(k + 1);
}

std::string dessiner(const Panneau& p, int64_t bas, int64_t haut)
{
    const Trace& t = p.tracee->trace;
    const size_t n = t.initiale.size();
    const size_t rangs = t.etapes.size() + 1;
    std::string s;
    ajouter(s, "<g transform=\"translate(", nb(p.x), " ", nb(kHaut), ")\">\n");
    ajouter(s, "<text x=\"0\" y=\"-12\" font-weight=\"bold\">", echapperXml(nomPanneau(*p.tracee)),
            "</text>\n");
    // Cells: one rectangle per run of rows in which a position keeps its
    // value, gathered into one path per colour, position by position.
    struct Bande {
        size_t debut, fin; // rows
        int64_t valeur;
    };
    std::vector<std::vector<Bande>> bandes(n);
    std::vector<int64_t> valeurs = t.initiale;
    std::vector<size_t> depuis(n, 0);
    for (size_t r = 1; r < rangs; ++r) {
        for (const Changement& c : t.etapes[r - 1].changements) {
            bandes[c.position].push_back({depuis[c.position], r, valeurs[c.position]});
            depuis[c.position] = r;
            valeurs[c.position] = c.valeur;
        }
    }
    std::map<int, std::string> chemins;
    for (size_t c = 0; c < n; ++c) {
        bandes[c].push_back({depuis[c], rangs, valeurs[c]});
        for (const Bande& b : bandes[c]) {
            std::string& d = chemins[niveau(b.valeur, bas, haut)];
            ajouter(d, "M", nb(static_cast<int>(c) * p.cellule), " ", nb(static_cast<int>(b.debut) * p.rang),
                    "h", nb(p.cellule), "v", nb(static_cast<int>(b.fin - b.debut) * p.rang), "h-",
                    nb(p.cellule), "z");
        }
    }
    for (const auto& [niveauCouleur, d] : chemins) {
        ajouter(s, "<path fill=\"", couleur(niveauCouleur), "\" d=\"", d, "\"/>\n");
    }
    // Each value in its cell, wherever the cell holds it: dark text on the
    // light end of the map, white on the dark end.
    if (p.rang >= kTailleValeur + 2) {
        std::string textes;
        for (size_t c = 0; c < n; ++c) {
            for (const Bande& b : bandes[c]) {
                if (largeurNombre(b.valeur, kTailleValeur) + 2 > p.cellule) {
                    continue;
                }
                constexpr int kClair = 150; // from this level on, viridis is light
                const std::string x = nb(static_cast<int>(c) * p.cellule + p.cellule / 2);
                const char* remplissage = niveau(b.valeur, bas, haut) >= kClair ? "" : " fill=\"#ffffff\"";
                for (size_t r = b.debut; r < b.fin; ++r) {
                    ajouter(textes, "<text x=\"", x, "\" y=\"",
                            nb(static_cast<int>(r) * p.rang + (p.rang + kTailleValeur) / 2 - 1), "\"",
                            remplissage, ">", etiquette(t, r, b.valeur), "</text>\n");
                }
            }
        }
        if (!textes.empty()) {
            ajouter(s, "<g font-size=\"", nb(kTailleValeur), "\" text-anchor=\"middle\">\n", textes,
                    "</g>\n");
        }
    }
    // Each step's range, outlined where rows are tall enough to show it.
    if (p.rang >= 3) {
        s += "<g fill=\"none\" stroke=\"#ffffff\" stroke-width=\"1\">\n";
        for (size_t r = 1; r < rangs; ++r) {
            const Etape& e = t.etapes[r - 1];
            ajouter(s, "<rect x=\"", nb(static_cast<int>(e.first) * p.cellule), "\" y=\"",
                    nb(static_cast<int>(r) * p.rang), "\" width=\"",
                    nb(static_cast<int>(e.size - e.first) * p.cellule), "\" height=\"", nb(p.rang), "\"/>\n");
        }
        s += "</g>\n";
    }
    // Axes: positions across, steps down.
    const int bas_ = static_cast<int>(rangs) * p.rang;
    s += "<g font-size=\"11\">\n";
    ajouter(s, "<text x=\"0\" y=\"", nb(bas_ + 14), "\">0</text>\n");
    if (n > 1) {
        ajouter(s, "<text x=\"", nb(p.largeur), "\" y=\"", nb(bas_ + 14), "\" text-anchor=\"end\">",
                nb(n - 1), "</text>\n");
    }
    // Centred under the cells, but never left of them, where the step axis is.
    const int milieu = std::max(p.largeur / 2, (largeurTexte("position", 11) + 1) / 2);
    ajouter(s, "<text x=\"", nb(milieu), "\" y=\"", nb(bas_ + 28),
            "\" text-anchor=\"middle\">position</text>\n");
    ajouter(s, "<text x=\"-6\" y=\"", nb(p.rang), "\" text-anchor=\"end\">start</text>\n");
    if (rangs > 1) { // one row is the start alone
        ajouter(s, "<text x=\"-6\" y=\"", nb(bas_), "\" text-anchor=\"end\">", nb(rangs - 1), "</text>\n");
    }
    ajouter(s, "<text transform=\"translate(-40 ", nb(bas_ / 2),
            ") rotate(-90)\" text-anchor=\"middle\">step</text>\n");
    s += "</g>\n";
    if (const std::vector<RangeeAux> aux = rangeesAux(t); !aux.empty()) {
        s += dessinerAux(aux, titreAux(t), bas_ + kHautAux);
    }
    s += "</g>\n";
    return s;
}

} // namespace

std::string svg(const std::vector<Tracee>& traces)
{
    std::vector<Panneau> panneaux;
    int64_t bas = INT64_MAX;
    int64_t haut = INT64_MIN;
    int x = kGauche;
    int hauteur = 0;
    for (const Tracee& tracee : traces) {
        const Trace& t = tracee.trace;
        const int n = std::max(1, static_cast<int>(t.initiale.size()));
        const int rangs = static_cast<int>(t.etapes.size()) + 1;
        Panneau p{.tracee = &tracee, .x = x};
        p.cellule = std::clamp(kLargeurCible / n, 1, kCelluleMax);
        p.rang = std::clamp(kHauteurCible / rangs, 1, kCelluleMax);
        p.largeur = n * p.cellule;
        const std::vector<RangeeAux> aux = rangeesAux(t);
        p.hauteur = rangs * p.rang + hauteurAux(aux);
        // The arrays under the diagram, and their title, widen the panel's
        // room but not its cells.
        int largeurAux = 0;
        if (!aux.empty()) {
            const int cases =
                static_cast<int>(std::max_element(aux.begin(), aux.end(), [](const auto& a, const auto& b) {
                                     return a.valeurs.size() < b.valeurs.size();
                                 })->valeurs.size());
            largeurAux = std::max(cases * celluleAux(aux), largeurCaracteres(titreAux(t), 11));
        }
        for (const int64_t v : t.initiale) {
            bas = std::min(bas, v);
            haut = std::max(haut, v);
        }
        const int nom = largeurTexte(nomPanneau(tracee), kTaillePanneau) * 11 / 10; // bold is wider
        x += std::max({p.largeur, kPanneauMin, nom, largeurAux}) + kEntre;
        hauteur = std::max(hauteur, p.hauteur);
        panneaux.push_back(p);
    }
    if (bas > haut) {
        bas = haut = 0;
    }
    const std::string titre = titreDe(traces);
    // Wide enough for the panels, the title and the legend, whose labels
    // stand under its ends.
    const int legende = std::max(kLegende, 36 + largeurNombre(bas, 11) + 16 + largeurNombre(haut, 11));
    const int largeur =
        std::max({x - kEntre, kGauche + largeurCaracteres(titre, kTailleTitre), kGauche + legende}) + kDroite;
    const int total = kHaut + hauteur + kBas;
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    ajouter(s, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", nb(largeur), "\" height=\"", nb(total),
            "\" viewBox=\"0 0 ", nb(largeur), " ", nb(total),
            "\" font-family=\"sans-serif\" font-size=\"13\">\n");
    ajouter(s, "<title>", echapperXml(titre), "</title>\n");
    s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    ajouter(s, "<text x=\"", nb(kGauche), "\" y=\"20\" font-size=\"15\">", echapperXml(titre), "</text>\n");
    for (const Panneau& p : panneaux) {
        s += dessiner(p, bas, haut);
    }
    // The legend: the colour map from the smallest value to the largest.
    const int y = kHaut + hauteur + 50;
    s += "<defs><linearGradient id=\"viridis\">";
    for (size_t k = 0; k < kViridis.size(); ++k) {
        ajouter(s, "<stop offset=\"", nb(k * 10), "%\" stop-color=\"",
                couleur(static_cast<int>(k) * 255 / 10), "\"/>");
    }
    s += "</linearGradient></defs>\n";
    s += "<g font-size=\"11\">\n";
    ajouter(s, "<text x=\"", nb(kGauche), "\" y=\"", nb(y - 4), "\">value</text>\n");
    ajouter(s, "<rect x=\"", nb(kGauche + 40), "\" y=\"", nb(y - 14), "\" width=\"", nb(legende - 40),
            "\" height=\"12\" fill=\"url(#viridis)\"/>\n");
    ajouter(s, "<text x=\"", nb(kGauche + 36), "\" y=\"", nb(y + 12), "\">", nb(bas), "</text>\n");
    ajouter(s, "<text x=\"", nb(kGauche + legende), "\" y=\"", nb(y + 12), "\" text-anchor=\"end\">",
            nb(haut), "</text>\n");
    s += "</g>\n</svg>\n";
    return s;
}

std::string echapperXml(std::string_view s)
{
    std::string r;
    for (const char c : s) {
        switch (c) {
        case '&':
            r += "&amp;";
            break;
        case '<':
            r += "&lt;";
            break;
        case '>':
            r += "&gt;";
            break;
        case '"':
            r += "&quot;";
            break;
        default:
            r += c;
        }
    }
    return r;
}
