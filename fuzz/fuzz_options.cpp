// tri_trace's reading of its command line, on every byte string: it never
// reads past an argument, and it either refuses in one line that is safe on a
// terminal or gives options that hold together.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "citation.h"
#include "description.h"
#include "lecture.h"
#include "options.h"

using fuzz::verifier;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const fuzz::Arguments lus = fuzz::decouperArguments(donnees, taille);
    const std::vector<std::string_view>& arguments = lus.vues;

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
        verifier(trouverDescription(lettre) != nullptr);
    }
    verifier(!(o.valeursDonnees && !o.entree.empty()));
    // The experiment: sizes a trace takes, increasing, each once; each shape once.
    for (size_t k = 0; k < o.tailles.size(); ++k) {
        verifier(o.tailles[k] >= 1 && o.tailles[k] <= 1000 && (k == 0 || o.tailles[k - 1] < o.tailles[k]));
    }
    verifier(o.tailles.empty() || !o.formes.empty());
    for (size_t k = 0; k < o.formes.size(); ++k) {
        for (size_t j = 0; j < k; ++j) {
            verifier(o.formes[j] != o.formes[k]);
        }
    }
    return 0;
}
