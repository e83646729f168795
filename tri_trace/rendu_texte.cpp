// The text form of a trace: it reads in a terminal, and survives diff and a
// pipe (no trailing blanks, colour only on demand).

#include <cinttypes>
#include <cstdarg>
#include <string>
#include <vector>

#include "rendu.h"
#include "sortie.h"
#include "utils.h"

namespace {

constexpr const char* kChange = "\x1b[1;7m"; // bold, reversed
constexpr const char* kFin = "\x1b[0m";

// printf's formats keep the fixed-width columns readable; the attribute has
// the compiler check every call against its arguments.
[[gnu::format(printf, 1, 2)]] std::string format(const char* f, ...) // NOLINT(cert-dcl50-cpp)
{
    std::va_list arguments;
    va_start(arguments, f);
    std::va_list copie;
    va_copy(copie, arguments);
    const int n = std::vsnprintf(nullptr, 0, f, arguments);
    va_end(arguments);
    std::string s(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    std::vsnprintf(s.data(), s.size() + 1, f, copie);
    va_end(copie);
    return s;
}

std::string plage(size_t first, size_t size)
{
    return format("[%4zu, %4zu)", first, size);
}

std::string detail(const Etape& e)
{
    switch (e.genre) {
    case Genre::insertion:
        return format("key %" PRId64 " at %zu -> %zu", e.valeur, e.cle, e.position);
    case Genre::partition:
        return format("pivot %" PRId64 " -> %zu", e.valeur, e.position);
    case Genre::fusion:
        return format("runs [%zu, %zu) [%zu, %zu)", e.first, e.middle, e.middle, e.size);
    }
    return {};
}

// One row of cells: each value right-aligned in its column, the column
// before it holding '[' where the step's range starts, '|' where a merge's
// right run starts and ']' just past the range.
std::string cellules(const std::vector<int64_t>& t, const std::vector<int64_t>* avant, const Etape* e,
                     size_t largeur, bool couleur)
{
    std::string s;
    for (size_t k = 0; k < t.size(); ++k) {
        char marque = ' ';
        if (e != nullptr) {
            if (k == e->first) {
                marque = '[';
            } else if (k == e->size) {
                marque = ']';
            } else if (e->genre == Genre::fusion && k == e->middle) {
                marque = '|';
            }
        }
        s += marque;
        const std::string v = std::to_string(t[k]);
        s.append(largeur - v.size(), ' ');
        const bool change = couleur && avant != nullptr && (*avant)[k] != t[k];
        s += change ? kChange + v + kFin : v;
    }
    if (e != nullptr && e->size == t.size()) {
        s += ']';
    }
    return s;
}

void ecrireTrace(const Tracee& tracee, bool couleur, std::FILE* sortie)
{
    const Trace& t = tracee.trace;
    const Origine& o = tracee.origine;
    ecrireOctets(sortie, std::string(labelDe(t.lettre)) + "\n");
    ecrireOctets(sortie, format("size %zu, bound %" PRId64 ", shape %s (%s)\n", o.taille, o.borne,
                                o.forme.c_str(), o.tirage.c_str()));

    size_t largeur = 1;
    for (const int64_t v : t.initiale) {
        largeur = std::max(largeur, std::to_string(v).size());
    }
    std::vector<std::string> details;
    size_t largeurDetail = 6;
    for (const Etape& e : t.etapes) {
        details.push_back(detail(e));
        largeurDetail = std::max(largeurDetail, details.back().size());
    }
    const int ld = static_cast<int>(largeurDetail);
    const char* mouvements = nomMouvements(t.lettre);
    ecrireOctets(sortie, format("%5s  %-12s  %-*s  %11s  %9s  %5s |\n", "step", "range", ld, "what",
                                "comparisons", mouvements, "depth"));
    const std::string vide = format("%5s  %12s  %*s  %11s  %9s  %5s |", "start", "", ld, "", "", "", "");
    ecrireOctets(sortie, vide + cellules(t.initiale, nullptr, nullptr, largeur, couleur) + "\n");
    uint64_t comparaisons = 0;
    uint64_t mouvementsFaits = 0;
    const std::vector<int64_t>* avant = &t.initiale;
    for (size_t k = 0; k < t.etapes.size(); ++k) {
        const Etape& e = t.etapes[k];
        comparaisons += e.comparaisons;
        mouvementsFaits += e.mouvements;
        ecrireOctets(sortie, format("%5zu  %-12s  %-*s  %11" PRIu64 "  %9" PRIu64 "  %5zu |", k + 1,
                                    plage(e.first, e.size).c_str(), ld, details[k].c_str(), comparaisons,
                                    mouvementsFaits, e.profondeur) +
                                 cellules(e.table, avant, &e, largeur, couleur) + "\n");
        avant = &e.table;
    }
    // The sorted table exactly as the programs print it.
    const std::vector<int64_t>& finale = tableFinale(t);
    affichertab(finale.data(), static_cast<int>(finale.size()), sortie);

    const Totaux& s = t.totaux;
    ecrireOctets(sortie, format("totals: steps %" PRIu64 ", comparisons %" PRIu64 ", %s %" PRIu64
                                ", greatest depth %zu\n",
                                s.etapes, s.comparaisons, mouvements, s.mouvements, s.profondeur));
    if (t.predictions.empty()) {
        ecrireOctets(sortie, "check: no prediction of the analysis applies to this table\n");
    }
    for (const Prediction& p : t.predictions) {
        ecrireOctets(sortie, format("check: %s: %" PRIu64 " %s %" PRIu64 ", %s\n", p.quoi.c_str(), p.mesure,
                                    p.borne ? "<=" : "=", p.predit, p.tient() ? "holds" : "FAILED"));
    }
}

} // namespace

void ecrireTexte(const std::vector<Tracee>& traces, bool couleur, std::FILE* sortie)
{
    for (size_t k = 0; k < traces.size(); ++k) {
        if (k > 0) {
            ecrireOctets(sortie, "\n");
        }
        ecrireTrace(traces[k], couleur, sortie);
    }
}
