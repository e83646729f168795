/*
 * Turns parsed options into the program's output and exit status. executer first serves the runs
 * that need no single table, the pseudo-code listing and the size experiment; otherwise tracerTout
 * builds or reads a table, records where it came from in an Origine and traces it once per letter.
 * A read error or a trace with a defaut stops the run with status 1 before anything is written to
 * standard output. The traces then go to grading, to the exercise sheet or to one of the output
 * forms. Only that last path compares the traces' predictions with their measures, after the
 * output is written, so a failed one changes the status but not the output.
 */
#include "execution.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "citation.h"
#include "correction.h"
#include "exercice.h"
#include "experience.h"
#include "formes.h"
#include "operations.h"
#include "programme.h"
#include "rendu.h"
#include "saisie.h"
#include "sortie.h"
#include "trace.h"
#include "utils.h"

namespace {

// tri_demo's lists: three of 100 values from 0 to 299, drawn one after another.
constexpr size_t kLongueurDemo = 100;
// The demo's tirage text in tracerTout spells out "rand() % 300", so a change of this bound has to
// be made there too.
constexpr int64_t kBorneDemo = 300;

// Says in words how a shape's values are made, for Origine::tirage. Only the random shape uses
// borne; the few-values shape names kValeursPeu instead.
std::string description(Forme forme, int64_t borne)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new Forme; the return after the switch covers a value outside the enumeration.
    switch (forme) {
    case Forme::aleatoire:
        return "rand() % " + std::to_string(borne) + ", never seeded, as tri_choix draws them";
    case Forme::croissante:
        return "0, 1, ..., SIZE - 1";
    case Forme::decroissante:
        return "SIZE - 1, ..., 1, 0";
    case Forme::egale:
        return "every value 0";
    case Forme::orgue:
        return "0, 1, ... up to the middle, then down to 0";
    case Forme::peuDeValeurs:
        return "rand() % " + std::to_string(kValeursPeu) + ", never seeded";
    case Forme::presqueTriee:
        return "0, 1, ..., SIZE - 1, then in each run of ten positions one neighbour exchange, drawn by "
               "rand(), never seeded";
    }
    return {};
}

// FNV-1a, 64 bits, of the name's bytes.
uint64_t empreinte(std::string_view nom)
{
    // An empty name leaves this starting value unchanged as the result.
    uint64_t h = 14695981039346656037ULL;
    for (const char c : nom) {
        // Without the cast, a byte above 0x7F would be sign-extended where char is signed, and the
        // same name would hash differently from one machine to another. The exclusive or must come
        // before the multiplication: that order is what sets FNV-1a apart from FNV-1.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return h;
}

// The next draw of splitmix64 from etat.
uint64_t splitmix64(uint64_t& etat)
{
    // The state moves by a fixed odd step and wraps modulo 2^64. The mixing below works on a copy,
    // so the caller's state holds only the sum and successive calls give successive draws.
    etat += 0x9e3779b97f4a7c15ULL;
    uint64_t z = etat;
    z = (z ^ (z >> 30U)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27U)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31U);
}

// --student: SIZE values from 0 to the bound minus 1, splitmix64 seeded with
// the FNV-1a of the name, each draw taken modulo the bound: the same table
// for the same name, size and bound on every machine.
std::vector<int64_t> tableDeLEleve(const Options& o, Origine& origine)
{
    uint64_t etat = empreinte(o.eleve);
    std::vector<int64_t> t(o.taille);
    for (int64_t& v : t) {
        // The remainder is taken unsigned, so a draw with its top bit set still gives a value from
        // 0 to borne - 1: with a bound of 50, from 0 to 49. The bound must be at least 1, since a
        // remainder by zero is undefined. Values are drawn in index order, so for one name and
        // bound a shorter table is the beginning of a longer one.
        v = static_cast<int64_t>(splitmix64(etat) % static_cast<uint64_t>(o.borne));
    }
    origine.source = Source::eleve;
    origine.taille = o.taille;
    origine.eleve = o.eleve;
    origine.borne = o.borne;
    origine.tirage =
        "from 0 to " + std::to_string(o.borne - 1) + ", splitmix64 seeded with the name's 64-bit FNV-1a";
    origine.aleatoire = true;
    return t;
}

// Builds the table of a shape and fills in its Origine. The shape's name and the text of tirage
// are recorded for every shape, the bound only where it decides the values.
std::vector<int64_t> construire(const Options& o, Origine& origine)
{
    const size_t n = o.taille;
    std::vector<int64_t> t = tableDeForme(o.forme, n, o.borne);
    origine.source = Source::forme;
    origine.taille = n;
    origine.forme = nomForme(o.forme);
    // 0 stands for "no bound" here: the other shapes' descriptions do not depend on o.borne.
    origine.borne = o.forme == Forme::aleatoire ? o.borne : 0;
    origine.tirage = description(o.forme, o.borne);
    origine.tirages = tiragesDe(o.forme, n);
    origine.aleatoire = o.forme == Forme::aleatoire;
    return t;
}

