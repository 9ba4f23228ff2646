#pragma once

namespace cb {
// Opens the main window and runs the event loop; returns the exit code.
int RunGui(int argc, char** argv);
} // namespace cb
