// tri_trace --sizes: the counts of each sort against n, on each shape.

#include "experience.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "analyse.h"
#include "execution.h"
#include "trace.h"
#include "version.h"

namespace {

using Json = nlohmann::ordered_json;

// The slope's readings: below the first, as n; then as n log n (whose slope
// between n and 2n is 1 + log2(1 + 1/log2 n), 1.16 at 320, 1.21 at 80); up
// to the last, between n log n and n^2; from it on, as n^2.
constexpr double kPenteLineaire = 1.08;
constexpr double kPenteNLogN = 1.45;
constexpr double kPenteCarree = 1.8;
// The slope is read over the sizes from a quarter of the largest up.
constexpr size_t kOctaves = 4;

// The table that tri_trace --shape=SHAPE --bound=BOUND LETTER n traces, as
// in a run of its own, from a rand() never seeded.
std::vector<int64_t> tableDe(Forme forme, size_t n, int64_t borne)
{
    std::srand(1);
    return tableDeForme(forme, n, borne);
}

// A curve's value: whole where it is whole, else to one decimal.
std::string valeurCourbe(double v)
{
    if (std::abs(v - std::round(v)) < 1e-6 && std::abs(v) < 9e15) {
        return std::to_string(static_cast<int64_t>(std::llround(v)));
    }
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%.1f", v);
    return tampon;
}

std::string deuxDecimales(double v)
{
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%.2f", v);
    return tampon;
}

// The curves' names over every series, each once, in the order first met.
std::vector<const char*> nomsDesCourbes(const std::vector<Serie>& series)
{
    std::vector<const char*> noms;
    for (const Serie& s : series) {
        for (const Courbe& c : s.d->courbes) {
            if (std::none_of(noms.begin(), noms.end(),
                             [&c](const char* n) { return std::string(n) == c.nom; })) {
                noms.push_back(c.nom);
            }
        }
    }
    return noms;
}

// Where the random shape is among them, its draws; the others draw nothing.
std::string formesEnMots(const Options& o)
{
    std::string s;
    for (const Forme f : o.formes) {
        s += (s.empty() ? "" : ", ") + std::string(nomForme(f));
        if (f == Forme::aleatoire) {
            s += " (rand() % " + std::to_string(o.borne) + ", never seeded)";
        }
    }
    return s;
}

std::string taillesEnMots(const Options& o)
{
    std::string s;
    for (const size_t n : o.tailles) {
        s += (s.empty() ? "" : ", ") + std::to_string(n);
    }
    return s;
}

// Rows of cells, each column as wide as its widest cell, numbers to the
// right, the first two columns to the left.
std::string aligner(const std::vector<std::vector<std::string>>& rangs)
{
    std::vector<size_t> largeurs;
    for (const auto& r : rangs) {
        largeurs.resize(std::max(largeurs.size(), r.size()));
        for (size_t k = 0; k < r.size(); ++k) {
            largeurs[k] = std::max(largeurs[k], r[k].size());
        }
    }
    std::string s;
    for (const auto& r : rangs) {
        std::string ligne;
        for (size_t k = 0; k < r.size(); ++k) {
            const std::string blancs(largeurs[k] - r[k].size(), ' ');
            ligne += (k > 0 ? "  " : "") + (k < 2 ? r[k] + blancs : blancs + r[k]);
        }
        ligne.erase(ligne.find_last_not_of(' ') + 1);
        s += ligne + "\n";
    }
    return s;
}

} // namespace

std::vector<Serie> mesurerExperience(const Options& o)
{
    std::vector<Serie> series;
    for (const char lettre : o.lettres) {
        const Description& d = description(lettre);
        for (const Forme forme : o.formes) {
            Serie s{.d = &d, .forme = forme, .mesures = {}};
            for (const size_t n : o.tailles) {
                const std::vector<int64_t> table = tableDe(forme, n, o.borne);
                const Trace t = tracer(lettre, table);
                Mesure m{.n = n,
                         .totaux = t.totaux,
                         .courbes = {},
                         .predictions = t.predictions,
                         .defaut = t.defaut};
                for (const Courbe& c : d.courbes) {
                    m.courbes.push_back(valeurSur(c, table));
                }
                s.mesures.push_back(std::move(m));
            }
            series.push_back(std::move(s));
        }
    }
    return series;
}

