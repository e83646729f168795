// Where a traced table came from, in the words every form shares.

#include <string>

#include "citation.h"
#include "rendu.h"

// Starts from the table's size, whatever the source, and appends the detail that the source calls
// for; the JSON description takes the result whole, as does the SVG title outside --demo.
std::string decrireOrigine(const Origine& o)
{
    std::string taille = "size " + std::to_string(o.taille);
    switch (o.source) {
    case Source::forme:
        return taille + ", shape " + o.forme + ": " + o.tirage;
    case Source::demo:
        return taille + ", " + o.tirage;
    case Source::valeurs:
        return taille + ", given by --values";
    case Source::fichier:
        return taille + ", read from " + telQuel(o.fichier);
    case Source::entreeStandard:
        return taille + ", read from standard input";
    case Source::eleve:
        return taille + ", drawn for student " + cite(o.eleve) + ": " + o.tirage;
    }
    // Reached only if o.source matches no case above: the size then stands alone.
    return taille;
}
