// tri_demo: for insertion, quick and merge sort in turn, prints the label
// line, then a list of 100 values from 0 to 299 before and after sorting it.
// Arguments are ignored.

#include <array>
#include <vector>

#include "programme.h"
#include "sortie.h"
#include "utils.h"

namespace {

constexpr size_t kLongueur = 100;
constexpr size_t kBorne = 300;

} // namespace

int main(int argc, char** argv)
{
    const std::string nom = nomProgramme(argc, argv, "tri_demo");
    return executerProgramme(nom.c_str(), [] {
        // One list per stage, kept until the end of the run.
        std::array<std::vector<int64_t>, kAlgorithmes.size()> listes;
        for (size_t etape = 0; etape < kAlgorithmes.size(); ++etape) {
            const Algorithme& algorithme = kAlgorithmes[etape];
            std::vector<int64_t>& liste = listes[etape];
            ecrireLigne(algorithme.label);
            liste = listeAlea(kLongueur, kBorne);
            affichertab(liste.data(), static_cast<int>(liste.size()));
            algorithme.trier(liste.data(), liste.size());
            affichertab(liste.data(), static_cast<int>(liste.size()));
        }
        return 0;
    });
}
