#pragma once
// The battle that is open: its settings, the map, the units, the battle
// groups, victory hexes, map texts, the terrain effects table, the two symbol
// sets (names and rectangles; the pictures belong to the window) and the state
// of a game in progress. There is exactly one battle open at a time; every
// subsystem reads and changes it in place.
//
// All integers are signed 32-bit in memory; the files store them as 16-bit
// values, so stored fields stay within -256..65279. Values held per side are
// arrays of three entries indexed by side (1 or 2); entry 0 is not used.
// -1 means "none" in every field that refers to another table entry.

#include "game/battle_record.h"
#include "game/dice.h"
#include "game/host.h"
#include "game/table.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace cb {

struct TerrainLookup;
struct BattleState;

using PerSide = std::array<int, 3>;

// Unit types, classes and states.
enum UnitType { Infantry = 1, Skirmisher = 2, Dragoon = 3, Artillery = 4 };
enum UnitClass { Militia = 0, Veteran = 1, Crack = 2 };
enum UnitStatus { OutOfPlay = 0, Ready = 1, Disordered = 2, Routed = 3 };

struct unit_struct {
    std::string name;
    int symbol = 0;
    int arrivalTurn = 1;
    int side = 1;
    int startHex = -1;
    int hex = -1;
    int facing = 0;
    int unitType = Infantry;
    int unitClass = Militia;
    int status = Ready;
    int outOfCommand = 0;
    int routTested = 0;
    int strength = 20;
    int losses = 0;
    int reserved14 = 0;
    int morale = 80;
    int combatWeapon = 1;
    int missileWeapon = 0;
    int ammo = 3;
    int armor = 0;
    int shield = 0;
    int actionPoints = 0;
    int actionPointsLeft = 0;
    int hasFired = 0;
    int reserved24 = 0;
    int hasAttacked = 0;
    int isLeader = 0;
    int cmndRange = 0;
    int ldrRating = 0;
    int vpValue = 1;
    int btlGroup = 0;
    int reserved31 = 0;
    int supplyLevel = 0;
    int defenceWorks = 0;
    int reserved34 = 0;
    int startsDisordered = 0;
    int reserved36 = 0;
    int personality = -1;
    int targetUnit = -1;
    int reserved39 = 0;
    int reserved40 = 0;
    int reserved41 = 0;
    int reserved42 = 0;
    int lossesTotal = 0;
    int reserved44 = 0;
    int reserved45 = 0;
    int reserved46 = 0;
    int reserved47 = 0;
    int reserved48 = 0;
    int reserved49 = 0;
    // Where the unit stands in the battle file it was read from (-1: not read
    // from one). Saved games name units by this place, so whatever order the
    // table is in, a game reopens over its battle with every unit itself.
    int fileIndex = -1;
    IntList ccTargets;   // enemy units this unit may attack in close combat now
    IntList fireTargets; // enemy units this unit may fire at now
    std::string str1;    // two strings copied with the unit, otherwise unused
    std::string str2;

    bool operator==(const unit_struct&) const = default;
};

// One map cell. Fields up to debrisSym are stored in battle files; the rest
// are the zones of control and the marks the map shows for the selection.
struct hextype_struct {
    std::array<int, 7> terrain{-1, -1, -1, -1, -1, -1, -1}; // layer 0 primary, 1..6 overlays
    int unit = -1;
    int base = -1;
    int mapText = -1;
    int vptIdx = -1;
    int arrivalMark = -1;
    int caltropsSym = -1;
    int worksSym = -1;
    int debrisSym = -1;
    // working marks
    int spare15 = 0;
    int reachable = 0;
    int spare17 = 0;
    int spare18 = 0;
    int rngTarget = 0;
    int ccTarget = 0;
    int spare21 = 0;
    std::array<int, 2> overUnitSym{0, 0};
    int spare24 = 0;
    int spare29 = 0;
    PerSide zoc{0, 0, 0}; // zoc[1], zoc[2]: zone of control of each side

    bool operator==(const hextype_struct&) const = default;
};

struct tecdefs_struct {
    std::string name; // display text, at most 20 characters
    int elevation = 0; // -1..4
    int moveType = 1;  // 0 impassable, 1 normal, 2 slow, 3 halt
    int atkMod = 0;    // -3..3
    int losBlkPts = 0; // 0..100 in steps of 5
    int moraleMod = 0; // -8..8

    bool operator==(const tecdefs_struct&) const = default;
};

