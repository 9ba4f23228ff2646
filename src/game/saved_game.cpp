#include "game/saved_game.h"

#include "game/battle_file.h"
#include "game/captures.h"
#include "game/data_paths.h"
#include "game/file_util.h"
#include "game/host.h"
#include "game/text_1252.h"

#include <algorithm>
#include <vector>

namespace cb {

namespace {

struct CursorGuard {
    explicit CursorGuard(Host* h) : host(h) { host->BusyCursor(true); }
    ~CursorGuard() { host->BusyCursor(false); }
    Host* host;
};

// The per-unit values of a saved game in file order; nullptr marks the two
// places written as 0 and skipped on reading.
std::array<int*, 34> UnitFields(unit_struct& u)
{
    return {&u.arrivalTurn, &u.hex,        &u.status,     &u.routTested,  &u.losses,     &u.reserved14,
            &u.morale,      &u.ammo,       &u.actionPointsLeft, &u.reserved24, &u.hasAttacked, &u.hasFired,
            &u.reserved31,  &u.facing,     &u.supplyLevel, &u.reserved39, &u.reserved40, nullptr,
            nullptr,        &u.reserved41, &u.reserved42, &u.lossesTotal, &u.reserved44, &u.reserved45,
            &u.reserved46,  &u.symbol,     &u.isLeader,   &u.cmndRange,   &u.ldrRating,  &u.targetUnit,
            &u.reserved47,  &u.reserved48, &u.reserved49, &u.startHex};
}

// The battle name is used only as a file name in `scenarios`: whatever
// folders it names are dropped so it can never lead elsewhere.
std::string SafeBattleName(const std::string& name)
{
    if (name == "." || name == "..")
        return "";
    return name;
}

// The name as the file holds it; false when the data is too short.
bool StoredName(const Bytes& bytes, std::string& name)
{
    ByteReader r(bytes);
    ReadInt16(r);
    name = ReadString(r);
    return !r.ranShort();
}

// The battles a saved game may mean, most likely first: the whole file name
// (a name on this machine may hold ':' and '\'), as Windows-1252 text and as
// the file system spells it, then the last part of a Windows path
// ("C:\Games\Cowpens.btl"), which games saved on Windows hold.
std::vector<std::string> BattleNameChoices(const Bytes& bytes)
{
    std::string raw;
    if (!StoredName(bytes, raw))
        return {};
    const std::string text = Cp1252ToUtf8(raw);
    std::vector<std::string> out;
    for (const std::string& name : {LocalFileName(text), LocalFileName(raw), FileNamePart(text), FileNamePart(raw)}) {
        const std::string safe = SafeBattleName(name);
        if (!safe.empty() && std::find(out.begin(), out.end(), safe) == out.end())
            out.push_back(safe);
    }
    return out;
}

// The values a saved game restores must point into the battle it names, and
// the sides must be sides, or play would reach outside its tables.
bool Consistent(const BattleState& b)
{
    if (b.activeSide != 1 && b.activeSide != 2)
        return false;
    if (b.computerSide < 1 || b.computerSide > 4)
        return false;
    if (b.selUnit != -1 && !ValidUnit(b, b.selUnit))
        return false;
    for (const unit_struct& u : b.units) {
        if (u.hex != -1 && !ValidCell(b, u.hex))
            return false;
        if (u.status < OutOfPlay || u.status > Routed)
            return false;
        if (u.targetUnit != -1 && !ValidUnit(b, u.targetUnit))
            return false;
    }
    for (const hextype_struct& c : b.cells) {
        if (c.unit != -1 && !ValidUnit(b, c.unit))
            return false;
        for (int layer : c.terrain)
            if (layer < -1)
                return false;
    }
    return true;
}

// The table index of the unit at each place of the battle file, when the
// table holds exactly the file's units; empty otherwise (a battle not read
// from a file, or one whose units were added or removed since).
// No line of the log comes near this; a longer one is cut when saved.
constexpr std::size_t kMaxLogLineBytes = 2000;

IntList UnitsInFileOrder(const BattleState& b)
{
    const int n = b.units.size();
    IntList atFile(static_cast<std::size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
        const int f = b.units[i].fileIndex;
        if (f < 0 || f >= n || atFile[static_cast<std::size_t>(f)] != -1)
            return {};
        atFile[static_cast<std::size_t>(f)] = i;
    }
    return atFile;
}

// The weather and the fog: Visibility, weather, then per side and unit (in
// the battle file's order) seen, last-seen cell and turn.
void WriteFogSection(ByteWriter& w, const BattleState& b, const IntList& atFile)
{
    WriteInt16(w, kFogSection);
    WriteInt16(w, b.visibility);
    WriteInt16(w, b.weather);
    for (int side : {1, 2}) {
        const SideSight& sight = b.sight[static_cast<std::size_t>(side)];
        for (int k = 0; k < b.units.size(); ++k) {
            const std::size_t u = static_cast<std::size_t>(atFile.empty() ? k : atFile[static_cast<std::size_t>(k)]);
            const bool known = u < sight.seen.size() && u < sight.lastSeen.size();
            WriteInt16(w, known ? sight.seen[u] : 0);
            WriteInt16(w, known ? sight.lastSeen[u].cell : -1);
            WriteInt16(w, known ? sight.lastSeen[u].turn : 0);
        }
    }
}

// Reads the fog section when it comes next; false when it is damaged.
bool ReadFogSection(ByteReader& r, BattleState& b)
{
    b.visibility = 0;
    b.weather = 0;
    for (SideSight& sight : b.sight)
        sight = SideSight{};
    ByteReader probe = r;
    if (r.atEnd() || ReadInt16(probe) != kFogSection)
        return true;
    r = probe;
    b.visibility = ReadInt16(r);
    b.weather = ReadInt16(r);
    if (r.ranShort() || b.visibility < 0 || b.visibility > 1 || b.weather < 0 || b.weather > 5)
        return false;
    for (int side : {1, 2}) {
        SideSight& sight = b.sight[static_cast<std::size_t>(side)];
        sight.seen.assign(static_cast<std::size_t>(b.units.size()), 0);
        sight.lastSeen.assign(static_cast<std::size_t>(b.units.size()), LastSeen{});
        for (int k = 0; k < b.units.size(); ++k) {
            const int seen = ReadInt16(r);
            LastSeen m{ReadInt16(r), ReadInt16(r)};
            if (r.ranShort() || seen < 0 || seen > 1)
                return false;
            // A marker off the map is dropped, not a reason to refuse the game.
            if (!ValidCell(b, m.cell) || m.turn < 0)
                m = LastSeen{};
            sight.seen[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(seen);
            sight.lastSeen[static_cast<std::size_t>(k)] = m;
        }
    }
    if (b.visibility == 0)
        for (SideSight& sight : b.sight)
            sight = SideSight{};
    return true;
}

// Values outside what any game reaches are brought back into their ranges:
// play would misuse them, and nothing in them is worth refusing a game for.
void RepairRanges(BattleState& b)
{
    for (unit_struct& u : b.units) {
        u.ammo = std::clamp(u.ammo, 0, 4);
        u.losses = std::clamp(u.losses, 0, std::max(0, u.strength));
        u.actionPointsLeft = std::max(0, u.actionPointsLeft);
        if (u.status == OutOfPlay)
            u.hex = -1;
    }
    b.cmndPtsLeft = std::max(0, b.cmndPtsLeft);
    // The battle report counts; captures are worked out from them.
    for (auto& table : b.battleStats)
        for (auto& row : table)
            for (int& v : row)
                v = std::max(0, v);
}

struct EncodeParts {
    bool selection = true;
    bool log = true;
    bool record = true;
};

Bytes Encode(const BattleState& b, EncodeParts parts)
{
    const bool withSelection = parts.selection;
    // A saved game is laid over its battle file unit by unit, so units are
    // written in the file's order and every unit index in it (cells, the
    // selection, targets) names the unit by its place in the file.
    const IntList atFile = UnitsInFileOrder(b);
    auto unitAt = [&](int k) { return atFile.empty() ? k : atFile[static_cast<std::size_t>(k)]; };
    auto fileRef = [&](int unit) { return atFile.empty() || !ValidUnit(b, unit) ? unit : b.units[unit].fileIndex; };

    ByteWriter w;
    WriteInt16(w, kSavedGameVersion);
    // The battle's file name as Windows-1252 text; a name that has no such
    // spelling is kept as the file system has it.
    bool exact = true;
    const std::string name = LocalFileName(b.battlePath);
    const std::string stored = Utf8ToCp1252(name, &exact);
    WriteString(w, exact ? stored : name);
    WriteInt16(w, b.units.size());
    for (int k = 0; k < b.units.size(); ++k) {
        unit_struct u = b.units[unitAt(k)];
        u.targetUnit = fileRef(u.targetUnit);
        for (int* f : UnitFields(u))
            WriteInt16(w, f ? *f : 0);
    }
    WriteInt16(w, 32760);
    for (const btlgroups_struct& g : b.btlGroups) {
        for (int k = 1; k <= 9; ++k)
            WriteInt16(w, g.reserved[k]);
        WriteInt16(w, g.breakPoint);
    }
    WriteInt16(w, 32761);
    for (const base_struct& s : b.bases)
        WriteInt16(w, s.baseVal[4]);
    WriteInt16(w, 32762);
    for (const hextype_struct& c : b.cells) {
        for (int v : {fileRef(c.unit), c.debrisSym, c.worksSym, c.caltropsSym})
            WriteInt16(w, v);
        for (int layer : c.terrain)
            WriteInt16(w, layer);
    }
    WriteInt16(w, 32763);
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 3; ++j)
            for (int t = 0; t < 3; ++t)
                WriteInt16(w, b.battleStats[t][i][j]);
    WriteInt16(w, 32764);
    for (int v : {b.activeSide, withSelection ? fileRef(b.selUnit) : -1, b.gameSpare, b.cmndPtsLeft})
        WriteInt16(w, v);
    WriteInt16(w, 32765);
    for (int v : {b.turn, b.computerSide, b.fogOfWar, b.newGameAiStyle, b.emailGame})
        WriteInt16(w, v);
    WriteInt16(w, 32766);
    for (int side : {1, 2})
        for (int v : b.sideSpare[side])
            WriteInt16(w, v);
    for (int k = 0; k < 8; ++k)
        WriteInt16(w, b.gameOptions[k]);
    for (const PerSide* p : {&b.capturesPercent, &b.aiStyle, &b.ai.aiAttacking}) {
        WriteInt16(w, (*p)[1]);
        WriteInt16(w, (*p)[2]);
    }
    // Appended section: every unit's strength, which "Reinforce" raises.
    // Games saved before it end above; a reader that does not know it stops
    // there too.
    WriteInt16(w, kStrengthSection);
    for (int k = 0; k < b.units.size(); ++k)
        WriteInt16(w, b.units[unitAt(k)].strength);
    // Appended section: the battle's log (line count, the first line of the
    // segment under way, then the lines).
    WriteInt16(w, kLogSection);
    const int lines = parts.log ? std::min(static_cast<int>(b.battleLog.size()), kMaxLogLines) : 0;
    const std::size_t first = b.battleLog.size() - static_cast<std::size_t>(lines);
    WriteInt32(w, lines);
    WriteInt32(w, parts.log ? std::clamp(b.segmentLogStart - static_cast<int>(first), 0, lines) : 0);
    for (std::size_t i = first; i < b.battleLog.size(); ++i) {
        std::string line = b.battleLog[i].substr(0, kMaxLogLineBytes);
        std::erase(line, '\0');
        WriteString(w, line);
    }
    // Appended section: where the game's dice and the computer's stand.
    WriteInt16(w, kDiceSection);
    for (std::uint64_t v : {b.dice.own().seed(), b.dice.own().draws(), b.ai.dice.own().draws()})
        WriteUint64(w, v);
    // Appended section: who holds each objective.
    WriteInt16(w, kObjectivesSection);
    WriteInt16(w, b.vpts.size());
    for (const VPts_struct& v : b.vpts)
        WriteInt16(w, v.holder);
    WriteInt16(w, b.objectiveWinner);
    // Appended section: the weather and what each side sees, for a game
    // that is not played in clear weather with every unit seen (which a game
    // without the section is).
    if (b.visibility != 0 || b.weather != 0)
        WriteFogSection(w, b, atFile);
    // Appended section: the battle's record. A game that keeps none (one
    // played on a test's stand-in dice, or one of the balance check's)
    // ends above.
    if (parts.record && b.record.start != RecordStart::None) {
        WriteInt16(w, kRecordSection);
        WriteBattleRecord(w, b.record);
    }
    return std::move(w.bytes);
}

} // namespace

Bytes EncodeSavedGame(const BattleState& b) { return Encode(b, {}); }
Bytes SavedGameContent(const BattleState& b) { return Encode(b, {.selection = false}); }
Bytes SavedGameStart(const BattleState& b) { return Encode(b, {.selection = false, .log = false, .record = false}); }

std::string SavedGameBattleName(const Bytes& bytes, bool asStored)
{
    std::string raw;
    if (!StoredName(bytes, raw))
        return std::string();
    return SafeBattleName(LocalFileName(asStored ? raw : Cp1252ToUtf8(raw)));
}

std::string SavedGameBattlePath(const BattleState& b, const Bytes& bytes)
{
    // The player's battle of that name first, then the installed one; the
    // first name that leads to a battle is the one meant.
    const std::vector<std::string> names = BattleNameChoices(bytes);
    for (const std::string& name : names) {
        const std::string path = ReadPath(b, kScenariosDir, name);
        if (FileExists(path))
            return path;
    }
    return names.empty() ? std::string() : ReadPath(b, kScenariosDir, names.front());
}

bool DecodeSavedGame(const Bytes& bytes, BattleState& b, std::string* recordProblem)
{
    ByteReader r(bytes);
    ReadInt16(r); // version, not checked
    ReadString(r);
    const int unitCount = ReadInt16(r);
    // A game saved from another version of its battle cannot be laid over it.
    if (r.ranShort() || unitCount != b.units.size())
        return false;
    for (unit_struct& u : b.units) {
        for (int* f : UnitFields(u)) {
            const int v = ReadInt16(r);
            if (f)
                *f = v;
        }
    }
    ReadInt16(r); // 32760; the separators are not checked
    for (btlgroups_struct& g : b.btlGroups) {
        for (int k = 1; k <= 9; ++k)
            g.reserved[k] = ReadInt16(r);
        g.breakPoint = ReadInt16(r);
    }
    ReadInt16(r);
    for (base_struct& s : b.bases)
        s.baseVal[4] = ReadInt16(r);
    ReadInt16(r);
    for (hextype_struct& c : b.cells) {
        for (int* f : {&c.unit, &c.debrisSym, &c.worksSym, &c.caltropsSym})
            *f = ReadInt16(r);
        for (int& layer : c.terrain)
            layer = ReadInt16(r);
        if (r.ranShort())
            return false;
    }
    ReadInt16(r);
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 3; ++j)
            for (int t = 0; t < 3; ++t)
                b.battleStats[t][i][j] = ReadInt16(r);
    ReadInt16(r);
    for (int* f : {&b.activeSide, &b.selUnit, &b.gameSpare, &b.cmndPtsLeft})
        *f = ReadInt16(r);
    ReadInt16(r);
    for (int* f : {&b.turn, &b.computerSide, &b.fogOfWar, &b.newGameAiStyle, &b.emailGame})
        *f = ReadInt16(r);
    ReadInt16(r);
    for (int side : {1, 2})
        for (int& v : b.sideSpare[side])
            v = ReadInt16(r);
    for (int k = 0; k < 8; ++k)
        b.gameOptions[k] = ReadInt16(r);
    for (PerSide* p : {&b.capturesPercent, &b.aiStyle, &b.ai.aiAttacking}) {
        (*p)[1] = ReadInt16(r);
        (*p)[2] = ReadInt16(r);
    }
    if (r.ranShort())
        return false;
    // A game saved without the strength section ends here and keeps the
    // battle's strengths; anything else after it must be that section.
    if (!r.atEnd()) {
        if (ReadInt16(r) != kStrengthSection || r.ranShort())
            return false;
        // "Reinforce" raises a unit's strength by 5 each time, above the 20
        // a battle file holds; only a negative strength is damage.
        for (unit_struct& u : b.units) {
            const int v = ReadInt16(r);
            if (r.ranShort() || v < 0)
                return false;
            u.strength = v;
        }
    }
    // A game saved without its log (before the log was kept) reopens with an
    // empty one.
    ClearBattleLog(b);
    if (!r.atEnd()) {
        if (ReadInt16(r) != kLogSection)
            return false;
        const int lines = ReadInt32(r);
        const int segmentStart = ReadInt32(r);
        // Each line takes at least its NUL: a count beyond the bytes left is damage.
        if (r.ranShort() || lines < 0 || lines > kMaxLogLines || static_cast<std::size_t>(lines) > r.remaining() ||
            segmentStart < 0 || segmentStart > lines)
            return false;
        for (int i = 0; i < lines; ++i) {
            b.battleLog.push_back(ReadString(r));
            if (r.ranShort())
                return false;
        }
        b.segmentLogStart = segmentStart;
    }
    // A game saved before the dice were kept goes on with the dice as they are.
    if (!r.atEnd()) {
        if (ReadInt16(r) != kDiceSection)
            return false;
        const std::uint64_t seed = ReadUint64(r);
        const std::uint64_t gameDraws = ReadUint64(r);
        const std::uint64_t computerDraws = ReadUint64(r);
        if (r.ranShort())
            return false;
        SeedGame(b, seed);
        b.dice.own().SeedAt(seed, gameDraws);
        b.ai.dice.own().SeedAt(b.ai.dice.own().seed(), computerDraws);
    }
    // A game saved before objectives were kept: each is held by the side
    // standing on it. The section comes before the record, which a game may
    // lack.
    HoldObjectivesWhereUnitsStand(b);
    b.objectiveWinner = 0;
    if (ByteReader probe = r; !r.atEnd() && ReadInt16(probe) == kObjectivesSection) {
        r = probe;
        if (ReadInt16(r) != b.vpts.size() || r.ranShort())
            return false;
        for (VPts_struct& v : b.vpts)
            v.holder = ReadInt16(r);
        b.objectiveWinner = ReadInt16(r);
        if (r.ranShort())
            return false;
        for (const VPts_struct& v : b.vpts)
            if (v.holder < 0 || v.holder > 2)
                return false;
        if (b.objectiveWinner < 0 || b.objectiveWinner > 2)
            return false;
    }
    // A game without the fog section is played with Visibility "Always" in
    // clear weather (as every game was before the weather counted).
    if (!ReadFogSection(r, b))
        return false;
    // The record goes on where the game left it. One that is missing (a game
    // saved before records were kept) or damaged costs the game nothing: the
    // record begins again from here.
    BattleRecord record;
    std::string problem;
    if (!r.atEnd()) {
        if (ReadInt16(r) != kRecordSection)
            problem = "the saved game holds data after its last section that is not a record";
        else
            ReadBattleRecord(r, record, problem);
    } else {
        problem = "the game was saved without its record";
    }
    RepairRanges(b);
    if (!Consistent(b) || !UnitsAndCellsAgree(b))
        return false;
    for (int side : {1, 2})
        b.capturesNeeded[side] = CapturesNeeded(b, side, 101, -1);
    // The turn limit as a new game of this battle has it: the battle file
    // holds the designer's value, which a game may have raised.
    const int stored = b.maxTurns;
    RecomputeMaxTurns(b);
    b.maxTurns = std::max(b.maxTurns, stored);
    if (record.start != RecordStart::None) {
        b.record = std::move(record);
    } else {
        BeginSavedGameRecord(b, SavedGameStart(b));
        if (recordProblem)
            *recordProblem = problem;
    }
    return true;
}

