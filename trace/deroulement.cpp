/*
 * Plays one step of a sort as a sequence of elementary operations, on its own copy of the table
 * and its own counts C and output B. derouler starts the loop given by the sort's description;
 * that loop calls back methods such as comparer and echanger, which each build an operation and
 * pass it to faire. There it is either recorded or checked against the next one of a given list,
 * then applied and counted. The first mismatch is kept as the error, and the loop goes on with its
 * own operations.
 */
#include "deroulement.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "operations.h"

namespace {

// Writes the first n values, where n is 1 or 2: "4" or "4 and 7".
std::string enChiffres(const std::array<int64_t, 2>& v, size_t n)
{
    std::string s = std::to_string(v[0]);
    if (n > 1) {
        s += " and " + std::to_string(v[1]);
    }
    return s;
}

// How many values an operation records: compares, exchanges, counts, sums
// and writes into B two, a copy and a clear none, the others one.
size_t valeursDe(const Operation& o)
{
    switch (o.op) {
    case Op::compare:
    case Op::exchange:
    case Op::count:
    case Op::sum:
        return 2;
    case Op::copy:
    case Op::clear:
        return 0;
    case Op::write:
        // A write into B also changes a count in C, and its second value is that new count. A
        // write into A has only the value written.
        return o.dans[0] == Tableau::B ? 2 : 1;
    case Op::shift:
    case Op::place:
        break;
    }
    return 1;
}

Operation une(Op op, uint8_t ligne, size_t p, int64_t v)
{
    return {.op = op, .at = {p, 0}, .nbAt = 1, .line = ligne, .valeurs = {v, 0}};
}

Operation deux(Op op, uint8_t ligne, size_t p, size_t q, int64_t v, int64_t w)
{
    return {.op = op, .at = {p, q}, .nbAt = 2, .line = ligne, .valeurs = {v, w}};
}

// Names the table of each position: at[k] is a cell of dans[k]. The operation is taken by value
// and returned, so the call can wrap the one that builds it.
Operation dans(Operation o, Tableau t0, Tableau t1, Tableau t2 = Tableau::A)
{
    o.dans = {t0, t1, t2};
    return o;
}

} // namespace

std::string positionEnMots(size_t p)
{
    return "A[" + std::to_string(p) + "]";
}

std::string plageEnMots(size_t first, size_t size)
{
    // Appends, which g++ 12 at -O3 does not misread as overlapping copies.
    std::string s = "[";
    // The second number is printed as an exclusive end, so 0 and 5 give "[0, 5)".
    s.append(std::to_string(first)).append(", ").append(std::to_string(size)).append(")");
    return s;
}

// The answer printed is the recorded one and is not worked out again from the values. With " = "
// before the right value, a comparison reads "compare A[2] = 7 > A[3] = 4: yes".
std::string comparaisonDite(const Operation& o, const std::string& gauche, const char* relation,
                            const std::string& droite, const char* avantDroite)
{
    std::string s = "compare " + gauche + " = " + std::to_string(o.valeurs[0]);
    s.append(" ").append(relation).append(" ").append(droite).append(avantDroite);
    return s + std::to_string(o.valeurs[1]) + (o.oui ? ": yes" : ": no");
}

std::string comparaisonDeCases(const Etape& /*e*/, const Operation& o, const char* relation)
{
    return comparaisonDite(o, positionEnMots(o.at[0]), relation, positionEnMots(o.at[1]));
}

Plage plageEtape(const Etape& e)
{
    // The step's size serves as the exclusive end of the range.
    return Plage{e.first, e.size};
}

// Sets up a run with no list to check against. garder asks for the operations to be kept,
// variables for the loop's variables at each of them.
Deroulement::Deroulement(const Description& d, const Etape& e, const std::vector<int64_t>& avant, bool garder,
                         bool variables)
    : d_(d), e_(e), plage_(d.plage(e)), table_(avant), garder_(garder), avecVariables_(variables)
{
}

