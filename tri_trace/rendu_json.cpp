// The machine-readable forms of a trace.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "analyse.h"
#include "operations.h"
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

const char* nomSource(Source s)
{
    switch (s) {
    case Source::forme:
        return "shape";
    case Source::demo:
        return "demo";
    case Source::valeurs:
        return "values";
    case Source::fichier:
        return "file";
    case Source::entreeStandard:
        return "standard input";
    }
    return "";
}

Json origine(const Origine& o)
{
    Json j = {{"source", nomSource(o.source)}, {"size", o.taille}};
    if (o.source == Source::forme || o.source == Source::demo) {
        j["shape"] = o.forme;
    }
    if (o.borne > 0) {
        j["bound"] = o.borne;
    }
    if (o.source == Source::fichier) {
        j["file"] = o.fichier;
    }
    j["values"] = o.tirage;
    if (o.tirages > 0) {
        j["draws_before"] = o.premier;
        j["draws"] = o.tirages;
    }
    j["description"] = decrireOrigine(o);
    return j;
}

Json operation(const Operation& o)
{
    Json at = Json::array();
    for (size_t k = 0; k < o.nbAt; ++k) {
        at.push_back(o.at[k]);
    }
    Json j = {{"op", nomOperation(o.op)}, {"at", std::move(at)}, {"line", o.line}};
    switch (o.op) {
    case Op::compare:
        j["values"] = {o.valeurs[0], o.valeurs[1]};
        j["result"] = o.oui;
        break;
    case Op::exchange:
        j["values"] = {o.valeurs[0], o.valeurs[1]};
        break;
    case Op::shift:
    case Op::place:
    case Op::write:
        j["values"] = {o.valeurs[0]};
        break;
    case Op::copy:
        break;
    }
    if (o.run != Run::aucun) {
        j["run"] = nomRun(o.run);
    }
    return j;
}

Json etape(const Etape& e, char lettre)
{
    // "end" is the routines' size argument: the position just past the range.
    Json j = {{"kind", nomGenre(e.genre)}, {"first", e.first}, {"end", e.size}};
    switch (e.genre) {
    case Genre::insertion:
        j["key"] = e.valeur;
        j["key_position"] = e.cle;
        j["lands_at"] = e.position;
        break;
    case Genre::partition:
        j["pivot"] = e.valeur;
        j["pivot_position"] = e.position;
        j["self_exchanges"] = e.autoEchanges;
        break;
    case Genre::fusion:
        j["middle"] = e.middle;
        break;
    }
    j["comparisons"] = e.comparaisons;
    j[nomMouvements(lettre)] = e.mouvements;
    j["depth"] = e.profondeur;
    if (!e.operations.empty()) {
        Json ops = Json::array();
        for (const Operation& o : e.operations) {
            ops.push_back(operation(o));
        }
        j["operations"] = std::move(ops);
    }
    return j;
}

Json resume(const Trace& t)
{
    Json totaux = {{"steps", t.totaux.etapes},
                   {"comparisons", t.totaux.comparaisons},
                   {nomMouvements(t.lettre), t.totaux.mouvements},
                   {"greatest_depth", t.totaux.profondeur}};
    if (t.lettre == 'r') {
        totaux["self_exchanges"] = t.totaux.autoEchanges;
    }
    Json predictions = Json::array();
    for (const Prediction& p : t.predictions) {
        predictions.push_back({{"what", p.quoi},
                               {"measured", p.mesure},
                               {p.borne ? "at_most" : "predicted", p.predit},
                               {"holds", p.tient()}});
    }
    return {{"totals", totaux}, {"predictions", predictions}};
}

// Text from outside (a file's name) may not be UTF-8: such bytes become
// U+FFFD rather than an exception.
std::string texteJson(const Json& j)
{
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The document is written a step at a time: a trace of 1000 values with its
// operations is half a million objects, which as one tree would take many
// times the memory of its text. The bytes are those of the whole tree
// dumped at once.
std::string document(const std::vector<Tracee>& traces)
{
    std::string s = R"({"program":"tri_trace","version":)" + texteJson(kVersion) + R"(,"traces":[)";
    for (size_t n = 0; n < traces.size(); ++n) {
        const Tracee& tracee = traces[n];
        const Trace& t = tracee.trace;
        Json pseudo = Json::array();
        for (const std::string& ligne : pseudocode(t.lettre)) {
            pseudo.push_back(ligne);
        }
        Json debut = {{"letter", std::string(1, t.lettre)},
                      {"label", labelDe(t.lettre)},
                      {"origin", origine(tracee.origine)},
                      {"moves", nomMouvements(t.lettre)},
                      {"detail", t.operations ? "operations" : "calls"},
                      {"pseudocode", std::move(pseudo)},
                      {"initial", t.initiale}};
        if (t.lettre == 'r' && tracee.origine.aleatoire && t.initiale.size() >= 2) {
            debut["average_comparisons_distinct"] = moyenneRapide(t.initiale.size());
        }
        std::string texte = texteJson(debut);
        texte.pop_back(); // the closing brace: the steps and the rest follow
        s += (n > 0 ? "," : "") + texte + R"(,"steps":[)";
        for (size_t k = 0; k < t.etapes.size(); ++k) {
            Json j = etape(t.etapes[k], t.lettre);
            j["table"] = t.etapes[k].table;
            if (k > 0) {
                s += ',';
            }
            s += texteJson(j);
        }
        Json r = resume(t);
        const Json fin = {{"final", tableFinale(t)},
                          {"totals", std::move(r["totals"])},
                          {"predictions", std::move(r["predictions"])},
                          {"holds", t.tient()}};
        s += "]," + texteJson(fin).substr(1);
    }
    return s + "]}\n";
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
    return document(traces);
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
        // --detail=operations: the page opens in its operations view.
        if (traces.front().trace.operations) {
            page["detail"] = "operations";
        }
    }
    if (!uneTable) {
        // --demo: a table of its own for each letter, in the letters' order.
        Json tables = Json::array();
        for (const Tracee& t : traces) {
            tables.push_back({{"table", enTextes(t.trace.initiale)}, {"origin", origine(t.origine)}});
        }
        page["tables"] = std::move(tables);
    }
    return texteJson(page) + "\n";
}
