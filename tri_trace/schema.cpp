// schema IN OUT: writes to OUT the JSON Schema of tri_trace's JSON forms,
// at build time: the schema IN (docs/trace.schema.json) with every part that
// differs from one sort to another made again from the descriptions. The
// letters, the names of the moves, each sort's label, kinds of step with
// their fields, operations with their lines, and totals come from the
// engine, and so do the limits, from the largest table and the longest
// trace, and the names of the shapes, from the program's list of them; the rest of IN (the document's shape,
// the grading) is kept as written. A test compares OUT with IN, so that the committed schema is always the
// one the descriptions make.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "description.h"
#include "formes.h"
#include "operations.h"
#include "trace.h"

namespace {

using Json = nlohmann::ordered_json;

Json refDef(const std::string& nom)
{
    return {{"$ref", "#/$defs/" + nom}};
}

// The sort's name in the schema's own names: "heap" for "heap sort".
std::string sorte(const Description& d)
{
    std::string nom = d.nom;
    const std::string fin = " sort";
    if (nom.size() > fin.size() && nom.compare(nom.size() - fin.size(), fin.size(), fin) == 0) {
        nom.resize(nom.size() - fin.size());
    }
    for (char& c : nom) {
        c = c == ' ' ? '-' : c;
    }
    return nom;
}

Json typeDe(Champ c)
{
    switch (c) {
    case Champ::valeur:
        return refDef("int64");
    case Champ::autoEchanges:
    case Champ::etendue:
        return refDef("count");
    case Champ::rang:
        return {{"type", "integer"}, {"minimum", 0}, {"maximum", 19}};
    case Champ::middle:
    case Champ::cle:
    case Champ::position:
        break;
    }
    return refDef("position");
}

// What a step of counting or radix sort writes beside its table: its counts
// C, its output B and the array a student answers with. Apart from genre(),
// whose frame it would swell past 4 KiB in a build that does not optimise.
void ajouterTableaux(const Description& d, Json& requis, Json& proprietes)
{
    if (fait(d, Op::count)) {
        requis.push_back("counts");
        requis.push_back("output");
        proprietes["counts"] = refDef("counts");
        proprietes["output"] = refDef("output");
    }
    if (d.ecrit != nullptr) {
        requis.push_back("answer");
        proprietes["answer"] = {{"enum", {"counts", "output", "table"}}};
    }
}

Json genre(const Description& d, const GenreEtape& g)
{
    Json requis = Json::array();
    Json proprietes = {{"kind", {{"const", g.nom}}}, {"first", true}, {"end", true}, {"comparisons", true}};
    proprietes["depth"] = d.profondeur ? Json(true) : Json{{"const", 1}};
    proprietes["table"] = true;
    for (const ChampNomme& c : g.champs) {
        requis.push_back(c.nom);
        proprietes[c.nom] = typeDe(c.champ);
    }
    requis.push_back(d.mouvements);
    proprietes[d.mouvements] =
        g.mouvementsMin > 0 ? Json{{"type", "integer"}, {"minimum", g.mouvementsMin}} : refDef("count");
    ajouterTableaux(d, requis, proprietes);
    proprietes["operations"] = {{"type", "array"}, {"items", refDef("operation-" + sorte(d))}};
    return {{"allOf", Json::array({refDef("step")})},
            {"required", requis},
            {"additionalProperties", false},
            {"properties", proprietes}};
}

// How an operation is written (rendu_json.cpp): its positions, its values,
// a compare's result, a run.
Json operation(const Description& d, Op op)
{
    Json lignes = Json::array();
    size_t positions = 0;
    for (const LigneOperation& l : d.lignes) {
        if (l.op == op) {
            lignes.push_back(l.ligne);
            positions = l.noms.size();
        }
    }
    Json requis = {"op", "at", "line"};
    Json proprietes = {{"op", {{"const", nomOperation(op)}}}};
    // Counting and radix sort's positions are in A, C or B, each named.
    const bool tableaux = fait(d, Op::count);
    proprietes["at"] = refDef(tableaux ? "cells" : op == Op::copy ? "range" : positions == 1 ? "at1" : "at2");
    if (tableaux) {
        requis.push_back("in");
        proprietes["in"] = refDef("in");
    }
    proprietes["line"] = lignes.size() == 1 ? Json{{"const", lignes[0]}} : Json{{"enum", lignes}};
    if (op != Op::copy && op != Op::clear) {
        requis.push_back("values");
        proprietes["values"] = tableaux && op == Op::write ? refDef("values12")
                               : op == Op::compare || op == Op::exchange || op == Op::count || op == Op::sum
                                   ? refDef("values2")
                                   : refDef("values1");
    }
    if (op == Op::compare) {
        requis.push_back("result");
        proprietes["result"] = {{"type", "boolean"}};
    }
    if (op == Op::copy || (op == Op::write && !tableaux)) {
        requis.push_back("run");
        proprietes["run"] = refDef("run");
    }
    return {{"type", "object"},
            {"additionalProperties", false},
            {"required", requis},
            {"properties", proprietes}};
}

Json operations(const Description& d)
{
    Json l = Json::array();
    for (const Op op : operationsDe(d)) {
        l.push_back(operation(d, op));
    }
    return {{"oneOf", l}};
}

Json totaux(const Description& d)
{
    Json requis = {d.mouvements};
    Json proprietes = {{"steps", true}, {"comparisons", true}};
    proprietes["greatest_depth"] = d.profondeur ? Json(true) : Json{{"maximum", 1}};
    proprietes[d.mouvements] = refDef("count");
    if (d.autoEchanges) {
        requis.push_back("self_exchanges");
        proprietes["self_exchanges"] = refDef("count");
    }
    return {{"allOf", Json::array({refDef("totals-common")})},
            {"required", requis},
            {"additionalProperties", false},
            {"properties", proprietes}};
}

// The sort's own label, moves, kinds of step and totals. Apart from
// parLettre, so that neither frame holds every initializer list at once.
Json proprietesParLettre(const Description& d, Json etapes)
{
    return {{"label", {{"const", d.label}}},
            {"moves", {{"const", d.mouvements}}},
            {"steps", {{"items", std::move(etapes)}}},
            {"totals", refDef("totals-" + sorte(d))}};
}

// What a trace of the sort holds, beyond every trace's shape.
Json parLettre(const Description& d)
{
    Json etapes;
    if (d.genres.size() == 1) {
        etapes = refDef(d.genres[0].nom);
    } else {
        Json l = Json::array();
        for (const GenreEtape& g : d.genres) {
            l.push_back(refDef(g.nom));
        }
        etapes = {{"oneOf", l}};
    }
    Json alors = {{"properties", proprietesParLettre(d, std::move(etapes))}};
    if (!d.moyenne) {
        alors["not"] = {{"required", {"average_comparisons_distinct"}}};
    }
    return {{"if", {{"properties", {{"letter", {{"const", std::string(1, d.lettre)}}}}}}}, {"then", alors}};
}

// Every "letter" and "moves" enumeration, wherever the document has one.
void enumerations(Json& j, const Json& lettres, const Json& mouvements)
{
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if ((it.key() == "letter" || it.key() == "moves") && it->is_object() && it->contains("enum")) {
                (*it)["enum"] = it.key() == "letter" ? lettres : mouvements;
            } else {
                enumerations(*it, lettres, mouvements);
            }
        }
    } else if (j.is_array()) {
        for (Json& x : j) {
            enumerations(x, lettres, mouvements);
        }
    }
}

