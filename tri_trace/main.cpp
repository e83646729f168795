// tri_trace [OPTIONS] LETTERS SIZE: every step of insertion, quick and merge
// sort on one table, as text, a step diagram (SVG) or JSON, with exact counts
// checked against the algorithms' analysis.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "options.h"
#include "programme.h"
#include "rendu.h"
#include "sortie.h"
#include "trace.h"
#include "utils.h"
#include "version.h"

namespace {

// tri_demo's lists: three of 100 values from 0 to 299, drawn one after another.
constexpr size_t kLongueurDemo = 100;
constexpr int64_t kBorneDemo = 300;
// The few distinct values of --shape=few.
constexpr int64_t kPeuDeValeurs = 4;

std::vector<int64_t> construire(const Options& o, Origine& origine)
{
    const size_t n = o.taille;
    std::vector<int64_t> t(n);
    origine.taille = n;
    origine.borne = o.borne;
    origine.forme = nomForme(o.forme);
    switch (o.forme) {
    case Forme::aleatoire:
        genTab(t.data(), static_cast<int64_t>(n), o.borne);
        origine.tirages = n;
        origine.tirage = "rand() % " + std::to_string(o.borne) + ", never seeded, as tri_choix draws them";
        break;
    case Forme::croissante:
        for (size_t k = 0; k < n; ++k) {
            t[k] = static_cast<int64_t>(k);
        }
        origine.tirage = "0, 1, ..., SIZE - 1";
        break;
    case Forme::decroissante:
        for (size_t k = 0; k < n; ++k) {
            t[k] = static_cast<int64_t>(n - 1 - k);
        }
        origine.tirage = "SIZE - 1, ..., 1, 0";
        break;
    case Forme::egale:
        origine.tirage = "every value 0";
        break;
    case Forme::orgue:
        for (size_t k = 0; k < n; ++k) {
            t[k] = static_cast<int64_t>(std::min(k, n - 1 - k));
        }
        origine.tirage = "0, 1, ... up to the middle, then down to 0";
        break;
    case Forme::peuDeValeurs:
        genTab(t.data(), static_cast<int64_t>(n), kPeuDeValeurs);
        origine.tirages = n;
        origine.tirage = "rand() % 4, never seeded";
        break;
    }
    return t;
}

std::vector<Tracee> tracerTout(const Options& o)
{
    std::vector<Tracee> traces;
    if (o.demo) {
        for (size_t k = 0; k < kAlgorithmes.size(); ++k) {
            const Algorithme& a = kAlgorithmes[k];
            const std::vector<int64_t> liste = listeAlea(kLongueurDemo, kBorneDemo);
            const Origine origine{.taille = kLongueurDemo,
                                  .borne = kBorneDemo,
                                  .forme = "demo",
                                  .tirage = "list " + std::to_string(k + 1) +
                                            " of tri_demo: rand() % 300, never seeded, after " +
                                            std::to_string(k * kLongueurDemo) + " draws",
                                  .premier = k * kLongueurDemo,
                                  .tirages = kLongueurDemo};
            traces.push_back({origine, tracer(a.lettre, liste)});
        }
        return traces;
    }
    Origine origine;
    const std::vector<int64_t> table = construire(o, origine);
    for (const char lettre : o.lettres) {
        traces.push_back({origine, tracer(lettre, table)});
    }
    return traces;
}

bool enCouleur(Couleur c)
{
    switch (c) {
    case Couleur::toujours:
        return true;
    case Couleur::jamais:
        return false;
    case Couleur::automatique:
        break;
    }
    const char* sansCouleur = std::getenv("NO_COLOR");
    return (sansCouleur == nullptr || *sansCouleur == '\0') && ::isatty(STDOUT_FILENO) == 1;
}

int executer(const Options& o, const char* nom)
{
    const std::vector<Tracee> traces = tracerTout(o);
    switch (o.format) {
    case Format::texte:
        ecrireTexte(traces, enCouleur(o.couleur), stdout);
        break;
    case Format::svg:
        ecrireOctets(stdout, svg(traces));
        break;
    case Format::json:
        ecrireOctets(stdout, json(traces));
        break;
    case Format::html:
        ecrireOctets(stdout, html(traces));
        break;
    }
    int statut = 0;
    for (const Tracee& t : traces) {
        for (const Prediction& p : t.trace.predictions) {
            if (!p.tient()) {
                std::fprintf(stderr, "%s: %s: prediction does not hold: %s (measured %llu, %s %llu)\n", nom,
                             labelDe(t.trace.lettre), p.quoi.c_str(),
                             static_cast<unsigned long long>(p.mesure), p.borne ? "at most" : "predicted",
                             static_cast<unsigned long long>(p.predit));
                statut = 1;
            }
        }
    }
    return statut;
}

} // namespace

int main(int argc, char** argv)
{
    const char* nom = nomProgramme(argc, argv, "tri_trace");
    return executerProgramme(nom, [&] {
        const Options o = lireOptions(argumentsDe(argc, argv));
        switch (o.resultat) {
        case Options::Resultat::erreur:
            std::fprintf(stderr, "%s: %s\n", nom, o.message.c_str());
            return 1;
        case Options::Resultat::aide:
            ecrireOctets(stdout, aide(nom));
            return 0;
        case Options::Resultat::version:
            ecrireOctets(stdout, std::string("tri_trace ") + kVersion + "\n");
            return 0;
        case Options::Resultat::tracer:
            break;
        }
        return executer(o, nom);
    });
}
