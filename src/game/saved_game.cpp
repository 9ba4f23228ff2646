#include "game/saved_game.h"

#include "game/battle_file.h"
#include "game/captures.h"
#include "game/data_paths.h"
#include "game/file_util.h"
#include "game/host.h"
#include "game/text_1252.h"

#include <algorithm>

namespace cb {

namespace {

const char* const kOpenFailed = "Corvane Battles: Could not open selected game file";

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
std::string SafeBattleName(const std::string& stored)
{
    std::string name = FileNamePart(stored);
    if (name == "." || name == "..")
        return "";
    return name;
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

} // namespace

Bytes EncodeSavedGame(const BattleState& b)
{
    ByteWriter w;
    WriteInt16(w, kSavedGameVersion);
    // The battle's file name as Windows-1252 text; a name that has no such
    // spelling is kept as the file system has it.
    bool exact = true;
    const std::string name = FileNamePart(b.battlePath);
    const std::string stored = Utf8ToCp1252(name, &exact);
    WriteString(w, exact ? stored : name);
    WriteInt16(w, b.units.size());
    for (const unit_struct& cu : b.units) {
        unit_struct u = cu;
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
        for (int v : {c.unit, c.debrisSym, c.worksSym, c.caltropsSym})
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
    for (int v : {b.activeSide, b.selUnit, b.gameSpare, b.cmndPtsLeft})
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
    for (const unit_struct& u : b.units)
        WriteInt16(w, u.strength);
    return std::move(w.bytes);
}

std::string SavedGameBattleName(const Bytes& bytes, bool asStored)
{
    ByteReader r(bytes);
    ReadInt16(r);
    const std::string name = ReadString(r);
    if (r.ranShort())
        return std::string();
    return SafeBattleName(asStored ? name : Cp1252ToUtf8(name));
}

std::string SavedGameBattlePath(const BattleState& b, const Bytes& bytes)
{
    const std::string name = SavedGameBattleName(bytes);
    if (name.empty())
        return std::string();
    // The player's battle of that name first, then the installed one.
    std::string path = ReadPath(b, kScenariosDir, name);
    // A name kept as the file system spells it (see EncodeSavedGame).
    const std::string stored = SavedGameBattleName(bytes, true);
    if (!FileExists(path) && stored != name && !stored.empty() &&
        FileExists(ReadPath(b, kScenariosDir, stored)))
        path = ReadPath(b, kScenariosDir, stored);
    return path;
}

bool DecodeSavedGame(const Bytes& bytes, BattleState& b)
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
        for (unit_struct& u : b.units) {
            const int v = ReadInt16(r);
            if (r.ranShort() || v < 0 || v > 20)
                return false;
            u.strength = v;
        }
    }
    if (!Consistent(b) || !UnitsAndCellsAgree(b))
        return false;
    for (int side : {1, 2})
        b.capturesNeeded[side] = CapturesNeeded(b, side, 101, -1);
    // The turn limit as a new game of this battle has it: the battle file
    // holds the designer's value, which a game may have raised.
    const int stored = b.maxTurns;
    RecomputeMaxTurns(b);
    b.maxTurns = std::max(b.maxTurns, stored);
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

bool ReadSavedGame(BattleState& b, const std::string& path)
{
    Bytes bytes;
    if (!ReadFileBytes(path, bytes)) {
        b.host->ShowMessage(kOpenFailed, "Corvane Battles", MsgKind::Info);
        return false;
    }
    // The battle is read into a copy; the saved values go over the copy, and
    // only a game read in full replaces the one that is open.
    BattleState s = b;
    s.battlePath = SavedGameBattlePath(b, bytes);
    if (s.battlePath.empty() || !ReadBattleFile(s)) {
        b.host->ShowMessage("Corvane Battles: Could not open scenario file.", "Corvane Battles", MsgKind::Info);
        return false;
    }
    bool ok;
    {
        CursorGuard cursor(b.host);
        ok = DecodeSavedGame(bytes, s);
    }
    if (!ok) {
        b.host->ShowMessage(kOpenFailed, "Corvane Battles", MsgKind::Info);
        return false;
    }
    TakeBattleFields(b, std::move(s));
    b.battlePath = std::move(s.battlePath);
    b.battleStats = s.battleStats;
    b.activeSide = s.activeSide;
    b.selUnit = s.selUnit;
    b.gameSpare = s.gameSpare;
    b.cmndPtsLeft = s.cmndPtsLeft;
    b.turn = s.turn;
    b.computerSide = s.computerSide;
    b.fogOfWar = s.fogOfWar;
    b.newGameAiStyle = s.newGameAiStyle;
    b.emailGame = s.emailGame;
    b.sideSpare = s.sideSpare;
    b.gameOptions = s.gameOptions;
    b.ai.aiAttacking = s.ai.aiAttacking;
    return true;
}

} // namespace cb