struct btlgroups_struct {
    std::string name;
    std::array<int, 10> reserved{}; // reserved1..reserved9 (entry 0 unused)
    int side = 1;
    int breakPoint = 30;
    int disposition = 1;   // 1 attack, 2 defend, 3 reserve
    int releasePoint = 15;
    int infFormation = 2;
    int cavFormation = 2;
    int mslFormation = 6;
    int artyFormation = 8;
    std::array<int, 5> grpSpare{};
    int disorganized = 0;
    int randomStrength = 0;
    std::string icon;

    bool operator==(const btlgroups_struct&) const = default;
};

struct base_struct {
    std::string name;
    std::array<int, 10> baseVal{}; // baseVal1..baseVal9 (entry 0 unused)

    bool operator==(const base_struct&) const = default;
};

struct VPts_struct {
    int hex = -1;
    std::string name;
    int symbol = 0;
    int points = 0;
    // The side that holds the objective in the game under way: 0 nobody yet,
    // else the last side to stand on it or pass through it. Kept in saved
    // games, never in battle files.
    int holder = 0;

    bool operator==(const VPts_struct&) const = default;
};

struct mapText_Class {
    int color = 16777215;
    int hex = -1;
    std::string text = "Map Text";
    std::string fontName;
    std::array<int, 3> fontSize{10, 18, 26};
    std::array<int, 3> showAtZoom{1, 1, 1};
    int style = 0; // 0x10 bold, 0x20 italic, 0x40 underline

    bool operator==(const mapText_Class&) const = default;
};

// One symbol of a symbol set: its name and its pixel rectangle (edges
// inclusive) in the bitmap of each zoom level.
struct symDataType_struct {
    std::string name;
    std::array<int, 3> top{};
    std::array<int, 3> bottom{};
    std::array<int, 3> right{};
    std::array<int, 3> left{};

    int width(int z) const { return right[z] - left[z] + 1; }
    int height(int z) const { return bottom[z] - top[z] + 1; }
    bool operator==(const symDataType_struct&) const = default;
};

// A symbol set as the control file describes it. The colour and mask
// bitmaps live with the window that draws them.
struct SymbolSet {
    int gridType = 2; // terrain set: 1 hex columns, 2 hex rows, 3 squares
    Table<symDataType_struct> symbols;
    Table<int> symOrder;

    int symCount() const { return symbols.size(); }
    bool operator==(const SymbolSet&) const = default;
};

// The unit set's plain "Generic Unit": what a unit whose symbol the set does
// not hold is drawn as, and what a side's first unit gets when the set lacks
// the usual default.
constexpr int kStandInUnitSymbol = 14;

enum class GameStatus { NoBattle, InProgress, Over };

// What a line-of-sight test found (map/line_of_sight.h).
struct losInfo_struct {
    int blockPoints = 0;
    int screenHex = -1;
    std::string losResult = "NONE"; // NONE, XPTH, XRNG, ELVBLK, BLKPTS
    IntList losPath;
};

// Display geometry that the set-up derives and the renderer reads.
struct MapDisplayClass {
    int symNotSquare = 0;
    int zoomLevel = 2;
    float viewScale = 1.0f;
    int popupCell = -1;
    int cellCount = 0;
    int mapRows = 0;
    int mapCols = 0;
    int firstActivation = 0;
    std::array<int, 3> cellStepX{};
    std::array<int, 3> cellStepY{};
    std::array<int, 3> symCellW{};
    std::array<int, 3> symCellH{};
    int mapOffsetX = 0;
    int mapOffsetY = 0;
    int viewCellW = 0;
    int viewCellH = 0;
    bool redrawPending = false;
    bool showUnits = true;
    bool exportingMap = false;
    bool showMapText = true;
    bool elevationDisplay = false;
    bool showGrid = false;
    int viewTopLeftCell = 0;
    IntList debrisList{20, 168, 179};
};

// Fixed terrain-set marker symbols.
struct MarkerSymbols {
    PerSide arrival{-1, 29, 28};
    PerSide stakes{-1, 122, 123};
};

// The computer opponent's values for each side and its candidate lists.
struct AiState {
    PerSide aiAttacking{0, 0, 0};
    PerSide aiWithdrawing{0, 0, 0};
    PerSide aiAdvanced{0, 0, 0};
    PerSide aiStage{0, 1, 1};
    PerSide aiStepLimit{0, 1, 1};
    PerSide aiAvgDist{0, 100, 100};
    IntList rallyCands, reformCands, resupplyCands, reinforceCands, entrenchCands,
        withdrawCands, sharpshootCands, fireReady, contactUnits;
    int pctFire = 0;
    int pctMelee = 0;
    // The computer decides with dice of its own, seeded from the game's seed
    // (SeedGame): its choices never move the game's dice, so a replay or a
    // network peer that applies the computer's orders without running the
    // computer stays in step with the game.
    OwnedDice dice;
};