// The table of --values or --input.
bool lireDonnee(const Options& o, std::vector<int64_t>& table, Origine& origine, std::string& erreur)
{
    // Both sources end in the same Valeurs, so parse errors are handled once below. On failure the
    // function returns false with erreur set and leaves table as it was; origine may already be
    // partly filled, so the caller must drop it.
    Valeurs lues;
    if (o.valeursDonnees) {
        lues = lireListe(o.valeurs);
        origine.source = Source::valeurs;
        origine.tirage = "given by --values";
    } else {
        std::string contenu;
        if (!lireFichier(o.entree, contenu, erreur)) {
            return false;
        }
        const bool standard = o.entree == "-";
        lues = lireTexte(contenu, standard ? std::string_view("standard input") : std::string_view(o.entree));
        origine.source = standard ? Source::entreeStandard : Source::fichier;
        origine.fichier = standard ? "" : o.entree;
        origine.tirage = standard ? "read from standard input" : "read from " + telQuel(o.entree);
    }
    if (!lues.erreur.empty()) {
        erreur = lues.erreur;
        return false;
    }
    table = std::move(lues.table);
    // The size is read from table, after the move: lues.table no longer holds the values by then.
    origine.taille = table.size();
    return true;
}

// The two explicit choices win over the environment; only the automatic one looks at NO_COLOR,
// TERM and whether standard output is a terminal.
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
    return couleurAutomatique(std::getenv("NO_COLOR"), std::getenv("TERM"), ::isatty(STDOUT_FILENO) == 1);
}

// The numbered pseudo-code of each letter, under its label.
std::string listings(const std::string& lettres)
{
    std::string s;
    for (const char lettre : lettres) {
        if (!s.empty()) {
            s += '\n';
        }
        s.append(labelDe(lettre)).append("\n");
        const std::vector<std::string>& lignes = pseudocode(lettre);
        for (size_t k = 0; k < lignes.size(); ++k) {
            const std::string numero = std::to_string(k + 1);
            // Right-aligns the number in four columns: 7 gets three spaces, 12 gets two. The min
            // keeps the unsigned subtraction from wrapping to a huge count if a number ever had
            // more than four digits.
            s += std::string(4 - std::min<size_t>(numero.size(), 4), ' ') + numero + "  " + lignes[k] + "\n";
        }
    }
    return s;
}

// --sizes: the counts of each sort on each size and shape, in the form
// asked for; a prediction that fails on a table is reported as on a trace.
int experimenter(const Options& o, const char* nom)
{
    const std::vector<Serie> series = mesurerExperience(o);
    // A table that a sort does not trace (counting sort's span past 1000)
    // is no measure: nothing is written.
    for (const Serie& s : series) {
        for (const Mesure& m : s.mesures) {
            if (!m.defaut.empty()) {
                // No space follows the second %s because the label brings its own separator, as in
                // "Tri Rapide: ". The same holds for the other messages that start with a label.
                std::fprintf(stderr, "%s: %sat size %zu, shape %s: %s\n", nom, s.d->label, m.n,
                             nomForme(s.forme), m.defaut.c_str());
                return 1;
            }
        }
    }
    switch (o.format) {
    case Format::csv:
        ecrireOctets(stdout, experienceCsv(series));
        break;
    case Format::json:
        ecrireOctets(stdout, experienceJson(series, o));
        break;
    case Format::svg:
        ecrireOctets(stdout, experienceSvg(series, o));
        break;
    case Format::texte:
    case Format::html: // refused with --sizes
        ecrireOctets(stdout, experienceTexte(series, o));
        break;
    }
    // The measures are already written at this point. Every failed prediction is reported, not
    // just the first, and the status becomes 1.
    int statut = 0;
    for (const Serie& s : series) {
        for (const Mesure& m : s.mesures) {
            for (const Prediction& p : m.predictions) {
                if (!p.tient()) {
                    std::fprintf(stderr, "%s: %sat size %zu, shape %s: prediction does not hold: %s\n", nom,
                                 s.d->label, m.n, nomForme(s.forme), p.quoi.c_str());
                    statut = 1;
                }
            }
        }
    }
    return statut;
}

} // namespace

std::vector<int64_t> tableDeForme(Forme forme, size_t n, int64_t borne)
{
    std::vector<int64_t> t(n);
    // The lambda adapts genTab, which takes its size as int64_t, to the size_t that remplir's
    // callback receives.
    remplir(forme, t.data(), n, borne,
            [](int64_t* T, size_t taille, int64_t b) { genTab(T, static_cast<int64_t>(taille), b); });
    return t;
}

bool couleurAutomatique(const char* sansCouleur, const char* terminal, bool surTerminal)
{
    // An empty NO_COLOR counts as unset. Either pointer may be null, as getenv returns for a
    // missing variable, and is tested before it is read.
    const bool demandeSans = sansCouleur != nullptr && *sansCouleur != '\0';
    const bool terminalMuet = terminal != nullptr && std::string_view(terminal) == "dumb";
    return surTerminal && !demandeSans && !terminalMuet;
}

