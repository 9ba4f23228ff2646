#pragma once
// Reading the sub-commands' arguments.

#include <charconv>
#include <string>
#include <system_error>

namespace cb {

// The whole of `s` as a number of type T; false (and `out` unchanged or
// partly set) for anything else, signs and blanks included where T takes none.
template <class T>
bool ParseNumber(const std::string& s, T& out)
{
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

} // namespace cb