// Which buttons of the command panel may be used now. The rules compute it;
// the window only shows it. `advanceFirst` tells how the two movement buttons
// stand for the active side: SB_Advance (up the map) first with hint "Advance"
// and SB_Retreat second with "Retreat" for the side whose home is the lower
// edge; otherwise SB_Retreat (down the map) first with "Advance" and
// SB_Advance second with "Retreat".
struct CommandButtons {
    bool advance = false, retreat = false, rngFire = false, attack = false; // the four group orders
    bool rally = false, resupply = false, reform = false, reinforce = false, entrench = false,
         sharpshoot = false, withdraw = false; // the unit orders
    bool aiAssist = false;
    bool endTurn = false; // "Pass Turn Segment"
    bool advanceFirst = true;

    bool operator==(const CommandButtons&) const = default;
};

// What one side knows of the enemy under Visibility "Upon Detection": which
// units it sees now and where it last saw each unit it no longer sees.
struct LastSeen {
    int cell = -1; // -1: no marker
    int turn = 0;  // the turn the unit was seen there

    bool operator==(const LastSeen&) const = default;
};
struct SideSight {
    std::vector<std::uint8_t> seen; // per unit: 1 while this side sees it
    std::vector<LastSeen> lastSeen; // per unit: where this side saw it last

    bool operator==(const SideSight&) const = default;
};

// The state a computer opponent decides on when it may not see everything
// (ai/fog_view.h): a copy of the battle without the enemy units its side
// cannot see, whose orders go to the real battle. A copy of a state is never
// a view of anything, so a look-ahead played on a copy stays on the copy.
class ViewLink {
public:
    ViewLink() = default;
    ViewLink(const ViewLink&) {}
    ViewLink& operator=(const ViewLink&) { return *this; }
    BattleState* real = nullptr;
};

// Battle report counters: three tables of 20 x 3 values.
using BattleStats = std::array<std::array<std::array<int, 3>, 20>, 3>;

constexpr int kHistoryLines = 100;
constexpr int kHistoryLineMax = 99;
constexpr int kMaxBattleGroups = 6;

struct BattleState {
    // ---- battle settings (stored in battle files) ----
    std::string battleName;
    std::string battleIcon = "join or die.bmp";
    int battleRevision = 1;
    int maxTurns = 15;
    int mapRows = 0;
    int mapCols = 0;
    int cellCount = 0;
    int upperMapSide = 2;
    int advanceSide = 1;
    PerSide sideAction{0, 0, 0};
    PerSide sideCommand{0, 1, 1};
    PerSide sideSupply{0, 1, 1};
    PerSide sideCanResupply{0, 1, 1};
    PerSide sideCanReinforce{0, 1, 1};
    int initiativeSide = 1;
    int weather = 0;
    PerSide armyBreakPoint{0, 50, 50};
    PerSide capturesPercent{0, 50, 50};
    PerSide capturesNeeded{0, 1, 1};
    std::array<std::string, 3> sideName{"", "Continental Army", "British Army"};
    PerSide aiStyle{0, 0, 0};
    std::array<std::string, kHistoryLines> history{};
    std::string terrainSetName = "cvnTer";
    std::string unitSetName = "cvnSym";
    std::string mapImageName;

    // ---- tables ----
    Table<unit_struct> units;
    Table<unit_struct> unitCopyBuffer;
    Table<hextype_struct> cells;
    Table<tecdefs_struct> tec;
    Table<btlgroups_struct> btlGroups;
    Table<base_struct> bases;
    Table<VPts_struct> vpts;
    Table<mapText_Class> mapTexts;

    // ---- symbol sets (control data) and derived geometry ----
    SymbolSet terrainSet;
    SymbolSet unitSet;
    IntList sortedTerrainSymbols;
    MarkerSymbols markers;
    MapDisplayClass display;

