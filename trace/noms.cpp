// The names that every form of a trace shares.

#include <vector>

#include "programme.h"
#include "trace.h"

// Gives the wording for a sort's letter and picks a trace's closing table. An unknown letter
// yields an empty label but still "writes"; without steps, the initial table stands.
const char* nomMouvements(char lettre)
{
    switch (lettre) {
    case 'i':
        return "shifts";
    case 'r':
        return "exchanges";
    default:
        return "writes";
    }
}

const char* labelDe(char lettre)
{
    const Algorithme* a = trouverAlgorithme(lettre);
    return a != nullptr ? a->label : "";
}

const std::vector<int64_t>& tableFinale(const Trace& trace)
{
    return trace.etapes.empty() ? trace.initiale : trace.etapes.back().table;
}