bool WriteSavedGame(BattleState& b, const std::string& path)
{
    bool ok;
    {
        CursorGuard cursor(b.host);
        ok = WriteFileAtomically(path, EncodeSavedGame(b));
    }
    if (!ok) {
        b.host->ShowMessage("Corvane Battles: Could not write game file: " + path, "Corvane Battles",
                            MsgKind::Info);
        return false;
    }
    return true;
}

void TakeSavedGame(BattleState& b, BattleState&& s)
{
    TakeBattleFields(b, std::move(s));
    b.battlePath = std::move(s.battlePath);
    b.battleStats = s.battleStats;
    b.activeSide = s.activeSide;
    b.selUnit = s.selUnit;
    b.gameSpare = s.gameSpare;
    b.cmndPtsLeft = s.cmndPtsLeft;
    b.turn = s.turn;
    b.computerSide = s.computerSide;
    b.fogOfWar = s.fogOfWar; // visibility, weather and sight came with the battle's fields
    b.newGameAiStyle = s.newGameAiStyle;
    b.emailGame = s.emailGame;
    b.sideSpare = s.sideSpare;
    b.gameOptions = s.gameOptions;
    b.ai.aiAttacking = s.ai.aiAttacking;
    b.objectiveWinner = s.objectiveWinner;
    b.battleLog = std::move(s.battleLog);
    b.segmentLogStart = s.segmentLogStart;
    b.record = std::move(s.record);
    // The dice stand where the saved game left them (stand-in dice stay).
    b.dice.own() = s.dice.own();
    b.ai.dice.own() = s.ai.dice.own();
}