// The limits that follow from the largest table a trace holds and from the
// most steps a sort makes on it (etapesMaxTrace).
void limites(Json& defs)
{
    const size_t valeurs = kTailleMaxTrace;
    defs.at("table")["maxItems"] = valeurs;
    defs.at("position")["maximum"] = valeurs - 1;
    defs.at("range").at("items")["maximum"] = valeurs;
    defs.at("origin").at("properties").at("size")["maximum"] = valeurs;
    defs.at("step").at("properties").at("end")["maximum"] = valeurs;
    defs.at("trace").at("properties").at("steps")["maxItems"] = etapesMaxTrace();
    defs.at("experiment").at("properties").at("sizes").at("items")["maximum"] = valeurs;
    defs.at("experiment-row").at("properties").at("n")["maximum"] = valeurs;
    defs.at("experiment-row").at("properties").at("steps")["maximum"] = etapesMaxTrace();
}

// Every enumeration of shapes, from the program's list of them (kFormes):
// an origin's (with "demo", tri_demo's table), the shapes whose values are
// not drawn (no bound), those that draw nothing (no draws), an experiment's.
void formes(Json& defs)
{
    Json noms = Json::array();
    Json sansBorne = Json::array();
    Json sansTirage = Json::array();
    for (const Forme f : kFormes) {
        noms.push_back(nomForme(f));
        if (!estTiree(f)) {
            sansBorne.push_back(nomForme(f));
        }
        if (tiragesDe(f, kTailleMaxTrace) == 0) {
            sansTirage.push_back(nomForme(f));
        }
    }
    Json& origine = defs.at("origin");
    Json avecDemo = noms;
    avecDemo.push_back("demo");
    origine.at("properties").at("shape")["enum"] = avecDemo;
    for (Json& x : origine.at("allOf")) {
        if (!x.contains("if") || !x["if"].contains("properties") ||
            !x["if"]["properties"].contains("shape") || !x["if"]["properties"]["shape"].contains("enum")) {
            continue;
        }
        const Json requis = x.at("then").at("not").at("required");
        if (requis == Json::array({"bound"})) {
            x["if"]["properties"]["shape"]["enum"] = sansBorne;
        } else if (requis == Json::array({"draws"})) {
            x["if"]["properties"]["shape"]["enum"] = sansTirage;
        }
    }
    defs.at("experiment").at("properties").at("shapes").at("items")["enum"] = noms;
    defs.at("experiment-series").at("properties").at("shape")["enum"] = noms;
}

