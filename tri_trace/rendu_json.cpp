// The machine-readable forms of a trace.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "analyse.h"
#include "citation.h"
#include "description.h"
#include "operations.h"
#include "rendu.h"
#include "sortie.h"
#include "version.h"

namespace {

using Json = nlohmann::ordered_json;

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
    case Source::eleve:
        return "student";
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
        j["file"] = telQuel(o.fichier);
    }
    if (o.source == Source::eleve) {
        j["student"] = telQuel(o.eleve);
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
    Json j = {{"op", nomOperation(o.op)}, {"at", std::move(at)}};
    // Where a position is in counting or radix sort's C or B, each
    // position's array.
    bool horsDeA = false;
    Json dans = Json::array();
    for (size_t k = 0; k < o.nbAt; ++k) {
        horsDeA = horsDeA || o.dans[k] != Tableau::A;
        dans.push_back(nomTableau(o.dans[k]));
    }
    if (horsDeA) {
        j["in"] = std::move(dans);
    }
    j["line"] = o.line;
    switch (o.op) {
    case Op::compare:
        j["values"] = {o.valeurs[0], o.valeurs[1]};
        j["result"] = o.oui;
        break;
    case Op::exchange:
    case Op::count:
    case Op::sum:
        j["values"] = {o.valeurs[0], o.valeurs[1]};
        break;
    case Op::write:
        if (o.dans[0] == Tableau::B) {
            j["values"] = {o.valeurs[0], o.valeurs[1]};
            break;
        }
        j["values"] = {o.valeurs[0]};
        break;
    case Op::shift:
    case Op::place:
        j["values"] = {o.valeurs[0]};
        break;
    case Op::copy:
    case Op::clear:
        break;
    }
    if (o.run != Run::aucun) {
        j["run"] = nomRun(o.run);
    }
    return j;
}

Json champ(const Etape& e, Champ c)
{
    switch (c) {
    case Champ::middle:
        return e.middle;
    case Champ::cle:
        return e.cle;
    case Champ::position:
        return e.position;
    case Champ::valeur:
        return e.valeur;
    case Champ::autoEchanges:
        return e.autoEchanges;
    case Champ::etendue:
        return e.middle;
    case Champ::rang:
        return e.position;
    }
    return nullptr;
}

Json etape(const Description& d, const Etape& e, bool operations)
{
    const GenreEtape& genre = d.genres.at(e.genre);
    // "end" is the routines' size argument: the position just past the range.
    Json j = {{"kind", genre.nom}, {"first", e.first}, {"end", e.size}};
    for (const ChampNomme& c : genre.champs) {
        j[c.nom] = champ(e, c.champ);
    }
    j["comparisons"] = e.comparaisons;
    j[d.mouvements] = e.mouvements;
    j["depth"] = e.profondeur;
    if (fait(d, Op::count)) {
        j["counts"] = e.comptes;
        j["output"] = e.sortie;
    }
    // Which of the step's arrays a student gives for it, where it may not
    // be the table (counting sort's phases that leave A as it was).
    if (d.ecrit != nullptr) {
        const Tableau t = d.ecrit(e);
        j["answer"] = t == Tableau::C ? "counts" : t == Tableau::B ? "output" : "table";
    }
    // With the operations' detail, every step has its list, empty where the
    // step makes none (counting sort's sum over a span of 1).
    if (operations) {
        Json ops = Json::array();
        for (const Operation& o : e.operations) {
            ops.push_back(operation(o));
        }
        j["operations"] = std::move(ops);
    }
    return j;
}

Json resume(const Description& d, const Trace& t)
{
    Json totaux = {{"steps", t.totaux.etapes},
                   {"comparisons", t.totaux.comparaisons},
                   {d.mouvements, t.totaux.mouvements},
                   {"greatest_depth", t.totaux.profondeur}};
    if (d.autoEchanges) {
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

// Text from outside (a file's name) is written as telQuel shows it, as the
// text form and the messages do: a byte that is not UTF-8 as \xHH. What is
// left to replace (U+FFFD rather than an exception) is a fault of the program.
std::string texteJson(const Json& j)
{
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The document is written a step at a time: a trace of 1000 values with its
// operations is half a million objects, which as one tree would take many
// times the memory of its text. The bytes are those of the whole tree
// dumped at once, and they go to ecrire piece by piece, in order, so that
// the whole text need not be held either.
template <typename Ecrire> void document(const std::vector<Tracee>& traces, Ecrire&& ecrire)
{
    ecrire(R"({"program":"tri_trace","version":)" + texteJson(kVersion) + R"(,"traces":[)");
    for (size_t n = 0; n < traces.size(); ++n) {
        const Tracee& tracee = traces[n];
        const Trace& t = tracee.trace;
        const Description& d = description(t.lettre);
        Json pseudo = Json::array();
        for (const std::string& ligne : d.pseudocode) {
            pseudo.push_back(ligne);
        }
        Json debut = {{"letter", std::string(1, t.lettre)},
                      {"label", d.label},
                      {"origin", origine(tracee.origine)},
                      {"moves", d.mouvements},
                      {"detail", t.operations ? "operations" : "calls"},
                      {"pseudocode", std::move(pseudo)},
                      {"initial", t.initiale}};
        if (d.moyenne && tracee.origine.aleatoire && t.initiale.size() >= 2) {
            debut["average_comparisons_distinct"] = moyenneRapide(t.initiale.size());
        }
        std::string texte = texteJson(debut);
        texte.pop_back(); // the closing brace: the steps and the rest follow
        std::string debutTrace = n > 0 ? "," : "";
        debutTrace.append(texte).append(R"(,"steps":[)");
        ecrire(debutTrace);
        pourChaqueTable(t, [&](size_t k, const std::vector<int64_t>&, const std::vector<int64_t>& apres) {
            Json j = etape(d, t.etapes[k], t.operations);
            j["table"] = apres;
            std::string piece = k > 0 ? "," : "";
            piece.append(texteJson(j));
            ecrire(piece);
        });
        Json r = resume(d, t);
        const Json fin = {{"final", tableFinale(t)},
                          {"totals", std::move(r["totals"])},
                          {"predictions", std::move(r["predictions"])},
                          {"holds", t.tient()}};
        ecrire("]," + texteJson(fin).substr(1));
    }
    ecrire("]}\n");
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
    std::string s;
    document(traces, [&s](const std::string& piece) { s += piece; });
    return s;
}

void ecrireJson(const std::vector<Tracee>& traces, std::FILE* sortie)
{
    document(traces, [sortie](const std::string& piece) { ecrireOctets(sortie, piece); });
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
