// tri_trace [OPTIONS] LETTERS SIZE: every step of insertion, quick and merge
// sort on one table, as text, a step diagram (SVG), JSON or a page, with exact
// counts checked against the algorithms' analysis.

#include <cstdio>
#include <new>
#include <string>

#include "execution.h"
#include "options.h"
#include "programme.h"
#include "utils.h"
#include "version.h"

namespace {

void ecrire(const std::string& s)
{
    ecrireOctets(stdout, s.data(), s.size());
}

} // namespace

int main(int argc, char** argv)
{
    const std::string nomAffiche = nomProgramme(argc, argv, "tri_trace");
    const char* nom = nomAffiche.c_str();
    const Options o = lireOptions(argumentsDe(argc, argv));
    switch (o.resultat) {
    case Options::Resultat::erreur:
        std::fprintf(stderr, "%s: %s\n", nom, o.message.c_str());
        return 1;
    case Options::Resultat::aide:
        ecrire(aide(nom));
        return terminerSortie(nom);
    case Options::Resultat::version:
        ecrire(std::string("tri_trace ") + kVersion + "\n");
        return terminerSortie(nom);
    case Options::Resultat::pseudocode:
    case Options::Resultat::tracer:
        break;
    }
    try {
        return executer(o, nom);
    } catch (const std::bad_alloc&) {
        return signalerManqueMemoire(nom);
    }
}
