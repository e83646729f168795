#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How the programs show text that came from outside (arguments, file
// contents, their own invocation name) in a message: one line of printable
// ASCII, every other byte, control characters and bytes from 0x80 up
// included, shown as '?', so that nothing given can move the cursor, change
// colours or end the line on the reader's terminal.

// s with every byte that is not printable ASCII shown as '?'.
std::string affichable(std::string_view s);

// s in single quotes, shown as affichable does and cut after the first
// kCitationMax bytes with "..." before the closing quote.
inline constexpr size_t kCitationMax = 40;
std::string cite(std::string_view s);
