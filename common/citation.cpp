#include "citation.h"

std::string affichable(std::string_view s)
{
    std::string r;
    r.reserve(s.size());
    for (const char c : s) {
        const auto octet = static_cast<unsigned char>(c);
        r += octet >= 0x20 && octet < 0x7f ? c : '?';
    }
    return r;
}

std::string cite(std::string_view s)
{
    // Built by appends: g++ 12 at -O3 misreads "'" + a temporary as copies
    // that may overlap.
    std::string r = "'";
    r.append(affichable(s.substr(0, kCitationMax)));
    r.append(s.size() > kCitationMax ? "...'" : "'");
    return r;
}
