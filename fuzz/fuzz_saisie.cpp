// Bytes as the text of --values, an --input file and an --answer file. Each
// reading either gives its tables or one line naming the fault, safe on a
// terminal;
// a table that was read, printed again as the programs print it, reads back
// the same. An answer graded against its own tables is right but for the
// lines that cannot be read, and one step short it runs past the last; the
// steps of a real trace, written out as a student would, grade as right.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "description.h"
#include "lecture.h"
#include "notation.h"
#include "operations.h"
#include "saisie.h"
#include "trace.h"

using fuzz::imprimer;
using fuzz::Table;
using fuzz::verifier;

namespace {

// Sorts of tables this long are traced here: the trace grows as n squared.
constexpr size_t kTailleTracee = 300;

// One line that is safe on a terminal, beginning with debut.
void verifierMessage(const std::string& message, std::string_view debut)
{
    verifier(message.compare(0, debut.size(), debut) == 0);
    verifier(fuzz::uneLigneSure(message));
}

std::string enListe(const Table& t, std::string_view separateur)
{
    std::string s;
    for (size_t k = 0; k < t.size(); ++k) {
        s += (k > 0 ? std::string(separateur) : "") + std::to_string(t[k]);
    }
    return s;
}

void lireLaListe(std::string_view texte)
{
    const Valeurs v = lireListe(texte);
    if (!v.erreur.empty()) {
        verifier(v.table.empty());
        verifierMessage(v.erreur, "--values: ");
        return;
    }
    verifier(!v.table.empty() && v.table.size() <= kValeursMax);
    const Valeurs relue = lireListe(enListe(v.table, ","));
    verifier(relue.erreur.empty() && relue.table == v.table);
    verifier(lireListe(enListe(v.table, " , ")).table == v.table);
}

// The table read from the text; lu tells whether it was read.
Table lireLeTexte(std::string_view texte, bool& lu)
{
    const Valeurs v = lireTexte(texte, "in");
    lu = v.erreur.empty();
    if (!lu) {
        verifier(v.table.empty());
        verifierMessage(v.erreur, "in:");
        return {};
    }
    verifier(v.table.size() <= kValeursMax);
    const Valeurs relue = lireTexte(imprimer(v.table), "in");
    verifier(relue.erreur.empty() && relue.table == v.table);
    if (!v.table.empty()) {
        verifier(lireTexte(enListe(v.table, "\r\n"), "in").table == v.table);
    }
    return v.table;
}

void lireLaReponse(std::string_view texte)
{
    const Reponse r = lireReponse(texte, "ans");
    verifier(r.tables.size() == r.lignes.size() && r.tables.size() == r.erreurs.size());
    if (!r.erreur.empty()) {
        verifier(r.tables.empty());
        verifierMessage(r.erreur, "ans:");
        return;
    }
    verifier(r.tables.size() <= tablesMaxReponse());
    std::string texteRelu;
    std::vector<Table> lues;
    for (size_t k = 0; k < r.tables.size(); ++k) {
        verifier(r.tables[k].size() <= kValeursMax);
        verifier(r.lignes[k] >= 1 && (k == 0 || r.lignes[k] > r.lignes[k - 1]));
        if (!r.erreurs[k].empty()) {
            // A line that cannot be read holds no table, and says why.
            verifier(r.tables[k].empty());
            verifierMessage(r.erreurs[k], "ans:");
            continue;
        }
        texteRelu += imprimer(r.tables[k]);
        lues.push_back(r.tables[k]);
    }
    const Reponse relue = lireReponse(texteRelu, "ans");
    verifier(relue.erreur.empty() && relue.tables == lues);

    // Graded against its own tables, every line that was read is right, and
    // those that could not be read are wrong at their steps; one step short,
    // it runs past the last; a last table changed is not right.
    const std::vector<EtapeNotee> siennes = etapesANoter({}, r.tables, EtapesDemandees::toutes);
    const Note n = noter(siennes, r, r.tables.size());
    verifier(n.justes == lues.size() && n.points.size() == r.tables.size());
    verifier(n.juste() == (lues.size() == r.tables.size()));
    const std::string mots = texteNote(siennes, n, EtapesDemandees::toutes);
    verifier(mots.rfind("score: ") != std::string::npos && mots.back() == '\n');
    if (!r.tables.empty()) {
        const std::vector<Table> moins(r.tables.begin(), r.tables.end() - 1);
        const Note passe = noter(etapesANoter({}, moins, EtapesDemandees::toutes), r, moins.size());
        verifier(!passe.juste() && passe.lignesEnTrop >= 1);
        std::vector<Table> autre = r.tables;
        autre.back().push_back(0);
        verifier(!noter(etapesANoter({}, autre, EtapesDemandees::toutes), r, autre.size()).juste());
    }
}

// The steps of a real trace of table, as a student writes them, grade right,
// all of them or the changes alone (or all of them where the changes are asked); the answer read from the
// input grades right only when it holds exactly those tables.
void verifierUneTrace(const Table& table, char lettre, std::string_view texte)
{
    const Trace t = tracer(lettre, table);
    std::vector<Table> apres;
    std::string ecrit = "# the steps\n";
    std::string changements;
    pourChaqueTable(t, [&](size_t, const Table& avant, const Table& table) {
        apres.push_back(table);
        ecrit += enListe(table, " ") + "\n";
        if (table != avant) {
            changements += enListe(table, ",") + "\n";
        }
    });
    const std::vector<EtapeNotee> toutes = etapesANoter(t.initiale, apres, EtapesDemandees::toutes);
    const Reponse r = lireReponse(ecrit, "ans");
    verifier(r.erreur.empty());
    const Note n = noter(toutes, r, apres.size());
    verifier(n.juste() && n.justes == apres.size());
    const Reponse c = lireReponse(changements, "ans");
    const std::vector<EtapeNotee> seules = etapesANoter(t.initiale, apres, EtapesDemandees::changements);
    verifier(noter(seules, c, apres.size()).juste());
    // Every step written, where only the changes are asked, is right too
    // (when some step changes the table).
    verifier(seules.empty() || noter(seules, r, apres.size()).juste());
    const Reponse donnee = lireReponse(texte, "ans");
    if (donnee.erreur.empty()) {
        const Note w = noter(toutes, donnee, apres.size());
        verifier(!texteNote(toutes, w, EtapesDemandees::toutes).empty() && w.justes <= apres.size());
        verifier(!w.juste() || donnee.tables == apres);
        const Note v = noter(seules, donnee, apres.size());
        verifier(!texteNote(seules, v, EtapesDemandees::changements).empty() && v.justes <= seules.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    lireLaListe(texte);
    bool lu = false;
    const Table table = lireLeTexte(texte, lu);
    lireLaReponse(texte);
    if (lu && table.size() <= kTailleTracee) {
        const std::string lettres = lettresConnues();
        verifierUneTrace(table, lettres[taille % lettres.size()], texte);
    }
    return 0;
}
