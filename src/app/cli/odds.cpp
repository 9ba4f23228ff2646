// odds BATTLE.btl --attacker UNIT --defender UNIT [--fire|--attack]
//
// Prints, as JSON, what a fire or a close combat of one unit against another
// is likely to do in the battle as it begins: the same exact forecast the
// game window shows before the click. Units are named by their index in the
// battle's unit table or by their name.

#include "app/cli/commands.h"

#include "app/cli/battle_loading.h"
#include "game/dice.h"
#include "game/host.h"
#include "game/text_1252.h"
#include "map/hexgrid.h"
#include "map/movement.h"
#include "rules/close_combat.h"
#include "rules/odds_forecast.h"
#include "rules/ranged_fire.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <memory>

namespace cb {

namespace {

using Json = nlohmann::ordered_json;

// Usage text, printed to standard error after any argument error that ParseOddsArgs reports.
const char* const kOddsUsage =
    "usage: corvane-battles odds BATTLE.btl --attacker UNIT --defender UNIT [--fire|--attack]\n"
    "       UNIT is the unit's index in the battle's unit table or its name\n";

// Parsed command line; when neither fire nor attack is set, RunOdds prints both forecasts.
struct OddsOptions {
    std::string battle;
    std::string attacker;
    std::string defender;
    bool fire = false;
    bool attack = false;
};

// The first bare argument not starting with '-' becomes the battle; a second bare argument, an
// unknown flag, or --attacker or --defender given as the last argument with no value is rejected.
// On false a reason has already gone to standard error.
bool ParseOddsArgs(const Args& args, OddsOptions& o)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Guards the args[++i] reads below so a trailing flag never reads past the end.
        const bool hasValue = i + 1 < args.size();
        if (a == "--fire") {
            o.fire = true;
        } else if (a == "--attack") {
            o.attack = true;
        } else if (a == "--attacker" && hasValue) {
            o.attacker = args[++i];
        } else if (a == "--defender" && hasValue) {
            o.defender = args[++i];
        } else if (!a.empty() && a[0] != '-' && o.battle.empty()) {
            o.battle = a;
        } else {
            std::cerr << "odds: unexpected argument \"" << a << "\"\n";
            return false;
        }
    }
    // The battle, attacker and defender are all required; --fire and --attack are optional.
    if (o.battle.empty() || o.attacker.empty() || o.defender.empty()) {
        std::cerr << "odds: a battle file, --attacker and --defender are needed\n";
        return false;
    }
    return true;
}

// The unit an argument names: an index into the unit table, else a name.
int FindUnit(const BattleState& b, const std::string& arg)
{
    int index = -1;
    const char* end = arg.data() + arg.size();
    // The whole argument must parse as an int: "3" is index 3, while "3rd" stops early (p != end)
    // and is looked up as a name instead.
    auto [p, ec] = std::from_chars(arg.data(), end, index);
    if (ec == std::errc() && p == end)
        return ValidUnit(b, index) ? index : -1;
    // Unit names are compared in their code page 1252 form; with duplicate names the lowest index
    // wins, and no match gives -1.
    const std::string name = Utf8ToCp1252(arg);
    for (int i = 0; i < b.units.size(); ++i)
        if (b.units[i].name == name)
            return i;
    return -1;
}

// Rounds to six decimals, e.g. 0.12345678 becomes 0.123457.
double Rounded(double x) { return std::round(x * 1e6) / 1e6; }

Json UnitJson(const BattleState& b, int u)
{
    const unit_struct& unit = b.units[u];
    return Json{{"index", u}, {"name", Cp1252ToUtf8(unit.name)}, {"side", unit.side}, {"cell", unit.hex}};
}

// The forecast is printed whether or not the order is allowed; allowed only flags it.
Json FireJson(const FireForecast& f, bool allowed)
{
    return Json{{"allowed", allowed},
                {"commandPoints", f.commandPoints},
                {"dice", f.dice},
                {"hit", Rounded(f.hit)},
                {"disordered", Rounded(f.disordered)},
                {"noEffect", Rounded(f.noEffect)},
                {"destroyed", Rounded(f.destroyed)},
                {"routCheck", Rounded(f.routCheck)},
                {"routed", Rounded(f.routed)},
                {"expectedSteps", Rounded(f.expectedSteps)},
                {"ammoUsed", Rounded(f.ammoUsed)},
                {"ammoAfter", f.ammoAfter}};
}

