// The trace page's WebAssembly module: the library's sorts and the trace
// driver behind a C interface. web/module.js writes a table into the module's
// memory, has it traced, and reads the trace through typed arrays over that
// memory, where the descriptor that tri_tracer returns says; no JSON crosses.
//
// Exported by the link (see wasm/CMakeLists.txt): tri_allouer, tri_liberer,
// tri_taille_max, tri_tracer, tri_lire_liste, tri_lire_reponse, tri_mesurer, tri_courbe,
// tri_message, and the module's memory.
//
// Out of memory, and every other exception: the module is built without
// exception handling, so nothing is ever caught in it. A throw (fusion's
// std::bad_alloc, a check that fails) writes what it says where tri_message
// finds it and stops the module at once, as a trap; so does operator new when
// memory runs out (the C++ runtime's own would return nullptr there, which
// the containers never test). module.js then throws an Error with that
// message ("out of memory" for both) and makes a fresh instance for the next
// call, since the stopped one never released what it held.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "analyse.h"
#include "description.h"
#include "disposition.h"
#include "formes.h"
#include "operations.h"
#include "saisie.h"
#include "trace.h"

namespace {

using namespace disposition; // NOLINT(google-build-using-namespace): the layout's names, as the arrays name
                             // them

// The operations of a trace as arrays, one entry per operation.
struct Operations {
    std::vector<uint8_t> op;
    std::vector<int32_t> a;
    std::vector<int32_t> b;
    std::vector<uint8_t> ligne;
    std::vector<int64_t> v0;
    std::vector<int64_t> v1;
    std::vector<uint8_t> resultat;
    std::vector<uint8_t> run;
    std::vector<int32_t> c;
    std::vector<uint8_t> dans;

    void reserver(size_t n)
    {
        c.reserve(n);
        dans.reserve(n);
        op.reserve(n);
        a.reserve(n);
        b.reserve(n);
        ligne.reserve(n);
        v0.reserve(n);
        v1.reserve(n);
        resultat.reserve(n);
        run.reserve(n);
    }

