// The layers of the program: each folder of the core includes only the
// folders below it, so the rules never need the computer opponent, the
// computer opponent never needs the segment flow, and so on; and the Symbol
// Editor knows nothing of the main window that opens it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(CB_TEST_DATA) / ".." / ".." / "src";

// Every `#include "folder/..."` of the files in one source folder, as
// "file -> included" lines.
std::vector<std::pair<std::string, std::string>> IncludesOf(const std::string& folder)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            const std::string tag = "#include \"";
            if (line.rfind(tag, 0) != 0)
                continue;
            const std::string target = line.substr(tag.size(), line.find('"', tag.size()) - tag.size());
            out.emplace_back(fs::relative(entry.path(), kSource).string(), target);
        }
    }
    return out;
}

TEST(Layers, EachCoreFolderIncludesOnlyTheFoldersBelowIt)
{
    const std::map<std::string, std::set<std::string>> allowed = {
        {"game", {"game"}},
        {"map", {"game", "map"}},
        {"rules", {"game", "map", "rules"}},
        {"ai", {"game", "map", "rules", "ai"}},
        {"play", {"game", "map", "rules", "ai", "play"}},
        {"games", {"game", "map", "rules", "ai", "play", "games"}},
        {"editor", {"game", "map", "rules", "editor"}},
    };
    for (const auto& [folder, below] : allowed) {
        ASSERT_TRUE(fs::is_directory(kSource / folder)) << folder;
        for (const auto& [file, target] : IncludesOf(folder)) {
            const auto slash = target.find('/');
            const std::string targetFolder = slash == std::string::npos ? folder : target.substr(0, slash);
            EXPECT_TRUE(below.count(targetFolder)) << file << " includes " << target;
        }
    }
}

TEST(Layers, TheSymbolEditorDoesNotReachIntoTheMainWindow)
{
    for (const auto& [file, target] : IncludesOf("symbols"))
        EXPECT_NE(target, "ui/main_window.h") << file;
}

} // namespace
