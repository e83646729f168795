#include "operations.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "trace.h"

namespace {

using Table = std::vector<int64_t>;

// The listings, and the line of each that an operation runs. The lines
// below name them by their place in the listing, counted from 1.

const std::vector<std::string> kInsertion = {
    "triInsertion(A, n):",
    "  for i from 1 while i < n:",
    "    cle = A[i]",
    "    j = i - 1",
    "    while j >= 0 and A[j] > cle:",
    "      A[j + 1] = A[j]",
    "      j--",
    "    A[j + 1] = cle",
};
constexpr uint8_t kCompareCle = 5;
constexpr uint8_t kDecaler = 6;
constexpr uint8_t kPlacer = 8;

const std::vector<std::string> kRapide = {
    "partition(A, first, size):",
    "  pivot = A[size - 1]; i = first",
    "  for j from first while j + 2 <= size:",
    "    if A[j] <= pivot:",
    "      permuter(A, i, j)",
    "      i++",
    "  permuter(A, i, size - 1)",
    "  return i",
    "permuter(A, i, j): inter = A[i]; A[i] = A[j]; A[j] = inter",
    "sousTriRapide(A, first, size):",
    "  if first + 1 < size:",
    "    middle = partition(A, first, size)",
    "    sousTriRapide(A, first, middle)",
    "    sousTriRapide(A, middle + 1, size)",
};
constexpr uint8_t kComparePivot = 4;
constexpr uint8_t kPermuter = 5;
constexpr uint8_t kPermuterPivot = 7;

const std::vector<std::string> kFusion = {
    "fusion(A, first, middle, size):",
    "  n1 = middle - first; n2 = size - middle",
    "  allocate ag of n1 elements, then ad of n2",
    "  copySousTable(A, ag, first, n1)",
    "  copySousTable(A, ad, middle, n2)",
    "  indg = 0; indd = 0",
    "  for i from first while i < size:",
    "    if indg == n1: A[i] = ad[indd]; indd++",
    "    else if indd == n2: A[i] = ag[indg]; indg++",
    "    else if ag[indg] < ad[indd]: A[i] = ag[indg]; indg++",
    "    else: A[i] = ad[indd]; indd++",
    "  release ag, then ad",
    "sousTriFusion(A, first, size):",
    "  if first + 1 < size:",
    "    middle = (first + size) / 2",
    "    sousTriFusion(A, first, middle)",
    "    sousTriFusion(A, middle, size)",
    "    fusion(A, first, middle, size)",
};
constexpr uint8_t kCopierG = 4;
constexpr uint8_t kCopierD = 5;
constexpr uint8_t kGaucheEpuisee = 8; // the right run's element, the left used up
constexpr uint8_t kDroiteEpuisee = 9; // the left run's element, the right used up
constexpr uint8_t kCompareTetes = 10; // and the left run's element when the test holds
constexpr uint8_t kSinonDroite = 11;

Operation une(Op op, uint8_t ligne, size_t p, int64_t v)
{
    return {.op = op, .at = {p, 0}, .nbAt = 1, .line = ligne, .valeurs = {v, 0}};
}

Operation deux(Op op, uint8_t ligne, size_t p, size_t q, int64_t v, int64_t w)
{
    return {.op = op, .at = {p, q}, .nbAt = 2, .line = ligne, .valeurs = {v, w}};
}

Operation comparaison(uint8_t ligne, size_t p, size_t q, uint8_t nbAt, int64_t v, int64_t w, bool oui)
{
    return {.op = Op::compare, .at = {p, q}, .nbAt = nbAt, .line = ligne, .valeurs = {v, w}, .oui = oui};
}

Operation copie(uint8_t ligne, size_t debut, size_t fin, Run run)
{
    return {.op = Op::copy, .at = {debut, fin}, .nbAt = 2, .line = ligne, .run = run};
}

Operation ecriture(uint8_t ligne, size_t p, int64_t v, Run run)
{
    Operation o = une(Op::write, ligne, p, v);
    o.run = run;
    return o;
}

auto decalage(size_t k)
{
    return static_cast<std::ptrdiff_t>(k);
}

// The range of positions the step may touch, [debut, fin): insertion's walk
// goes from the key down to position 0.
struct Plage {
    size_t debut, fin;
};

// Whether the step's range fits in a table of n elements.
bool valide(char lettre, const Etape& e, size_t n)
{
    switch (lettre) {
    case 'i':
        return e.cle < n;
    case 'r':
        return e.first < e.size && e.size <= n;
    case 'f':
        return e.first <= e.middle && e.middle <= e.size && e.size <= n;
    default:
        return false;
    }
}

Plage plageDe(char lettre, const Etape& e)
{
    return lettre == 'i' ? Plage{0, e.cle + 1} : Plage{e.first, e.size};
}

void enregistrerInsertion(Table A, size_t i, std::vector<Operation>& ops)
{
    const int64_t cle = A[i];
    auto j = decalage(i) - 1;
    while (j >= 0) {
        const auto p = static_cast<size_t>(j);
        const bool plusGrand = A[p] > cle;
        ops.push_back(comparaison(kCompareCle, p, 0, 1, A[p], cle, plusGrand));
        if (!plusGrand) {
            break;
        }
        ops.push_back(deux(Op::shift, kDecaler, p, p + 1, A[p], 0));
        A[p + 1] = A[p];
        --j;
    }
    const auto p = static_cast<size_t>(j + 1);
    ops.push_back(une(Op::place, kPlacer, p, cle));
    A[p] = cle;
}

void enregistrerPartition(Table A, size_t first, size_t size, std::vector<Operation>& ops)
{
    const int64_t pivot = A[size - 1];
    size_t i = first;
    for (size_t j = first; j + 2 <= size; ++j) {
        const bool aGauche = A[j] <= pivot;
        ops.push_back(comparaison(kComparePivot, j, size - 1, 2, A[j], pivot, aGauche));
        if (aGauche) {
            ops.push_back(deux(Op::exchange, kPermuter, i, j, A[i], A[j]));
            std::swap(A[i], A[j]);
            ++i;
        }
    }
    ops.push_back(deux(Op::exchange, kPermuterPivot, i, size - 1, A[i], A[size - 1]));
    std::swap(A[i], A[size - 1]);
}

void enregistrerFusion(Table A, size_t first, size_t middle, size_t size, std::vector<Operation>& ops)
{
    const Table ag(A.begin() + decalage(first), A.begin() + decalage(middle));
    ops.push_back(copie(kCopierG, first, middle, Run::gauche));
    const Table ad(A.begin() + decalage(middle), A.begin() + decalage(size));
    ops.push_back(copie(kCopierD, middle, size, Run::droite));
    size_t indg = 0;
    size_t indd = 0;
    for (size_t i = first; i < size; ++i) {
        if (indg == ag.size()) {
            ops.push_back(ecriture(kGaucheEpuisee, i, ad[indd], Run::droite));
            A[i] = ad[indd++];
        } else if (indd == ad.size()) {
            ops.push_back(ecriture(kDroiteEpuisee, i, ag[indg], Run::gauche));
            A[i] = ag[indg++];
        } else {
            const bool gauche = ag[indg] < ad[indd];
            ops.push_back(
                comparaison(kCompareTetes, first + indg, middle + indd, 2, ag[indg], ad[indd], gauche));
            if (gauche) {
                ops.push_back(ecriture(kCompareTetes, i, ag[indg], Run::gauche));
                A[i] = ag[indg++];
            } else {
                ops.push_back(ecriture(kSinonDroite, i, ad[indd], Run::droite));
                A[i] = ad[indd++];
            }
        }
    }
}

const char* nomTri(char lettre)
{
    switch (lettre) {
    case 'i':
        return "insertion sort";
    case 'r':
        return "quick sort";
    default:
        return "merge sort";
    }
}

const char* nomTampon(Run run)
{
    return run == Run::gauche ? "ag" : "ad";
}

std::string position(size_t p)
{
    return "A[" + std::to_string(p) + "]";
}

std::string enChiffres(const std::array<int64_t, 2>& v, size_t n)
{
    std::string s = std::to_string(v[0]);
    if (n > 1) {
        s += " and " + std::to_string(v[1]);
    }
    return s;
}

// "7 comparisons", "1 comparison".
std::string compte(uint64_t n, std::string pluriel)
{
    if (n == 1) {
        pluriel.pop_back();
    }
    return std::to_string(n) + " " + pluriel;
}

std::string etapeEnMots(char lettre, const Etape& e, size_t numero)
{
    std::string quoi;
    switch (lettre) {
    case 'i':
        quoi = "insertion of " + position(e.cle);
        break;
    case 'r':
        quoi = "partition [" + std::to_string(e.first) + ", " + std::to_string(e.size) + ")";
        break;
    default:
        quoi = "merge [" + std::to_string(e.first) + ", " + std::to_string(e.middle) + ") [" +
               std::to_string(e.middle) + ", " + std::to_string(e.size) + ")";
        break;
    }
    return numero == 0 ? quoi : "step " + std::to_string(numero) + " (" + quoi + ")";
}

// The operations applied one by one to a copy of the table before the step,
// each checked against what the table holds when it comes.
class Rejeu {
public:
    Rejeu(char lettre, const Etape& e, const Table& avant)
        : lettre_(lettre), e_(e), plage_(plageDe(lettre, e)), table_(avant)
    {
        if (!valide(lettre, e, avant.size())) {
            throw std::invalid_argument("the step's range does not fit in the table of " +
                                        std::to_string(avant.size()) + " values");
        }
        if (lettre == 'i') {
            cle_ = avant[e.cle];
        }
    }