    void ajouter(const Operation& o)
    {
        op.push_back(static_cast<uint8_t>(o.op));
        a.push_back(static_cast<int32_t>(o.at[0]));
        b.push_back(o.nbAt > 1 ? static_cast<int32_t>(o.at[1]) : -1);
        ligne.push_back(o.line);
        v0.push_back(o.valeurs[0]);
        v1.push_back(o.valeurs[1]);
        resultat.push_back(o.oui ? 1 : 0);
        run.push_back(static_cast<uint8_t>(o.run));
        c.push_back(o.nbAt > 2 ? static_cast<int32_t>(o.at[2]) : -1);
        unsigned tableaux = 0;
        for (size_t k = 0; k < o.nbAt && k < o.dans.size(); ++k) {
            tableaux |= static_cast<unsigned>(o.dans[k]) << (2 * k);
        }
        dans.push_back(static_cast<uint8_t>(tableaux));
    }
};

struct Resultat {
    Trace trace;
    std::vector<int64_t> variables;
    std::vector<uint8_t> definies;
    std::vector<uint32_t> etapes;
    std::vector<int64_t> valeursEtapes;
    std::vector<uint32_t> positionsChangees;
    std::vector<int64_t> valeursChangees;
    std::vector<int64_t> comptes;
    std::vector<int64_t> sorties;
    Operations operations;
    std::vector<uint64_t> totaux;
    double moyenne = 0;
    std::vector<uint64_t> predictions;
    std::string texte;
    std::vector<uint32_t> descripteur;
};

// What the last failure said, kept without allocating: memory may be what ran out.
char gMessage[256];

void noter(std::string_view message)
{
    const size_t n = std::min(message.size(), sizeof gMessage - 1);
    std::memcpy(gMessage, message.data(), n);
    gMessage[n] = '\0';
}

uint32_t adresse(const void* p)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

uint32_t u32(uint64_t n)
{
    return static_cast<uint32_t>(n);
}

// Each step as its fields, what it changed and its operations; the tables
// after each step and the operations' records are then let go, since the
// arrays say all of it.
void aplatirEtapes(Resultat& r)
{
    Trace& t = r.trace;
    size_t nbOps = 0;
    for (const Etape& e : t.etapes) {
        nbOps += e.operations.size();
    }
    r.operations.reserver(nbOps);
    r.etapes.reserve(t.etapes.size() * kChampsEtape);
    const Description& d = description(t.lettre);
    r.variables.reserve(nbOps * d.variables.size());
    r.definies.reserve(nbOps);
    for (Etape& e : t.etapes) {
        const auto changement = u32(r.positionsChangees.size());
        for (const Changement& c : e.changements) {
            r.positionsChangees.push_back(u32(c.position));
            r.valeursChangees.push_back(c.valeur);
        }
        const auto operation = u32(r.operations.op.size());
        for (const Operation& o : e.operations) {
            r.operations.ajouter(o);
        }
        const auto compte = u32(r.comptes.size());
        r.comptes.insert(r.comptes.end(), e.comptes.begin(), e.comptes.end());
        const auto sortie = u32(r.sorties.size());
        r.sorties.insert(r.sorties.end(), e.sortie.begin(), e.sortie.end());
        r.variables.insert(r.variables.end(), e.variables.begin(), e.variables.end());
        r.definies.insert(r.definies.end(), e.definies.begin(), e.definies.end());
        r.etapes.insert(r.etapes.end(),
                        {genreGlobal(d, e.genre), u32(e.first), u32(e.size), u32(e.middle), u32(e.cle),
                         u32(e.position), u32(e.comparaisons), u32(e.mouvements), u32(e.autoEchanges),
                         u32(e.profondeur), changement, u32(r.positionsChangees.size()), operation,
                         u32(r.operations.op.size()), compte, u32(r.comptes.size()), sortie,
                         u32(r.sorties.size())});
        r.valeursEtapes.push_back(e.valeur);
        // The arrays say all of it.
        std::vector<Changement>().swap(e.changements);
        std::vector<Operation>().swap(e.operations);
        std::vector<int64_t>().swap(e.variables);
        std::vector<uint8_t>().swap(e.definies);
        std::vector<int64_t>().swap(e.comptes);
        std::vector<int64_t>().swap(e.sortie);
    }
}

void aplatirResume(Resultat& r)
{
    const Trace& t = r.trace;
    r.totaux = {t.totaux.etapes, t.totaux.comparaisons, t.totaux.mouvements, t.totaux.profondeur,
                t.totaux.autoEchanges};
    r.moyenne = moyenneRapide(t.initiale.size());
    r.texte = std::string(labelDe(t.lettre)) + "\n" + nomMouvements(t.lettre) + "\n";
    for (const Prediction& p : t.predictions) {
        r.predictions.insert(r.predictions.end(),
                             {p.mesure, p.predit, (p.borne ? 1U : 0U) | (p.tient() ? 2U : 0U)});
        r.texte += p.quoi + "\n";
    }
    for (const std::string& ligne : pseudocode(t.lettre)) {
        r.texte += ligne + "\n";
    }
}

void decrire(Resultat& r)
{
    const Trace& t = r.trace;
    const Operations& o = r.operations;
    r.descripteur.assign(kChamps, 0);
    auto& d = r.descripteur;
    d[nbEtapes] = u32(t.etapes.size());
    d[etapes] = adresse(r.etapes.data());
    d[valeursEtapes] = adresse(r.valeursEtapes.data());
    d[nbChangements] = u32(r.positionsChangees.size());
    d[positionsChangees] = adresse(r.positionsChangees.data());
    d[valeursChangees] = adresse(r.valeursChangees.data());
    d[nbOperations] = u32(o.op.size());
    d[ops] = adresse(o.op.data());
    d[a] = adresse(o.a.data());
    d[b] = adresse(o.b.data());
    d[lignes] = adresse(o.ligne.data());
    d[v0] = adresse(o.v0.data());
    d[v1] = adresse(o.v1.data());
    d[resultats] = adresse(o.resultat.data());
    d[runs] = adresse(o.run.data());
    d[initiale] = adresse(t.initiale.data());
    d[taille] = u32(t.initiale.size());
    d[totaux] = adresse(r.totaux.data());
    d[moyenne] = adresse(&r.moyenne);
    d[nbPredictions] = u32(t.predictions.size());
    d[predictions] = adresse(r.predictions.data());
    d[tient] = t.tient() ? 1 : 0;
    d[texte] = adresse(r.texte.data());
    d[longueurTexte] = u32(r.texte.size());
    d[nbLignes] = u32(pseudocode(t.lettre).size());
    d[nbVariables] = u32(description(t.lettre).variables.size());
    d[variables] = adresse(r.variables.data());
    d[variablesDefinies] = adresse(r.definies.data());
    d[c] = adresse(o.c.data());
    d[dans] = adresse(o.dans.data());
    d[nbComptes] = u32(r.comptes.size());
    d[comptes] = adresse(r.comptes.data());
    d[nbSorties] = u32(r.sorties.size());
    d[sorties] = adresse(r.sorties.data());
}

Resultat* gResultat = nullptr;

// The C library's rand() of the programs (glibc's, of degree 31 and
// separation 3), here where the module's own C library draws otherwise, so
// that a table of a drawn shape is the one that tri_trace draws: seeded with
// 1, as a rand() never seeded is.
class RandProgrammes {
public:
    RandProgrammes()
    {
        constexpr int64_t kModule = 2147483647;
        etat_[0] = 1;
        for (size_t k = 1; k < etat_.size(); ++k) {
            // 16807 * etat mod 2^31 - 1, as the seeding computes it.
            const auto precedent = static_cast<int64_t>(static_cast<int32_t>(etat_[k - 1]));
            int64_t mot = 16807 * (precedent % 127773) - 2836 * (precedent / 127773);
            if (mot < 0) {
                mot += kModule;
            }
            etat_[k] = static_cast<uint32_t>(mot);
        }
        for (int k = 0; k < 310; ++k) {
            tirer();
        }
    }

