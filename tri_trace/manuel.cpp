// manuel IN OUT: writes the manual page OUT from IN, with the lists of the
// sorts that it holds made from the descriptions, at build time:
//   %%TRI_TRIS%%            insertion sort, quick sort, ... and quick sort
//                           with Hoare's partition
//   %%TRI_LABELS%%          \fBTri Insertion:\fR, ... and \fBTri Hoare:\fR
//   %%TRI_LETTRES_ET%%      \fBi\fR, \fBr\fR, \fBf\fR and \fBh\fR
//   %%TRI_LETTRES_OU%%      i, r, f or h

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "description.h"

namespace {

// The programs' labels in bold, as the manual names a sort in a message.
std::string labels()
{
    std::vector<std::string> mots;
    for (const Description* d : descriptions()) {
        std::string label = d->label;
        while (!label.empty() && label.back() == ' ') {
            label.pop_back();
        }
        mots.push_back(label);
    }
    return enumerer(mots, "and", "\\fB", "\\fR");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: manuel IN OUT\n", stderr);
        return 1;
    }
    std::ifstream entree(argv[1], std::ios::binary);
    if (!entree) {
        std::perror(argv[1]);
        return 1;
    }
    // Read through the stream buffer, not an istreambuf_iterator, which GCC 12
    // takes for a null dereference once it is inlined at -O2.
    std::ostringstream tout;
    tout << entree.rdbuf();
    std::string s = tout.str();
    const std::vector<std::pair<std::string, std::string>> listes = {
        {"%%TRI_TRIS%%", trisEnMots(FormeTris::noms)},
        {"%%TRI_LABELS%%", labels()},
        {"%%TRI_LETTRES_ET%%", lettresEnMots("and", "\\fB", "\\fR")},
        {"%%TRI_LETTRES_OU%%", lettresEnMots("or")},
    };
    for (const auto& [nom, texte] : listes) {
        for (size_t p = s.find(nom); p != std::string::npos; p = s.find(nom, p + texte.size())) {
            s.replace(p, nom.size(), texte);
        }
    }
    std::FILE* f = std::fopen(argv[2], "wb");
    if (f == nullptr || std::fwrite(s.data(), 1, s.size(), f) != s.size() || std::fclose(f) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