    void appliquer(const Operation& o, size_t numero)
    {
        o_ = &o;
        numero_ = numero;
        verifierForme();
        switch (o.op) {
        case Op::compare:
            comparer();
            break;
        case Op::shift:
            if (o.at[1] != o.at[0] + 1) {
                refuser("a shift moves A[j] to A[j + 1]");
            }
            attendre({table_[o.at[0]], 0}, 1, false, kDecaler);
            table_[o.at[1]] = table_[o.at[0]];
            break;
        case Op::place:
            attendre({cle_, 0}, 1, false, kPlacer);
            table_[o.at[0]] = cle_;
            break;
        case Op::exchange:
            attendre({table_[o.at[0]], table_[o.at[1]]}, 2, false,
                     o.at[1] + 1 == e_.size ? kPermuterPivot : kPermuter);
            std::swap(table_[o.at[0]], table_[o.at[1]]);
            break;
        case Op::copy:
            copier();
            break;
        case Op::write:
            ecrire();
            break;
        }
    }

    Table table() && { return std::move(table_); }

private:
    // What one run of the merge holds once copied, and how far it is read.
    struct Tampon {
        bool copie = false;
        Table valeurs;
        size_t lus = 0;
        bool epuise() const { return lus == valeurs.size(); }
    };

    char lettre_;
    const Etape& e_;
    Plage plage_;
    Table table_;
    int64_t cle_ = 0;
    Tampon ag_, ad_;
    const Operation* o_ = nullptr;
    size_t numero_ = 0;
    // The result of the compare of the two heads just made, until a write
    // takes one of them.
    bool compareFaite_ = false;
    bool compareOui_ = false;