    // ---- game state (stored in saved games) ----
    int turn = 1;
    int activeSide = 1;
    int cmndPtsLeft = 0;
    int computerSide = 2; // 1 or 2: the computer plays that side; 3 neither; 4 both
    int selUnit = -1;
    int selHex = -1;
    PerSide capturesAchieved{0, 0, 0};
    // The attacking side that has won by holding every objective point when
    // the enemy's segment ended (0: none).
    int objectiveWinner = 0;
    BattleStats battleStats{};
    GameStatus gameStatus = GameStatus::NoBattle;
    bool ordersEnabled = true;
    int selArea = 0;
    PerSide sideColor{0, 13206307, 255};
    // Fog of War: 1 hides the numbers of enemy units (a band of strength,
    // no morale or ammunition), 0 shows everything.
    int fogOfWar = 0;
    // 0 Always: every enemy unit is seen; 1 Upon Detection: only those the
    // side's units see (map/sight.h).
    int visibility = 0;
    // sight[side]: what that side sees under Upon Detection (kept up to date
    // by the rules; empty under Always).
    std::array<SideSight, 3> sight{};
    ViewLink view;
    int newGameAiStyle = 0;
    int emailGame = 0;
    // The army of the player at this screen when a game is shared between
    // screens (by e-mail): the screen keeps to that army's view under fog
    // whoever moves. A replay sets the army it is watched with, or -1 for
    // both armies whole. 0: the view follows the game (map/sight.h
    // ViewingSide). Not stored in files.
    int seatSide = 0;
    bool randomCmndPts = true;
    bool closeRequested = false;
    bool computerActing = false;
    CommandButtons buttons;
    // True while a rules step runs (it may pause with the window still live);
    // the window starts no new order while it is set.
    int busyDepth = 0;
    int gameSpare = 0;
    std::array<int, 10> gameOptions{};
    std::array<std::array<int, 20>, 3> sideSpare{};
    AiState ai;
    // Every line the rules have reported in this battle, as posted
    // (Windows-1252), and where the lines of the segment under way begin.
    std::deque<std::string> battleLog;
    int segmentLogStart = 0;
    // Every order and segment end of the game so far (game/battle_record.h).
    BattleRecord record;

    // ---- program values ----
    std::string opMode = "EDIT"; // "EDIT" or "GAME"
    std::string baseDir;         // the program folder, ending in '/'
    std::string userDir;         // the player's folder, ending in '/'; empty: baseDir (data_paths.h)
    std::string battlePath;
    std::string gamePath;
    std::string selBattleFile;
    std::vector<std::string> recentGames; // at most five, newest first
    std::vector<std::string> fontList;
    // The terrain symbols' facts, read once while a computer-versus-computer
    // game plays (map/terrain_lookup.h); null otherwise.
    const TerrainLookup* terrainLookup = nullptr;

    // ---- the outside world ----
    HostRef host;
    // The game's dice: drawn only inside orders, at a segment's start or end
    // and by nothing else (the computer has its own, in `ai`). Saved games
    // keep where they stand.
    OwnedDice dice;
    // Dice of the window and the Battle Builder (the command icon's choice
    // of unit, pauses, terrain placement, battle settings): never the game's.
    OwnedDice windowDice;

    BattleState();
    bool busy() const { return busyDepth > 0; }
};

// Seeds the game's dice with `seed` and the computer's dice with a seed made
// from it; both start from their first value.
void SeedGame(BattleState& b, std::uint64_t seed);
// The seed of the game's dice.
inline std::uint64_t GameSeed(const BattleState& b) { return b.dice.own().seed(); }

// Copies every edited field of unit `from` onto unit `to`.
void CopyUnit(const unit_struct& from, unit_struct& to);
// Removes unit i and renumbers the later units and their cells.
void DeleteUnit(BattleState& b, int i);
// Appends a copy of the buffered unit on `cell`; -1 when the buffer is empty.
int PasteUnit(BattleState& b, int cell);
// Places a copy of `from` (as CopyUnit copies it) on `cell` as a new unit;
// returns its index, -1 for no such cell.
int PlaceUnitCopy(BattleState& b, const unit_struct& from, int cell);

// The battle's log: a line is kept (the oldest go beyond kMaxLogLines, a
// bound no battle reaches), a segment begins its own lines, a game begins
// with none.
constexpr int kMaxLogLines = 100000;
void KeepLogLine(BattleState& b, const std::string& text);
void BeginSegmentLog(BattleState& b);
void ClearBattleLog(BattleState& b);

// True when every unit in play stands on a map cell that names it, and every
// cell's unit is a unit in play standing there (one unit per cell).
bool UnitsAndCellsAgree(const BattleState& b);
// Each victory hex is held by the side of the unit in play standing on it,
// else by nobody (how a game begins).
void HoldObjectivesWhereUnitsStand(BattleState& b);

// Cell helpers used everywhere.
inline bool ValidCell(const BattleState& b, int cell) { return cell >= 0 && cell < b.cells.size(); }
inline bool ValidUnit(const BattleState& b, int u) { return u >= 0 && u < b.units.size(); }
inline int OtherSide(int side) { return side == 1 ? 2 : 1; }

// Marks the state busy for the lifetime of the guard.
struct BusyGuard {
    explicit BusyGuard(BattleState& b) : b_(b) { ++b_.busyDepth; }
    ~BusyGuard() { --b_.busyDepth; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    BattleState& b_;
};

} // namespace cb
