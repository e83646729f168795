#pragma once

// What the fuzzers share: turning bytes into a table, printing one as the
// programs do, and failing loudly.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "utils.h"

namespace fuzz {

using Table = std::vector<int64_t>;

inline void verifier(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// The first byte chooses how wide each value is, so that some tables are
// full of repeated values and others span the whole int64 range. At most
// tailleMax values are read.
inline Table lireTable(const uint8_t* donnees, size_t taille,
                       size_t tailleMax = std::numeric_limits<size_t>::max())
{
    const size_t largeur = size_t{1} << (donnees[0] % 4); // 1, 2, 4 or 8 bytes
    Table t;
    for (size_t pos = 1; pos + largeur <= taille && t.size() < tailleMax; pos += largeur) {
        uint64_t brut = 0;
        std::memcpy(&brut, donnees + pos, largeur);
        const unsigned decalage = static_cast<unsigned>(64 - 8 * largeur);
        // Sign-extended from its width.
        t.push_back(static_cast<int64_t>(brut << decalage) >> decalage);
    }
    return t;
}

// The line that affichertab writes for t, newline included.
inline std::string imprimer(const Table& t)
{
    char* tampon = nullptr;
    size_t longueur = 0;
    std::FILE* flux = open_memstream(&tampon, &longueur);
    verifier(flux != nullptr);
    affichertab(t.data(), static_cast<int>(t.size()), flux);
    verifier(std::fclose(flux) == 0);
    std::string ligne(tampon, longueur);
    std::free(tampon);
    return ligne;
}

} // namespace fuzz
