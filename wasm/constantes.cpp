// constantes OUT: writes the page's constants to OUT, at build time, from the
// C++ that they describe: the module's layout (disposition.h), the names of
// the operations and runs, and every sort's description (its letter, label,
// moves, kinds of step with their fields, variables). The page's scripts
// read them from the global Constantes; nothing of them is kept by hand in
// JavaScript.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "description.h"
#include "disposition.h"
#include "formes.h"
#include "operations.h"

namespace {

std::string texte(std::string_view s)
{
    std::string r = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            r += '\\';
        }
        r += c;
    }
    return r + "\"";
}

template <typename Liste, typename Nom> std::string liste(const Liste& l, Nom&& nom)
{
    std::string s = "[";
    bool premier = true;
    for (const auto& x : l) {
        s += (premier ? "" : ", ") + nom(x);
        premier = false;
    }
    return s + "]";
}

std::string nomsDe(const auto& noms)
{
    return liste(noms, [](const char* n) { return texte(n); });
}

std::string texteOuNul(const char* s)
{
    return s != nullptr ? texte(s) : "null";
}

// The lines that make each operation, with the names of its positions and,
// for a compare, its words.
std::string lignes(const Description& d)
{
    std::string s;
    for (const LigneOperation& l : d.lignes) {
        s += "        { op: " + texte(nomOperation(l.op)) + ", ligne: " + std::to_string(l.ligne) +
             ", noms: " + nomsDe(l.noms) + ", mots: " + texteOuNul(l.mots) + " },\n";
    }
    return s;
}

// The field of the step that a kind of step names: its name in the step's
// layout, or "valeur" for the step's value (valeursEtapes).
const char* champ(Champ c)
{
    switch (c) {
    case Champ::middle:
        return "middle";
    case Champ::cle:
        return "cle";
    case Champ::position:
        return "position";
    case Champ::valeur:
        return "valeur";
    case Champ::autoEchanges:
        return "autoEchanges";
    case Champ::etendue:
        return "middle";
    case Champ::rang:
        return "position";
    }
    return "";
}

// "pivot_position" as a JavaScript property: "pivotPosition".
std::string enJavaScript(std::string_view nom)
{
    std::string s;
    bool majuscule = false;
    for (const char c : nom) {
        if (c == '_') {
            majuscule = true;
        } else {
            s += majuscule && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            majuscule = false;
        }
    }
    return s;
}

// The step's field that a student gives for a step of kind g, as the JSON
// form's "answer" names it, or null where the sort's steps all give the table.
std::string reponse(const Description& d, size_t g)
{
    if (d.ecrit == nullptr) {
        return "null";
    }
    const Tableau t = d.ecrit(Etape{.genre = static_cast<uint8_t>(g)});
    return texte(t == Tableau::C ? "counts" : t == Tableau::B ? "output" : "table");
}

