#pragma once
// A throw-away program folder with the game's data folders, and a battle that
// uses every part of the battle file, for the file tests.

#include "fixtures.h"
#include "game/battle_file.h"
#include "game/captures.h"
#include "game/file_util.h"
#include "game/symbol_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace cb::test {

// A fresh folder below the system temp folder, removed again at the end.
struct TempGameDir {
    std::filesystem::path root;
    TempGameDir()
    {
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("cb-files-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        for (const char* d : {kScenariosDir, kSavedGamesDir, kSymbolSetsDir, kSysDefsDir})
            std::filesystem::create_directories(root / d);
    }
    ~TempGameDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::string base() const { return root.string() + "/"; }
    std::string path(const std::string& folder, const std::string& name) const
    {
        return JoinPath(base(), folder, name);
    }
};

// A 16 x 9 battle with units of both sides, victory hexes, map texts, history,
// overlays and markers, whose values all survive the rules on reading.
inline BattleState MakeRichBattle(const std::string& baseDir, int units = 10)
{
    BattleState b = MakeTestBattle();
    b.baseDir = baseDir;
    b.opMode = "EDIT";
    b.battleName = "Battle of the Test Ford";
    b.battleIcon = "brandywine.bmp";
    b.battleRevision = 7;
    b.maxTurns = 20;
    b.upperMapSide = 1;
    b.advanceSide = 2;
    b.sideAction = {0, 1, 0};
    b.sideCommand = {0, 2, 0};
    b.sideSupply = {0, 0, 2};
    b.sideCanResupply = {0, 0, 1};
    b.sideCanReinforce = {0, 1, 0};
    b.initiativeSide = 2;
    b.weather = 3;
    b.armyBreakPoint = {0, 47, 53};
    b.capturesPercent = {0, 60, 35};
    b.sideName = {"", "Green Mountain Boys", "Hessians"};
    b.aiStyle = {0, 1, 2};
    b.history[0] = "In the autumn of 1777 the armies met at the ford.";
    b.history[1] = "";
    b.history[2] = std::string(99, 'x');
    b.history[99] = "The last line.";
    b.mapImageName = "ford.jpg";
    Paint(b, 20, kWoods, 1);
    Paint(b, 21, kTown, 2);
    Paint(b, 40, kWater);
    b.cells[30].caltropsSym = 24;
    for (int i = 0; i < units; ++i) {
        const int side = i % 2 + 1;
        const int u = AddUnit(b, side, i % 4 + 1, side == 1 ? 16 + i : 112 + i, i % 3);
        b.units[u].ammo = i % 5;
        b.units[u].strength = 10 + i % 11;
        b.units[u].isLeader = i == 0;
        b.units[u].cmndRange = i == 0 ? 6 : 0;
        b.units[u].ldrRating = i == 0 ? 2 : 0;
        b.units[u].personality = i == 0 ? 30 : -1;
        b.units[u].defenceWorks = i == 3 ? 1 : 0;
        b.units[u].arrivalTurn = i == 5 ? 3 : 1;
        b.units[u].btlGroup = (side - 1) * 3 + i % 3;
        b.units[u].startHex = -1; // set when a game begins, not held in battle files
        b.units[u].actionPointsLeft = 0;
    }
    b.vpts.push_back(VPts_struct{70, "Ford", 34, 25});
    b.cells[70].vptIdx = 0;
    mapText_Class t;
    t.hex = 50;
    t.text = "Chadds Ford";
    t.fontName = "Times New Roman";
    t.color = 0x123456;
    t.style = 0x30;
    t.showAtZoom = {0, 0, 0};
    b.mapTexts.push_back(t);
    b.cells[50].mapText = 0;
    b.tec[kWoods].moraleMod = -3;
    b.btlGroups[2].grpSpare = {1, 2, 3, 4, 5};
    b.btlGroups[4].disorganized = 1;
    for (int side : {1, 2})
        b.capturesNeeded[side] = CapturesNeeded(b, side, 101, -1);
    return b;
}

// Writes the terrain effects of `b`'s terrain set into its symbol folder.
inline void WriteSetTec(BattleState& b) { ASSERT_TRUE(WriteTec(b)); }

} // namespace cb::test
