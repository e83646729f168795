#include "notation.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

std::string compte(size_t n, const char* mot)
{
    return std::to_string(n) + " " + mot + (n == 1 ? "" : "s");
}

// The table as the programs print it, "[ 4 , 0 , 17 ]".
std::string ligneDeTable(const std::vector<int64_t>& t)
{
    std::string s = "[";
    for (size_t k = 0; k < t.size(); ++k) {
        s.append(k == 0 ? " " : " , ").append(std::to_string(t[k]));
    }
    return s + " ]";
}

// A step as the grading names it, from its place among the steps checked
// (from 1) and the sort's number of it: "step 4", or "change 3 (step 4)"
// where only the changes are asked for, as the exercise sheet numbers its
// rows; with the answer's line, "step 4 (line 3)" and "change 3 (step 4,
// line 3)".
std::string nommer(size_t rang, size_t numero, EtapesDemandees quelles, size_t ligne = 0)
{
    const std::string etape = "step " + std::to_string(numero);
    const std::string ou = ligne == 0 ? "" : "line " + std::to_string(ligne);
    if (quelles == EtapesDemandees::toutes) {
        return ligne == 0 ? etape : etape + " (" + ou + ")";
    }
    return "change " + std::to_string(rang) + " (" + etape + (ligne == 0 ? "" : ", " + ou) + ")";
}

// What is counted: "steps", or "changes" where only they are asked for.
const char* unite(EtapesDemandees quelles)
{
    return quelles == EtapesDemandees::toutes ? "step" : "change";
}

// Adds the point p to the note, and counts it.
void ajouterPoint(Note& note, const std::vector<EtapeNotee>& etapes, Point p)
{
    if (p.verdict == Verdict::enTrop || p.verdict == Verdict::auDela) {
        ++note.lignesEnTrop;
    } else if (p.verdict == Verdict::juste) {
        ++note.justes;
    } else if (note.premiereFausse == 0) {
        note.premiereFausse = etapes[p.etape].numero;
        note.rangPremiereFausse = p.etape + 1;
    }
    note.points.push_back(std::move(p));
}

// What is wrong with the answer's table k, at the step e of index etape.
Point faute(const EtapeNotee& e, size_t etape, const Reponse& r, size_t k)
{
    Point p{.verdict = Verdict::faux, .etape = etape, .ligne = r.lignes[k]};
    if (!r.erreurs[k].empty()) {
        p.verdict = Verdict::illisible;
        p.message = r.erreurs[k];
        return p;
    }
    const std::vector<int64_t>& donne = r.tables[k];
    if (donne.size() != e.apres.size()) {
        p.verdict = Verdict::longueur;
        p.valeurs = donne.size();
        return p;
    }
    const auto [a, d] = std::mismatch(e.apres.begin(), e.apres.end(), donne.begin());
    p.position = static_cast<size_t>(a - e.apres.begin());
    p.attendu = *a;
    p.donne = *d;
    return p;
}

// The table of the row labelled for each step checked, where every table of
// the answer has a label and no two the same: "step K" is the sort's step K,
// "change C" the C-th step checked. Nothing where a table has no label, two
// share one, or "step K" names a step that is not checked.
std::optional<std::vector<std::optional<size_t>>> rangees(const std::vector<EtapeNotee>& etapes,
                                                          const Reponse& r)
{
    if (r.tables.empty() || r.etiquettes.size() != r.tables.size()) {
        return std::nullopt;
    }
    std::vector<std::optional<size_t>> tables(etapes.size() + 1); // the last for rows past the last step
    for (size_t k = 0; k < r.tables.size(); ++k) {
        const Etiquette& e = r.etiquettes[k];
        if (e.numero == 0) {
            return std::nullopt;
        }
        size_t i = 0;
        if (e.changement) {
            i = std::min(e.numero - 1, etapes.size());
        } else {
            const auto t = std::find_if(etapes.begin(), etapes.end(),
                                        [&e](const EtapeNotee& s) { return s.numero == e.numero; });
            const size_t dernier = etapes.empty() ? 0 : etapes.back().numero;
            if (t == etapes.end() && e.numero <= dernier) {
                return std::nullopt; // a step left out of those checked
            }
            i = static_cast<size_t>(t - etapes.begin());
        }
        if (i < etapes.size() && tables[i]) {
            return std::nullopt;
        }
        if (i < etapes.size()) {
            tables[i] = k;
        }
    }
    const auto pareilles = [&r](size_t a, size_t b) {
        return r.etiquettes[a].numero == r.etiquettes[b].numero &&
               r.etiquettes[a].changement == r.etiquettes[b].changement;
    };
    for (size_t a = 0; a < r.tables.size(); ++a) {
        for (size_t b = a + 1; b < r.tables.size(); ++b) {
            if (pareilles(a, b)) {
                return std::nullopt;
            }
        }
    }
    tables.pop_back();
    return tables;
}

