#pragma once
// The words of the odds forecast: the panel that follows the pointer over an
// enemy the selected unit may fire at or attack, and the area forecast shown
// over the "Ranged Fire" and "Attack" buttons.

#include "game/battle_state.h"
#include "rules/odds_forecast.h"

#include <QString>

namespace cb {

// A chance as the panel shows it: whole percents, "<1%" and ">99%" at the
// ends so that a rare result is never shown as impossible or a likely one
// as certain.
QString ChanceText(double p);

QString FireOddsHtml(const FireForecast& f, const QString& ammoAfterName);
QString CombatOddsHtml(const CombatForecast& c);

// The panel over `target` for the selected unit: a section for each order
// its cell allows (fire, the skirmisher's aimed shot, close combat); empty
// when the cell allows none.
QString OddsPanelHtml(const BattleState& b, int unit, int target);

// The area forecast of "Ranged Fire" (attack false) or "Attack" for the
// selected area; empty without a battle in play.
QString AreaOddsHtml(const BattleState& b, bool attack);

} // namespace cb
