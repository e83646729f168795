// tri_trace's reading of its command line, on every byte string: it never
// reads past an argument, and it either refuses in one line that is safe on a
// terminal or gives options that hold together.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "citation.h"
#include "lecture.h"
#include "options.h"

namespace {

void verifier(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    // Arguments are separated by NUL bytes, as they are in memory; each is
    // copied into a buffer of exactly its length, without a terminator, so
    // that reading past it is caught.
    std::vector<std::string> textes(1);
    for (size_t k = 0; k < taille; ++k) {
        if (donnees[k] == 0) {
            textes.emplace_back();
        } else {
            textes.back().push_back(static_cast<char>(donnees[k]));
        }
    }
    std::vector<std::unique_ptr<char[]>> tampons;
    std::vector<std::string_view> arguments;
    for (const std::string& texte : textes) {
        tampons.push_back(std::make_unique<char[]>(texte.size()));
        std::memcpy(tampons.back().get(), texte.data(), texte.size());
        arguments.emplace_back(tampons.back().get(), texte.size());
    }

    const Options o = lireOptions(arguments);
    const Options encore = lireOptions(arguments);
    verifier(o.resultat == encore.resultat && o.message == encore.message);
    if (o.resultat == Options::Resultat::erreur) {
        // One line, whatever was given: bytes that could move the cursor
        // are shown as \xHH, long quotations cut. A message quotes at most
        // two texts, each of at most kCitationMax characters, a character
        // shown in at most 16 bytes (four bytes as \xHH).
        verifier(!o.message.empty());
        verifier(fuzz::uneLigneSure(o.message));
        verifier(o.message.size() <= 2 * (kCitationMax * 16 + 5) + 200);
        return 0;
    }
    if (o.resultat != Options::Resultat::tracer) {
        return 0;
    }
    verifier(o.borne >= 1);
    verifier(o.taille <= 1000);
    if (!o.demo) {
        verifier(!o.lettres.empty());
    }
    for (const char lettre : o.lettres) {
        verifier(std::strchr("irfh", lettre) != nullptr);
    }
    verifier(!(o.valeursDonnees && !o.entree.empty()));
    return 0;
}
