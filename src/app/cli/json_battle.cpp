/*
 * Converts a BattleState to and from nlohmann ordered JSON, and prints JSON in a layout meant for
 * reading and line-by-line comparison. Most numeric fields go through static tables of key names
 * paired with pointers to members, so writing and reading walk the same keys in the same order.
 * Text passes through the Windows-1252 and UTF-8 conversions both ways. Reading starts from
 * SetNewBattleDefaults, then fills the settings, map size, history and each list, checking the
 * type and range of every value. Any failure throws JsonBuildError with a dotted path such as
 * units[2].morale.
 */
#include "app/cli/json_battle.h"

#include "game/record_io.h"
#include "game/text_1252.h"

#include <utility>
#include <vector>

namespace cb {

namespace {

// ---- text ----

std::string Text(const std::string& s)
{
    // Battle files keep Windows-1252 bytes, but JSON strings must be UTF-8, so every string
    // written goes through this.
    return Cp1252ToUtf8(s);
}

// ---- field tables: one name per stored value, in file order ----

using UnitField = std::pair<const char*, int unit_struct::*>;

// BattleToJson writes these keys and BattleFromJson reads them, both by walking this list, so one
// entry added here adds the key both ways.
const std::vector<UnitField>& BattleUnitFields()
{
    // Built on the first call and shared after that. Json keeps insertion order, so this order is
    // the key order in the output.
    static const std::vector<UnitField> f = {
        {"symbol", &unit_struct::symbol},
        {"arrivalTurn", &unit_struct::arrivalTurn},
        {"side", &unit_struct::side},
        {"btlGroup", &unit_struct::btlGroup},
        {"status", &unit_struct::status},
        {"unitType", &unit_struct::unitType},
        {"unitClass", &unit_struct::unitClass},
        {"strength", &unit_struct::strength},
        {"morale", &unit_struct::morale},
        {"combatWeapon", &unit_struct::combatWeapon},
        {"missileWeapon", &unit_struct::missileWeapon},
        {"ammo", &unit_struct::ammo},
        {"armor", &unit_struct::armor},
        {"shield", &unit_struct::shield},
        {"isLeader", &unit_struct::isLeader},
        {"cmndRange", &unit_struct::cmndRange},
        {"ldrRating", &unit_struct::ldrRating},
        {"actionPoints", &unit_struct::actionPoints},
        {"vpValue", &unit_struct::vpValue},
        {"hex", &unit_struct::hex},
        {"supplyLevel", &unit_struct::supplyLevel},
        {"reserved34", &unit_struct::reserved34},
        {"defenceWorks", &unit_struct::defenceWorks},
        {"startsDisordered", &unit_struct::startsDisordered},
        {"facing", &unit_struct::facing},
        {"personality", &unit_struct::personality},
    };
    return f;
}

// Unit values that only a saved game adds. BattleToJson writes them only with gameFields, and
// BattleFromJson never reads them, so a rebuilt battle leaves them at unit_struct's starting
// values.
const std::vector<UnitField>& GameUnitFields()
{
    static const std::vector<UnitField> f = {
        {"startHex", &unit_struct::startHex},       {"outOfCommand", &unit_struct::outOfCommand},
        {"routTested", &unit_struct::routTested},   {"losses", &unit_struct::losses},
        {"reserved14", &unit_struct::reserved14},   {"actionPointsLeft", &unit_struct::actionPointsLeft},
        {"hasFired", &unit_struct::hasFired},       {"reserved24", &unit_struct::reserved24},
        {"hasAttacked", &unit_struct::hasAttacked}, {"reserved31", &unit_struct::reserved31},
        {"targetUnit", &unit_struct::targetUnit},   {"reserved39", &unit_struct::reserved39},
        {"reserved40", &unit_struct::reserved40},   {"reserved41", &unit_struct::reserved41},
        {"reserved42", &unit_struct::reserved42},   {"lossesTotal", &unit_struct::lossesTotal},
        {"reserved44", &unit_struct::reserved44},   {"reserved45", &unit_struct::reserved45},
        {"reserved46", &unit_struct::reserved46},   {"reserved47", &unit_struct::reserved47},
        {"reserved48", &unit_struct::reserved48},   {"reserved49", &unit_struct::reserved49},
    };
    return f;
}

using CellField = std::pair<const char*, int hextype_struct::*>;
// Per-cell numbers other than terrain. debrisSym is kept apart because only saved games write it.
const std::vector<CellField>& CellFields()
{
    static const std::vector<CellField> f = {
        {"base", &hextype_struct::base},           {"unit", &hextype_struct::unit},
        {"mapText", &hextype_struct::mapText},     {"vptIdx", &hextype_struct::vptIdx},
        {"arrivalMark", &hextype_struct::arrivalMark}, {"caltropsSym", &hextype_struct::caltropsSym},
        {"worksSym", &hextype_struct::worksSym},
    };
    return f;
}

using GroupField = std::pair<const char*, int btlgroups_struct::*>;
// Group numbers handled by name. The callers handle name, grpSpare, disorganized, randomStrength
// and icon one by one.
const std::vector<GroupField>& GroupFields()
{
    static const std::vector<GroupField> f = {
        {"side", &btlgroups_struct::side},
        {"disposition", &btlgroups_struct::disposition},
        {"releasePoint", &btlgroups_struct::releasePoint},
        {"breakPoint", &btlgroups_struct::breakPoint},
        {"infFormation", &btlgroups_struct::infFormation},
        {"cavFormation", &btlgroups_struct::cavFormation},
        {"mslFormation", &btlgroups_struct::mslFormation},
        {"artyFormation", &btlgroups_struct::artyFormation},
    };
    return f;
}

using TecField = std::pair<const char*, int tecdefs_struct::*>;
// Numbers of each terrain-effect entry. TecToJson writes them after the name, and BattleFromJson
// reads each one through GetInt16.
const std::vector<TecField>& TecFields()
{
    static const std::vector<TecField> f = {
        {"elevation", &tecdefs_struct::elevation}, {"moveType", &tecdefs_struct::moveType},
        {"atkMod", &tecdefs_struct::atkMod},       {"losBlkPts", &tecdefs_struct::losBlkPts},
        {"moraleMod", &tecdefs_struct::moraleMod},
    };
    return f;
}

using SideField = std::pair<const char*, PerSide BattleState::*>;
// Per-side settings, each written as a two-element list by Pair and read back with GetPair.
const std::vector<SideField>& SettingSideFields1()
{
    static const std::vector<SideField> f = {
        {"sideAction", &BattleState::sideAction},           {"sideCommand", &BattleState::sideCommand},
        {"sideSupply", &BattleState::sideSupply},           {"sideCanResupply", &BattleState::sideCanResupply},
        {"sideCanReinforce", &BattleState::sideCanReinforce},
    };
    return f;
}
// Only elements 1 and 2 are written, so element 0 of a PerSide never appears in the JSON.
Json Pair(const PerSide& v) { return Json::array({v[1], v[2]}); }

// Unlike Pair, this writes every element of the array, including element 0.
template <std::size_t N> Json Array(const std::array<int, N>& v)
{
    Json a = Json::array();
    for (int x : v)
        a.push_back(x);
    return a;
}

// ---- reading JSON back ----
std::string Where(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }

// Accepts only JSON integers; floats, strings and booleans fail with "not a whole number". The
// parser stores non-negative integers as unsigned, so those are checked against 0x7FFFFFFF, the
// largest 32-bit int, before conversion. Negative values come back unbounded, and each caller
// checks its own range.
long long Number(const Json& v, const std::string& where)
{
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        if (u > 0x7FFFFFFFull)
            throw JsonBuildError(where + ": out of range");
        return static_cast<long long>(u);
    }
    if (!v.is_number_integer())
        throw JsonBuildError(where + ": not a whole number");
    return v.get<long long>();
}

// A value stored as a 16-bit field: only -256..65279 read back unchanged.
int Int16(const Json& v, const std::string& where)
{
    const long long x = Number(v, where);
    // Example: 65279 passes, while 65280 and -257 both fail.
    if (x < -256 || x > 65279)
        throw JsonBuildError(where + ": out of range -256..65279");
    return static_cast<int>(x);
}

// An absent key leaves out untouched; this is how a missing field keeps its default.
void GetInt16(const Json& o, const char* key, int& out, const std::string& path)
{
    if (o.contains(key))
        out = Int16(o[key], Where(path, key));
}

// Works like GetInt16 but with the caller's bounds. The error names the key, not the bounds.
void GetRanged(const Json& o, const char* key, int& out, long long lo, long long hi, const std::string& path)
{
    if (!o.contains(key))
        return;
    const long long x = Number(o[key], Where(path, key));
    if (x < lo || x > hi)
        throw JsonBuildError(Where(path, key) + ": out of range");
    out = static_cast<int>(x);
}

// An absent key keeps out as it was. A present key must hold a string, whose UTF-8 text is turned
// back into Windows-1252 bytes.
void GetString(const Json& o, const char* key, std::string& out, const std::string& path)
{
    if (!o.contains(key))
        return;
    if (!o[key].is_string())
        throw JsonBuildError(Where(path, key) + ": not a string");
    out = Utf8ToCp1252(o[key].get<std::string>());
}

// Indexes o[key] without checking, so the key must exist; every caller checks contains first.
// Example: a units list longer than kMaxUnits fails before any unit is read.
const Json& ArrayOf(const Json& o, const char* key, const std::string& path, std::size_t maxSize)
{
    const Json& a = o[key];
    if (!a.is_array())
        throw JsonBuildError(Where(path, key) + ": not a list");
    if (a.size() > maxSize)
        throw JsonBuildError(Where(path, key) + ": more than " + std::to_string(maxSize) + " entries");
    return a;
}

// Needs exactly N - first values and stores them from out[first] on. first is 1 for per-side
// pairs, which leaves out[0] as it was, and 0 for whole arrays. Example: with N 3 and first 1, [a,
// b] fills out[1] and out[2].
template <std::size_t N>
void GetFixed(const Json& o, const char* key, std::array<int, N>& out, std::size_t first, long long lo,
              long long hi, const std::string& path)
{
    if (!o.contains(key))
        return;
    // ArrayOf rejects too many entries; the size check just below rejects too few.
    const Json& a = ArrayOf(o, key, path, N - first);
    if (a.size() != N - first)
        throw JsonBuildError(Where(path, key) + ": needs " + std::to_string(N - first) + " values");
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Each element's error names its index, for example cells[4].terrain[2].
        const std::string w = Where(path, key) + "[" + std::to_string(i) + "]";
        const long long x = Number(a[i], w);
        if (x < lo || x > hi)
            throw JsonBuildError(w + ": out of range");
        out[first + i] = static_cast<int>(x);
    }
}

