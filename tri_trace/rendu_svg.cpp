// The step diagram: time down, position across, each cell coloured by its
// value. Integer coordinates, fixed identifiers and no date, so the same
// traces give the same bytes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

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

std::string echapper(const std::string& s)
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
        default:
            r += c;
        }
    }
    return r;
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
constexpr int kBas = 96;    // room for the position axis and the legend
constexpr int kEntre = 48;  // between two panels
constexpr int kDroite = 24;
constexpr int kLargeurCible = 640;
constexpr int kHauteurCible = 720;
constexpr int kCelluleMax = 24;

struct Panneau {
    const Tracee* tracee;
    int x = 0;       // left edge of the cells
    int cellule = 1; // width of a cell
    int rang = 1;    // height of a row
    int largeur = 0;
    int hauteur = 0;
};

std::string dessiner(const Panneau& p, int64_t bas, int64_t haut)
{
    const Trace& t = p.tracee->trace;
    const size_t n = t.initiale.size();
    const size_t rangs = t.etapes.size() + 1;
    std::string s;
    ajouter(s, "<g transform=\"translate(", nb(p.x), " ", nb(kHaut), ")\">\n");
    ajouter(s, "<text x=\"0\" y=\"-12\" font-weight=\"bold\">", echapper(labelDe(t.lettre)),
            nb(t.etapes.size()), " steps</text>\n");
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
    ajouter(s, "<text x=\"", nb(p.largeur / 2), "\" y=\"", nb(bas_ + 28),
            "\" text-anchor=\"middle\">position</text>\n");
    ajouter(s, "<text x=\"-6\" y=\"", nb(p.rang), "\" text-anchor=\"end\">start</text>\n");
    ajouter(s, "<text x=\"-6\" y=\"", nb(bas_), "\" text-anchor=\"end\">", nb(rangs - 1), "</text>\n");
    ajouter(s, "<text transform=\"translate(-40 ", nb(bas_ / 2),
            ") rotate(-90)\" text-anchor=\"middle\">step</text>\n");
    s += "</g>\n</g>\n";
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
        p.hauteur = rangs * p.rang;
        for (const int64_t v : t.initiale) {
            bas = std::min(bas, v);
            haut = std::max(haut, v);
        }
        x += std::max(p.largeur, 160) + kEntre;
        hauteur = std::max(hauteur, p.hauteur);
        panneaux.push_back(p);
    }
    if (bas > haut) {
        bas = haut = 0;
    }
    const int largeur = std::max(x - kEntre, kGauche) + kDroite;
    const int total = kHaut + hauteur + kBas;
    // Every trace of one run is of the same table.
    const std::string titre = traces.empty() ? "Steps of the sort: no trace"
                                             : "Steps of the sort: " + decrireOrigine(traces.front().origine);
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    ajouter(s, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", nb(largeur), "\" height=\"", nb(total),
            "\" viewBox=\"0 0 ", nb(largeur), " ", nb(total),
            "\" font-family=\"sans-serif\" font-size=\"13\">\n");
    ajouter(s, "<title>", echapper(titre), "</title>\n");
    s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    ajouter(s, "<text x=\"", nb(kGauche), "\" y=\"20\" font-size=\"15\">", echapper(titre), "</text>\n");
    for (const Panneau& p : panneaux) {
        s += dessiner(p, bas, haut);
    }
    // The legend: the colour map from the smallest value to the largest.
    const int y = kHaut + hauteur + 44;
    s += "<defs><linearGradient id=\"viridis\">";
    for (size_t k = 0; k < kViridis.size(); ++k) {
        ajouter(s, "<stop offset=\"", nb(k * 10), "%\" stop-color=\"",
                couleur(static_cast<int>(k) * 255 / 10), "\"/>");
    }
    s += "</linearGradient></defs>\n";
    s += "<g font-size=\"11\">\n";
    ajouter(s, "<text x=\"", nb(kGauche), "\" y=\"", nb(y - 4), "\">value</text>\n");
    ajouter(s, "<rect x=\"", nb(kGauche + 40), "\" y=\"", nb(y - 14),
            "\" width=\"200\" height=\"12\" fill=\"url(#viridis)\"/>\n");
    ajouter(s, "<text x=\"", nb(kGauche + 36), "\" y=\"", nb(y + 12), "\">", nb(bas), "</text>\n");
    ajouter(s, "<text x=\"", nb(kGauche + 240), "\" y=\"", nb(y + 12), "\" text-anchor=\"end\">", nb(haut),
            "</text>\n");
    s += "</g>\n</svg>\n";
    return s;
}