bool compare(const Description& d)
{
    return fait(d, Op::compare);
}

uint64_t compte(const Description& d, const Totaux& t)
{
    return compare(d) ? t.comparaisons : t.mouvements;
}

std::string nomDuCompte(const Description& d)
{
    return compare(d) ? "comparisons" : d.mouvements;
}

std::string sansComparaison(const Description& d)
{
    return std::string(d.nom) + " makes no comparisons: its " + d.mouvements +
           " are plotted and fitted, against its curves";
}

std::optional<Croissance> croissance(const Serie& s)
{
    // The sizes whose tables are compared at all, of the two octaves below
    // the largest (at least the two largest): where the growth is read, with
    // the slope of the least squares of log(comparisons) against log(n).
    std::vector<const Mesure*> points;
    for (auto m = s.mesures.rbegin(); m != s.mesures.rend(); ++m) {
        if (m->n < 2 || compte(*s.d, m->totaux) == 0) {
            continue;
        }
        if (points.size() >= 2 && m->n * kOctaves < points.front()->n) {
            break;
        }
        points.push_back(&*m);
    }
    if (points.size() < 2) {
        return std::nullopt;
    }
    double sx = 0;
    double sy = 0;
    for (const Mesure* m : points) {
        sx += std::log(static_cast<double>(m->n));
        sy += std::log(static_cast<double>(compte(*s.d, m->totaux)));
    }
    const double k = static_cast<double>(points.size());
    double sxy = 0;
    double sxx = 0;
    for (const Mesure* m : points) {
        const double x = std::log(static_cast<double>(m->n)) - sx / k;
        sxy += x * (std::log(static_cast<double>(compte(*s.d, m->totaux))) - sy / k);
        sxx += x * x;
    }
    const Mesure* haut = points.front();
    const Mesure* bas = points.back();
    Croissance c{};
    c.pente = sxy / sxx;
    c.comme = c.pente < kPenteLineaire ? "n"
              : c.pente < kPenteNLogN  ? "n log n"
              : c.pente < kPenteCarree ? "between n log n and n^2"
                                       : "n^2";
    c.de = bas->n;
    c.a = haut->n;
    return c;
}

std::string nomCourt(const Description* d)
{
    std::string nom = d->nom;
    const size_t sort = nom.find(" sort");
    return sort == std::string::npos ? nom : nom.erase(sort, 5);
}

// Where a series read as n log n counts more than its sort's average-case
// curve ("on average ...") by a factor that grows over the sizes of the
// slope, the factor at the largest size and at the smallest: its tables are
// not the average's (quick sort on values that repeat is quadratic, though
// at small n its n log n part still weighs as much as the n^2 one).
std::optional<std::string> auDessusDeLaMoyenne(const Serie& s, const Croissance& c)
{
    constexpr double kFacteurMin = 1.25; // at the largest size
    constexpr double kHausseMin = 1.2;   // from the smallest size to the largest
    for (size_t k = 0; k < s.d->courbes.size(); ++k) {
        const Courbe& courbe = s.d->courbes[k];
        if (std::string(courbe.quand).rfind("on average", 0) != 0) {
            continue;
        }
        const auto facteur = [k](const Mesure& m) {
            return k < m.courbes.size() && m.courbes[k] > 0
                       ? static_cast<double>(m.totaux.comparaisons) / m.courbes[k]
                       : 0.0;
        };
        const auto bas =
            std::find_if(s.mesures.begin(), s.mesures.end(), [&c](const Mesure& m) { return m.n == c.de; });
        const Mesure& haut = s.mesures.back();
        if (bas == s.mesures.end() || facteur(*bas) <= 0 || facteur(haut) < kFacteurMin ||
            facteur(haut) < kHausseMin * facteur(*bas)) {
            continue;
        }
        std::string t = deuxDecimales(facteur(haut)) + " times the average " + courbe.nom + " at " +
                        std::to_string(haut.n) + ", up from " + deuxDecimales(facteur(*bas)) + " at " +
                        std::to_string(bas->n) + ", growing";
        if (estTiree(s.forme)) {
            t += ": the repeated values make it quadratic";
        }
        return t;
    }
    return std::nullopt;
}