std::string constantes()
{
    std::string genres;
    std::string tris;
    for (const Description* d : descriptions()) {
        std::vector<std::string> siens;
        for (size_t g = 0; g < d->genres.size(); ++g) {
            const GenreEtape& genre = d->genres[g];
            const std::string champs = liste(genre.champs, [](const ChampNomme& c) {
                return "{ json: " + texte(c.nom) + ", nom: " + texte(enJavaScript(c.nom)) +
                       ", champ: " + texte(champ(c.champ)) + " }";
            });
            genres += "    { nom: " + texte(genre.nom) + ", lettre: " + texte(std::string(1, d->lettre)) +
                      ", champs: " + champs +
                      ", pose: " + (genre.pose != nullptr ? texte(genre.pose) : "null") +
                      ", appel: " + texteOuNul(genre.mots.appel) + ", ligne: " + std::to_string(genre.ligne) +
                      ", court: " + texteOuNul(genre.mots.court) + ", reponse: " + reponse(*d, g) + " },\n";
            siens.push_back(std::to_string(genreGlobal(*d, static_cast<uint8_t>(g))));
        }
        tris += "    " + texte(std::string(1, d->lettre)) + ": {\n";
        tris += "      label: " + texte(d->label) + ",\n";
        tris += "      nom: " + texte(d->nom) + ",\n";
        tris += "      mouvements: " + texte(d->mouvements) + ",\n";
        tris += "      mouvement: " + texte(nomOperation(d->mouvement)) + ",\n";
        tris += "      operations: " + liste(operationsDe(*d), [](Op o) { return texte(nomOperation(o)); }) +
                ",\n";
        tris += "      lignes: [\n" + lignes(*d) + "      ],\n";
        tris += "      genres: " + liste(siens, [](const std::string& s) { return s; }) + ",\n";
        tris += "      variables: " + nomsDe(d->variables) + ",\n";
        tris += "      pseudocode: " + liste(d->pseudocode, [](const std::string& l) { return texte(l); }) +
                ",\n";
        tris += std::string("      profondeur: ") + (d->profondeur ? "true" : "false") + ",\n";
        tris += std::string("      autoEchanges: ") + (d->autoEchanges ? "true" : "false") + ",\n";
        tris += std::string("      moyenne: ") + (d->moyenne ? "true" : "false") + ",\n";
        // Why it is traced beside another sort, whose counts a race sets
        // beside its own.
        tris += "      enjeu: " + texteOuNul(d->enjeu) + ",\n";
        tris +=
            "      rival: " + (d->rival != 0 ? texte(std::string(1, d->rival)) : std::string("null")) + ",\n";
        // The analysis's curves of its comparisons, which the module's
        // tri_courbe evaluates by their rank here.
        tris += "      courbes: " +
                liste(d->courbes,
                      [](const Courbe& c) {
                          return "{ nom: " + texte(c.nom) + ", dessin: " + texte(c.dessin) +
                                 ", quand: " + texte(c.quand) + " }";
                      }) +
                ",\n";
        tris += "    },\n";
    }
    std::string s = "// Made at build time by wasm/constantes.cpp from the trace engine's\n"
                    "// descriptions and the module's layout (wasm/disposition.h): do not edit.\n"
                    "// A classic script: in the page it defines the global `Constantes`; under\n"
                    "// node it is also a CommonJS module.\n\n"
                    "\"use strict\";\n\n"
                    "const Constantes = {\n";
    s += "  CHAMPS_ETAPE: " + nomsDe(disposition::kNomsChampsEtape) + ",\n";
    s += "  CHAMPS: " + nomsDe(disposition::kNomsChamps) + ",\n";
    s += "  OPERATIONS: " + liste(kOperations, [](Op o) { return texte(nomOperation(o)); }) + ",\n";
    s += "  RUNS: " +
         liste(std::vector<Run>{Run::aucun, Run::gauche, Run::droite},
               [](Run r) { return texte(nomRun(r)); }) +
         ",\n";
    s += "  // The arrays of an operation's positions, in the order of the module's `dans` field.\n";
    s += "  TABLEAUX: " +
         liste(std::vector<Tableau>{Tableau::A, Tableau::C, Tableau::B},
               [](Tableau t) { return texte(nomTableau(t)); }) +
         ",\n";
    s += "  // The shapes of tri_trace --shape, in the order of the module's `forme` argument.\n";
    s += "  FORMES: " + liste(kFormes, [](Forme f) { return texte(nomForme(f)); }) + ",\n";
    s += "  // Every kind of step, in the order of the module's `genre` field.\n";
    s += "  GENRES: [\n" + genres + "  ],\n";
    s += "  // Every sort, by its letter.\n";
    s += "  TRIS: {\n" + tris + "  },\n";
    s += "};\n\nif (typeof module !== \"undefined\") {\n  module.exports = Constantes;\n}\n";
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: constantes OUT\n", stderr);
        return 1;
    }
    const std::string s = constantes();
    std::FILE* f = std::fopen(argv[1], "wb");
    if (f == nullptr || std::fwrite(s.data(), 1, s.size(), f) != s.size() || std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
