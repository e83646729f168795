// tri_trace [OPTIONS] LETTERS SIZE: every step of insertion, quick and merge
// sort on one table, as text, a step diagram (SVG), JSON or a page, with exact
// counts checked against the algorithms' analysis.

#include <cstdio>
#include <string>

#include "execution.h"
#include "options.h"
#include "programme.h"
#include "rendu.h"
#include "sortie.h"
#include "version.h"

int main(int argc, char** argv)
{
    const std::string nomAffiche = nomProgramme(argc, argv, "tri_trace");
    const char* nom = nomAffiche.c_str();
    return executerProgramme(nom, [&] {
        const Options o = lireOptions(argumentsDe(argc, argv));
        switch (o.resultat) {
        case Options::Resultat::erreur:
            std::fprintf(stderr, "%s: %s\n", nom, o.message.c_str());
            return 1;
        case Options::Resultat::aide:
            ecrireOctets(stdout, aide(nom));
            return 0;
        case Options::Resultat::version:
            ecrireOctets(stdout, std::string("tri_trace ") + kVersion + "\n");
            return 0;
        case Options::Resultat::pseudocode:
        case Options::Resultat::tracer:
            break;
        }
        return executer(o, nom, html);
    });
}
