/*
 * Fitting walks each typed line, cutting chunks of at most kHistoryLineMax bytes until the record
 * lines run out. Joining rebuilds paragraphs from the trailing blanks that fitting leaves.
 */
#include "game/history_text.h"

#include "game/battle_state.h"

namespace cb {

std::vector<std::string> FitHistoryLines(const std::vector<std::string>& typed)
{
    constexpr std::size_t max = kHistoryLineMax;
    std::vector<std::string> lines;
    auto full = [&lines] { return lines.size() >= static_cast<std::size_t>(kHistoryLines); };
    for (std::string rest : typed) {
        while (!rest.empty() && rest.back() == ' ')
            rest.pop_back();
        while (rest.size() > max && !full()) {
            // The blank stays at the end of the line: it says "go on".
            const std::size_t blank = rest.rfind(' ', max - 1);
            // With a max of 10, "aa bbbbbb cc" has its last fitting blank at 9, so cut is 10,
            // giving "aa bbbbbb " and "cc". No blank, or one only at 0, cuts hard at max so every
            // pass shortens rest.
            const std::size_t cut = blank == std::string::npos || blank == 0 ? max : blank + 1;
            lines.push_back(rest.substr(0, cut));
            rest.erase(0, cut);
        }
        // Once the lines are full, the rest of this line and every later typed line are dropped.
        if (full())
            break;
        lines.push_back(rest);
    }
    return lines;
}

std::vector<std::string> JoinHistoryLines(std::span<const std::string> stored)
{
    std::size_t n = stored.size();
    while (n > 0 && stored[n - 1].empty())
        --n;
    std::vector<std::string> text;
    bool goesOn = false;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& line = stored[i];
        // An empty line after a continuing one still starts a new paragraph.
        if (goesOn && !line.empty())
            text.back() += line;
        else
            text.push_back(line);
        goesOn = !line.empty() && line.back() == ' ';
    }
    return text;
}

} // namespace cb
