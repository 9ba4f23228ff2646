#pragma once
// Shared by the file-reader fuzzers: a program folder of this process's own
// below the temp folder, writing the input where a reader looks for it, and
// a check that stops the fuzzer loudly.

#include "game/file_util.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace cb::fuzz {

inline const std::string& ProgramFolder()
{
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        const fs::path root = fs::temp_directory_path() / ("cb-fuzz-" + std::to_string(::getpid()));
        for (const char* d : {kScenariosDir, kSavedGamesDir, kSymbolSetsDir, kSysDefsDir})
            fs::create_directories(root / d);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("cb-fuzz-" + std::to_string(::getpid())), ec);
        });
        return root.string() + "/";
    }();
    return dir;
}

inline std::string PathIn(const char* folder, const std::string& name) { return JoinPath(ProgramFolder(), folder, name); }

inline void WriteInput(const std::string& path, const uint8_t* data, size_t size)
{
    if (!WriteFileAtomically(path, Bytes(data, data + size)))
        std::abort();
}

inline void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

} // namespace cb::fuzz
