#pragma once
// The history text of a battle as the battle file keeps it: lines of at most
// kHistoryLineMax bytes. A paragraph longer than a line goes on over the next
// lines, and each line it was broken after ends with the blank it was broken
// at; a line without a blank at its end ends where its writer ended it. So a
// text is stored and read back exactly as it was written (a word longer than
// a whole line is the one thing that gets a break of its own).

#include <span>
#include <string>
#include <vector>

namespace cb {

// The history as typed (one string per line, Windows-1252 bytes) fitted to
// the battle's record lines, broken at the last blank that fits; blanks at
// the end of a typed line are dropped (they would join it to the next). Only
// what no record line is left for is lost.
std::vector<std::string> FitHistoryLines(const std::vector<std::string>& typed);

// The stored lines as the text they were written as: a line ending with a
// blank joins the next, every other line ends in a line break. Empty lines
// at the end are left out.
std::vector<std::string> JoinHistoryLines(std::span<const std::string> stored);

} // namespace cb