// The grading of an answer whose rows have their labels: step K against the
// row labelled K, wherever it stands, as an exercise is checked step by step.
Note noterParRangees(const std::vector<EtapeNotee>& etapes, const Reponse& r, size_t etapesDuTri,
                     const std::vector<std::optional<size_t>>& tables)
{
    Note note;
    note.etapes = etapes.size();
    note.etapesDuTri = etapesDuTri;
    const auto tient = [&r](size_t k, const std::vector<int64_t>& t) {
        return r.erreurs[k].empty() && r.tables[k] == t;
    };
    for (size_t i = 0; i < etapes.size(); ++i) {
        const EtapeNotee& e = etapes[i];
        if (!tables[i]) {
            ajouterPoint(note, etapes, {.verdict = Verdict::manquante, .etape = i});
            continue;
        }
        const size_t k = *tables[i];
        if (tient(k, e.apres)) {
            ajouterPoint(note, etapes, {.verdict = Verdict::juste, .etape = i, .ligne = r.lignes[k]});
            continue;
        }
        // Step j's table in this row, and this step's in row j: swapped.
        std::optional<size_t> avec;
        for (size_t j = 0; j < etapes.size() && !avec; ++j) {
            if (j != i && tables[j] && etapes[j].apres != e.apres && tient(k, etapes[j].apres) &&
                tient(*tables[j], e.apres)) {
                avec = j;
            }
        }
        if (avec) {
            ajouterPoint(note, etapes,
                         {.verdict = Verdict::echangee,
                          .etape = i,
                          .ligne = r.lignes[*tables[*avec]],
                          .avec = *avec,
                          .ligneAvec = r.lignes[k]});
            continue;
        }
        ajouterPoint(note, etapes, faute(e, i, r, k));
    }
    // A row labelled past the last step: the first is reported, all are too many.
    bool premier = true;
    for (size_t k = 0; k < r.tables.size(); ++k) {
        if (std::find(tables.begin(), tables.end(), k) != tables.end()) {
            continue;
        }
        if (premier) {
            ajouterPoint(note, etapes,
                         {.verdict = Verdict::auDela, .etape = etapes.size(), .ligne = r.lignes[k]});
            premier = false;
        } else {
            ++note.lignesEnTrop;
        }
    }
    return note;
}

// What the grading goes through: the steps, the answer's lines, and where
// it stands in each.
class Correction {
public:
    Correction(const std::vector<EtapeNotee>& etapes, const Reponse& r, size_t etapesDuTri)
        : etapes_(etapes), r_(r), etapesDuTri_(etapesDuTri), attentes_(etapes.size()),
          prises_(r.tables.size(), false), repetees_(etapes.size() + 1, 0)
    {
    }

    Note noter()
    {
        note_.etapes = etapes_.size();
        note_.etapesDuTri = etapesDuTri_;
        while (true) {
            if (etape_ < etapes_.size() && attentes_[etape_]) {
                ajouter(*attentes_[etape_]); // the other half of a swap found earlier
                ++etape_;
                continue;
            }
            if (ligne_ < r_.tables.size() && prises_[ligne_]) {
                ++ligne_; // already graded, as the other half of a swap
                continue;
            }
            if (ligne_ == r_.tables.size()) {
                break;
            }
            if (etape_ == etapes_.size()) {
                if (repete(finale(), etapesDuTri_ - (etapes_.empty() ? 0 : etapes_.back().numero))) {
                    continue;
                }
                auDela();
                break;
            }
            unPas();
        }
        for (; etape_ < etapes_.size(); ++etape_) {
            ajouter({.verdict = Verdict::manquante, .etape = etape_});
        }
        return std::move(note_);
    }

private:
    bool lisible(size_t ligne) const { return ligne < r_.tables.size() && r_.erreurs[ligne].empty(); }

    // Whether the answer's line holds the table t.
    bool tient(size_t ligne, const std::vector<int64_t>& t) const
    {
        return lisible(ligne) && r_.tables[ligne] == t;
    }

    void ajouter(Point p) { ajouterPoint(note_, etapes_, std::move(p)); }