Json schema(Json s)
{
    Json lettres = Json::array();
    Json mouvements = Json::array();
    std::set<std::string> genres;
    for (const Description* d : descriptions()) {
        lettres.push_back(std::string(1, d->lettre));
        if (std::find(mouvements.begin(), mouvements.end(), d->mouvements) == mouvements.end()) {
            mouvements.push_back(d->mouvements);
        }
        for (const GenreEtape& g : d->genres) {
            genres.insert(g.nom);
        }
    }
    enumerations(s, lettres, mouvements);

    Json& defs = s.at("$defs");
    Json& tous = defs.at("trace").at("allOf");
    Json autres = Json::array();
    for (const Description* d : descriptions()) {
        autres.push_back(parLettre(*d));
    }
    for (const Json& x : tous) {
        if (!(x.contains("if") && x["if"].contains("properties") &&
              x["if"]["properties"].contains("letter"))) {
            autres.push_back(x);
        }
    }
    tous = autres;

    // The definitions again, each sort's after the common ones they follow.
    const auto propre = [&genres](const std::string& nom) {
        return genres.contains(nom) || nom.rfind("operation-", 0) == 0 ||
               (nom.rfind("totals-", 0) == 0 && nom != "totals-common");
    };
    Json nouvelles = Json::object();
    for (auto it = defs.begin(); it != defs.end(); ++it) {
        if (propre(it.key())) {
            continue;
        }
        nouvelles[it.key()] = *it;
        for (const Description* d : descriptions()) {
            if (it.key() == "step") {
                for (const GenreEtape& g : d->genres) {
                    nouvelles[g.nom] = genre(*d, g);
                }
            } else if (it.key() == "run") {
                nouvelles["operation-" + sorte(*d)] = operations(*d);
            } else if (it.key() == "totals-common") {
                nouvelles["totals-" + sorte(*d)] = totaux(*d);
            }
        }
    }
    defs = nouvelles;
    limites(defs);
    formes(defs);
    return s;
}

// The text of a file, or false when it cannot be read.
bool lire(const char* nom, std::string& texte)
{
    std::ifstream entree(nom, std::ios::binary);
    if (!entree.is_open()) {
        return false;
    }
    // Read through the stream buffer, not an istreambuf_iterator, which GCC 12
    // takes for a null dereference once it is inlined at -O2.
    std::ostringstream tout;
    tout << entree.rdbuf();
    texte = tout.str();
    return !entree.bad();
}

} // namespace

// schema IN OUT writes the schema; schema --check IN says whether IN is
// already what it would write (status 0) or not (status 1, with a message).
int main(int argc, char** argv)
{
    const bool verifier = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 3) {
        std::fputs("usage: schema IN OUT, or schema --check IN\n", stderr);
        return 1;
    }
    const char* nomEntree = verifier ? argv[2] : argv[1];
    std::string ecrit;
    if (!lire(nomEntree, ecrit)) {
        std::perror(nomEntree);
        return 1;
    }
    std::string texte;
    try {
        texte = schema(Json::parse(ecrit)).dump(2) + "\n";
    } catch (const Json::exception& e) {
        std::fprintf(stderr, "%s: %s\n", nomEntree, e.what());
        return 1;
    }
    if (verifier) {
        if (texte != ecrit) {
            std::fprintf(stderr, "%s is not the schema that the descriptions make: run tri_schema %s %s\n",
                         nomEntree, nomEntree, nomEntree);
            return 1;
        }
        return 0;
    }
    std::FILE* f = std::fopen(argv[2], "wb");
    if (f == nullptr || std::fwrite(texte.data(), 1, texte.size(), f) != texte.size() ||
        std::fclose(f) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