// Reads a [side 1, side 2] list into elements 1 and 2. The default path means a top-level key.
void GetPair(const Json& o, const char* key, PerSide& out, const std::string& path = "")
{
    GetFixed(o, key, out, 1, -256, 65279, path);
}

// An empty path stands for the whole document.
void CheckObject(const Json& o, const std::string& path)
{
    if (!o.is_object())
        throw JsonBuildError((path.empty() ? "the document" : path) + ": not an object");
}

} // namespace

// ---- text ----

// ---- battle to JSON ----

Json BattleToJson(const BattleState& b, bool gameFields)
{
    // Keys follow the order of a battle file's fields; Json is ordered, so the output keeps that
    // order.
    Json j;
    j["battleName"] = Text(b.battleName);
    j["battleIcon"] = Text(b.battleIcon);
    j["battleRevision"] = b.battleRevision;
    j["maxTurns"] = b.maxTurns;
    j["upperMapSide"] = b.upperMapSide;
    j["advanceSide"] = b.advanceSide;
    for (const auto& [name, field] : SettingSideFields1())
        j[name] = Pair(b.*field);
    j["initiativeSide"] = b.initiativeSide;
    j["weather"] = b.weather;
    j["armyBreakPoint"] = Pair(b.armyBreakPoint);
    j["capturesNeeded"] = Pair(b.capturesNeeded);
    j["capturesPercent"] = Pair(b.capturesPercent);
    // sideName is indexed by side, like the numbers, so its element 0 is not written.
    j["sideName"] = Json::array({Text(b.sideName[1]), Text(b.sideName[2])});
    j["aiStyle"] = Pair(b.aiStyle);
    j["terrainSetName"] = Text(b.terrainSetName);
    j["unitSetName"] = Text(b.unitSetName);
    j["mapImageName"] = Text(b.mapImageName);
    j["mapRows"] = b.mapRows;
    j["mapCols"] = b.mapCols;
    j["cellCount"] = b.cellCount;

    // Empty lines at the end are left out; building fills them in again.
    std::size_t lines = b.history.size();
    // Example: for the lines "a", "", "b", "", "" only the first three are written. An empty line
    // in the middle stays, so later lines keep their position.
    while (lines > 0 && b.history[lines - 1].empty())
        --lines;
    Json history = Json::array();
    for (std::size_t i = 0; i < lines; ++i)
        history.push_back(Text(b.history[i]));
    j["history"] = history;

    Json units = Json::array();
    // Each unit object starts with its name and then every BattleUnitFields key; the game values
    // follow only for saved games.
    for (const unit_struct& u : b.units) {
        Json o;
        o["name"] = Text(u.name);
        for (const auto& [name, field] : BattleUnitFields())
            o[name] = u.*field;
        if (gameFields)
            for (const auto& [name, field] : GameUnitFields())
                o[name] = u.*field;
        units.push_back(o);
    }
    j["units"] = units;

    Json vpts = Json::array();
    for (const VPts_struct& v : b.vpts)
        vpts.push_back(Json{{"hex", v.hex}, {"name", Text(v.name)}, {"symbol", v.symbol}, {"points", v.points}});
    j["vpts"] = vpts;

    Json cells = Json::array();
    for (const hextype_struct& c : b.cells) {
        Json o;
        // terrain is written whole. BattleFromJson wants the same number of values back.
        o["terrain"] = Array(c.terrain);
        for (const auto& [name, field] : CellFields())
            o[name] = c.*field;
        if (gameFields)
            o["debrisSym"] = c.debrisSym;
        cells.push_back(o);
    }
    j["cells"] = cells;

    Json texts = Json::array();
    for (const mapText_Class& t : b.mapTexts)
        texts.push_back(Json{{"hex", t.hex},
                             {"text", Text(t.text)},
                             {"fontName", Text(t.fontName)},
                             {"color", t.color},
                             {"fontSize", Array(t.fontSize)},
                             {"showAtZoom", Array(t.showAtZoom)},
                             {"style", t.style}});
    j["mapTexts"] = texts;
    j["tec"] = TecToJson(b.tec);

    Json groups = Json::array();
    for (const btlgroups_struct& g : b.btlGroups) {
        Json o;
        o["name"] = Text(g.name);
        for (const auto& [name, field] : GroupFields())
            o[name] = g.*field;
        o["grpSpare"] = Array(g.grpSpare);
        o["disorganized"] = g.disorganized;
        o["randomStrength"] = g.randomStrength;
        o["icon"] = Text(g.icon);
        if (gameFields)
            o["reserved"] = Json(std::vector<int>(g.reserved.begin() + 1, g.reserved.end()));
        groups.push_back(o);
    }
    j["btlGroups"] = groups;

    // Game state that only a saved game carries. BattleFromJson reads none of these keys.
    if (gameFields) {
        j["battlePath"] = Text(b.battlePath);
        j["turn"] = b.turn;
        j["activeSide"] = b.activeSide;
        j["cmndPtsLeft"] = b.cmndPtsLeft;
        j["computerSide"] = b.computerSide;
        j["selUnit"] = b.selUnit;
        j["gameSpare"] = b.gameSpare;
        j["fogOfWar"] = b.fogOfWar;
        j["newGameAiStyle"] = b.newGameAiStyle;
        j["emailGame"] = b.emailGame;
        j["aiAttacking"] = Pair(b.ai.aiAttacking);
        j["sideSpare"] = Json::array({Array(b.sideSpare[1]), Array(b.sideSpare[2])});
        // Only the first eight gameOptions are written.
        j["gameOptions"] = Json(std::vector<int>(b.gameOptions.begin(), b.gameOptions.begin() + 8));
        Json stats = Json::array();
        // battleStats becomes a list of tables; each table is a list of rows, and each row is a
        // list of numbers.
        for (const auto& table : b.battleStats) {
            Json rows = Json::array();
            for (const auto& row : table)
                rows.push_back(Array(row));
            stats.push_back(rows);
        }
        j["battleStats"] = stats;
        Json log = Json::array();
        for (const std::string& line : b.battleLog)
            log.push_back(Text(line));
        j["battleLog"] = log;
    }
    return j;
}

