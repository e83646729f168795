// tri_choix LETTER SIZE FLAG: fills a table of SIZE values from 0 to 49,
// sorts it with the algorithm that LETTER names and, when FLAG reads as
// non-zero, prints the algorithm's label line and the sorted table.

#include <cstdio>
#include <memory>
#include <string>

#include "arguments.h"
#include "programme.h"
#include "sortie.h"
#include "utils.h"

namespace {

constexpr int64_t MAX = 50;

int trierEtAfficher(const Lecture& lecture)
{
    const int64_t taille = lecture.taille;
    const auto n = static_cast<size_t>(taille);
    // Default-initialised, not zero-filled: genTab writes every element before
    // anything reads it.
    const std::unique_ptr<int64_t[]> tab(new int64_t[n]);
    genTab(tab.get(), taille, MAX);
    if (const Algorithme* algorithme = trouverAlgorithme(lecture.typeAlgo)) {
        algorithme->trier(tab.get(), n);
        if (lecture.afficher) {
            ecrireLigne(algorithme->label);
            affichertab(tab.get(), static_cast<int>(taille));
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string nomAffiche = nomProgramme(argc, argv, "tri_choix");
    const char* nom = nomAffiche.c_str();
    return executerProgramme(nom, [&] {
        const Lecture lecture = lireArguments(argumentsDe(argc, argv));
        switch (lecture.resultat) {
        case Lecture::Resultat::usage:
            std::printf("Usage: %s [typeAlgo]\xC2\xA0[taille] [isAfficher]\n", nom);
            return 1;
        case Lecture::Resultat::tailleHorsBornes:
            std::fprintf(stderr, "%s: %s\n", nom, lecture.message.c_str());
            return 1;
        case Lecture::Resultat::trier:
            break;
        }
        return trierEtAfficher(lecture);
    });
}
