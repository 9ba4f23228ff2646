#pragma once
// The dump and build tools behind `corvane-battles dump` and `build`, with
// their output streams passed in so they can be tested.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace cb {

// The largest JSON file `build` reads.
constexpr std::uintmax_t kMaxBuildJsonBytes = 16u * 1024u * 1024u;

// Prints what FILE holds as JSON (the kind follows the extension: .btl,
// .cgme, .hts, .hus, .tec, .lst). Returns 0, or 1 with a one-line message on
// `err` when the file cannot be read.
int DumpFile(const std::string& path, std::ostream& out, std::ostream& err);
// Writes the battle file `outPath` from a battle's JSON as DumpFile prints it.
// Returns 0, or 1 with a one-line message on `err` (a file larger than
// kMaxBuildJsonBytes is refused without being read).
int BuildBattle(const std::string& jsonPath, const std::string& outPath, std::ostream& err);

// Usage text of both tools.
extern const char* const kDumpBuildUsage;

} // namespace cb