bool ReadSavedGame(BattleState& b, const std::string& path)
{
    auto failed = [&](const std::string& why) {
        b.host->ShowMessage("Corvane Battles: Could not open saved game " + QuotedName(path) + ": " + why + ".",
                            "Corvane Battles", MsgKind::Info);
        return false;
    };
    Bytes bytes;
    if (!ReadFileBytes(path, bytes))
        return failed(FileExists(path) ? "it cannot be read (too large, or not allowed)" : "there is no such file");
    // The battle is read into a copy; the saved values go over the copy, and
    // only a game read in full replaces the one that is open.
    BattleState s = b;
    s.host = b.host.get(); // a copy speaks to nobody until told
    const std::string battle = SavedGameBattleName(bytes);
    if (battle.empty())
        return failed("it is not a saved game, or it is damaged");
    s.battlePath = SavedGameBattlePath(b, bytes);
    const std::string its = "its battle " + QuotedName(battle);
    if (!FileExists(s.battlePath))
        return failed(its + " is not in the scenarios folder");
    // Said here of the saved game's battle, rather than by the battle reader.
    if (const std::string why = BattleFileProblem(s.battlePath); !why.empty())
        return failed(its + " cannot be read: " + why);
    if (!ReadBattleFile(s))
        return false;
    bool ok;
    {
        CursorGuard cursor(b.host);
        ok = DecodeSavedGame(bytes, s);
    }
    if (!ok) {
        ByteReader r(bytes);
        ReadInt16(r);
        ReadString(r);
        const int saved = ReadInt16(r);
        if (!r.ranShort() && saved != s.units.size() && saved >= 0)
            return failed(its + " has changed since the game was saved (" + std::to_string(saved) +
                          " units then, " + std::to_string(s.units.size()) + " now)");
        return failed("it is not a saved game, or it is damaged");
    }
    TakeSavedGame(b, std::move(s));
    return true;
}

} // namespace cb
