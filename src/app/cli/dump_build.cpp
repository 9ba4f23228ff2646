// Placeholder until the file tools land.
#include "app/cli/commands.h"

#include <iostream>

namespace cb {
int RunDump(const Args&) { std::cerr << "dump: not built yet\n"; return 1; }
int RunBuild(const Args&) { std::cerr << "build: not built yet\n"; return 1; }
} // namespace cb