std::vector<Tracee> tracerTout(const Options& o, std::string& erreur, Enregistreur enregistreur)
{
    std::vector<Tracee> traces;
    // The usual recorder's operations are those of the loop that counts each
    // step, kept as it runs; another is checked by replaying its operations.
    const auto tracerUne = [&o, enregistreur](char lettre, const std::vector<int64_t>& table) {
        // Without the operations detail the recorder is not used at all, whichever one was passed.
        if (o.detail != Detail::operations) {
            return tracer(lettre, table);
        }
        return enregistreur == enregistrerOperations ? tracer(lettre, table, true)
                                                     : tracer(lettre, table, enregistreur);
    };
    if (o.demo) {
        for (size_t k = 0; k < kAlgorithmes.size(); ++k) {
            const Algorithme& a = kAlgorithmes[k];
            // The lists come from one running rand() sequence, so they must be drawn in this order
            // with no other draw between them: the third list starts after 2 * 100 = 200 draws,
            // which is what premier and tirage state.
            const std::vector<int64_t> liste = listeAlea(kLongueurDemo, kBorneDemo);
            const Origine origine{.source = Source::demo,
                                  .taille = kLongueurDemo,
                                  .forme = "demo",
                                  .borne = kBorneDemo,
                                  .tirage = "list " + std::to_string(k + 1) +
                                            " of tri_demo: rand() % 300, never seeded, after " +
                                            std::to_string(k * kLongueurDemo) + " draws",
                                  .premier = k * kLongueurDemo,
                                  .tirages = kLongueurDemo,
                                  .aleatoire = true};
            traces.push_back({origine, tracerUne(a.lettre, liste)});
        }
        return traces;
    }
    Origine origine;
    std::vector<int64_t> table;
    // The first source present wins: given values or an input file, then a student's name, then a
    // shape.
    if (o.valeursDonnees || !o.entree.empty()) {
        if (!lireDonnee(o, table, origine, erreur)) {
            // The empty result alone does not signal the failure; the caller tests erreur.
            return {};
        }
    } else if (!o.eleve.empty()) {
        table = tableDeLEleve(o, origine);
    } else {
        table = construire(o, origine);
    }
    // Each letter is traced on the same table with the same origin, so the sorts can be compared
    // with one another.
    for (const char lettre : o.lettres) {
        traces.push_back({origine, tracerUne(lettre, table)});
    }
    return traces;
}

int executer(const Options& o, const char* nom, FairePage page)
{
    return executer(o, nom, page, enregistrerOperations);
}

int executer(const Options& o, const char* nom, FairePage page, Enregistreur enregistreur)
{
    // Handled before any table is built, since the listings depend on the letters alone.
    if (o.resultat == Options::Resultat::pseudocode) {
        ecrireOctets(stdout, listings(o.lettres));
        return 0;
    }
    if (!o.tailles.empty()) {
        return experimenter(o, nom);
    }
    std::string erreur;
    const std::vector<Tracee> traces = tracerTout(o, erreur, enregistreur);
    if (!erreur.empty()) {
        std::fprintf(stderr, "%s: %s\n", nom, erreur.c_str());
        return 1;
    }
    // A trace whose operations do not check is not written: what it would
    // show is not what the routines did.
    for (const Tracee& t : traces) {
        if (!t.trace.defaut.empty()) {
            std::fprintf(stderr, "%s: %s%s\n", nom, labelDe(t.trace.lettre), t.trace.defaut.c_str());
            return 1;
        }
    }
    // Grading and the exercise sheet use the first trace only, and front() needs at least one
    // letter in the options. Both return here, before the predictions are looked at.
    if (!o.reponses.empty()) {
        return corriger(o, traces.front(), nom);
    }
    if (o.exercice) {
        const Tracee& t = traces.front();
        ecrireOctets(stdout, o.format == Format::html ? exerciceHtml(t, o.etapesReponse, o.cle)
                                                      : exerciceTexte(t, o.etapesReponse, o.cle));
        return 0;
    }
    switch (o.format) {
    case Format::texte:
        ecrireTexte(traces, enCouleur(o.couleur), stdout);
        break;
    case Format::svg:
        ecrireOctets(stdout, svg(traces));
        break;
    case Format::json:
        ecrireJson(traces, stdout);
        break;
    case Format::html:
        ecrireOctets(stdout, page(traces));
        break;
    case Format::csv: // the grading's alone, refused without --answer
        break;
    }
    // Predictions are checked once the output is out, and each failure gets its own line on
    // standard error. The wording follows p.borne: "at most" for an upper bound, "predicted" for
    // an exact count.
    int statut = 0;
    for (const Tracee& t : traces) {
        for (const Prediction& p : t.trace.predictions) {
            if (!p.tient()) {
                std::fprintf(stderr, "%s: %sprediction does not hold: %s (measured %llu, %s %llu)\n", nom,
                             labelDe(t.trace.lettre), p.quoi.c_str(),
                             static_cast<unsigned long long>(p.mesure), p.borne ? "at most" : "predicted",
                             static_cast<unsigned long long>(p.predit));
                statut = 1;
            }
        }
    }
    return statut;
}
