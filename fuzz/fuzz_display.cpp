// A table rendered by affichertab must read back as the same values, element
// for element, in the exact line format.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "lecture.h"

using fuzz::verifier;

namespace {

// Consumes `attendu` at the front of `texte`, or fails.
void attendre(std::string_view& texte, std::string_view attendu)
{
    verifier(texte.substr(0, attendu.size()) == attendu);
    texte.remove_prefix(attendu.size());
}

int64_t lireNombre(std::string_view& texte)
{
    // Signed decimal with no plus sign, no leading zeros and no blanks.
    verifier(!texte.empty() && texte[0] != '+');
    const size_t chiffres = texte[0] == '-' ? 1 : 0;
    verifier(texte.size() > chiffres);
    verifier(texte[chiffres] != '0' || texte.size() == chiffres + 1 || texte[chiffres + 1] < '0' ||
             texte[chiffres + 1] > '9');
    int64_t valeur = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    verifier(erreur == std::errc{});
    texte.remove_prefix(static_cast<size_t>(fin - texte.data()));
    return valeur;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    std::vector<int64_t> t(taille / sizeof(int64_t));
    if (!t.empty()) {
        std::memcpy(t.data(), donnees, t.size() * sizeof(int64_t));
    }

    const std::string rendu = fuzz::imprimer(t);
    std::string_view texte = rendu;

    if (t.empty()) {
        verifier(texte == "[ ]\n");
    } else {
        attendre(texte, "[ ");
        for (size_t k = 0; k < t.size(); ++k) {
            verifier(lireNombre(texte) == t[k]);
            attendre(texte, k + 1 < t.size() ? " , " : " ]\n");
        }
        verifier(texte.empty());
    }
    return 0;
}
