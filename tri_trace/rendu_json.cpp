// The machine-readable forms of a trace.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "programme.h"
#include "rendu.h"
#include "version.h"

namespace {

using Json = nlohmann::ordered_json;

const char* nomGenre(Genre g)
{
    switch (g) {
    case Genre::insertion:
        return "insertion";
    case Genre::partition:
        return "partition";
    case Genre::fusion:
        return "merge";
    }
    return "";
}

Json origine(const Origine& o)
{
    return {{"size", o.taille},   {"bound", o.borne},          {"shape", o.forme},
            {"values", o.tirage}, {"draws_before", o.premier}, {"draws", o.tirages}};
}

Json etape(const Etape& e, char lettre)
{
    Json j = {{"kind", nomGenre(e.genre)}, {"first", e.first}, {"size", e.size}};
    switch (e.genre) {
    case Genre::insertion:
        j["key"] = e.valeur;
        j["key_position"] = e.cle;
        j["lands_at"] = e.position;
        break;
    case Genre::partition:
        j["pivot"] = e.valeur;
        j["pivot_position"] = e.position;
        break;
    case Genre::fusion:
        j["middle"] = e.middle;
        break;
    }
    j["comparisons"] = e.comparaisons;
    j[nomMouvements(lettre)] = e.mouvements;
    j["depth"] = e.profondeur;
    return j;
}

Json resume(const Trace& t)
{
    Json totaux = {{"steps", t.totaux.etapes},
                   {"comparisons", t.totaux.comparaisons},
                   {nomMouvements(t.lettre), t.totaux.mouvements},
                   {"greatest_depth", t.totaux.profondeur}};
    Json predictions = Json::array();
    for (const Prediction& p : t.predictions) {
        predictions.push_back({{"what", p.quoi},
                               {"measured", p.mesure},
                               {p.borne ? "at_most" : "predicted", p.predit},
                               {"holds", p.tient()}});
    }
    return {{"totals", totaux}, {"predictions", predictions}};
}

Json document(const std::vector<Tracee>& traces, bool compact)
{
    Json liste = Json::array();
    for (const Tracee& tracee : traces) {
        const Trace& t = tracee.trace;
        Json etapes = Json::array();
        const std::vector<int64_t>* avant = &t.initiale;
        for (const Etape& e : t.etapes) {
            Json j = etape(e, t.lettre);
            if (compact) {
                // What the step changed, as [position, value] pairs.
                Json changes = Json::array();
                for (size_t k = 0; k < e.table.size(); ++k) {
                    if (e.table[k] != (*avant)[k]) {
                        changes.push_back({k, e.table[k]});
                    }
                }
                j["changes"] = std::move(changes);
            } else {
                j["table"] = e.table;
            }
            etapes.push_back(std::move(j));
            avant = &e.table;
        }
        Json r = resume(t);
        liste.push_back({{"letter", std::string(1, t.lettre)},
                         {"label", labelDe(t.lettre)},
                         {"origin", origine(tracee.origine)},
                         {"initial", t.initiale},
                         {"steps", std::move(etapes)},
                         {"final", tableFinale(t)},
                         {"totals", std::move(r["totals"])},
                         {"predictions", std::move(r["predictions"])},
                         {"holds", t.tient()}});
    }
    return {{"program", "tri_trace"}, {"version", kVersion}, {"traces", std::move(liste)}};
}

} // namespace

const char* nomMouvements(char lettre)
{
    switch (lettre) {
    case 'i':
        return "shifts";
    case 'r':
        return "exchanges";
    default:
        return "writes";
    }
}

const char* labelDe(char lettre)
{
    const Algorithme* a = trouverAlgorithme(lettre);
    return a != nullptr ? a->label : "";
}

const std::vector<int64_t>& tableFinale(const Trace& trace)
{
    return trace.etapes.empty() ? trace.initiale : trace.etapes.back().table;
}

std::string json(const std::vector<Tracee>& traces)
{
    return document(traces, false).dump() + "\n";
}

std::string jsonCompact(const std::vector<Tracee>& traces)
{
    return document(traces, true).dump() + "\n";
}
