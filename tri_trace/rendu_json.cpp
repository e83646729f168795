// The machine-readable forms of a trace.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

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

Json document(const std::vector<Tracee>& traces)
{
    Json liste = Json::array();
    for (const Tracee& tracee : traces) {
        const Trace& t = tracee.trace;
        Json etapes = Json::array();
        for (const Etape& e : t.etapes) {
            Json j = etape(e, t.lettre);
            j["table"] = e.table;
            etapes.push_back(std::move(j));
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

// A table as decimal strings, which JavaScript reads back exactly.
Json enTextes(const std::vector<int64_t>& table)
{
    Json j = Json::array();
    for (const int64_t v : table) {
        j.push_back(std::to_string(v));
    }
    return j;
}

} // namespace

std::string json(const std::vector<Tracee>& traces)
{
    return document(traces).dump() + "\n";
}

std::string jsonPage(const std::vector<Tracee>& traces)
{
    std::string lettres;
    bool uneTable = true;
    for (const Tracee& t : traces) {
        lettres += t.trace.lettre;
        uneTable = uneTable && t.trace.initiale == traces.front().trace.initiale;
    }
    Json page = {{"program", "tri_trace"}, {"version", kVersion}, {"letters", lettres}};
    if (!traces.empty()) {
        page["table"] = enTextes(traces.front().trace.initiale);
        page["origin"] = origine(traces.front().origine);
    }
    if (!uneTable) {
        // --demo: a table of its own for each letter, in the letters' order.
        Json tables = Json::array();
        for (const Tracee& t : traces) {
            tables.push_back({{"table", enTextes(t.trace.initiale)}, {"origin", origine(t.origine)}});
        }
        page["tables"] = std::move(tables);
    }
    return page.dump();
}
