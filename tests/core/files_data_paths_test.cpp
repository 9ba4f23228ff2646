// Where the game finds its data and where the player's files go: a program
// folder beside the executable, an installed tree reached as
// ../share/corvane-battles, and the player's folder under XDG_DATA_HOME, with
// the player's copy of a file read in place of the installed one.

#include "files_test_helpers.h"
#include "game/data_paths.h"
#include "game/recent_games.h"
#include "game/saved_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace cb::test {
namespace {

namespace fs = std::filesystem;

struct Layout {
    TempGameDir tmp;
    std::map<std::string, std::string> env;
    EnvLookup Env() const
    {
        return [this](const char* name) -> const char* {
            const auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
    }
    std::string Make(const std::string& rel)
    {
        fs::create_directories(tmp.root / rel);
        return (tmp.root / rel).string() + "/";
    }
};

TEST(DataPaths, FoldersFollowTheLayoutBesideTheExecutable)
{
    struct Case {
        const char* what;
        bool programFolder, installedTree, writable;
        const char* xdg; // nullptr: unset
        bool expectInstalled;
        const char* expectUser; // relative to the temp root; "" none
    };
    const Case cases[] = {
        {"writable program folder", true, false, true, "/x", false, ""},
        {"read-only program folder", true, false, false, "/x", false, "/x/corvane-battles/"},
        {"program folder wins over an installed tree", true, true, true, "/x", false, ""},
        {"installed tree, even when writable", false, true, true, "/x", true, "/x/corvane-battles/"},
        {"no XDG_DATA_HOME", false, true, true, nullptr, true, "home/.local/share/corvane-battles/"},
        {"relative XDG_DATA_HOME is ignored", false, true, true, "rel", true, "home/.local/share/corvane-battles/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout l;
        const std::string exe = l.Make("prefix/bin");
        if (c.programFolder)
            l.Make("prefix/bin/sys images");
        if (c.installedTree)
            l.Make("prefix/share/corvane-battles/sys images");
        l.env["HOME"] = l.tmp.base() + "home";
        if (c.xdg)
            l.env["XDG_DATA_HOME"] = c.xdg[0] == '/' ? l.tmp.base() + (c.xdg + 1) : c.xdg;
        const GameFolders f = FindGameFolders(exe, l.Env(), [&](const std::string&) { return c.writable; });
        EXPECT_EQ(f.installed, c.expectInstalled);
        EXPECT_EQ(f.dataDir, c.expectInstalled ? l.tmp.base() + "prefix/share/corvane-battles/" : exe);
        const std::string user = c.expectUser;
        EXPECT_EQ(f.userDir, user.empty() ? "" : l.tmp.base() + (user[0] == '/' ? user.substr(1) : user));
    }
}

TEST(DataPaths, ReadingPrefersThePlayersCopyAndWritingGoesToThePlayer)
{
    Layout l;
    BattleState b;
    b.baseDir = l.Make("data");
    b.userDir = l.tmp.base() + "player/corvane-battles/";
    l.Make("data/scenarios");
    for (const char* name : {"cowpens.btl", "drill.btl", "notes.txt"})
        ASSERT_TRUE(WriteFileAtomically(JoinPath(b.baseDir, kScenariosDir, name), Bytes{1}));

    // Nothing of the player's yet: everything is read from the data folder.
    EXPECT_EQ(ReadPath(b, kScenariosDir, "cowpens.btl"), b.baseDir + "scenarios/cowpens.btl");
    // Writing makes the player's folder and never touches the data folder.
    const std::string own = WritePath(b, kScenariosDir, "cowpens.btl");
    EXPECT_EQ(own, b.userDir + "scenarios/cowpens.btl");
    ASSERT_TRUE(WriteFileAtomically(own, Bytes{2}));
    ASSERT_TRUE(WriteFileAtomically(WritePath(b, kScenariosDir, "mine.BTL"), Bytes{3}));
    EXPECT_EQ(ReadPath(b, kScenariosDir, "cowpens.btl"), own);

    // The list holds the installed and the player's battles, the player's
    // copy in place of the installed one of the same name.
    const std::vector<std::string> want = {own, b.baseDir + "scenarios/drill.btl", b.userDir + "scenarios/mine.BTL"};
    EXPECT_EQ(FilesToRead(b, kScenariosDir, ".btl"), want);

    EXPECT_TRUE(InProtectedDataFolder(b, b.baseDir + "scenarios/new.btl"));
    EXPECT_TRUE(InProtectedDataFolder(b, b.baseDir + "scenarios/../x.btl"));
    EXPECT_FALSE(InProtectedDataFolder(b, own));
    EXPECT_FALSE(InProtectedDataFolder(b, l.tmp.base() + "elsewhere/x.btl"));
    // A portable program folder is the player's own.
    BattleState portable;
    portable.baseDir = b.baseDir;
    EXPECT_FALSE(InProtectedDataFolder(portable, b.baseDir + "scenarios/new.btl"));
    EXPECT_EQ(WritePath(portable, kSavedGamesDir, "a.cgme"), b.baseDir + "saved games/a.cgme");
}

// The sets, terrain effects, recent-games list and a saved game's battle all
// go through the same rules.
TEST(DataPaths, GameFilesUseThePlayersFolder)
{
    TempGameDir data;
    Layout l;
    BattleState b = MakeRichBattle(data.base());
    b.userDir = l.tmp.base() + "player/";
    b.terrainSetName = "cvnTer";
    b.battlePath = data.path(kScenariosDir, "ford.btl");
    ASSERT_TRUE(WriteBattleFile(b));

    // An edited terrain effects table is written to the player and read back from there.
    ASSERT_TRUE(WriteTec(b));
    EXPECT_EQ(TecPath(b), b.userDir + "symbol sets/cvnTer.tec");
    EXPECT_FALSE(FileExists(data.path(kSymbolSetsDir, "cvnTer.tec")));

    // The recent-games list and the saved game are the player's; the game
    // names an installed battle, which is found again when it is opened.
    const std::string game = WritePath(b, kSavedGamesDir, "ford.cgme");
    ASSERT_TRUE(WriteSavedGame(b, game));
    ASSERT_TRUE(AddRecentGame(b, game));
    EXPECT_TRUE(FileExists(b.userDir + "sys defs/cv_battles.lst"));
    EXPECT_FALSE(FileExists(data.path(kSysDefsDir, "cv_battles.lst")));
    BattleState opened;
    opened.baseDir = b.baseDir;
    opened.userDir = b.userDir;
    ASSERT_TRUE(ReadSavedGame(opened, game));
    EXPECT_EQ(opened.battlePath, b.battlePath);
    EXPECT_EQ(opened.units.size(), b.units.size());
}

} // namespace
} // namespace cb::test
