#include <string>
#include <string_view>
#include <vector>

#include "page_modele.h"
#include "rendu.h"

std::string html(const std::vector<Tracee>& traces)
{
    const std::string donnees = jsonPage(traces);
    size_t taille = donnees.size();
    for (const std::string_view piece : kPageAvant) {
        taille += piece.size();
    }
    for (const std::string_view piece : kPageApres) {
        taille += piece.size();
    }
    std::string page;
    page.reserve(taille + donnees.size() / 4);
    for (const std::string_view piece : kPageAvant) {
        page += piece;
    }
    // Inside a script element, "<" could begin "</script" or "<!--": JSON
    // strings may write it as \u003c, and it appears nowhere else in JSON.
    for (const char c : donnees) {
        if (c == '<') {
            page += "\\u003c";
        } else {
            page += c;
        }
    }
    for (const std::string_view piece : kPageApres) {
        page += piece;
    }
    return page;
}