    // The later step nearest to the current one that the line holds.
    std::optional<size_t> plusLoin(size_t ligne) const
    {
        for (size_t k = etape_ + 1; k < etapes_.size(); ++k) {
            if (tient(ligne, etapes_[k].apres)) {
                return k;
            }
        }
        return std::nullopt;
    }

    // The nearest later step k whose table the current line holds while the
    // line in step k's place holds the current step's: the two swapped, with
    // the steps in between still checked against the lines in between.
    std::optional<size_t> echange(const EtapeNotee& e) const
    {
        for (size_t k = etape_ + 1; k < etapes_.size(); ++k) {
            const size_t autre = ligne_ + (k - etape_);
            if (autre >= r_.tables.size()) {
                break;
            }
            if (e.apres != etapes_[k].apres && !prises_[autre] && tient(ligne_, etapes_[k].apres) &&
                tient(autre, e.apres)) {
                return k;
            }
        }
        return std::nullopt;
    }

    // The table after the last step checked; none when no step is.
    const std::vector<int64_t>* finale() const { return etapes_.empty() ? nullptr : &etapes_.back().apres; }

    // Whether the current line repeats the table t, as one of the `inchangees`
    // steps left out before the current step (or after the last) that change
    // nothing, not all of them repeated yet: if so the line is passed.
    bool repete(const std::vector<int64_t>* t, size_t inchangees)
    {
        if (t == nullptr || repetees_[etape_] == inchangees || !tient(ligne_, *t)) {
            return false;
        }
        ++repetees_[etape_];
        ++ligne_;
        return true;
    }

    // Checks the current line against the current step, and moves on.
    void unPas()
    {
        const EtapeNotee& e = etapes_[etape_];
        const size_t numero = r_.lignes[ligne_];
        if (tient(ligne_, e.apres)) {
            ajouter({.verdict = Verdict::juste, .etape = etape_, .ligne = numero});
            ++etape_;
            ++ligne_;
            return;
        }
        if (repete(&e.avant, e.inchangees)) {
            return;
        }
        if (const std::optional<size_t> k = echange(e)) {
            const size_t autre = ligne_ + (*k - etape_);
            const size_t numeroAutre = r_.lignes[autre];
            ajouter({.verdict = Verdict::echangee,
                     .etape = etape_,
                     .ligne = numeroAutre,
                     .avec = *k,
                     .ligneAvec = numero});
            attentes_[*k] = Point{.verdict = Verdict::echangee,
                                  .etape = *k,
                                  .ligne = numero,
                                  .avec = etape_,
                                  .ligneAvec = numeroAutre};
            prises_[autre] = true;
            ++etape_;
            ++ligne_;
            return;
        }
        if (e.avant != e.apres && tient(ligne_, e.avant) && tient(ligne_ + 1, e.apres)) {
            ajouter({.verdict = Verdict::enTrop, .etape = etape_, .ligne = numero});
            ++ligne_;
            return;
        }
        if (const std::optional<size_t> k = plusLoin(ligne_)) {
            for (; etape_ < *k; ++etape_) {
                ajouter({.verdict = Verdict::manquante, .etape = etape_});
            }
            return; // the line is checked again, and found right, at step k
        }
        ajouter(faute(e, etape_, r_, ligne_));
        ++etape_;
        ++ligne_;
    }

    // The lines past the last step: the first is reported, all are too many.
    void auDela()
    {
        ajouter({.verdict = Verdict::auDela, .etape = etapes_.size(), .ligne = r_.lignes[ligne_]});
        for (++ligne_; ligne_ < r_.tables.size(); ++ligne_) {
            if (!prises_[ligne_]) {
                ++note_.lignesEnTrop;
            }
        }
    }

    const std::vector<EtapeNotee>& etapes_;
    const Reponse& r_;
    size_t etapesDuTri_;
    std::vector<std::optional<Point>> attentes_; // by step: its half of a swap, once found
    std::vector<bool> prises_;                   // by line: graded already, in a swap
    std::vector<size_t> repetees_;               // by step, and past the last: lines passed by repete
    size_t etape_ = 0;
    size_t ligne_ = 0;
    Note note_;
};

} // namespace