    [[noreturn]] void refuser(const std::string& pourquoi) const
    {
        throw std::invalid_argument("operation " + std::to_string(numero_) + " (" + decrire(lettre_, *o_) +
                                    "): " + pourquoi);
    }

    Tampon& tampon(Run run) { return run == Run::gauche ? ag_ : ad_; }

    // The kind of operation, its positions and its run, before anything is
    // read at those positions.
    void verifierForme() const
    {
        const Operation& o = *o_;
        const bool permise = lettre_ == 'i'   ? o.op == Op::compare || o.op == Op::shift || o.op == Op::place
                             : lettre_ == 'r' ? o.op == Op::compare || o.op == Op::exchange
                                              : o.op == Op::compare || o.op == Op::copy || o.op == Op::write;
        if (!permise) {
            refuser(std::string(nomTri(lettre_)) + " makes no " + nomOperation(o.op));
        }
        const bool seule = o.op == Op::place || o.op == Op::write || (o.op == Op::compare && lettre_ == 'i');
        const uint8_t attendues = seule ? 1 : 2;
        if (o.nbAt != attendues) {
            refuser("it names " + compte(o.nbAt, "positions") + ", the operation takes " +
                    std::to_string(attendues));
        }
        // A copy's second position is the end of its run.
        const size_t fin = plage_.fin + (o.op == Op::copy ? 1 : 0);
        for (size_t k = 0; k < o.nbAt; ++k) {
            if (o.at[k] < plage_.debut || o.at[k] >= fin) {
                refuser(position(o.at[k]) + " is outside the step's range [" + std::to_string(plage_.debut) +
                        ", " + std::to_string(plage_.fin) + ")");
            }
        }
        const bool avecRun = o.op == Op::copy || o.op == Op::write;
        if (avecRun != (o.run != Run::aucun)) {
            refuser(avecRun ? "it names no run" : "it names a run");
        }
    }

