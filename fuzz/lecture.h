#pragma once

// What the fuzzers share: turning bytes into a table or into a command
// line's arguments, printing a table as the programs do, and failing loudly.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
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

// A command line's arguments, separated by NUL bytes as they are in memory.
// Each is copied into a buffer of exactly its length, without a terminator,
// so that reading past it is caught; vues are the arguments as a program
// reads them, textes the same as strings.
struct Arguments {
    std::vector<std::string> textes;
    std::vector<std::unique_ptr<char[]>> tampons;
    std::vector<std::string_view> vues;
};

inline Arguments decouperArguments(const uint8_t* donnees, size_t taille)
{
    Arguments a;
    a.textes.emplace_back();
    for (size_t k = 0; k < taille; ++k) {
        if (donnees[k] == 0) {
            a.textes.emplace_back();
        } else {
            a.textes.back().push_back(static_cast<char>(donnees[k]));
        }
    }
    for (const std::string& texte : a.textes) {
        a.tampons.push_back(std::make_unique<char[]>(texte.size()));
        std::memcpy(a.tampons.back().get(), texte.data(), texte.size());
        a.vues.emplace_back(a.tampons.back().get(), texte.size());
    }
    return a;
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

// Whether a message is one line that is safe on a terminal: printable ASCII
// and well-formed UTF-8 only, without a C1 control, a bidirectional
// formatting character or a line or paragraph separator, the ones that
// would move the cursor or show the line in another order.
inline bool uneLigneSure(std::string_view s)
{
    for (size_t k = 0; k < s.size();) {
        const auto b = static_cast<unsigned char>(s[k]);
        if (b < 0x80) {
            if (b < 0x20 || b == 0x7f) {
                return false;
            }
            ++k;
            continue;
        }
        // The well-formed sequences' bytes (Unicode's table 3-7).
        const size_t n = b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : 2;
        const unsigned char bas = b == 0xe0 ? 0xa0 : b == 0xf0 ? 0x90 : 0x80;
        const unsigned char haut = b == 0xed ? 0x9f : b == 0xf4 ? 0x8f : 0xbf;
        if (b < 0xc2 || b > 0xf4 || k + n > s.size()) {
            return false;
        }
        for (size_t j = 1; j < n; ++j) {
            const auto c = static_cast<unsigned char>(s[k + j]);
            if (c < (j == 1 ? bas : 0x80) || c > (j == 1 ? haut : 0xbf)) {
                return false;
            }
        }
        const std::string_view seq = s.substr(k, n);
        const auto c1 = static_cast<unsigned char>(seq[1]);
        if (b == 0xc2 && c1 < 0xa0) {
            return false; // U+0080 to U+009F
        }
        if (seq == "\xe2\x80\xa8" || seq == "\xe2\x80\xa9" ||
            (seq >= "\xe2\x80\xaa" && seq <= "\xe2\x80\xae") ||
            (seq >= "\xe2\x81\xa6" && seq <= "\xe2\x81\xa9")) {
            return false; // U+2028 to U+202E, U+2066 to U+2069
        }
        k += n;
    }
    return true;
}

} // namespace fuzz