Json SideJson(const CombatSideForecast& s)
{
    return Json{{"losses", Rounded(s.losses)},       {"destroyed", Rounded(s.destroyed)},
                {"disordered", Rounded(s.disordered)}, {"routed", Rounded(s.routed)},
                {"noEffect", Rounded(s.noEffect)},   {"expectedSteps", Rounded(s.expectedSteps)}};
}

Json CombatJson(const CombatForecast& c, bool allowed)
{
    Json defender = SideJson(c.defender);
    // Capture and cell-taken chances belong only to the defender's object; close combat's command
    // point cost is written as a fixed 1.
    defender["captured"] = Rounded(c.captured);
    defender["cellTaken"] = Rounded(c.cellTaken);
    return Json{{"allowed", allowed},
                {"commandPoints", 1},
                {"odds", c.oddsLabel},
                {"column", c.column},
                {"attackerDice", c.attackerDice},
                {"defenderDice", c.defenderDice},
                {"defender", defender},
                {"attacker", SideJson(c.attacker)}};
}

} // namespace

// Exits 2 on bad arguments or units, 1 when the battle does not load, 0 after printing the JSON.
int RunOdds(const Args& args)
{
    OddsOptions o;
    if (!ParseOddsArgs(args, o)) {
        std::cerr << kOddsUsage;
        return 2;
    }
    auto b = std::make_unique<BattleState>();
    b->host = &NullHost();
    // A fixed seed of 1, so every run on the same battle gives the same state.
    SeedGame(*b, 1); // the loading draws nothing that matters here
    if (!LoadBattleForPlay(*b, o.battle, "odds"))
        return 1;
    const int a = FindUnit(*b, o.attacker);
    const int d = FindUnit(*b, o.defender);
    if (a < 0 || d < 0) {
        std::cerr << "odds: no unit \"" << (a < 0 ? o.attacker : o.defender) << "\" in the battle\n";
        return 2;
    }
    const unit_struct& ua = b->units[a];
    const unit_struct& ud = b->units[d];
    // A negative hex is taken as a unit off the map.
    if (ua.side == ud.side || ua.hex < 0 || ud.hex < 0) {
        std::cerr << "odds: the two units must be enemies standing on the map\n";
        return 2;
    }
    // Whether the rules let the order be given, command points aside.
    b->cmndPtsLeft = std::max(b->cmndPtsLeft, 2);
    // The copies taken below are made after this, so they carry the zones of control.
    ComputeZonesOfControl(*b);
    const bool both = !o.fire && !o.attack;

    Json out;
    out["battle"] = Cp1252ToUtf8(b->battleName);
    out["attacker"] = UnitJson(*b, a);
    out["defender"] = UnitJson(*b, d);
    out["distance"] = UnitDistance(*b, a, d);
    if (o.fire || both) {
        // CanFire traces the line of sight; it does so on a copy.
        BattleState look = *b;
        // Legality comes from the copy, while the forecast reads the untouched state.
        const bool allowed = CanFire(look, a, d) != 0;
        out["fire"] = FireJson(ForecastFire(*b, a, d, false), allowed);
        // Sharpshooting is reported only for a skirmisher against a leader; ListFireTargets runs
        // on the same copy first, and the entry is allowed only when SharpshootTarget on that copy
        // picks d.
        if (ua.unitType == Skirmisher && ud.isLeader) {
            ListFireTargets(look, a);
            out["sharpshoot"] = FireJson(ForecastFire(*b, a, d, true), SharpshootTarget(look, a) == d);
        }
    }
    if (o.attack || both) {
        // A fresh copy of the untouched state, not the one the fire checks used.
        BattleState look = *b;
        ListCloseCombatTargets(look, a);
        const IntList& targets = look.units[a].ccTargets;
        // The attack counts as allowed only if d is among the attacker's close combat targets.
        const bool allowed = std::find(targets.begin(), targets.end(), d) != targets.end();
        out["attack"] = CombatJson(ForecastCombat(*b, a, d), allowed);
    }
    // ordered_json keeps keys in insertion order; the output is indented by two spaces.
    std::cout << out.dump(2) << "\n";
    return 0;
}

} // namespace cb
