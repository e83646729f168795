// The list of the sorts that the trace knows, one description each.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "description.h"

// Gathers the sorts' descriptions into one ordered list and answers lookups by walking it. That
// order is a shared rule: it fixes the sequence of the letters and the numbers that kinds of step
// get across all sorts. An unknown letter gives nullptr from one lookup and an exception from the
// other.
const Description& descriptionInsertion();
const Description& descriptionRapide();
const Description& descriptionFusion();
const Description& descriptionTas();

const std::vector<const Description*>& descriptions()
{
    static const std::vector<const Description*> tous{&descriptionInsertion(), &descriptionRapide(),
                                                      &descriptionFusion(), &descriptionTas()};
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

// Insertion sort comes first with one kind, so kind 0 of the second sort is numbered 1. The match
// is by address: a copy of a description would run past the whole list.
uint32_t genreGlobal(const Description& d, uint8_t genre)
{
    uint32_t avant = 0;
    for (const Description* autre : descriptions()) {
        if (autre == &d) {
            break;
        }
        avant += static_cast<uint32_t>(autre->genres.size());
    }
    return avant + genre;
}

// A genre out of range throws std::out_of_range through at().
bool nomme(const Description& d, uint8_t genre, Champ champ)
{
    const std::vector<ChampNomme>& champs = d.genres.at(genre).champs;
    return std::any_of(champs.begin(), champs.end(),
                       [champ](const ChampNomme& c) { return c.champ == champ; });
}

std::string lettresConnues()
{
    std::string s;
    for (const Description* d : descriptions()) {
        s += d->lettre;
    }
    return s;
}
