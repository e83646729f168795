#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "description.h"
#include "modele.h"

// Each sort's one reference in the tests: its algorithm as stated, written
// apart from the engine, step by step with every operation it makes. The
// steps, their tables, their operations and their counts that the trace
// must report all come from it (test_trace.cpp, test_operations.cpp). A
// sort's test file defines its reference and enters it with
// inscrireReference; a sort with none fails the tests that read them.

namespace references {

using Table = std::vector<int64_t>;
using Operations = std::vector<Operation>;

// A step as the trace must report it: its fields, its operations (from
// which its counts come, Etape's own left at 0) and the table after it.
struct Etape : ::Etape {
    Table table{};
};

using Reference = std::vector<Etape> (*)(Table A);

// A line of the sort's listing that the reference's operations name, by
// hand, with a piece of the text it must hold.
struct Ligne {
    uint8_t ligne;
    const char* texte;
};

struct Inscrite {
    Reference reference = nullptr;
    std::vector<Ligne> lignes;
};

// Enters the reference of the sort that lettre names, with the lines its
// operations name; returns true, so that a test file can enter it from a
// static initialiser.
bool inscrireReference(char lettre, Reference r, std::vector<Ligne> lignes);

// The reference of a sort and its lines, or nullptr.
const Inscrite* referenceDe(char lettre);

inline Operation compare1(size_t j, int64_t v, int64_t cle, uint8_t line, bool oui)
{
    return {.op = Op::compare, .at = {j, 0}, .nbAt = 1, .line = line, .valeurs = {v, cle}, .oui = oui};
}

inline Operation compare2(size_t p, size_t q, int64_t v, int64_t w, uint8_t line, bool oui)
{
    return {.op = Op::compare, .at = {p, q}, .nbAt = 2, .line = line, .valeurs = {v, w}, .oui = oui};
}

inline Operation deux(Op op, size_t p, size_t q, int64_t v, int64_t w, uint8_t line)
{
    return {.op = op, .at = {p, q}, .nbAt = 2, .line = line, .valeurs = {v, w}};
}

inline Operation une(Op op, size_t p, int64_t v, uint8_t line, Run run = Run::aucun)
{
    return {.op = op, .at = {p, 0}, .nbAt = 1, .line = line, .valeurs = {v, 0}, .run = run};
}

// An operation of counting or radix sort: its positions, each in its array.
inline Operation cases(Op o, const std::vector<size_t>& at, const std::vector<Tableau>& dans, int64_t v,
                       int64_t w, uint8_t line)
{
    Operation r{.op = o, .nbAt = static_cast<uint8_t>(at.size()), .line = line, .valeurs = {v, w}};
    for (size_t k = 0; k < at.size() && k < r.at.size(); ++k) {
        r.at[k] = at[k];
        r.dans[k] = dans[k];
    }
    return r;
}

// The lines of a counting pass's listing that its operations run.
struct LignesDePasse {
    uint8_t effacer, compter, cumuler, placer, recopier;
};

// What one phase of a counting pass makes: its operations, and C as it
// leaves it.
struct PhaseDePasse {
    Operations operations;
    std::vector<int64_t> comptes;
};

// One counting pass of the book, as counting sort makes it on the values
// and radix sort on one digit, on the keys cle(v) in [0, k): C[0..k) = 0
// and C[cle(A[j])] += 1; C[v] += C[v - 1]; from the last,
// B[C[cle(A[j])] - 1] = A[j] and C[cle(A[j])] -= 1; then A[j] = B[j]. Its
// four phases in turn; B must hold n elements.
std::array<PhaseDePasse, 4> passeDeComptage(Table& A, Table& B, size_t k,
                                            const std::function<size_t(int64_t)>& cle,
                                            const LignesDePasse& lignes);

// The exchange of A[i] and A[j], made on A.
inline Operation echanger(Table& A, size_t i, size_t j, uint8_t line)
{
    const Operation o = deux(Op::exchange, i, j, A[i], A[j], line);
    std::swap(A[i], A[j]);
    return o;
}

// Whether the sort that lettre names refuses to trace t (counting sort past
// the span that a trace draws): such a trace has no step, only why.
inline bool refusee(char lettre, const Table& t)
{
    const Description& d = description(lettre);
    return d.refus != nullptr && !d.refus(t).empty();
}

// The counts of a step, from its operations.
uint64_t comparaisons(const Etape& e);
uint64_t operationsDe(const Etape& e, Op op);

} // namespace references
