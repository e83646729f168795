#include "correction.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "citation.h"
#include "exercice.h"
#include "notation.h"
#include "operations.h"
#include "saisie.h"
#include "sortie.h"
#include "version.h"

namespace {

using Json = nlohmann::ordered_json;

// One student's file, graded.
struct Copie {
    std::string nom;      // as the user gave it; "standard input" for "-"
    std::string erreur{}; // why it could not be read; empty when it was
    Note note{};
};

// A file that could not be read is not graded: its note stays empty.
Copie corrigerFichier(const std::string& chemin, const std::vector<EtapeNotee>& etapes, size_t etapesDuTri,
                      const std::vector<std::string>& feuille)
{
    Copie c{.nom = chemin == "-" ? "standard input" : chemin};
    std::string contenu;
    if (lireFichier(chemin, contenu, c.erreur)) {
        const Reponse r = lireReponse(contenu, c.nom, feuille);
        c.erreur = r.erreur;
        if (c.erreur.empty()) {
            c.note = noter(etapes, r, etapesDuTri);
        }
    }
    c.note.etapes = etapes.size();
    return c;
}

// Why the file could not be read, without the file's name that leads the
// message where it does: the summary's line names the file already.
std::string raison(const Copie& c)
{
    const std::string tete = telQuel(c.nom) + ": ";
    return c.erreur.starts_with(tete) ? c.erreur.substr(tete.size()) : c.erreur;
}

// A file's summary, and the kind of its first mistake where it has one.
std::string resume(const Note& n, EtapesDemandees quelles)
{
    std::string s = resumeNote(n, quelles);
    if (const std::string_view faute = premiereFaute(n); !faute.empty()) {
        s.append("; first mistake: ").append(faute);
    }
    return s;
}

// A field of a CSV row, quoted when it holds a comma, a quote or a line
// break. A text that a spreadsheet would take for a formula, one that starts
// with '=', '+', '-', '@', a tab or a CR, gets a single quote before it, so
// that it is read as text.
std::string champCsv(std::string_view s)
{
    std::string texte(s);
    if (!texte.empty() && std::string_view("=+-@\t\r").find(texte.front()) != std::string_view::npos) {
        texte.insert(0, 1, '\'');
    }
    if (texte.find_first_of(",\"\r\n") == std::string::npos) {
        return texte;
    }
    std::string r = "\"";
    for (const char c : texte) {
        r += c;
        if (c == '"') {
            r += '"';
        }
    }
    return r + "\"";
}

std::string csv(const std::vector<Copie>& copies, char lettre)
{
    std::string s = "file,letter,steps,right,first_wrong_step,extra_lines,first_mistake,error\n";
    for (const Copie& c : copies) {
        const Note& n = c.note;
        s += champCsv(telQuel(c.nom)) + "," + lettre + "," + std::to_string(n.etapes) + ",";
        if (!c.erreur.empty()) {
            s += ",,,," + champCsv(raison(c)) + "\n";
            continue;
        }
        s += std::to_string(n.justes) + "," +
             (n.premiereFausse == 0 ? "" : std::to_string(n.premiereFausse)) + "," +
             std::to_string(n.lignesEnTrop) + "," + premiereFaute(n) + ",\n";
    }
    return s;
}

Json point(const Point& p, const std::vector<EtapeNotee>& etapes)
{
    Json j = {{"verdict", nomVerdict(p.verdict)}};
    // This verdict is tied to no step, so it returns before p.etape is used as an index.
    if (p.verdict == Verdict::auDela) {
        j["line"] = p.ligne;
        return j;
    }
    // p.etape is a position in etapes; the number shown is the step's own numero, which can differ
    // when steps are left out.
    const EtapeNotee& e = etapes[p.etape];
    // An extra line answers no step, so its key says which step it stands before.
    j[p.verdict == Verdict::enTrop ? "before_step" : "step"] = e.numero;
    if (p.verdict != Verdict::manquante) {
        j["line"] = p.ligne;
    }
    switch (p.verdict) {
    case Verdict::faux:
        j["position"] = p.position;
        j["expected_value"] = p.attendu;
        j["answer_value"] = p.donne;
        break;
    case Verdict::longueur:
        j["values"] = p.valeurs;
        break;
    case Verdict::illisible:
        j["message"] = p.message;
        break;
    case Verdict::echangee:
        j["with_step"] = etapes[p.avec].numero;
        j["with_line"] = p.ligneAvec;
        break;
    default:
        break;
    }
    // The expected table is given only where the answer lacks it: a right or swapped line has it
    // somewhere, and an extra line has none to match.
    if (p.verdict != Verdict::juste && p.verdict != Verdict::echangee && p.verdict != Verdict::enTrop) {
        j["expected"] = e.apres;
    }
    return j;
}

std::string json(const std::vector<Copie>& copies, const std::vector<EtapeNotee>& etapes, const Options& o,
                 const Trace& t)
{
    Json fichiers = Json::array();
    for (const Copie& c : copies) {
        const Note& n = c.note;
        Json f = {{"file", telQuel(c.nom)},      {"steps", n.etapes},      {"right", nullptr},
                  {"first_wrong_step", nullptr}, {"extra_lines", nullptr}, {"first_mistake", nullptr}};
        if (!c.erreur.empty()) {
            f["error"] = c.erreur;
        } else {
            f["right"] = n.justes;
            f["extra_lines"] = n.lignesEnTrop;
            if (n.premiereFausse != 0) {
                f["first_wrong_step"] = n.premiereFausse;
            }
            if (const std::string_view faute = premiereFaute(n); !faute.empty()) {
                f["first_mistake"] = faute;
            }
        }
        Json points = Json::array();
        for (const Point& p : n.points) {
            points.push_back(point(p, etapes));
        }
        f["results"] = std::move(points);
        fichiers.push_back(std::move(f));
    }
    const Json j = {{"program", "tri_trace"},
                    {"version", kVersion},
                    {"letter", std::string(1, t.lettre)},
                    {"answer_steps", o.etapesReponse == EtapesDemandees::toutes ? "all" : "changes"},
                    {"initial", t.initiale},
                    {"files", std::move(fichiers)}};
    return j.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace

int corriger(const Options& o, const Tracee& tracee, const char* nom)
{
    const Trace& t = tracee.trace;
    // A sheet handed back filled in grades as it is: its own lines are passed over.
    const std::vector<std::string> feuille = lignesDeFeuille(tracee, o.etapesReponse);
    // Each step's table, or the array it writes where it leaves the table
    // as it was (counting sort's C and B).
    const std::vector<std::vector<int64_t>> apres = tablesEcrites(t);
    std::vector<EtapeNotee> etapes = etapesANoter(t.initiale, apres, o.etapesReponse);
    const std::vector<Tableau> noms = tableauxEcrits(t);
    for (EtapeNotee& e : etapes) {
        e.tableau = *nomTableau(noms.at(e.numero - 1));
    }
    std::vector<Copie> copies;
    int statut = 0;
    for (const std::string& chemin : o.reponses) {
        copies.push_back(corrigerFichier(chemin, etapes, apres.size(), feuille));
        const Copie& c = copies.back();
        if (!c.erreur.empty()) {
            std::fprintf(stderr, "%s: %s\n", nom, c.erreur.c_str());
            if (o.reponses.size() == 1) {
                return 1; // nothing to grade
            }
        }
        if (!c.erreur.empty() || !c.note.juste()) {
            statut = 1;
        }
    }
    switch (o.format) {
    case Format::csv:
        ecrireOctets(stdout, csv(copies, t.lettre));
        break;
    case Format::json:
        ecrireOctets(stdout, json(copies, etapes, o, t));
        break;
    default:
        if (copies.size() == 1) {
            ecrireOctets(stdout, texteNote(etapes, copies.front().note, o.etapesReponse));
            break;
        }
        for (const Copie& c : copies) {
            ecrireOctets(
                stdout,
                telQuel(c.nom) + ": " +
                    (c.erreur.empty() ? resume(c.note, o.etapesReponse) : "not graded: " + raison(c)) + "\n");
        }
        break;
    }
    return statut;
}
