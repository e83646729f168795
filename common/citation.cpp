#include "citation.h"

#include <algorithm>
#include <array>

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

Caractere lireUtf8(std::string_view s)
{
    if (s.empty()) {
        return {};
    }
    const auto tete = static_cast<unsigned char>(s[0]);
    if (tete < 0x80) {
        return {.point = tete, .octets = 1};
    }
    // The lead byte gives the length and the first bits; the smallest code
    // point of each length rules out overlong forms.
    size_t octets = 0;
    char32_t point = 0;
    char32_t minimum = 0;
    if (tete >= 0xc2 && tete <= 0xdf) {
        octets = 2;
        point = tete & 0x1fU;
        minimum = 0x80;
    } else if (tete >= 0xe0 && tete <= 0xef) {
        octets = 3;
        point = tete & 0x0fU;
        minimum = 0x800;
    } else if (tete >= 0xf0 && tete <= 0xf4) {
        octets = 4;
        point = tete & 0x07U;
        minimum = 0x10000;
    } else {
        return {};
    }
    if (s.size() < octets) {
        return {};
    }
    for (size_t k = 1; k < octets; ++k) {
        const auto suite = static_cast<unsigned char>(s[k]);
        if ((suite & 0xc0U) != 0x80) {
            return {};
        }
        point = (point << 6U) | (suite & 0x3fU);
    }
    if (point < minimum || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
        return {};
    }
    return {.point = point, .octets = octets};
}

bool visible(char32_t point)
{
    struct Plage {
        char32_t premier, dernier;
    };
    static constexpr std::array<Plage, 12> kInvisibles{{
        {0x00, 0x1f},       // C0 controls
        {0x7f, 0x9f},       // DEL and the C1 controls
        {0xad, 0xad},       // soft hyphen
        {0x061c, 0x061c},   // Arabic letter mark
        {0x180e, 0x180e},   // Mongolian vowel separator
        {0x200b, 0x200f},   // zero-width spaces and joiners, direction marks
        {0x2028, 0x202e},   // line and paragraph separators, embeddings and overrides
        {0x2060, 0x206f},   // word joiner, invisible operators, isolates
        {0xfdd0, 0xfdef},   // noncharacters
        {0xfeff, 0xfeff},   // byte-order mark
        {0xfff9, 0xfffb},   // interlinear annotation
        {0xe0000, 0xe007f}, // tags
    }};
    // The last two code points of every plane are noncharacters too.
    if ((point & 0xfffeU) == 0xfffeU) {
        return false;
    }
    return std::none_of(kInvisibles.begin(), kInvisibles.end(),
                        [point](const Plage& p) { return point >= p.premier && point <= p.dernier; });
}

namespace {

// Appends s[pos, pos + octets) to r, as itself or byte by byte as \xHH.
void ajouterCaractere(std::string& r, std::string_view s, size_t pos, size_t octets, bool tel)
{
    if (tel) {
        r.append(s.substr(pos, octets));
        return;
    }
    constexpr std::string_view kChiffres = "0123456789ABCDEF";
    for (size_t k = pos; k < pos + octets; ++k) {
        const auto octet = static_cast<unsigned char>(s[k]);
        r += "\\x";
        r += kChiffres[octet >> 4U];
        r += kChiffres[octet & 0xfU];
    }
}

// The characters of s shown as telQuel does, the first max of them; sets
// coupe when s holds more.
std::string montrer(std::string_view s, size_t max, bool& coupe)
{
    std::string r;
    r.reserve(s.size());
    size_t pos = 0;
    for (size_t n = 0; pos < s.size() && n < max; ++n) {
        const Caractere c = lireUtf8(s.substr(pos));
        const size_t octets = c.octets == 0 ? 1 : c.octets;
        ajouterCaractere(r, s, pos, octets, c.octets != 0 && visible(c.point));
        pos += octets;
    }
    coupe = pos < s.size();
    return r;
}

} // namespace

std::string telQuel(std::string_view s)
{
    bool coupe = false;
    return montrer(s, s.size(), coupe);
}

std::string cite(std::string_view s)
{
    bool coupe = false;
    // Built by appends: g++ 12 at -O3 misreads "'" + a temporary as copies
    // that may overlap.
    std::string r = "'";
    r.append(montrer(s, kCitationMax, coupe));
    r.append(coupe ? "...'" : "'");
    return r;
}
