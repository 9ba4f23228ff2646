#pragma once
// Counts and lists as the Builder's status line and warnings word them:
// "1 unit", "3 units"; "2 units, 1 map text and 4 objectives".

#include <string>
#include <vector>

namespace cb {

inline std::string Count(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The parts joined with commas, the last with "and"; "" for none.
inline std::string JoinedList(const std::vector<std::string>& parts)
{
    std::string list;
    for (std::size_t i = 0; i < parts.size(); ++i)
        list += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return list;
}

} // namespace cb
