#include <string>
#include <vector>

#include "page_modele.h"
#include "rendu.h"

std::string html(const std::vector<Tracee>& traces)
{
    // Inside a script element, "</" could close it and "<!--" change how it
    // is read: every '<' is written as JSON's \u003c, which reads the same.
    const std::string donnees = jsonCompact(traces);
    std::string page = kPageAvant;
    page.reserve(page.size() + donnees.size() + sizeof kPageApres);
    for (const char c : donnees) {
        if (c == '<') {
            page += "\\u003c";
        } else {
            page += c;
        }
    }
    page += kPageApres;
    return page;
}
