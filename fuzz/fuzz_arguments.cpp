// The command-line reading of tri_choix must agree with a straightforward
// reading by strtoll, saturated, followed by the range rule, on every byte
// string, and must never read past its input.

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "arguments.h"
#include "lecture.h"

using fuzz::verifier;

namespace {

struct Reference {
    long long valeur;
    std::string lu; // from the first character strtoll keeps to where it stops
};

Reference lireParStrtoll(const std::string& texte)
{
    errno = 0;
    char* fin = nullptr;
    const long long valeur = std::strtoll(texte.c_str(), &fin, 10);
    if (fin == texte.c_str()) {
        return {0, {}};
    }
    size_t debut = 0;
    while (std::strchr(" \t\n\v\f\r", texte[debut]) != nullptr && texte[debut] != '\0') {
        ++debut;
    }
    return {valeur, texte.substr(debut, static_cast<size_t>(fin - texte.c_str()) - debut)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const fuzz::Arguments lus = fuzz::decouperArguments(donnees, taille);
    const std::vector<std::string_view>& arguments = lus.vues;
    const std::vector<std::string>& textes = lus.textes;

    const Lecture lecture = lireArguments(arguments);
    if (arguments.size() != 3) {
        verifier(lecture.resultat == Lecture::Resultat::usage);
        return 0;
    }
    const Reference taillePrevue = lireParStrtoll(textes[1]);
    if (taillePrevue.valeur < 0 || taillePrevue.valeur > INT32_MAX) {
        verifier(lecture.resultat == Lecture::Resultat::tailleHorsBornes);
        // The message quotes at most the first 40 characters read.
        const std::string cite =
            taillePrevue.lu.size() > 40 ? taillePrevue.lu.substr(0, 40) + "..." : taillePrevue.lu;
        verifier(lecture.message == "invalid size " + cite + ": the size must be from 0 to 2147483647");
        return 0;
    }
    verifier(lecture.resultat == Lecture::Resultat::trier);
    verifier(lecture.typeAlgo == (textes[0].empty() ? '\0' : textes[0][0]));
    verifier(lecture.taille == taillePrevue.valeur);
    verifier(lecture.afficher == (lireParStrtoll(textes[2]).valeur != 0));

    for (const std::string& texte : textes) {
        const EntierLu lu = lireEntier(texte);
        const Reference prevu = lireParStrtoll(texte);
        verifier(lu.valeur == prevu.valeur);
        verifier(lu.texte == prevu.lu);
    }
    return 0;
}
