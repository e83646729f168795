// The list of the sorts that the trace knows, one description each.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "description.h"

// Builds one fixed list of the sorts' descriptions and answers questions about them: lookups by
// letter, numbering of step kinds, word lists for messages, and which operations or array a step
// involves. The lookups by letter, the numbering and the word lists walk that list, so its order
// sets both the order of their text and the numbers. The other functions read only the description
// or step passed to them. Nothing here changes a description.
const Description& descriptionInsertion();
const Description& descriptionRapide();
const Description& descriptionFusion();
const Description& descriptionTas();
const Description& descriptionSelection();
const Description& descriptionBulles();
const Description& descriptionShell();
const Description& descriptionHoare();
const Description& descriptionComptage();
const Description& descriptionRadix();

const std::vector<const Description*>& descriptions()
{
    // Built on the first call and kept for the whole run, so the pointers handed out stay valid.
    // Inserting a sort anywhere but at the end shifts the genreGlobal numbers of those after it.
    static const std::vector<const Description*> tous{
        &descriptionInsertion(), &descriptionRapide(), &descriptionFusion(), &descriptionTas(),
        &descriptionSelection(), &descriptionBulles(), &descriptionShell(),  &descriptionHoare(),
        &descriptionComptage(),  &descriptionRadix()};
    return tous;
}

const Description* trouverDescription(char lettre)
{
    for (const Description* d : descriptions()) {
        if (d->lettre == lettre) {
            return d;
        }
    }
    return nullptr;
}

const Description& description(char lettre)
{
    const Description* d = trouverDescription(lettre);
    if (d == nullptr) {
        throw std::invalid_argument("no sort is named " + std::string(1, lettre));
    }
    return *d;
}

uint32_t genreGlobal(const Description& d, uint8_t genre)
{
    uint32_t avant = 0;
    for (const Description* autre : descriptions()) {
        // Matches by address, not by letter: d must be the listed object itself, since a copy
        // would be numbered after every sort.
        if (autre == &d) {
            break;
        }
        avant += static_cast<uint32_t>(autre->genres.size());
    }
    return avant + genre;
}

bool nomme(const Description& d, uint8_t genre, Champ champ)
{
    // at() throws std::out_of_range when genre is not a kind of d.
    const std::vector<ChampNomme>& champs = d.genres.at(genre).champs;
    return std::any_of(champs.begin(), champs.end(),
                       [champ](const ChampNomme& c) { return c.champ == champ; });
}

std::string enumerer(const std::vector<std::string>& mots, const char* et, const std::string& avant,
                     const std::string& apres)
{
    std::string s;
    for (size_t k = 0; k < mots.size(); ++k) {
        if (k > 0) {
            // With four words, k = 1 and 2 put ", " before theirs and k = 3 puts " and ": "a, b, c
            // and d". One word stands alone, and no words give "".
            s += k + 1 == mots.size() ? " " : ", ";
            s += k + 1 == mots.size() ? std::string(et) + " " : "";
        }
        s.append(avant).append(mots[k]).append(apres);
    }
    return s;
}

std::string lettresEnMots(const char* et, const std::string& avant, const std::string& apres)
{
    std::vector<std::string> lettres;
    for (const Description* d : descriptions()) {
        lettres.emplace_back(1, d->lettre);
    }
    return enumerer(lettres, et, avant, apres);
}

std::string trisEnMots(FormeTris forme)
{
    std::vector<std::string> mots;
    for (const Description* d : descriptions()) {
        const std::string nom = d->nom;
        mots.push_back(forme == FormeTris::lettres ? nom + " (" + d->lettre + ")" : nom);
    }
    return enumerer(mots, "and");
}

std::string lettresConnues()
{
    std::string s;
    for (const Description* d : descriptions()) {
        s += d->lettre;
    }
    return s;
}

bool fait(const Description& d, Op op)
{
    return std::any_of(d.lignes.begin(), d.lignes.end(),
                       [op](const LigneOperation& l) { return l.op == op; });
}

std::vector<Op> operationsDe(const Description& d)
{
    std::vector<Op> ops;
    for (const LigneOperation& l : d.lignes) {
        // Merge sort writes at four lines yet lists write once, giving copy, write, compare.
        if (std::find(ops.begin(), ops.end(), l.op) == ops.end()) {
            ops.push_back(l.op);
        }
    }
    return ops;
}

const LigneOperation* ligneDe(const Description& d, const Operation& o)
{
    for (const LigneOperation& l : d.lignes) {
        if (l.op == o.op && l.ligne == o.line && l.noms.size() == o.nbAt) {
            return &l;
        }
    }
    return nullptr;
}

Tableau tableauEcrit(const Description& d, const Etape& e)
{
    return d.ecrit != nullptr ? d.ecrit(e) : Tableau::A;
}

// Returns a reference into e or apres, so both must outlive its use.
const std::vector<int64_t>& tableauDe(Tableau t, const Etape& e, const std::vector<int64_t>& apres)
{
    switch (t) {
    case Tableau::C:
        return e.comptes;
    case Tableau::B:
        return e.sortie;
    case Tableau::A:
        break;
    }
    return apres;
}

const char* nomTableau(Tableau t)
{
    switch (t) {
    case Tableau::C:
        return "C";
    case Tableau::B:
        return "B";
    case Tableau::A:
        break;
    }
    return "A";
}
