#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "description.h"
#include "modele.h"

// The machine that a sort's stated loop runs on, one step at a time. The loop
// is written once, in the sort's description, against the operations below;
// the machine either records what the loop makes, or replays operations
// recorded elsewhere and checks each against what the loop makes at that
// point. Either way it applies them to its copy of the table and counts them.

// The values of a sort's variables at one point of its loop.
class Variables {
public:
    void fixer(size_t k, int64_t v)
    {
        valeurs_[k] = v;
        definies_ = static_cast<uint8_t>(definies_ | (1U << k));
    }
    void fixer(size_t k, size_t v) { fixer(k, static_cast<int64_t>(v)); }
    void oublier(size_t k) { definies_ = static_cast<uint8_t>(definies_ & ~(1U << k)); }
    const std::array<int64_t, kVariablesMax>& valeurs() const { return valeurs_; }
    uint8_t definies() const { return definies_; }

private:
    std::array<int64_t, kVariablesMax> valeurs_{};
    uint8_t definies_ = 0;
};

class Deroulement {
public:
    // Records the loop of step e on a copy of avant; with garder, keeps each
    // operation, and with variables the values of the sort's variables too.
    Deroulement(const Description& d, const Etape& e, const std::vector<int64_t>& avant, bool garder,
                bool variables);
    // Replays ops, recorded for step e from avant, against the loop: the
    // first operation that the loop does not make there is kept in erreur(),
    // saying which and why, and nothing past it is checked.
    Deroulement(const Description& d, const Etape& e, const std::vector<int64_t>& avant,
                const std::vector<Operation>& ops);

    // Runs the sort's loop for the step. Replaying, an operation left over
    // past the loop's end, or a recording that stops before it, is a fault
    // too; a step whose range does not fit the table runs nothing.
    void derouler();

    // Replaying: "" while every operation is the loop's, else the first fault.
    const std::string& erreur() const { return erreur_; }

    // The table as the operations so far left it.
    int64_t A(size_t p) const { return table_[p]; }
    Variables& variables() { return variables_; }

    // The loop's operations, each at its line of the pseudo-code. A compare
    // returns its test's result, oui, as the loop computed it; q is npos for
    // a compare of one position (insertion's A[j] with the key).
    bool comparer(uint8_t ligne, size_t p, size_t q, int64_t v, int64_t w, bool oui);
    void echanger(uint8_t ligne, size_t i, size_t j);
    void decaler(uint8_t ligne, size_t de);          // A[de + ecart] = A[de] (Description::ecart)
    void placer(uint8_t ligne, size_t p, int64_t v); // A[p] = v, the key
    void copier(uint8_t ligne, size_t debut, size_t fin, Run run);
    void ecrire(uint8_t ligne, size_t p, int64_t v, Run run); // A[p] = v, from run
    // Counting and radix sort, on their counts C and output B (B has as many
    // cells as A, C as many as the last clear gave it).
    void effacer(uint8_t ligne, size_t k);               // C[0..k) = 0
    void incrementer(uint8_t ligne, size_t j, size_t c); // C[c] += 1, for A[j]
    void cumuler(uint8_t ligne, size_t v);               // C[v] += C[v - 1]
    void distribuer(uint8_t ligne, size_t j, size_t c);  // B[C[c] - 1] = A[j]; C[c] -= 1
    void recopier(uint8_t ligne, size_t p);              // A[p] = B[p]
    int64_t C(size_t c) const { return comptes_[c]; }
    int64_t B(size_t p) const { return sortie_[p]; }
    // While muet, the operations are applied and nothing else: neither kept,
    // nor checked, nor counted. A step that follows others on arrays of its
    // own (counting sort's C and B) remakes them so, from the table before it.
    void taire(bool muet) { muet_ = muet; }

    static constexpr size_t npos = static_cast<size_t>(-1);

    std::vector<int64_t>& table() { return table_; }
    std::vector<int64_t>& comptes() { return comptes_; }
    std::vector<int64_t>& sortie() { return sortie_; }
    std::vector<Operation>& operations() { return ops_; }
    std::vector<int64_t>& valeursVariables() { return valeursVariables_; }
    std::vector<uint8_t>& variablesDefinies() { return definies_; }
    uint64_t comparaisons() const { return comparaisons_; }
    uint64_t mouvements() const { return mouvements_; }
    uint64_t autoEchanges() const { return autoEchanges_; }
    uint64_t operationsFaites() const { return operationsFaites_; }

private:
    const Description& d_;
    const Etape& e_;
    Plage plage_;
    std::vector<int64_t> table_;
    std::vector<int64_t> comptes_;
    std::vector<int64_t> sortie_;
    bool muet_ = false;
    bool garder_ = false;
    bool avecVariables_ = false;
    const std::vector<Operation>* rejeu_ = nullptr;
    size_t lu_ = 0; // replaying: the operations checked so far
    Variables variables_;
    std::vector<Operation> ops_;
    std::vector<int64_t> valeursVariables_;
    std::vector<uint8_t> definies_;
    uint64_t comparaisons_ = 0;
    uint64_t mouvements_ = 0;
    uint64_t autoEchanges_ = 0;
    uint64_t operationsFaites_ = 0;

    void faire(const Operation& o);
    size_t ecart() const;
    void verifier(const Operation& attendue);
    void appliquer(const Operation& o);
    void compter(const Operation& o);
    std::string erreur_; // replaying: the first operation refused, and why
    void refuser(const Operation& o, size_t numero, const std::string& pourquoi);
    bool verifierForme(const Operation& o, size_t numero);
};

// Words that the descriptions share.
std::string positionEnMots(size_t p);               // "A[3]"
std::string plageEnMots(size_t first, size_t size); // "[0, 5)"
// A compare in words: its left side named, the relation, its right side
// named, each followed by the value it held (Operation::valeurs), and the
// test's result. A cell's value follows " = ", a variable's a blank
// (avantDroite " "): "compare A[3] = 27 <= pivot 43: yes".
std::string comparaisonDite(const Operation& o, const std::string& gauche, const char* relation,
                            const std::string& droite, const char* avantDroite = " = ");
// A compare of two cells, "compare A[0] = 5 > A[1] = 2: yes".
std::string comparaisonDeCases(const Etape& e, const Operation& o, const char* relation);

// The positions [first, size) of step e: what most steps may touch.
Plage plageEtape(const Etape& e);