Deroulement::Deroulement(const Description& d, const Etape& e, const std::vector<int64_t>& avant,
                         const std::vector<Operation>& ops)
    : d_(d), e_(e), plage_(d.plage(e)), table_(avant), rejeu_(&ops)
{
    // The step is tested before any loop runs on it. The list of operations is held by pointer and
    // has to outlive this object.
    if (!d.valide(e, avant.size())) {
        erreur_ = "the step's range does not fit in the table of " + std::to_string(avant.size()) + " values";
    }
}

void Deroulement::derouler()
{
    if (!erreur_.empty()) {
        return; // a range that does not fit: the loop would run off the table
    }
    d_.boucle(*this, e_);
    // The loop has ended with recorded operations left over. The first of them is checked for its
    // form, so that a malformed one is reported for its own fault, and only a well-formed one as
    // coming after the end.
    if (rejeu_ != nullptr && erreur_.empty() && lu_ < rejeu_->size()) {
        if (verifierForme((*rejeu_)[lu_], lu_ + 1)) {
            refuser((*rejeu_)[lu_], lu_ + 1, "the stated loop ends before it");
        }
    }
}

bool Deroulement::comparer(uint8_t ligne, size_t p, size_t q, int64_t v, int64_t w, bool oui)
{
    // q is npos when the right-hand value is not read from a cell. The operation then names a
    // single position, but w is still stored below, since a comparison shows two values.
    Operation o = q == npos ? une(Op::compare, ligne, p, v) : deux(Op::compare, ligne, p, q, v, w);
    o.valeurs[1] = w;
    o.oui = oui;
    faire(o);
    return oui;
}

void Deroulement::echanger(uint8_t ligne, size_t i, size_t j)
{
    // The two values are read before faire applies the exchange, so the record shows what each
    // cell held beforehand.
    faire(deux(Op::exchange, ligne, i, j, table_[i], table_[j]));
}

void Deroulement::decaler(uint8_t ligne, size_t de)
{
    // The value moves up by the step's gap and also stays in its old cell until something else is
    // written there.
    faire(deux(Op::shift, ligne, de, de + ecart(), table_[de], 0));
}

void Deroulement::placer(uint8_t ligne, size_t p, int64_t v)
{
    faire(une(Op::place, ligne, p, v));
}

void Deroulement::copier(uint8_t ligne, size_t debut, size_t fin, Run run)
{
    Operation o = deux(Op::copy, ligne, debut, fin, 0, 0);
    o.run = run;
    faire(o);
}

void Deroulement::ecrire(uint8_t ligne, size_t p, int64_t v, Run run)
{
    Operation o = une(Op::write, ligne, p, v);
    o.run = run;
    faire(o);
}

void Deroulement::effacer(uint8_t ligne, size_t k)
{
    // The two positions are the bounds 0 and k of the cleared part, not two cells; appliquer takes
    // k as the new size of C.
    faire(dans(deux(Op::clear, ligne, 0, k, 0, 0), Tableau::C, Tableau::C));
}

void Deroulement::incrementer(uint8_t ligne, size_t j, size_t c)
{
    // Records the count as it will be after the increment; appliquer stores that figure without
    // adding anything.
    faire(dans(deux(Op::count, ligne, j, c, table_[j], comptes_[c] + 1), Tableau::A, Tableau::C));
}

void Deroulement::cumuler(uint8_t ligne, size_t v)
{
    // The first value is the new sum and the second the neighbour that was added. v must be at
    // least 1, since C[v - 1] is read.
    faire(dans(deux(Op::sum, ligne, v, v - 1, comptes_[v] + comptes_[v - 1], comptes_[v - 1]), Tableau::C,
               Tableau::C));
}

void Deroulement::distribuer(uint8_t ligne, size_t j, size_t c)
{
    // B gets its size at the first placing, as only counting sort needs it.
    if (sortie_.size() != table_.size()) {
        sortie_.assign(table_.size(), 0);
    }
    // After the sums, C[c] is the number of values up to this one, so the last free cell for it is
    // C[c] - 1. A count of 3 sends the value to cell 2 and leaves 2, so the next equal value goes
    // to cell 1.
    const auto place = static_cast<size_t>(comptes_[c] - 1);
    Operation o = deux(Op::write, ligne, place, j, table_[j], comptes_[c] - 1);
    // deux fills two positions only, so the cell of C is added by hand. Raising nbAt to 3 brings
    // it into the checks.
    o.at[2] = c;
    o.nbAt = 3;
    faire(dans(o, Tableau::B, Tableau::A, Tableau::C));
}

