// The references of insertion, quick, merge and heap sort, the counting
// pass that counting and radix sort share (references.h), and the list that
// every sort's reference is entered in.

#include "references.h"

#include <algorithm>
#include <map>
#include <utility>

namespace references {

namespace {

// The map lives inside the function so that it is built on the first call. References are entered
// from static initialisers, whose order across source files is unspecified, and a map at namespace
// scope could still be unbuilt when one of them runs.
std::map<char, Inscrite>& inscrites()
{
    static std::map<char, Inscrite> m;
    return m;
}

// The lines of the listings that the operations run, by hand: each is
// checked against the listing's text (test_operations.cpp).
constexpr uint8_t kICompare = 5, kIShift = 6, kIPlace = 8;
constexpr uint8_t kRCompare = 4, kRExchange = 5, kRPivot = 7;
// kFCompare serves two operations, the comparison and the write from the left run, because that
// listing line holds both.
constexpr uint8_t kFCopyLeft = 4, kFCopyRight = 5, kFLeftUsedUp = 8, kFRightUsedUp = 9, kFCompare = 10,
                  kFElseRight = 11;
constexpr uint8_t kHExchangeEnd = 5, kHCompareLeft = 10, kHCompareRight = 11, kHExchange = 13;

// Gives one step per key from index 1, so a table of zero or one element gives none. On {5, 2, 4},
// key 2 shifts 5 and lands at 0; key 4 then shifts 5, stops at 2 and lands at 1.
std::vector<Etape> insertion(Table A)
{
    std::vector<Etape> etapes;
    for (size_t i = 1; i < A.size(); ++i) {
        Etape e{{.size = i + 1, .cle = i, .valeur = A[i], .profondeur = 1}};
        const int64_t cle = A[i];
        size_t libre = i; // j + 1
        for (; libre > 0; --libre) {
            const bool plusGrand = A[libre - 1] > cle;
            // Recorded before the break, so the comparison that stops the walk counts too. A key
            // that reaches position 0 has no such failing comparison.
            e.operations.push_back(compare1(libre - 1, A[libre - 1], cle, kICompare, plusGrand));
            if (!plusGrand) {
                break;
            }
            e.operations.push_back(deux(Op::shift, libre - 1, libre, A[libre - 1], 0, kIShift));
            A[libre] = A[libre - 1];
        }
        A[libre] = cle;
        e.operations.push_back(une(Op::place, libre, cle, kIPlace));
        e.first = libre;
        e.position = libre;
        e.table = A;
        etapes.push_back(std::move(e));
    }
    return etapes;
}

// Here size is the end of the range, exclusive, not its length. The step is entered before the
// recursive calls, so steps come out parent first, then left part, then right part.
void sousTriRapide(Table& A, size_t first, size_t size, size_t profondeur, std::vector<Etape>& etapes)
{
    if (first + 1 >= size) {
        return;
    }
    const size_t dernier = size - 1;
    const int64_t pivot = A[dernier];
    Etape e{{.first = first, .size = size, .valeur = pivot, .profondeur = profondeur}};
    // Throughout the scan, [first, i) holds values at most the pivot and [i, j) values above it.
    size_t i = first;
    for (size_t j = first; j < dernier; ++j) {
        e.operations.push_back(compare2(j, dernier, A[j], pivot, kRCompare, A[j] <= pivot));
        if (A[j] <= pivot) {
            // Recorded even when i == j, where the exchange changes nothing.
            e.operations.push_back(echanger(A, i, j, kRExchange));
            ++i;
        }
    }
    // On {5, 2, 4, 6, 1, 3} the scan leaves {2, 1, 4, 6, 5, 3} with i = 2, and this exchange gives
    // {2, 1, 3, 6, 5, 4}.
    e.operations.push_back(echanger(A, i, dernier, kRPivot));
    e.position = i;
    // Copied before the recursion, which goes on to change A.
    e.table = A;
    etapes.push_back(std::move(e));
    sousTriRapide(A, first, i, profondeur + 1, etapes);
    sousTriRapide(A, i + 1, size, profondeur + 1, etapes);
}

std::vector<Etape> rapide(Table A)
{
    std::vector<Etape> etapes;
    sousTriRapide(A, 0, A.size(), 1, etapes);
    return etapes;
}

// Both halves are sorted before this range's step is made, so steps come out children first, the
// reverse of quick sort's order.
void sousTriFusion(Table& A, size_t first, size_t size, size_t profondeur, std::vector<Etape>& etapes)
{
    if (first + 1 >= size) {
        return;
    }
    // With at least two elements, middle lies strictly between first and size, so neither run is
    // empty and the recursion ends.
    const size_t middle = (first + size) / 2;
    sousTriFusion(A, first, middle, profondeur + 1, etapes);
    sousTriFusion(A, middle, size, profondeur + 1, etapes);
    Etape e{{.first = first, .size = size, .middle = middle, .profondeur = profondeur}};
    // For a copy, the two positions are the bounds of the run, the end exclusive, and no values
    // are recorded.
    Operation g = deux(Op::copy, first, middle, 0, 0, kFCopyLeft);
    g.run = Run::gauche;
    Operation d = deux(Op::copy, middle, size, 0, 0, kFCopyRight);
    d.run = Run::droite;
    e.operations = {g, d};
    // The heads as positions of the table before the merge. The left run is
    // taken when the right one is used up, or when both hold elements and
    // its head is strictly smaller.
    const Table avant = A;
    size_t tg = first;
    size_t td = middle;
    for (size_t i = first; i < size; ++i) {
        // The used-up tests must come before the comparison: past its end, tg would read the right
        // run and td would leave the range. Both runs cannot be used up while i < size.
        if (tg == middle) {
            e.operations.push_back(une(Op::write, i, avant[td++], kFLeftUsedUp, Run::droite));
        } else if (td == size) {
            e.operations.push_back(une(Op::write, i, avant[tg++], kFRightUsedUp, Run::gauche));
        } else {
            const bool gauche = avant[tg] < avant[td];
            e.operations.push_back(compare2(tg, td, avant[tg], avant[td], kFCompare, gauche));
            e.operations.push_back(gauche ? une(Op::write, i, avant[tg++], kFCompare, Run::gauche)
                                          : une(Op::write, i, avant[td++], kFElseRight, Run::droite));
        }
        // The last operation is the write in all three branches, so its first value is the one
        // that belongs at i.
        A[i] = e.operations.back().valeurs[0];
    }
    e.table = A;
    etapes.push_back(std::move(e));
}

std::vector<Etape> fusion(Table A)
{
    std::vector<Etape> etapes;
    sousTriFusion(A, 0, A.size(), 1, etapes);
    return etapes;
}

// The book's MAX-HEAPIFY, 0-based, written recursively.
void tamiser(Table& A, size_t i, size_t taille, Etape& e)
{
    // Holds the index of the largest value seen so far, so the right child is compared with the
    // winner of the first comparison, not necessarily with the root.
    size_t plusGrand = i;
    for (const auto& [enfant, ligne] :
         {std::pair{2 * i + 1, kHCompareLeft}, std::pair{2 * i + 2, kHCompareRight}}) {
        if (enfant < taille) {
            // Strict, so a child equal to its parent stays where it is and the sift stops.
            const bool oui = A[enfant] > A[plusGrand];
            e.operations.push_back(compare2(enfant, plusGrand, A[enfant], A[plusGrand], ligne, oui));
            plusGrand = oui ? enfant : plusGrand;
        }
    }
    if (plusGrand != i) {
        e.operations.push_back(echanger(A, i, plusGrand, kHExchange));
        // The recursion appends to the same step, which thus holds the whole descent.
        tamiser(A, plusGrand, taille, e);
    }
}

// The build sifts each root in [i, n); each extraction exchanges the root
// with the heap's last, then sifts the root down [0, fin).
std::vector<Etape> tas(Table A)
{
    std::vector<Etape> etapes;
    const size_t n = A.size();
    // Positions from n / 2 on have no child. For n = 5 the roots are 1, then 0; testing before the
    // decrement lets the unsigned index stop after 0.
    for (size_t i = n / 2; i-- > 0;) {
        Etape e{{.first = i, .size = n, .cle = i, .valeur = A[i], .profondeur = 1}};
        tamiser(A, i, n, e);
        e.table = A;
        etapes.push_back(std::move(e));
    }
    // The conditional keeps n - 1 from wrapping on an empty table. A single element gives fin = 0
    // and no extraction.
    for (size_t fin = n - (n > 0 ? 1 : 0); fin >= 1; --fin) {
        // A[0] is read before the exchange: it is the heap's maximum, which lands at fin.
        Etape e{{.genre = 1, .first = 0, .size = fin + 1, .position = fin, .valeur = A[0], .profondeur = 1}};
        e.operations.push_back(echanger(A, 0, fin, kHExchangeEnd));
        tamiser(A, 0, fin, e);
        e.table = A;
        etapes.push_back(std::move(e));
    }
    return etapes;
}

// Initialising this constant enters the four references. Each call returns true, so the && chain
// runs through to the last.
[[maybe_unused]] const bool inscrites_ =
    inscrireReference(
        'i', insertion,
        {{kICompare, "A[j] > cle"}, {kIShift, "A[j + 1] = A[j]"}, {kIPlace, "A[j + 1] = cle"}}) &&
    inscrireReference('r', rapide,
                      {{kRCompare, "if A[j] <= pivot"},
                       {kRExchange, "permuter(A, i, j)"},
                       {kRPivot, "permuter(A, i, size - 1)"}}) &&
    inscrireReference('f', fusion,
                      {{kFCopyLeft, "copySousTable(A, ag, first, n1)"},
                       {kFCopyRight, "copySousTable(A, ad, middle, n2)"},
                       {kFLeftUsedUp, "if indg == n1: A[i] = ad[indd]"},
                       {kFRightUsedUp, "if indd == n2: A[i] = ag[indg]"},
                       {kFCompare, "if ag[indg] < ad[indd]: A[i] = ag[indg]"},
                       {kFElseRight, "else: A[i] = ad[indd]"}}) &&
    inscrireReference('h', tas,
                      {{kHExchangeEnd, "permuter(A, 0, fin)"},
                       {kHCompareLeft, "if l < size and A[l] > A[plusGrand]"},
                       {kHCompareRight, "if r < size and A[r] > A[plusGrand]"},
                       {kHExchange, "permuter(A, i, plusGrand)"}});

} // namespace

// Entering a letter a second time replaces its earlier reference and lines.
bool inscrireReference(char lettre, Reference r, std::vector<Ligne> lignes)
{
    inscrites()[lettre] = {r, std::move(lignes)};
    return true;
}

// The pointer stays valid as other letters are entered, since std::map does not move its elements.
const Inscrite* referenceDe(char lettre)
{
    const auto it = inscrites().find(lettre);
    return it != inscrites().end() ? &it->second : nullptr;
}

uint64_t operationsDe(const Etape& e, Op op)
{
    return static_cast<uint64_t>(std::count_if(e.operations.begin(), e.operations.end(),
                                               [op](const Operation& o) { return o.op == op; }));
}

// Each key must be below k, as it indexes C unchecked. With A = {2, 0, 2}, k = 3 and the value as
// key, C goes from {1, 0, 2} to the sums {1, 1, 3}, and placing leaves {0, 1, 1}.
std::array<PhaseDePasse, 4> passeDeComptage(Table& A, Table& B, size_t k,
                                            const std::function<size_t(int64_t)>& cle,
                                            const LignesDePasse& lignes)
{
    constexpr Tableau A_ = Tableau::A;
    constexpr Tableau C_ = Tableau::C;
    constexpr Tableau B_ = Tableau::B;
    const size_t n = A.size();
    std::array<PhaseDePasse, 4> phases;
    std::vector<int64_t> C(k, 0);
    phases[0].operations.push_back(cases(Op::clear, {0, k}, {C_, C_}, 0, 0, lignes.effacer));
    for (size_t j = 0; j < n; ++j) {
        const size_t c = cle(A[j]);
        ++C[c];
        // The count is recorded after its increment.
        phases[0].operations.push_back(cases(Op::count, {j, c}, {A_, C_}, A[j], C[c], lignes.compter));
    }
    phases[0].comptes = C;
    for (size_t v = 1; v < k; ++v) {
        C[v] += C[v - 1];
        phases[1].operations.push_back(cases(Op::sum, {v, v - 1}, {C_, C_}, C[v], C[v - 1], lignes.cumuler));
    }
    phases[1].comptes = C;
    // Going from the last element keeps equal keys in their order, which radix sort needs to
    // preserve the work of earlier digits.
    for (size_t j = n; j-- > 0;) {
        const size_t c = cle(A[j]);
        // C[c] is one past the last free place for key c. In the example above, the last 2 goes to
        // position 2 and the first 2 to position 1.
        const auto p = static_cast<size_t>(C[c] - 1);
        B[p] = A[j];
        --C[c];
        phases[2].operations.push_back(cases(Op::write, {p, j, c}, {B_, A_, C_}, A[j], C[c], lignes.placer));
    }
    phases[2].comptes = C;
    for (size_t j = 0; j < n; ++j) {
        A[j] = B[j];
        phases[3].operations.push_back(cases(Op::write, {j, j}, {A_, B_}, B[j], 0, lignes.recopier));
    }
    // Copying back leaves C alone, so these counts equal those of the placing phase.
    phases[3].comptes = C;
    return phases;
}

uint64_t comparaisons(const Etape& e)
{
    return operationsDe(e, Op::compare);
}

} // namespace references
