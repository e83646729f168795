#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How text that a user gave (an argument, a file name, an item of a table)
// is shown in a message: on one line, in printable ASCII only, so that no
// byte of it reaches the terminal as a control (0x9B alone opens a C1
// sequence). Bytes are judged as unsigned char, whatever char is.

// s with every byte outside 0x20 to 0x7E shown as '?'.
inline std::string montrer(std::string_view s)
{
    std::string r;
    r.reserve(s.size());
    for (const char c : s) {
        const auto octet = static_cast<unsigned char>(c);
        r += (octet >= 0x20 && octet < 0x7f) ? c : '?';
    }
    return r;
}

// s shown between single quotes; past its first 40 bytes it is cut, and
// "..." marks the cut.
inline std::string cite(std::string_view s)
{
    constexpr size_t kLongueurMax = 40;
    return "'" + montrer(s.substr(0, kLongueurMax)) + (s.size() > kLongueurMax ? "...'" : "'");
}
