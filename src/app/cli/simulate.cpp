// Placeholder until the computer opponent lands.
#include "app/cli/commands.h"

#include <iostream>

namespace cb {
int RunSimulate(const Args&) { std::cerr << "simulate: not built yet\n"; return 1; }
} // namespace cb
