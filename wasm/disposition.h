#pragma once

#include <array>
#include <cstdint>

// The layout of what the page's WebAssembly module hands back (module.cpp),
// written once: module.cpp fills the arrays in this order, and the page's
// constants (constantes.js, made at build time by constantes.cpp) give the
// page the same names in the same order.

namespace disposition {

// One step, as kChampsEtape uint32 in this order.
enum ChampEtape : uint32_t {
    genre, // the kind of step among every sort's, in the order of descriptions()
    first,
    end, // the routines' `size` argument
    middle,
    cle, // insertion: the key's position before the step
    position,
    comparaisons,
    mouvements,
    autoEchanges, // partition: exchanges of an element with itself
    profondeur,
    premierChangement, // its changes are [premierChangement, finChangements)
    finChangements,
    premiereOperation, // its operations are [premiereOperation, finOperations)
    finOperations,
    premierCompte, // counting and radix sort: its C is comptes[premierCompte, finComptes)
    finComptes,
    premiereSortie, // and its B sorties[premiereSortie, finSorties), empty before B is written
    finSorties,
    kChampsEtape
};

// The descriptor of the last trace: kChamps uint32 in this order, addresses
// in the module's memory and counts.
enum Champ : uint32_t {
    nbEtapes,
    etapes,        // uint32 [nbEtapes][kChampsEtape]
    valeursEtapes, // int64 [nbEtapes]: insertion the key, partition the pivot
    nbChangements,
    positionsChangees, // uint32 [nbChangements]
    valeursChangees,   // int64 [nbChangements]: the value written there
    nbOperations,
    ops,       // uint8 [nbOperations]: Op
    a,         // int32 [nbOperations]: the first position of "at"
    b,         // int32 [nbOperations]: the second, or -1
    lignes,    // uint8 [nbOperations]: the pseudocode's 1-based line
    v0,        // int64 [nbOperations]: the first value
    v1,        // int64 [nbOperations]: the second value, or 0
    resultats, // uint8 [nbOperations]: compare: 1 when the test held
    runs,      // uint8 [nbOperations]: Run
    initiale,  // int64 [taille]
    taille,
    totaux,  // uint64 [5]: steps, comparisons, moves, greatest depth, self-exchanges
    moyenne, // double: quick sort's average comparisons over distinct values
    nbPredictions,
    predictions, // uint64 [nbPredictions][3]: measured, predicted, 1 bound | 2 holds
    tient,       // 1 when every prediction holds
    texte,       // UTF-8, lines ended by \n: label, moves, each prediction's
                 // text, then the pseudocode's lines
    longueurTexte,
    nbLignes,          // the pseudocode's lines
    nbVariables,       // the sort's variables (Description::variables)
    variables,         // int64 [nbOperations][nbVariables]: their values at each operation
    variablesDefinies, // uint8 [nbOperations]: bit k set when variable k holds a value
    c,                 // int32 [nbOperations]: the third position, or -1
    dans,              // uint8 [nbOperations]: the array of position k (a, b, c) in bits 2k and 2k + 1,
                       // Tableau: 0 A, 1 C, 2 B
    nbComptes,
    comptes, // int64 [nbComptes]: each step's C as it leaves it, the steps' one after another
    nbSorties,
    sorties, // int64 [nbSorties]: each step's B as it leaves it
    kChamps
};

// The names of the fields above, in their order: what the page reads them by.
inline constexpr std::array<const char*, 18> kNomsChampsEtape{{
    "genre",
    "first",
    "end",
    "middle",
    "cle",
    "position",
    "comparaisons",
    "mouvements",
    "autoEchanges",
    "profondeur",
    "premierChangement",
    "finChangements",
    "premiereOperation",
    "finOperations",
    "premierCompte",
    "finComptes",
    "premiereSortie",
    "finSorties",
}};
inline constexpr std::array<const char*, 34> kNomsChamps{{
    "nbEtapes",
    "etapes",
    "valeursEtapes",
    "nbChangements",
    "positionsChangees",
    "valeursChangees",
    "nbOperations",
    "ops",
    "a",
    "b",
    "lignes",
    "v0",
    "v1",
    "resultats",
    "runs",
    "initiale",
    "taille",
    "totaux",
    "moyenne",
    "nbPredictions",
    "predictions",
    "tient",
    "texte",
    "longueurTexte",
    "nbLignes",
    "nbVariables",
    "variables",
    "variablesDefinies",
    "c",
    "dans",
    "nbComptes",
    "comptes",
    "nbSorties",
    "sorties",
}};

static_assert(kNomsChampsEtape.size() == kChampsEtape);
static_assert(kNomsChamps.size() == kChamps);

} // namespace disposition
