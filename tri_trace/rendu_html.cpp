#include <string>
#include <vector>

#include "page_modele.h"
#include "rendu.h"

std::string html(const std::vector<Tracee>& traces)
{
    // Inside a script element, "</" could close it: JSON lets "/" be escaped.
    const std::string donnees = jsonCompact(traces);
    std::string page = kPageAvant;
    page.reserve(page.size() + donnees.size() + sizeof kPageApres);
    for (size_t k = 0; k < donnees.size(); ++k) {
        page += donnees[k];
        if (donnees[k] == '<' && k + 1 < donnees.size() && donnees[k + 1] == '/') {
            page += '\\';
        }
    }
    page += kPageApres;
    return page;
}