Json SymbolSetToJson(const SymbolSet& set)
{
    Json j;
    j["gridType"] = set.gridType;
    // symCount comes from the set's own method and is written beside the symbols list.
    j["symCount"] = set.symCount();
    Json symbols = Json::array();
    for (const symDataType_struct& s : set.symbols)
        symbols.push_back(Json{{"name", Text(s.name)},
                               {"left", Array(s.left)},
                               {"top", Array(s.top)},
                               {"right", Array(s.right)},
                               {"bottom", Array(s.bottom)}});
    j["symbols"] = symbols;
    j["symOrder"] = Json(set.symOrder.raw());
    return j;
}

// One object per terrain-effect entry: its name, then the TecFields keys in table order.
Json TecToJson(const Table<tecdefs_struct>& tec)
{
    Json a = Json::array();
    for (const tecdefs_struct& t : tec) {
        Json o;
        o["name"] = Text(t.name);
        for (const auto& [name, field] : TecFields())
            o[name] = t.*field;
        a.push_back(o);
    }
    return a;
}

// ---- readable text ----

namespace {

// True for a scalar, or for a list or object whose elements are all scalars or flat lists. Any
// nested object makes it false, as does a list that holds one. Example: a cell object with a
// terrain list and plain numbers is flat; the units list is not.
bool Flat(const Json& j)
{
    if (!j.is_structured())
        return true;
    for (const auto& v : j)
        if (v.is_structured() && !(v.is_array() && Flat(v)))
            return false;
    return true;
}

// Appends j, with its closing bracket indented by indent spaces. Scalars and empty containers
// print as dump gives them. A flat value that fits goes on one line. Anything else gets one
// element per line, each two spaces deeper, handled by a recursive call.
void Pretty(const Json& j, int indent, std::string& out)
{
    constexpr std::size_t kLine = 140;
    if (!j.is_structured() || j.empty()) {
        out += j.dump();
        return;
    }
    if (Flat(j)) {
        const std::string inlineText = j.dump();
        // The width test counts the indent. Example: a 130-character cell at indent 6 totals 136,
        // which is within 140, so it stays inline; at indent 12 it would be split one field per
        // line.
        if (inlineText.size() + static_cast<std::size_t>(indent) <= kLine) {
            out += inlineText;
            return;
        }
    }
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    const bool object = j.is_object();
    out += object ? "{\n" : "[\n";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first)
            out += ",\n";
        first = false;
        out += pad;
        if (object)
            out += Json(it.key()).dump() + ": ";
        Pretty(it.value(), indent + 2, out);
    }
    out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + (object ? "}" : "]");
}

} // namespace

