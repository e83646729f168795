// Bytes as the text of --values, an --input file and an --answer file. Each
// reading either gives its tables or one printable line naming the fault;
// a table that was read, printed again as the programs print it, reads back
// the same. An answer checked against its own tables is right, and one step
// short it runs past the last; the steps of a real trace, written out as a
// student would, check as right.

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

// One line of printable ASCII, beginning with debut.
void verifierMessage(const std::string& message, std::string_view debut)
{
    verifier(message.compare(0, debut.size(), debut) == 0);
    for (const char c : message) {
        verifier(c >= ' ' && c <= '~');
    }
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

// The grading of r against apres, the table after each step, in words; the
// table before the first step is initiale, by default one longer than any
// table read, so that no line can repeat it.
struct Verification {
    bool juste = false;
    std::string texte;
};

Verification noterContre(const std::vector<Table>& apres, const Reponse& r,
                         const Table& initiale = Table(kValeursMax + 1, 0))
{
    const std::vector<EtapeNotee> etapes = etapesANoter(initiale, apres, EtapesDemandees::toutes);
    const Note n = noter(etapes, r);
    return {n.juste(), texteNote(etapes, n)};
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
    verifier(r.tables.size() == r.lignes.size());
    if (!r.erreur.empty()) {
        verifier(r.tables.empty());
        verifierMessage(r.erreur, "ans:");
        return;
    }
    verifier(r.tables.size() <= kValeursMax && r.erreurs.size() == r.tables.size());
    std::string texteRelu;
    bool lisible = true;
    for (size_t k = 0; k < r.tables.size(); ++k) {
        verifier(r.tables[k].size() <= kValeursMax);
        verifier(r.lignes[k] >= 1 && (k == 0 || r.lignes[k] > r.lignes[k - 1]));
        verifier(r.erreurs[k].empty() || r.tables[k].empty());
        lisible = lisible && r.erreurs[k].empty();
        texteRelu += imprimer(r.tables[k]);
    }
    // A line that cannot be read counts wrong, whatever the steps.
    const Verification juste = noterContre(r.tables, r);
    verifier(juste.juste == lisible && !juste.texte.empty() && juste.texte.back() == '\n');
    if (!lisible) {
        return;
    }
    const Reponse relue = lireReponse(texteRelu, "ans");
    verifier(relue.erreur.empty() && relue.tables == r.tables);

    // Against its own tables, the answer is right; one step short, it runs past.
    if (!r.tables.empty()) {
        const std::vector<Table> moins(r.tables.begin(), r.tables.end() - 1);
        const Verification passe = noterContre(moins, r);
        verifier(!passe.juste && passe.texte.find("the answer goes past the last step") != std::string::npos);
        std::vector<Table> autre = r.tables;
        autre.back().push_back(0);
        verifier(!noterContre(autre, r).juste);
    }
}

// The steps of a real trace of table, as a student writes them, check right;
// the answer read from the input checks without fault.
void verifierUneTrace(const Table& table, char lettre, std::string_view texte)
{
    const Trace t = tracer(lettre, table);
    std::vector<Table> apres;
    std::string ecrit = "# the steps\n";
    pourChaqueTable(t, [&](size_t, const Table&, const Table& table) {
        apres.push_back(table);
        ecrit += enListe(table, " ") + "\n";
    });
    const Reponse r = lireReponse(ecrit, "ans");
    verifier(r.erreur.empty());
    const Verification v = noterContre(apres, r, t.initiale);
    verifier(v.juste);
    const Reponse donnee = lireReponse(texte, "ans");
    if (donnee.erreur.empty()) {
        const Verification w = noterContre(apres, donnee, t.initiale);
        verifier(!w.texte.empty() && (!w.juste || donnee.tables == apres));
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