std::string noteDePente(const std::vector<Serie>& series, const Description* d)
{
    // Shapes of one growth together, in the order first met.
    struct Groupe {
        const char* comme;
        std::string formes;
    };
    std::vector<Groupe> groupes;
    std::optional<Croissance> une;
    for (const Serie& s : series) {
        if (s.d != d) {
            continue;
        }
        const std::optional<Croissance> c = croissance(s);
        if (!c) {
            continue;
        }
        une = c;
        const bool nLogNLu = std::string(c->comme) == "n log n";
        const std::optional<std::string> au = nLogNLu ? auDessusDeLaMoyenne(s, *c) : std::nullopt;
        const char* comme = au ? "faster than n log n" : c->comme;
        auto g = std::find_if(groupes.begin(), groupes.end(),
                              [comme](const Groupe& x) { return std::string(x.comme) == comme; });
        if (g == groupes.end()) {
            groupes.push_back({comme, ""});
            g = groupes.end() - 1;
        }
        std::string forme = std::string(nomForme(s.forme)) + " (" + deuxDecimales(c->pente);
        if (nLogNLu) {
            const Mesure& m = s.mesures.back();
            forme += ", " + deuxDecimales(static_cast<double>(compte(*s.d, m.totaux)) / nLogN(m.n)) +
                     " n log2 n at " + std::to_string(m.n);
        }
        if (au) {
            forme += "; " + *au;
        }
        g->formes += (g->formes.empty() ? "" : ", ") + forme + ")";
    }
    if (!une) {
        return std::string(d->nom) + ": no slope: it takes two sizes of 2 or more whose tables count " +
               nomDuCompte(*d);
    }
    std::string s = "slope from n = " + std::to_string(une->de) + " to " + std::to_string(une->a) + ": " +
                    d->nom + "'s " + nomDuCompte(*d) + " grow";
    for (size_t k = 0; k < groupes.size(); ++k) {
        const std::string comme = groupes[k].comme;
        s += std::string(k == 0 ? " " : "; ") +
             (comme.rfind("between", 0) == 0 || comme.rfind("faster", 0) == 0 ? "" : "as ") + comme + " on " +
             groupes[k].formes + " tables";
    }
    return s;
}

std::string experienceTexte(const std::vector<Serie>& series, const Options& o)
{
    std::string s = "Experiment: the counts of each sort against n, each measured on its table\n";
    s += "sizes " + taillesEnMots(o) + "; shapes " + formesEnMots(o) + "\n";
    const Description* precedente = nullptr;
    std::vector<std::vector<std::string>> rangs;
    const auto finir = [&] {
        if (precedente != nullptr) {
            s += aligner(rangs) + noteDePente(series, precedente) + "\n";
        }
        rangs.clear();
    };
    for (const Serie& serie : series) {
        const Description* d = serie.d;
        if (d != precedente) {
            finir();
            precedente = d;
            // Appended piece by piece: GCC 12 at -O3 sees an overlap that is
            // not there in "\n" + std::string(...).
            s.append("\n").append(d->label).append("moves are ").append(d->mouvements).append("\n");
            if (!compare(*d)) {
                s += sansComparaison(*d) + "\n";
            }
            for (const Courbe& c : d->courbes) {
                // A sort that compares nothing states curves of its moves.
                s += "  " + std::string(c.nom) + (compare(*d) ? ": comparisons, " : ": ") + c.quand + "\n";
            }
            std::vector<std::string> titre{"letter", "shape", "n", "steps", "comparisons", "moves", "depth"};
            for (const Courbe& c : d->courbes) {
                titre.emplace_back(c.nom);
            }
            rangs.push_back(std::move(titre));
        }
        for (const Mesure& m : serie.mesures) {
            std::vector<std::string> r{std::string(1, d->lettre),
                                       nomForme(serie.forme),
                                       std::to_string(m.n),
                                       std::to_string(m.totaux.etapes),
                                       std::to_string(m.totaux.comparaisons),
                                       std::to_string(m.totaux.mouvements),
                                       std::to_string(m.totaux.profondeur)};
            for (const double v : m.courbes) {
                r.push_back(valeurCourbe(v));
            }
            rangs.push_back(std::move(r));
        }
    }
    finir();
    return s;
}