void Deroulement::recopier(uint8_t ligne, size_t p)
{
    Operation o = deux(Op::write, ligne, p, p, sortie_[p], 0);
    faire(dans(o, Tableau::A, Tableau::B));
}

size_t Deroulement::ecart() const
{
    // A sort that gives no gap function shifts between neighbours, a gap of 1.
    return d_.ecart != nullptr ? d_.ecart(e_) : 1;
}

void Deroulement::faire(const Operation& o)
{
    if (muet_) {
        appliquer(o);
        return;
    }
    if (rejeu_ != nullptr) {
        // The check comes before the change, so positions are tested against the tables as they
        // stand when the operation starts. What is applied below is the loop's own operation, not
        // the recorded one.
        verifier(o);
    } else {
        if (garder_) {
            ops_.push_back(o);
        }
        if (avecVariables_) {
            const size_t n = d_.variables.size();
            // The variables are stored flat, n values per operation: with three variables, those
            // of the third operation start at index 6. They are taken before the operation is
            // applied.
            valeursVariables_.insert(valeursVariables_.end(), variables_.valeurs().begin(),
                                     variables_.valeurs().begin() + static_cast<std::ptrdiff_t>(n));
            definies_.push_back(variables_.definies());
        }
    }
    appliquer(o);
    compter(o);
}

void Deroulement::appliquer(const Operation& o)
{
    // Uses the values already held in the operation. Comparisons and copies leave all three tables
    // as they are.
    switch (o.op) {
    case Op::exchange:
        std::swap(table_[o.at[0]], table_[o.at[1]]);
        break;
    case Op::shift:
        table_[o.at[1]] = table_[o.at[0]];
        break;
    case Op::place:
        table_[o.at[0]] = o.valeurs[0];
        break;
    case Op::write:
        // Placing into B changes two tables at once: the cell of B and the count in C that pointed
        // to it.
        if (o.dans[0] == Tableau::B) {
            sortie_[o.at[0]] = o.valeurs[0];
            comptes_[o.at[2]] = o.valeurs[1];
        } else {
            table_[o.at[0]] = o.valeurs[0];
        }
        break;
    case Op::clear:
        comptes_.assign(o.at[1], 0);
        break;
    case Op::count:
        comptes_[o.at[1]] = o.valeurs[1];
        break;
    case Op::sum:
        comptes_[o.at[0]] = o.valeurs[0];
        break;
    case Op::compare:
    case Op::copy:
        break;
    }
}

void Deroulement::compter(const Operation& o)
{
    ++operationsFaites_;
    if (o.op == Op::compare) {
        ++comparaisons_;
    }
    // What counts as a movement depends on the sort: exchanges for bubble sort, writes for
    // counting sort.
    if (o.op == d_.mouvement) {
        ++mouvements_;
    }
    // An exchange of a cell with itself still counts as an operation, and as a movement where
    // exchanges are those; this is a further tally.
    if (o.op == Op::exchange && o.at[0] == o.at[1]) {
        ++autoEchanges_;
    }
}

void Deroulement::refuser(const Operation& o, size_t numero, const std::string& pourquoi)
{
    // Only the first fault is kept, as later ones could merely follow from it.
    if (erreur_.empty()) {
        erreur_ = "operation " + std::to_string(numero) + " (" + decrire(d_, e_, o) + "): " + pourquoi;
    }
}