    // The next draw, from 0 to 2^31 - 1.
    int32_t tirer()
    {
        etat_[avant_] += etat_[arriere_];
        const auto r = static_cast<int32_t>(etat_[avant_] >> 1);
        avant_ = (avant_ + 1) % etat_.size();
        arriere_ = (arriere_ + 1) % etat_.size();
        return r;
    }

private:
    std::array<uint32_t, 31> etat_{};
    size_t avant_ = 3;
    size_t arriere_ = 0;
};

// What tri_mesurer hands back: steps, comparisons, moves, greatest depth.
std::array<uint64_t, 4> gTotaux{};

// The last list read: its values, or its error.
Valeurs gLecture;
std::vector<uint32_t> gDescripteurLecture;

} // namespace

extern "C" {

// Memory for module.js to write a table or a text into; nullptr when there is none.
void* tri_allouer(uint32_t octets)
{
    return std::malloc(octets);
}

void tri_liberer(void* p)
{
    std::free(p);
}

// The most values that a table traced holds.
uint32_t tri_taille_max()
{
    return u32(kValeursMax);
}

// Traces the n values at table by the sort that lettre names (descriptions()),
// with every step's operations, checked against the step. Returns the
// trace's descriptor (kChamps uint32), valid until the next call, or nullptr,
// with tri_message saying why.
const uint32_t* tri_tracer(uint32_t lettre, const int64_t* table, uint32_t n)
{
    delete gResultat;
    gResultat = nullptr;
    if (lettre > 0x7f || trouverDescription(static_cast<char>(lettre)) == nullptr) {
        noter("unknown letter: the sorts are " + lettresConnues());
        return nullptr;
    }
    if (n > kValeursMax) {
        noter("the table holds more values than a trace does");
        return nullptr;
    }
    auto* r = new Resultat;
    gResultat = r;
    r->trace = tracer(static_cast<char>(lettre), std::vector<int64_t>(table, table + n), true, true);
    if (!r->trace.defaut.empty()) {
        // In tri_trace's words, less its name: "Tri Rapide: step 3 (...): ...".
        noter(std::string(labelDe(r->trace.lettre)) + r->trace.defaut);
        return nullptr;
    }
    aplatirEtapes(*r);
    aplatirResume(*r);
    decrire(*r);
    return r->descripteur.data();
}

// Reads the longueur bytes at texte as tri_trace reads --values=LIST.
// Returns uint32 [4]: the number of values, their address (int64), and the
// error's address and length (UTF-8, without the option's name), valid until
// the next call.
const uint32_t* tri_lire_liste(const char* texte, uint32_t longueur)
{
    gLecture = lireListe(std::string_view(texte, longueur));
    std::string_view erreur = gLecture.erreur;
    constexpr std::string_view kOption = "--values: ";
    if (erreur.substr(0, kOption.size()) == kOption) {
        erreur.remove_prefix(kOption.size());
    }
    gDescripteurLecture = {u32(gLecture.table.size()), adresse(gLecture.table.data()), adresse(erreur.data()),
                           u32(erreur.size())};
    return gDescripteurLecture.data();
}

// Reads the longueur bytes at texte as tri_trace reads a line of
// --answer=FILE: one table, as a student writes it. Returns what
// tri_lire_liste returns; an error is tri_trace's own, its place given as
// "column C" of the line (the text is one line).
const uint32_t* tri_lire_reponse(const char* texte, uint32_t longueur)
{
    constexpr std::string_view kNom = "answer";
    const Reponse r = lireReponse(std::string_view(texte, longueur), kNom);
    gLecture = {};
    if (!r.erreur.empty()) {
        gLecture.erreur = r.erreur;
    } else if (r.tables.empty()) {
        gLecture.erreur = "no table given";
    } else if (r.tables.size() > 1) {
        gLecture.erreur = "one table is checked, and the answer holds " + std::to_string(r.tables.size());
    } else if (!r.erreurs.front().empty()) {
        gLecture.erreur = r.erreurs.front();
    } else {
        gLecture.table = r.tables.front();
    }
    // "answer:L:C: stray character 'x'" reads "column C: stray character 'x'";
    // "answer:L: more than ..." reads "more than ...".
    std::string& e = gLecture.erreur;
    const std::string lieu =
        std::string(kNom) + ":" + std::to_string(r.lignes.empty() ? 1 : r.lignes.front()) + ":";
    if (e.starts_with(lieu)) {
        e.erase(0, lieu.size());
        e.insert(0, e.starts_with(" ") ? "" : "column ");
        if (e.starts_with(" ")) {
            e.erase(0, 1);
        }
    }
    gDescripteurLecture = {u32(gLecture.table.size()), adresse(gLecture.table.data()), adresse(e.data()),
                           u32(e.size())};
    return gDescripteurLecture.data();
}

// Traces, by the sort that lettre names, the table of n values that
// tri_trace --shape=SHAPE --bound=borne LETTER n traces, SHAPE the rank
// forme in kFormes (its drawn values from a rand() started afresh), without
// keeping its operations: what tri_trace --sizes measures at each size.
// Returns uint64 [4], steps, comparisons, moves and greatest depth, valid
// until the next call, or nullptr, with tri_message saying why.
const uint64_t* tri_mesurer(uint32_t lettre, uint32_t forme, uint32_t n, int64_t borne)
{
    if (lettre > 0x7f || trouverDescription(static_cast<char>(lettre)) == nullptr) {
        noter("unknown letter: the sorts are " + lettresConnues());
        return nullptr;
    }
    if (forme >= kFormes.size() || n > kValeursMax || borne < 1) {
        noter("no such shape, size or bound: the shapes are ranked from 0 to " +
              std::to_string(kFormes.size() - 1) + ", the sizes from 0 to " + std::to_string(kValeursMax) +
              ", the bound 1 or more");
        return nullptr;
    }
    std::vector<int64_t> table(n);
    RandProgrammes rand;
    remplir(kFormes[forme], table.data(), n, borne, [&rand](int64_t* T, size_t taille, int64_t b) {
        for (size_t k = 0; k < taille; ++k) {
            T[k] = static_cast<int64_t>(rand.tirer()) % b;
        }
    });
    const Trace t = tracer(static_cast<char>(lettre), table);
    if (!t.defaut.empty()) {
        noter(std::string(labelDe(t.lettre)) + t.defaut);
        return nullptr;
    }
    gTotaux = {t.totaux.etapes, t.totaux.comparaisons, t.totaux.mouvements, t.totaux.profondeur};
    return gTotaux.data();
}

// The value at n of the curve of rank k of the sort that lettre names
// (Description::courbes), or -1 where it has none.
double tri_courbe(uint32_t lettre, uint32_t k, uint32_t n)
{
    const Description* d = lettre > 0x7f ? nullptr : trouverDescription(static_cast<char>(lettre));
    if (d == nullptr || k >= d->courbes.size()) {
        return -1;
    }
    return d->courbes[k].valeur(n);
}

// What the last failure said, as a C string.
const char* tri_message()
{
    return gMessage;
}

} // extern "C"