std::vector<EtapeNotee> etapesANoter(const std::vector<int64_t>& initiale,
                                     const std::vector<std::vector<int64_t>>& apres, EtapesDemandees quelles)
{
    std::vector<EtapeNotee> etapes;
    const std::vector<int64_t>* avant = &initiale;
    for (size_t k = 0; k < apres.size(); ++k) {
        if (quelles == EtapesDemandees::toutes || apres[k] != *avant) {
            const size_t precedente = etapes.empty() ? 0 : etapes.back().numero;
            etapes.push_back(
                {.numero = k + 1, .avant = *avant, .apres = apres[k], .inchangees = k - precedente});
        }
        avant = &apres[k];
    }
    return etapes;
}

Note noter(const std::vector<EtapeNotee>& etapes, const Reponse& r, size_t etapesDuTri)
{
    if (const auto tables = rangees(etapes, r)) {
        return noterParRangees(etapes, r, etapesDuTri, *tables);
    }
    return Correction(etapes, r, etapesDuTri).noter();
}

std::string texteNote(const std::vector<EtapeNotee>& etapes, const Note& n, EtapesDemandees quelles)
{
    std::string s;
    for (const Point& p : n.points) {
        const std::string ligne = std::to_string(p.ligne);
        if (p.verdict == Verdict::auDela) {
            s += "line " + ligne + ": the answer goes past the last step: the sort makes " +
                 compte(n.etapesDuTri, "step");
            if (n.etapesDuTri != n.etapes) {
                s += ", " + std::to_string(n.etapes) +
                     (n.etapes == 1 ? " of which changes" : " of which change") + " the table";
            }
            s += "\n";
            continue;
        }
        const EtapeNotee& e = etapes[p.etape];
        const std::string etape = nommer(p.etape + 1, e.numero, quelles);
        const std::string ou = nommer(p.etape + 1, e.numero, quelles, p.ligne) + ": ";
        switch (p.verdict) {
        case Verdict::juste:
            s += etape + ": right\n";
            continue;
        case Verdict::enTrop:
            s += "line " + ligne + " is the table before " +
                 (p.etape == 0 ? std::string("any step") : etape + ", not after it") + "\n";
            continue;
        case Verdict::echangee:
            s +=
                ou + "swapped with " + nommer(p.avec + 1, etapes[p.avec].numero, quelles, p.ligneAvec) + "\n";
            break;
        case Verdict::faux:
            s += ou + "wrong at " + etapes[p.etape].tableau + "[" + std::to_string(p.position) +
                 "]: the sort gives " + std::to_string(p.attendu) + ", the answer has " +
                 std::to_string(p.donne) + "\n";
            break;
        case Verdict::longueur:
            s += ou + compte(p.valeurs, "value") + ", the table has " + std::to_string(e.apres.size()) + "\n";
            break;
        case Verdict::illisible:
            s += etape + ": " + p.message + "\n";
            break;
        case Verdict::manquante:
            s += etape + " is missing\n";
            break;
        case Verdict::auDela:
            break;
        }
        s += "  expected: " + ligneDeTable(e.apres) + "\n";
    }
    return s + "score: " + std::to_string(n.justes) + " of " + compte(n.etapes, unite(quelles)) + " right\n";
}

std::string resumeNote(const Note& n, EtapesDemandees quelles)
{
    std::string s =
        "score " + std::to_string(n.justes) + " of " + compte(n.etapes, unite(quelles)) + " right";
    if (n.premiereFausse != 0) {
        s += ", first wrong " + nommer(n.rangPremiereFausse, n.premiereFausse, quelles);
    }
    if (n.lignesEnTrop != 0) {
        s += ", " + compte(n.lignesEnTrop, "line") + " too many";
    }
    return s;
}

const char* premiereFaute(const Note& n)
{
    for (const Point& p : n.points) {
        switch (p.verdict) {
        case Verdict::juste:
            continue;
        case Verdict::faux:
        case Verdict::longueur:
            return "wrong table";
        case Verdict::illisible:
            return "unreadable line";
        case Verdict::manquante:
            return "missing step";
        case Verdict::echangee:
            return "swapped steps";
        case Verdict::enTrop:
        case Verdict::auDela:
            return "extra line";
        }
    }
    return "";
}

const char* nomVerdict(Verdict v)
{
    switch (v) {
    case Verdict::juste:
        return "right";
    case Verdict::faux:
        return "wrong";
    case Verdict::longueur:
        return "wrong length";
    case Verdict::illisible:
        return "unreadable";
    case Verdict::manquante:
        return "missing";
    case Verdict::echangee:
        return "swapped";
    case Verdict::enTrop:
        return "extra";
    case Verdict::auDela:
        return "past the last step";
    }
    return "";
}