// Starts at indent 0, so the top level opens at column 0.
std::string PrettyJson(const Json& j)
{
    std::string out;
    Pretty(j, 0, out);
    return out;
}

// ---- JSON to battle ----

void SetNewBattleDefaults(BattleState& b)
{
    // A 16 x 9 map of 144 cells, each with terrain[0] set to 0. cellCount must equal mapRows x
    // mapCols, because BattleFromJson checks the cells list against it.
    b.mapRows = 9;
    b.mapCols = 16;
    b.cellCount = 144;
    b.cells.clear();
    b.cells.resize(b.cellCount);
    for (hextype_struct& c : b.cells)
        c.terrain[0] = 0;
    b.btlGroups.clear();
    const char* names[] = {"Left", "Center", "Right"};
    // Groups 0 to 2 belong to side 1 and groups 3 to 5 to side 2; each side's groups are named
    // Left, Center and Right.
    for (int g = 0; g < 6; ++g) {
        btlgroups_struct grp;
        grp.name = names[g % 3];
        grp.side = g < 3 ? 1 : 2;
        grp.icon = g < 3 ? "rebels.bmp" : "redcoats.bmp";
        b.btlGroups.push_back(grp);
    }
    b.units.clear();
    b.bases.clear();
    b.vpts.clear();
    b.mapTexts.clear();
    b.tec.clear();
    b.battleRevision = 1;
}

