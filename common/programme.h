#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What both programs share around the sorts: the three algorithms with their
// letters and label lines, and the reading of the command line.

struct Algorithme {
    char lettre;
    const char* label;
    void (*trier)(int64_t*, size_t);
};

// In the order in which the demonstration runs them.
extern const std::array<Algorithme, 3> kAlgorithmes;

// The algorithm that a letter selects, or nullptr for any other character.
const Algorithme* trouverAlgorithme(char lettre);

// The invocation name as messages show it (every byte that is not printable
// ASCII as '?'), or defaut when the process was started without one.
std::string nomProgramme(int argc, const char* const* argv, const char* defaut);

// The arguments after the invocation name.
std::vector<std::string_view> argumentsDe(int argc, const char* const* argv);

// What a message quotes of an argument: its first 40 bytes, then "..." when
// there are more, so that a huge argument cannot flood the message.
std::string extraitDe(std::string_view argument);