// The kind of operation and its positions, before anything else of it.
bool Deroulement::verifierForme(const Operation& o, size_t numero)
{
    if (!fait(d_, o.op)) {
        refuser(o, numero, std::string(d_.nom) + " makes no " + nomOperation(o.op));
        return false;
    }
    // A copy's second position is the end of its run; a clear's positions
    // are the counts it makes.
    const size_t fin = plage_.fin + (o.op == Op::copy ? 1 : 0);
    // nbAt comes from the recorded list, so it is capped at the size of the array. Cells of A must
    // lie in the step's range, those of C in the counts made so far, and those of B in a table as
    // long as A. A clear is left out, as its second position is a size.
    for (size_t k = 0; k < std::min<size_t>(o.nbAt, o.at.size()) && o.op != Op::clear; ++k) {
        const Tableau t = o.dans[k];
        const bool dedans = t == Tableau::A   ? o.at[k] >= plage_.debut && o.at[k] < fin
                            : t == Tableau::C ? o.at[k] < comptes_.size()
                                              : o.at[k] < table_.size();
        if (!dedans) {
            refuser(o, numero,
                    t == Tableau::A
                        ? positionEnMots(o.at[k]) + " is outside the step's range " +
                              plageEnMots(plage_.debut, plage_.fin)
                        : std::string(nomTableau(t)) + "[" + std::to_string(o.at[k]) + "] is outside " +
                              nomTableau(t) + "'s " +
                              std::to_string(t == Tableau::C ? comptes_.size() : table_.size()) + " cells");
            return false;
        }
    }
    if (o.op == Op::shift && o.nbAt == 2 && o.at[1] != o.at[0] + ecart()) {
        refuser(o, numero,
                ecart() == 1 ? std::string("a shift moves A[j] to A[j + 1]")
                             : "a shift moves A[j] to A[j + " + std::to_string(ecart()) + "]");
        return false;
    }
    return true;
}

void Deroulement::verifier(const Operation& attendue)
{
    if (!erreur_.empty()) {
        return; // past the first fault nothing is checked: the loop runs on its own operations
    }
    // No recorded operation is left to name, so the message is set here directly and tells what
    // the loop does next.
    if (lu_ >= rejeu_->size()) {
        erreur_ = rejeu_->empty()
                      ? "no operation recorded: the stated loop makes " + decrire(d_, e_, attendue) + " first"
                      : "the operations stop after " + std::to_string(lu_) + ": next the stated loop makes " +
                            decrire(d_, e_, attendue);
        return;
    }
    const Operation& o = (*rejeu_)[lu_];
    // lu_ moves on as soon as the operation is read, and its new value is the number shown: the
    // one at index 0 is operation 1.
    const size_t numero = ++lu_;
    if (!verifierForme(o, numero)) {
        return;
    }
    // The checks go from coarse to fine: kind, number of positions, positions and run, values,
    // answer, line. The message thus names the most basic difference, and each check may rely on
    // those before it.
    if (o.op != attendue.op) {
        refuser(o, numero, "here the stated loop makes " + decrire(d_, e_, attendue));
        return;
    }
    if (o.nbAt != attendue.nbAt) {
        refuser(o, numero,
                "it names " + std::to_string(o.nbAt) + (o.nbAt == 1 ? " position" : " positions") +
                    ", the operation takes " + std::to_string(attendue.nbAt));
        return;
    }
    // The number of positions is known to agree by now, so both arrays can be compared over that
    // length.
    const bool memesPositions = std::equal(o.at.begin(), o.at.begin() + o.nbAt, attendue.at.begin()) &&
                                std::equal(o.dans.begin(), o.dans.begin() + o.nbAt, attendue.dans.begin());
    if (!memesPositions || o.run != attendue.run) {
        refuser(o, numero, "here the stated loop makes " + decrire(d_, e_, attendue));
        return;
    }
    // Only the values that this kind of operation uses are compared; the others are fillers.
    const size_t n = valeursDe(o);
    if (!std::equal(o.valeurs.begin(), o.valeurs.begin() + static_cast<std::ptrdiff_t>(n),
                    attendue.valeurs.begin())) {
        refuser(o, numero,
                std::string(n > 1 ? "the values should be " : "the value should be ") +
                    enChiffres(attendue.valeurs, n));
        return;
    }
    // The compared values already agree, so only the recorded answer can differ here.
    if (o.op == Op::compare && o.oui != attendue.oui) {
        refuser(o, numero, std::string("the test gives ") + (attendue.oui ? "yes" : "no"));
        return;
    }
    if (o.line != attendue.line) {
        refuser(o, numero,
                "it is run on line " + std::to_string(attendue.line) + ", not " + std::to_string(o.line));
        return;
    }
}
