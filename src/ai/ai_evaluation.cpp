/*
 * Holds the computer opponent's numeric tests and two passes that move units. AdvanceScore
 * combines the AI stage, fire and melee percentages, the turn, the sides' relative strength and
 * objectives into one score; ResupplyChance, ReinforceChance and EntrenchScore adjust a base value
 * by the unit's type, class, strength steps and leadership. FallBackWeakUnits and DefensiveShuffle
 * walk the unit table in order, draw from the AI dice through AiRoll and give move orders through
 * GiveMove. Both check b.cmndPtsLeft before each order and stop when none are left.
 */
#include "ai/ai_evaluation.h"

#include "ai/ai_orders.h"

#include "ai/ai_driver.h"
#include "ai/ai_objectives.h"
#include "map/hexgrid.h"
#include "rules/movement_orders.h"
#include "rules/rules_common.h"

namespace cb {

namespace {

bool InPlay(const BattleState& b, int u)
{
    // A unit counts only when its index is valid, its status is above zero and it stands on a
    // valid cell.
    return ValidUnit(b, u) && b.units[u].status > 0 && ValidCell(b, b.units[u].hex);
}

// Distance from the unit to the nearest enemy in play, 999 when there is none.
int EnemyDistance(const BattleState& b, int u) { return NearestEnemyCell(b, u).distance; }

// The attack modifier a defending unit sees in a cell: its starting cell
// always counts as good ground.
int ShuffleModifier(const BattleState& b, const unit_struct& u, int cell)
{
    return cell == u.startHex ? 1 : CellAttackModifier(b, cell);
}

} // namespace

int AdvanceScore(BattleState& b, int side)
{
    const AiState& ai = b.ai;
    // For example, stage 2 with pctFire 40 and pctMelee 10 gives 20 + 20 - 10 - 10 = 20 before the
    // other terms.
    int score = 10 * ai.aiStage[side] + 20 - ai.pctFire / 4 - ai.pctMelee;
    if (ai.aiAdvanced[side])
        score -= ai.pctFire;
    if (b.turn < 2 && ai.pctFire > 75)
        score -= 30;
    const int own = SideStrength(b, side);
    const int enemy = SideStrength(b, OtherSide(side));
    // The bonus applies only above twice the enemy's strength: own 25 against enemy 12 (24 < 25)
    // with an average distance of 3 adds 66.
    if (enemy * 2 < own) {
        const int dist = ai.aiAvgDist[side];
        score += dist >= 4 ? 99 : dist == 3 ? 66 : dist == 2 ? 33 : 0;
    }
    score += 5 * b.turn;
    score += ObjectiveAdvanceBonus(b, side);
    if (ai.pctFire == 0 && ai.pctMelee == 0)
        score += 100;
    return score;
}

int ResupplyChance(const BattleState& b, int unit, bool attacking)
{
    const unit_struct& u = b.units[unit];
    // Example: a defending skirmisher with no ammunition and four strength steps gets 50 + 10 + 10
    // + 20 = 90. There is no floor here, so an attacking militia unit with ammunition and one step
    // gets 10 - 20 - 10 = -20.
    int chance = u.ammo == 0 ? 50 : 10;
    if (u.unitType == Skirmisher)
        chance += 10;
    if (!attacking)
        chance += 10;
    // Step counts outside 1 to 4 leave the chance unchanged.
    switch (StrengthSteps(b, unit)) {
    case 1: chance -= 20; break;
    case 2: chance -= 10; break;
    case 3: chance += 10; break;
    case 4: chance += 20; break;
    default: break;
    }
    if (u.unitClass == Militia)
        chance -= 10;
    if (u.isLeader)
        chance += 20;
    return chance;
}

int ReinforceChance(const BattleState& b, int unit, bool attacking)
{
    const unit_struct& u = b.units[unit];
    int chance = 10;
    if (u.unitType == Skirmisher)
        chance += 10;
    if (!attacking)
        chance += 10;
    switch (StrengthSteps(b, unit)) {
    case 1: chance -= 5; break;
    case 2: chance += 10; break;
    case 3: chance += 5; break;
    default: break;
    }
    if (u.unitClass == Crack)
        chance += 20;
    else if (u.unitClass == Veteran)
        chance += 10;
    else if (u.unitClass == Militia)
        chance -= 10;
    if (u.isLeader)
        chance += 10;
    // The floor is 5: an attacking militia unit of one step gives 10 - 5 - 10 = -5, which is
    // raised to 5.
    return chance < 5 ? 5 : chance;
}

int EntrenchScore(const BattleState& b, int unit, int stage)
{
    int score = 70;
    const int d = EnemyDistance(b, unit);
    // At two cells or closer the enemy adds nothing; at three cells the score is 70 + 30 = 100.
    if (d > 2)
        score += 10 * d;
    if (b.units[unit].isLeader) {
        if (stage == 1)
            score += 30;
        else if (stage == 2)
            score += 20;
    }
    return score;
}

void FallBackWeakUnits(BattleState& b, int side)
{
    for (int u = 0; u < b.units.size(); ++u) {
        const unit_struct& x = b.units[u];
        if (x.side != side || !InPlay(b, u) || x.status == Routed || x.unitType == Artillery ||
            x.actionPointsLeft < 1 || OnHomeEdge(b, u) || HoldsObjective(b, u))
            continue;
        // A strong or well-placed unit returns, so it ends the whole pass rather than skipping
        // only itself.
        if (StrengthSteps(b, u) > 1)
            return;
        if (CellAttackModifier(b, x.hex) > 1)
            return;
        const int d = EnemyDistance(b, u);
        int chance = 0;
        // Beyond four cells the pass also ends.
        if (d < 2)
            chance = 110;
        else if (d == 2)
            chance = 80;
        else if (d == 3)
            chance = 60;
        else if (d == 4)
            chance = 35;
        else
            return;
        // Falling back is a move order: it needs a command point like any other.
        if (b.cmndPtsLeft < 1)
            return;
        // The unit falls back as any unit moves: a move order to the cell it
        // would flee to.
        if (AiRoll(b, 100) < chance) {
            // A negative cell means there is nowhere to flee, and the unit stays.
            const int to = FleeCell(b, u, *b.ai.dice);
            if (to >= 0)
                GiveMove(b, side, u, to);
        }
    }
}

void DefensiveShuffle(BattleState& b, int side)
{
    IntList around;
    IntList enemies;
    for (int u = 0; u < b.units.size(); ++u) {
        const unit_struct& x = b.units[u];
        if (x.side != side || !InPlay(b, u) || (x.status != Ready && x.status != Disordered) ||
            x.unitType == Artillery || x.actionPointsLeft < 1 || x.hasAttacked || HoldsObjective(b, u))
            continue;
        // Units already on ground of modifier 1 or more, including their starting cell, stay put.
        if (ShuffleModifier(b, x, x.hex) >= 1)
            continue;
        NeighbourList(b, x.hex, around);
        IntList better;
        for (int n : around) {
            // CanEnterCell covers the empty, passable cell and the crossing rule.
            if (CanEnterCell(b, u, n) < 1 || ShuffleModifier(b, x, n) <= 0)
                continue;
            // Any enemy next to the candidate cell rules it out, so a step never ends in contact.
            if (AdjacentEnemyUnits(b, n, side, -1, enemies) > 0)
                continue;
            if (x.isLeader && NearestEnemyUnit(b, side, n).distance > 3)
                continue;
            better.push_back(n);
        }
        if (better.empty())
            continue;
        // A step to better ground is a move order and needs a command point.
        if (b.cmndPtsLeft < 1)
            return;
        // One candidate is picked at random: with three cells, a roll of 2 picks the third.
        const int to = better[static_cast<std::size_t>(AiRoll(b, static_cast<int>(better.size())))];
        GiveMove(b, side, u, to);
    }
}

} // namespace cb
