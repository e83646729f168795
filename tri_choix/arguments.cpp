/*
 * Reads a sort's letter, size and display flag into a Lecture. lireEntier skips blanks, takes a
 * sign and digits, stops at the first other character and saturates a value out of range.
 * lireArguments builds on it and sets resultat to trier only for three arguments with the size in
 * range.
 */
#include "arguments.h"

#include <limits>

#include "programme.h"

namespace {

// White space as the C locale classifies it.
bool estBlanc(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool estChiffre(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

EntierLu lireEntier(std::string_view texte)
{
    size_t pos = 0;
    while (pos < texte.size() && estBlanc(texte[pos])) {
        ++pos;
    }
    const size_t debut = pos;
    const bool negatif = pos < texte.size() && texte[pos] == '-';
    if (pos < texte.size() && (texte[pos] == '-' || texte[pos] == '+')) {
        ++pos;
    }
    const size_t premierChiffre = pos;
    // Accumulated as a negative number, whose range reaches INT64_MIN.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    int64_t negation = 0;
    bool sature = false;
    while (pos < texte.size() && estChiffre(texte[pos])) {
        const int chiffre = texte[pos] - '0';
        // Tests that negation * 10 - chiffre stays at or above kMin without computing it, since
        // signed overflow is undefined. The division truncates toward zero: from
        // -922337203685477580, an 8 still fits and gives kMin, a 9 saturates.
        if (negation < (kMin + chiffre) / 10) {
            sature = true;
        } else {
            negation = negation * 10 - chiffre;
        }
        ++pos;
    }
    if (pos == premierChiffre) {
        return {0, {}};
    }
    int64_t valeur = 0;
    if (negatif) {
        valeur = sature ? kMin : negation;
    } else if (sature || negation == kMin) {
        valeur = std::numeric_limits<int64_t>::max();
    } else {
        valeur = -negation;
    }
    return {valeur, texte.substr(debut, pos - debut)};
}

Lecture lireArguments(std::span<const std::string_view> arguments)
{
    Lecture lecture;
    if (arguments.size() != 3) {
        return lecture;
    }
    // Indexing an empty string_view is undefined, hence the null character.
    lecture.typeAlgo = arguments[0].empty() ? '\0' : arguments[0][0];
    const EntierLu taille = lireEntier(arguments[1]);
    if (taille.valeur < 0 || taille.valeur > kTailleMax) {
        lecture.resultat = Lecture::Resultat::tailleHorsBornes;
        lecture.message = "invalid size ";
        lecture.message += extraitDe(taille.texte);
        lecture.message += ": the size must be from 0 to ";
        lecture.message += std::to_string(kTailleMax);
        return lecture;
    }
    lecture.taille = taille.valeur;
    lecture.afficher = lireEntier(arguments[2]).valeur != 0;
    lecture.resultat = Lecture::Resultat::trier;
    return lecture;
}