    // The values, the test's result and the line that the operation must
    // record, given what the table holds.
    void attendre(const std::array<int64_t, 2>& v, size_t n, bool oui, uint8_t ligne) const
    {
        const Operation& o = *o_;
        if (!std::equal(v.begin(), v.begin() + decalage(n), o.valeurs.begin())) {
            refuser(std::string(n > 1 ? "the values should be " : "the value should be ") + enChiffres(v, n));
        }
        if (o.op == Op::compare && o.oui != oui) {
            refuser(std::string("the test gives ") + (oui ? "yes" : "no"));
        }
        if (o.line != ligne) {
            refuser("it is run on line " + std::to_string(ligne) + ", not " + std::to_string(o.line));
        }
    }

    void comparer()
    {
        const Operation& o = *o_;
        switch (lettre_) {
        case 'i':
            attendre({table_[o.at[0]], cle_}, 2, table_[o.at[0]] > cle_, kCompareCle);
            break;
        case 'r':
            if (o.at[1] + 1 != e_.size || o.at[0] >= o.at[1]) {
                refuser("it must compare a position below the pivot's, " + position(e_.size - 1) +
                        ", with the pivot");
            }
            attendre({table_[o.at[0]], table_[o.at[1]]}, 2, table_[o.at[0]] <= table_[o.at[1]],
                     kComparePivot);
            break;
        default: {
            if (!ag_.copie || !ad_.copie || ag_.epuise() || ad_.epuise()) {
                refuser("the two runs do not both hold a head");
            }
            if (o.at[0] != e_.first + ag_.lus || o.at[1] != e_.middle + ad_.lus) {
                refuser("the heads are at " + position(e_.first + ag_.lus) + " and " +
                        position(e_.middle + ad_.lus));
            }
            const int64_t g = ag_.valeurs[ag_.lus];
            const int64_t d = ad_.valeurs[ad_.lus];
            attendre({g, d}, 2, g < d, kCompareTetes);
            compareFaite_ = true;
            compareOui_ = g < d;
            break;
        }
        }
    }

    void copier()
    {
        const Operation& o = *o_;
        const bool gauche = o.run == Run::gauche;
        Tampon& t = tampon(o.run);
        if (t.copie) {
            refuser(std::string(nomTampon(o.run)) + " is copied already");
        }
        const size_t debut = gauche ? e_.first : e_.middle;
        const size_t fin = gauche ? e_.middle : e_.size;
        if (o.at[0] != debut || o.at[1] != fin) {
            refuser(std::string("the ") + (gauche ? "left" : "right") + " run is A[" + std::to_string(debut) +
                    ".." + std::to_string(fin) + ")");
        }
        attendre({}, 0, false, gauche ? kCopierG : kCopierD);
        t = {true, Table(table_.begin() + decalage(debut), table_.begin() + decalage(fin)), 0};
    }

    void ecrire()
    {
        const Operation& o = *o_;
        const bool gauche = o.run == Run::gauche;
        if (!ag_.copie || !ad_.copie) {
            refuser("ag and ad are not both copied yet");
        }
        Tampon& t = tampon(o.run);
        if (t.epuise()) {
            refuser(std::string(nomTampon(o.run)) + " is used up");
        }
        uint8_t ligne = gauche ? kDroiteEpuisee : kGaucheEpuisee;
        if (!tampon(gauche ? Run::droite : Run::gauche).epuise()) {
            // Both runs hold a head: the compare of the two chooses.
            if (!compareFaite_) {
                refuser("no compare of the two heads came before it");
            }
            if (compareOui_ != gauche) {
                refuser(std::string("the compare chose ") + (compareOui_ ? "ag" : "ad"));
            }
            ligne = gauche ? kCompareTetes : kSinonDroite;
        }
        attendre({t.valeurs[t.lus], 0}, 1, false, ligne);
        table_[o.at[0]] = t.valeurs[t.lus++];
        compareFaite_ = false;
    }
};

} // namespace

const char* nomOperation(Op op)
{
    switch (op) {
    case Op::compare:
        return "compare";
    case Op::shift:
        return "shift";
    case Op::place:
        return "place";
    case Op::exchange:
        return "exchange";
    case Op::copy:
        return "copy";
    case Op::write:
        return "write";
    }
    return "";
}

const char* nomRun(Run run)
{
    switch (run) {
    case Run::gauche:
        return "left";
    case Run::droite:
        return "right";
    case Run::aucun:
        break;
    }
    return "";
}