// Defaults come first and each key present overwrites them. A JsonBuildError thrown partway
// through leaves b partly filled.
void BattleFromJson(const Json& j, BattleState& b)
{
    CheckObject(j, "");
    SetNewBattleDefaults(b);
    const std::string top;
    GetString(j, "battleName", b.battleName, top);
    GetString(j, "battleIcon", b.battleIcon, top);
    // Single settings read as 16-bit values. An absent key keeps the value that
    // SetNewBattleDefaults or BattleState gave it.
    const std::pair<const char*, int BattleState::*> settings[] = {
        {"battleRevision", &BattleState::battleRevision}, {"maxTurns", &BattleState::maxTurns},
        {"upperMapSide", &BattleState::upperMapSide},     {"advanceSide", &BattleState::advanceSide},
        {"initiativeSide", &BattleState::initiativeSide}, {"weather", &BattleState::weather},
    };
    for (const auto& [key, field] : settings)
        GetInt16(j, key, b.*field, top);
    for (const auto& [name, field] : SettingSideFields1())
        GetPair(j, name, b.*field);
    GetPair(j, "armyBreakPoint", b.armyBreakPoint);
    GetPair(j, "capturesNeeded", b.capturesNeeded);
    GetPair(j, "capturesPercent", b.capturesPercent);
    GetPair(j, "aiStyle", b.aiStyle);
    // sideName must be exactly two strings, stored at sides 1 and 2.
    if (j.contains("sideName")) {
        const Json& a = ArrayOf(j, "sideName", top, 2);
        if (a.size() != 2 || !a[0].is_string() || !a[1].is_string())
            throw JsonBuildError("sideName: needs two strings");
        b.sideName[1] = Utf8ToCp1252(a[0].get<std::string>());
        b.sideName[2] = Utf8ToCp1252(a[1].get<std::string>());
    }
    GetString(j, "terrainSetName", b.terrainSetName, top);
    GetString(j, "unitSetName", b.unitSetName, top);
    GetString(j, "mapImageName", b.mapImageName, top);
    // The map size is read before the cells, so the length of the cells list can be checked
    // against it.
    GetRanged(j, "mapRows", b.mapRows, 1, kMaxMapRows, top);
    GetRanged(j, "mapCols", b.mapCols, 1, kMaxMapCols, top);
    // Example: 9 rows x 16 columns gives 144 cells, which this compares with kMaxCells.
    if (b.mapRows * b.mapCols > kMaxCells)
        throw JsonBuildError("mapRows x mapCols: more than " + std::to_string(kMaxCells) + " cells");
    b.cellCount = b.mapRows * b.mapCols;
    // The map is rebuilt here even when there is no cells key, so a document that only sets the
    // size gets a blank map of that size.
    b.cells.clear();
    b.cells.resize(b.cellCount);
    for (hextype_struct& c : b.cells)
        c.terrain[0] = 0;
    // The display copy of the map size is kept equal to the battle's own.
    b.display.mapRows = b.mapRows;
    b.display.mapCols = b.mapCols;
    b.display.cellCount = b.cellCount;

    // Every line is blanked first, so the trailing empty lines BattleToJson left out come back
    // empty.
    b.history.fill("");
    if (j.contains("history")) {
        const Json& a = ArrayOf(j, "history", top, kHistoryLines);
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!a[i].is_string())
                throw JsonBuildError("history[" + std::to_string(i) + "]: not a string");
            std::string line = Utf8ToCp1252(a[i].get<std::string>());
            // The limit counts Windows-1252 bytes after conversion; a longer line is cut, not
            // rejected.
            if (line.size() > static_cast<std::size_t>(kHistoryLineMax))
                line.resize(kHistoryLineMax);
            b.history[i] = line;
        }
    }

    if (j.contains("units")) {
        const Json& a = ArrayOf(j, "units", top, kMaxUnits);
        for (std::size_t i = 0; i < a.size(); ++i) {
            const std::string path = "units[" + std::to_string(i) + "]";
            CheckObject(a[i], path);
            unit_struct u;
            // A unit without a name key is called New Unit.
            u.name = "New Unit";
            GetString(a[i], "name", u.name, path);
            for (const auto& [name, field] : BattleUnitFields())
                GetInt16(a[i], name, u.*field, path);
            b.units.push_back(u);
        }
    }
    if (j.contains("vpts")) {
        const Json& a = ArrayOf(j, "vpts", top, kMaxVictoryHexes);
        for (std::size_t i = 0; i < a.size(); ++i) {
            const std::string path = "vpts[" + std::to_string(i) + "]";
            CheckObject(a[i], path);
            VPts_struct v;
            GetInt16(a[i], "hex", v.hex, path);
            GetString(a[i], "name", v.name, path);
            GetInt16(a[i], "symbol", v.symbol, path);
            GetInt16(a[i], "points", v.points, path);
            b.vpts.push_back(v);
        }
    }
    if (j.contains("cells")) {
        const Json& a = ArrayOf(j, "cells", top, kMaxCells);
        // Example: a 9 x 16 map needs exactly 144 cells, in the same order BattleToJson wrote
        // them.
        if (a.size() != static_cast<std::size_t>(b.cellCount))
            throw JsonBuildError("cells: needs mapRows x mapCols = " + std::to_string(b.cellCount) + " entries");
        for (std::size_t i = 0; i < a.size(); ++i) {
            const std::string path = "cells[" + std::to_string(i) + "]";
            CheckObject(a[i], path);
            // Cells are filled in place, because the map was already sized above.
            hextype_struct& c = b.cells[static_cast<int>(i)];
            GetFixed(a[i], "terrain", c.terrain, 0, -256, 65279, path);
            for (const auto& [name, field] : CellFields())
                GetInt16(a[i], name, c.*field, path);
        }
    }
    if (j.contains("mapTexts")) {
        const Json& a = ArrayOf(j, "mapTexts", top, kMaxMapTexts);
        for (std::size_t i = 0; i < a.size(); ++i) {
            const std::string path = "mapTexts[" + std::to_string(i) + "]";
            CheckObject(a[i], path);
            mapText_Class t;
            GetInt16(a[i], "hex", t.hex, path);
            GetString(a[i], "text", t.text, path);
            GetString(a[i], "fontName", t.fontName, path);
            // color may take any non-negative 32-bit int value.
            GetRanged(a[i], "color", t.color, 0, 0x7FFFFFFF, path);
            GetFixed(a[i], "fontSize", t.fontSize, 0, 0, 255, path);
            GetFixed(a[i], "showAtZoom", t.showAtZoom, 0, 0, 255, path);
            GetRanged(a[i], "style", t.style, 0, 255, path);
            b.mapTexts.push_back(t);
        }
    }
    if (j.contains("tec")) {
        const Json& a = ArrayOf(j, "tec", top, kMaxTecEntries);
        for (std::size_t i = 0; i < a.size(); ++i) {
            const std::string path = "tec[" + std::to_string(i) + "]";
            CheckObject(a[i], path);
            tecdefs_struct t;
            GetString(a[i], "name", t.name, path);
            for (const auto& [name, field] : TecFields())
                GetInt16(a[i], name, t.*field, path);
            b.tec.push_back(t);
        }
    }
    if (j.contains("btlGroups")) {
        const Json& a = ArrayOf(j, "btlGroups", top, kMaxBattleGroups);
        // Groups are replaced only when the key is present. Otherwise the six default groups stay,
        // while an empty list leaves no groups at all.
        b.btlGroups.clear();
        for (std::size_t i = 0; i < a.size(); ++i) {
            const std::string path = "btlGroups[" + std::to_string(i) + "]";
            CheckObject(a[i], path);
            btlgroups_struct g;
            // A group without an icon key gets an empty icon rather than the struct's starting
            // value.
            g.icon = "";
            GetString(a[i], "name", g.name, path);
            for (const auto& [name, field] : GroupFields())
                GetInt16(a[i], name, g.*field, path);
            GetFixed(a[i], "grpSpare", g.grpSpare, 0, -256, 65279, path);
            GetInt16(a[i], "disorganized", g.disorganized, path);
            GetInt16(a[i], "randomStrength", g.randomStrength, path);
            GetString(a[i], "icon", g.icon, path);
            b.btlGroups.push_back(g);
        }
    }
}

} // namespace cb
