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
    return "'" + affichable(s.substr(0, kCitationMax)) + (s.size() > kCitationMax ? "...'" : "'");
}