#if defined(__wasm__)

#include <new>
#include <stdexcept>
#include <typeinfo>

// The two entry points of a throw, which the C++ runtime of this build lacks:
// with exception handling off, no handler could ever run, so the throw notes
// what the exception says and stops the module.
// Replaces the runtime's: memory or a trap, never nullptr.
void* operator new(size_t taille)
{
    void* p = std::malloc(taille == 0 ? 1 : taille);
    if (p == nullptr) {
        noter("out of memory");
        __builtin_trap();
    }
    return p;
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}

extern "C" void* __cxa_allocate_exception(size_t taille) noexcept
{
    // An exception object is small; when even that cannot be had, the message
    // says so without it.
    void* p = std::malloc(taille);
    if (p == nullptr) {
        noter("out of memory");
        __builtin_trap();
    }
    return p;
}

extern "C" [[noreturn]] void __cxa_throw(void* exception, std::type_info* type, void (*)(void*))
{
    // Only the standard exceptions below are thrown by the module's sources;
    // each derives from std::exception alone, so its address is one.
    if (*type == typeid(std::bad_alloc) || *type == typeid(std::bad_array_new_length)) {
        noter("out of memory");
    } else if (*type == typeid(std::invalid_argument) || *type == typeid(std::logic_error) ||
               *type == typeid(std::runtime_error) || *type == typeid(std::length_error) ||
               *type == typeid(std::out_of_range)) {
        noter(static_cast<const std::exception*>(exception)->what());
    } else {
        noter("the trace stopped on an unexpected exception");
    }
    __builtin_trap();
}

#endif