const std::vector<std::string>& pseudocode(char lettre)
{
    static const std::vector<std::string> aucun;
    switch (lettre) {
    case 'i':
        return kInsertion;
    case 'r':
        return kRapide;
    case 'f':
        return kFusion;
    default:
        return aucun;
    }
}

const std::vector<int64_t>& tableAvant(const Trace& t, size_t k)
{
    return k == 0 ? t.initiale : t.etapes[k - 1].table;
}

std::vector<Operation> enregistrerOperations(char lettre, const Etape& e, const std::vector<int64_t>& avant)
{
    std::vector<Operation> ops;
    if (!valide(lettre, e, avant.size())) {
        return ops;
    }
    switch (lettre) {
    case 'i':
        enregistrerInsertion(avant, e.cle, ops);
        break;
    case 'r':
        enregistrerPartition(avant, e.first, e.size, ops);
        break;
    default:
        enregistrerFusion(avant, e.first, e.middle, e.size, ops);
        break;
    }
    return ops;
}

std::vector<int64_t> rejouer(char lettre, const Etape& e, const std::vector<int64_t>& avant,
                             const std::vector<Operation>& ops)
{
    Rejeu r(lettre, e, avant);
    for (size_t k = 0; k < ops.size(); ++k) {
        r.appliquer(ops[k], k + 1);
    }
    return std::move(r).table();
}

std::string verifierOperations(char lettre, const Etape& e, const std::vector<int64_t>& avant,
                               const std::vector<Operation>& ops, size_t numero)
{
    const std::string etape = etapeEnMots(lettre, e, numero) + ": ";
    if (e.table.size() != avant.size()) {
        return etape + "the step's table holds " + compte(e.table.size(), "values") + ", the one before it " +
               std::to_string(avant.size());
    }
    Table fin;
    try {
        fin = rejouer(lettre, e, avant, ops);
    } catch (const std::invalid_argument& erreur) {
        return etape + erreur.what();
    }
    const auto ecart = std::mismatch(fin.begin(), fin.end(), e.table.begin());
    if (ecart.first != fin.end()) {
        return etape + "the operations end on a different table at " +
               position(static_cast<size_t>(ecart.first - fin.begin())) + ": " +
               std::to_string(*ecart.first) + ", the routine gives " + std::to_string(*ecart.second);
    }
    const auto nombre = [&ops](auto quelles) {
        return static_cast<uint64_t>(std::count_if(ops.begin(), ops.end(), quelles));
    };
    const uint64_t comparaisons = nombre([](const Operation& o) { return o.op == Op::compare; });
    if (comparaisons != e.comparaisons) {
        return etape + compte(comparaisons, "comparisons") + " recorded, the step counts " +
               std::to_string(e.comparaisons);
    }
    const uint64_t mouvements = nombre(
        [](const Operation& o) { return o.op == Op::shift || o.op == Op::exchange || o.op == Op::write; });
    if (mouvements != e.mouvements) {
        return etape + compte(mouvements, nomMouvements(lettre)) + " recorded, the step counts " +
               std::to_string(e.mouvements);
    }
    return {};
}

std::string decrire(char lettre, const Operation& o)
{
    const std::string p = position(o.at[0]);
    const std::string v = std::to_string(o.valeurs[0]);
    const std::string w = std::to_string(o.valeurs[1]);
    switch (o.op) {
    case Op::compare: {
        const std::string oui = o.oui ? ": yes" : ": no";
        switch (lettre) {
        case 'i':
            return "compare " + p + " = " + v + " > cle " + w + oui;
        case 'r':
            return "compare " + p + " = " + v + " <= pivot " + w + oui;
        default:
            return "compare ag " + p + " = " + v + " < ad " + position(o.at[1]) + " = " + w + oui;
        }
    }
    case Op::shift:
        return "shift " + p + " = " + v + " -> " + position(o.at[1]);
    case Op::place:
        return "place cle " + v + " -> " + p;
    case Op::exchange:
        if (o.at[0] == o.at[1]) {
            return "exchange " + p + " = " + v + " with itself";
        }
        return "exchange " + p + " = " + v + " <-> " + position(o.at[1]) + " = " + w;
    case Op::copy:
        return "copy A[" + std::to_string(o.at[0]) + ".." + std::to_string(o.at[1]) + ") -> " +
               nomTampon(o.run);
    case Op::write:
        return "write " + p + " = " + v + " from " + nomTampon(o.run);
    }
    return {};
}
