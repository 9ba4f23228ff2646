/*
 * Builds the rich-text HTML of the odds forecast from the rules' forecasts. ChanceText turns a
 * probability into a percent, Steps and Row format numbers into three-cell table rows, and
 * FireOddsHtml and CombatOddsHtml each render one forecast as a bold header and a table.
 * OddsPanelHtml checks the unit and target, then adds a fire section, a second aimed-shot section
 * and a close-combat section as the target cell's flags allow, and joins them with rules.
 * AreaOddsHtml does the same for the selected area as a whole, listing at most twelve
 * unit-to-target lines.
 */
#include "ui/odds_text.h"

#include "rules/turn.h"
#include "ui/game_text.h"
#include "ui/hover_text.h"

#include <QStringList>

#include <cmath>

namespace cb {

namespace {

QString Steps(double s) { return QString::number(s, 'f', 1) + (std::abs(s - 1.0) < 0.05 ? " step" : " steps"); }

// The area of the army as the command icon names it.
QString AreaName(int area)
{
    // Indexed by the selected area number; anything outside 0 to 4 falls back to a generic name.
    static const char* const kNames[] = {"the whole army", "the centre", "the left", "the right", "the guns"};
    return area >= 0 && area < 5 ? kNames[area] : "the area";
}

// One table row holding a label and up to two right-aligned cells, each led by a non-breaking
// space so the columns never touch; the third cell stays empty when `b` is left out.
QString Row(const QString& what, const QString& a, const QString& b = QString())
{
    return "<tr><td>" + what + "</td><td align=right>&nbsp;" + a + "</td><td align=right>&nbsp;" + b + "</td></tr>";
}

} // namespace

QString ChanceText(double p)
{
    // The ends are tested before rounding, so only exactly 0 or 1 (or beyond) reads as 0% or 100%;
    // everything between goes through the bounded cases below.
    if (p <= 0.0)
        return "0%";
    if (p >= 1.0)
        return "100%";
    // Rounds to the nearest whole percent: 0.004 gives 0 and so "<1%", 0.996 gives 100 and so
    // ">99%", and 0.5 gives "50%". The signs are written as entities because the text is HTML.
    const int whole = static_cast<int>(std::lround(p * 100));
    if (whole < 1)
        return "&lt;1%";
    if (whole > 99)
        return "&gt;99%";
    return QString::number(whole) + "%";
}

// `ammoAfterName` names the ammunition level one below the unit's present one; it appears only
// when the forecast gives some chance of using ammunition, otherwise the row reads "kept".
QString FireOddsHtml(const FireForecast& f, const QString& ammoAfterName)
{
    // Header with the order's name, its dice and its command points, each word singular only at
    // exactly one.
    QString h = "<b>" + QString(f.sharpshooting ? "Sharp Shoot" : "Ranged Fire") + "</b> &middot; " +
                QString::number(f.dice) + (f.dice == 1 ? " die" : " dice") + " &middot; " +
                QString::number(f.commandPoints) + (f.commandPoints == 1 ? " command point" : " command points");
    h += "<table cellspacing=0>";
    h += Row("Hit (target loses strength)", ChanceText(f.hit));
    h += Row("Target disordered", ChanceText(f.disordered));
    h += Row("No effect", ChanceText(f.noEffect));
    h += Row("Target destroyed", ChanceText(f.destroyed));
    h += Row("Rout check", ChanceText(f.routCheck));
    h += Row("&nbsp;&nbsp;target routs", ChanceText(f.routed));
    h += Row("Expected loss", Steps(f.expectedSteps));
    if (f.ammoUsed > 0)
        h += Row("Ammunition falls to " + ammoAfterName, ChanceText(f.ammoUsed));
    else
        h += Row("Ammunition", "kept");
    h += "</table>";
    return h;
}

// Every row has two value columns, defender first and attacker second, to match the header row.
// Captured fills only the first column and appears only when its chance is above zero.
QString CombatOddsHtml(const CombatForecast& c)
{
    QString h = "<b>Close Combat</b> &middot; odds " + QString::fromStdString(c.oddsLabel) + " (column " +
        QString::number(c.column) + ") &middot; " + QString::number(c.attackerDice) + " dice against " +
        QString::number(c.defenderDice);
    h += "<table cellspacing=0>";
    h += "<tr><td></td><td align=right>&nbsp;<i>Defender</i></td><td align=right>&nbsp;<i>Attacker</i></td></tr>";
    h += Row("No effect", ChanceText(c.defender.noEffect), ChanceText(c.attacker.noEffect));
    h += Row("Loses 1 step or more", ChanceText(c.defender.losses), ChanceText(c.attacker.losses));
    h += Row("Destroyed", ChanceText(c.defender.destroyed), ChanceText(c.attacker.destroyed));
    h += Row("Disordered", ChanceText(c.defender.disordered), ChanceText(c.attacker.disordered));
    h += Row("Routed", ChanceText(c.defender.routed), ChanceText(c.attacker.routed));
    if (c.captured > 0)
        h += Row("Captured", ChanceText(c.captured));
    h += Row("Cell taken (defender gone from it)", ChanceText(c.cellTaken));
    h += Row("Expected loss", Steps(c.defender.expectedSteps), Steps(c.attacker.expectedSteps));
    h += "</table>";
    return h;
}

QString OddsPanelHtml(const BattleState& b, int unit, int target)
{
    // Empty for an invalid unit, target or target cell. It is also empty when the cell has neither
    // rngTarget nor ccTarget set, since no section is added and the joined list stays empty.
    if (!ValidUnit(b, unit) || !ValidUnit(b, target) || !ValidCell(b, b.units[target].hex))
        return {};
    const hextype_struct& cell = b.cells[b.units[target].hex];
    QStringList parts;
    // Computed once for both fire sections, from the unit's present ammunition minus one.
    const QString ammoAfter = GameText(AmmoText(b.units[unit].ammo - 1));
    if (cell.rngTarget) {
        parts << FireOddsHtml(ForecastFire(b, unit, target, false), ammoAfter);
        // The aimed shot gets its own section only when the rules' sharpshoot target is this very
        // target.
        if (SharpshootTarget(b, unit) == target)
            parts << FireOddsHtml(ForecastFire(b, unit, target, true), ammoAfter);
    }
    if (cell.ccTarget)
        parts << CombatOddsHtml(ForecastCombat(b, unit, target));
    return parts.join("<hr>");
}

QString AreaOddsHtml(const BattleState& b, bool attack)
{
    // Only while the battle is in play with opMode "GAME"; otherwise nothing is shown.
    if (b.opMode != "GAME" || b.gameStatus != GameStatus::InProgress)
        return {};
    const std::string code = AreaCode(b.selArea);
    // Only the forecast for the button in question is computed, for the rules' code of the
    // selected area.
    const AreaForecast f = attack ? ForecastAreaAttack(b, code) : ForecastAreaFire(b, code);
    QString h = "<b>" + QString(attack ? "Attack" : "Ranged Fire") + "</b> with " + AreaName(b.selArea);
    if (f.lines.empty())
        return h + "<br>" + (attack ? "No unit of the area would attack from where it stands."
                           : "No unit of the area has a target.");
    h += "<table cellspacing=0>";
    h += Row("Expected enemy loss", Steps(f.enemySteps));
    h += Row("Expected own loss", Steps(f.ownSteps));
    h += "</table>";
    // At most twelve lines; at i == 12 the rest are summed up, so 15 lines show 12 names and then
    // "and 3 more".
    constexpr std::size_t kLinesShown = 12;
    for (std::size_t i = 0; i < f.lines.size(); ++i) {
        if (i == kLinesShown) {
            h += "and " + QString::number(f.lines.size() - i) + " more";
            break;
        }
        const AreaOrderLine& l = f.lines[i];
        // Unit names are escaped because they are placed into HTML.
        h += GameText(b.units[l.unit].name).toHtmlEscaped() + " &rarr; " +
             GameText(b.units[l.target].name).toHtmlEscaped();
        // An attack line shows its chance only below 0.995, the point at which ChanceText would
        // read ">99%", so a near-certain attack lists no chance at all.
        if (attack && l.chance < 0.995)
            h += " (" + ChanceText(l.chance) + ")";
        h += "<br>";
    }
    return h;
}

} // namespace cb
