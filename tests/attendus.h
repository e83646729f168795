#pragma once

// What the programs must print, worked out apart from them: the C library's
// generator drawn in the test's own process, std::sort, and the table line
// written with a string stream.

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace attendus {

using Table = std::vector<long long>;

// The next n values of the generator modulo borne, from a generator that
// starts as the programs' does (std::srand(1) puts it back there).
inline Table tirer(size_t n, long long borne)
{
    Table t(n);
    for (long long& v : t) {
        v = std::rand() % borne;
    }
    return t;
}

inline Table trie(Table t)
{
    std::sort(t.begin(), t.end());
    return t;
}

inline std::string ligne(const Table& t)
{
    if (t.empty()) {
        return "[ ]\n";
    }
    std::ostringstream s;
    s << "[ ";
    for (size_t k = 0; k < t.size(); ++k) {
        s << t[k] << (k + 1 < t.size() ? " , " : " ]\n");
    }
    return s.str();
}

} // namespace attendus
