/*
 * Converts shapes to names and back through one table, whose order must match both kFormes and the
 * enumerators' values, and counts their draws.
 */
#include "formes.h"

namespace {

constexpr std::array<std::string_view, kFormes.size()> kNoms{"random", "ascending", "descending", "equal",
                                                             "organ",  "few",       "nearly"};

} // namespace

const char* nomForme(Forme forme)
{
    // Null-terminated, since each view covers a whole string literal.
    return kNoms.at(static_cast<size_t>(forme)).data();
}

std::optional<Forme> formeNommee(std::string_view nom)
{
    for (size_t k = 0; k < kNoms.size(); ++k) {
        if (kNoms[k] == nom) {
            return kFormes[k];
        }
    }
    return std::nullopt;
}

bool estTiree(Forme forme)
{
    return forme == Forme::aleatoire || forme == Forme::peuDeValeurs;
}

size_t tiragesDe(Forme forme, size_t n)
{
    // For n = 21 this gives 2 draws, for n = 22 it gives 3.
    if (forme == Forme::presqueTriee) {
        // One per run of at least two positions.
        return n / kPasPresqueTriee + (n % kPasPresqueTriee >= 2 ? 1 : 0);
    }
    return estTiree(forme) ? n : 0;
}