std::string experienceCsv(const std::vector<Serie>& series)
{
    const std::vector<const char*> noms = nomsDesCourbes(series);
    std::string s = "letter,shape,n,steps,comparisons,moves,depth";
    for (const char* nom : noms) {
        s += std::string(",") + nom;
    }
    s += "\n";
    for (const Serie& serie : series) {
        for (const Mesure& m : serie.mesures) {
            s += std::string(1, serie.d->lettre) + "," + nomForme(serie.forme) + "," + std::to_string(m.n) +
                 "," + std::to_string(m.totaux.etapes) + "," + std::to_string(m.totaux.comparaisons) + "," +
                 std::to_string(m.totaux.mouvements) + "," + std::to_string(m.totaux.profondeur);
            for (const char* nom : noms) {
                s += ",";
                for (size_t k = 0; k < serie.d->courbes.size(); ++k) {
                    if (std::string(serie.d->courbes[k].nom) == nom) {
                        s += valeurCourbe(m.courbes[k]);
                    }
                }
            }
            s += "\n";
        }
    }
    return s;
}

namespace {

// One row of a series: a size's counts, its curves' values and whether its
// predictions held. Each piece of the document is built in a function of its
// own, so that the initializer lists' temporaries stay off one frame.
Json rangJson(const Mesure& m)
{
    Json valeurs = Json::array();
    for (const double v : m.courbes) {
        valeurs.push_back(v);
    }
    bool tient = true;
    for (const Prediction& p : m.predictions) {
        tient = tient && p.tient();
    }
    return {{"n", m.n},
            {"steps", m.totaux.etapes},
            {"comparisons", m.totaux.comparaisons},
            {"moves", m.totaux.mouvements},
            {"greatest_depth", m.totaux.profondeur},
            {"curves", std::move(valeurs)},
            {"holds", tient}};
}

Json serieJson(const Serie& serie)
{
    Json courbes = Json::array();
    for (const Courbe& c : serie.d->courbes) {
        courbes.push_back({{"name", c.nom}, {"drawn", c.dessin}, {"where", c.quand}});
    }
    Json rangs = Json::array();
    for (const Mesure& m : serie.mesures) {
        rangs.push_back(rangJson(m));
    }
    Json j = {{"letter", std::string(1, serie.d->lettre)},
              {"label", serie.d->label},
              {"moves", serie.d->mouvements},
              {"plotted", compare(*serie.d) ? "comparisons" : "moves"},
              {"shape", nomForme(serie.forme)},
              {"curves", std::move(courbes)},
              {"rows", std::move(rangs)}};
    if (const std::optional<Croissance> c = croissance(serie)) {
        j["slope"] = {{"from", c->de}, {"to", c->a}, {"value", c->pente}, {"grows_as", c->comme}};
    } else {
        j["slope"] = nullptr;
    }
    return j;
}

} // namespace

std::string experienceJson(const std::vector<Serie>& series, const Options& o)
{
    Json formes = Json::array();
    for (const Forme f : o.formes) {
        formes.push_back(nomForme(f));
    }
    Json liste = Json::array();
    for (const Serie& serie : series) {
        liste.push_back(serieJson(serie));
    }
    Json e = {{"sizes", o.tailles}, {"shapes", std::move(formes)}};
    if (std::find(o.formes.begin(), o.formes.end(), Forme::aleatoire) != o.formes.end()) {
        e["bound"] = o.borne;
    }
    e["series"] = std::move(liste);
    Json notes = Json::array();
    const Description* precedente = nullptr;
    for (const Serie& serie : series) {
        if (serie.d != precedente) {
            precedente = serie.d;
            if (!compare(*serie.d)) {
                notes.push_back(sansComparaison(*serie.d));
            }
            notes.push_back(noteDePente(series, serie.d));
        }
    }
    e["notes"] = std::move(notes);
    const Json doc = {{"program", "tri_trace"}, {"version", kVersion}, {"experiment", std::move(e)}};
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}
