#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How the programs show text that came from outside (arguments, file
// contents, their own invocation name) in a message: one line that nothing
// given can turn into a cursor move, a change of colour, a new line or text
// shown in another order on the reader's terminal.

// s with every byte that is not printable ASCII shown as '?'.
std::string affichable(std::string_view s);

// The code point that the UTF-8 sequence at the start of s encodes, and the
// sequence's length in bytes; a length of 0 where s starts with no valid
// sequence: an empty s, a byte that cannot lead one, a sequence cut short,
// an overlong form, a surrogate or a value past U+10FFFF.
struct Caractere {
    char32_t point = 0;
    size_t octets = 0;
};
Caractere lireUtf8(std::string_view s);

// Whether the code point is shown as itself: not a control character (C0,
// DEL, C1) nor one that cannot be seen, breaks the line or changes the order
// in which the text around it is shown (the soft hyphen, the zero-width and
// bidirectional formatting characters, the line and paragraph separators,
// the byte-order mark, the tags, the noncharacters).
bool visible(char32_t point);

// s as it was typed: each valid UTF-8 sequence of a visible character kept,
// every other byte written \xHH (upper-case hex digits).
std::string telQuel(std::string_view s);

// s in single quotes, shown as telQuel does and cut after its first
// kCitationMax characters with "..." before the closing quote. A character is
// a valid UTF-8 sequence or a byte that is not in one; the cut never falls
// inside a sequence.
inline constexpr size_t kCitationMax = 40;
std::string cite(std::string_view s);
