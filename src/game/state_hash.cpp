#include "game/state_hash.h"

namespace cb {

namespace {

// Values are mixed in as whole 64-bit words, FNV-style (xor, then multiply
// by an odd constant: a change to any one value always changes the lane),
// round robin over four lanes so the multiplications need not wait on each
// other; the lanes are folded and finished at the end, so the low bits
// depend on every bit of every value.
class Mix {
public:
    void Int(std::int64_t v)
    {
        std::uint64_t& h = lanes_[n_++ & 3u];
        h = (h ^ static_cast<std::uint64_t>(v)) * 0x100000001B3ull;
    }
    void Ints(std::initializer_list<int> vs)
    {
        for (int v : vs)
            Int(v);
    }
    template <class C>
    void List(const C& c)
    {
        Int(static_cast<std::int64_t>(c.size()));
        for (const auto& v : c)
            Int(v);
    }
    std::uint64_t value() const
    {
        std::uint64_t h = 0xCBF29CE484222325ull;
        for (std::uint64_t lane : lanes_) {
            h = (h ^ lane) * 0x9E3779B97F4A7C15ull;
            h ^= h >> 29;
        }
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ull;
        return h ^ (h >> 33);
    }

private:
    std::uint64_t lanes_[4] = {0xCBF29CE484222325ull, 0x84222325CBF29CE4ull, 0x1B3CBF29CE484222ull,
                               0x100000001B3ull};
    unsigned n_ = 0;
};

void Unit(Mix& h, const unit_struct& u)
{
    h.Ints({u.symbol,       u.arrivalTurn,  u.side,        u.startHex,    u.hex,         u.facing,
            u.unitType,     u.unitClass,    u.status,      u.outOfCommand, u.routTested, u.strength,
            u.losses,       u.reserved14,   u.morale,      u.combatWeapon, u.missileWeapon, u.ammo,
            u.armor,        u.shield,       u.actionPoints, u.actionPointsLeft, u.hasFired, u.reserved24,
            u.hasAttacked,  u.isLeader,     u.cmndRange,   u.ldrRating,   u.vpValue,     u.btlGroup,
            u.reserved31,   u.supplyLevel,  u.defenceWorks, u.reserved34, u.startsDisordered, u.reserved36,
            u.personality,  u.targetUnit,   u.reserved39,  u.reserved40,  u.reserved41,  u.reserved42,
            u.lossesTotal,  u.reserved44,   u.reserved45,  u.reserved46,  u.reserved47,  u.reserved48,
            u.reserved49});
}

std::uint64_t StateHash(const BattleState& b, bool counsel)
{
    Mix h;
    h.Int(b.units.size());
    for (const unit_struct& u : b.units)
        Unit(h, u);
    // What a game changes in a cell (the rest are the searches' working marks).
    h.Int(b.cells.size());
    for (const hextype_struct& c : b.cells) {
        h.Ints({c.unit, c.arrivalMark, c.caltropsSym, c.worksSym, c.debrisSym});
        for (int layer : c.terrain)
            h.Int(layer);
        h.Ints({c.zoc[1], c.zoc[2]});
    }
    for (const auto& table : b.battleStats)
        for (const auto& row : table)
            for (int v : row)
                h.Int(v);
    h.Ints({b.turn, b.maxTurns, b.activeSide, b.cmndPtsLeft});
    if (counsel)
        h.Int(static_cast<int>(b.gameStatus));
    for (int s = 1; s <= 2; ++s) {
        h.Ints({b.capturesAchieved[s], b.capturesNeeded[s]});
        if (counsel)
            h.Ints({b.ai.aiAttacking[s], b.ai.aiWithdrawing[s], b.ai.aiAdvanced[s]});
        // The rules read the stage and the step limit; both follow from the
        // game at each segment's start.
        h.Ints({b.ai.aiStage[s], b.ai.aiStepLimit[s], b.ai.aiAvgDist[s]});
    }
    for (const btlgroups_struct& g : b.btlGroups)
        h.Int(g.breakPoint);
    // Who holds the objectives (a battle without any hashes as it always did).
    if (!b.vpts.empty()) {
        for (const VPts_struct& v : b.vpts)
            h.Int(v.holder);
        h.Int(b.objectiveWinner);
    }
    // The weather and what each side sees (a game in clear weather with
    // every unit seen hashes as it always did).
    if (b.visibility != 0 || b.weather != 0) {
        h.Ints({b.visibility, b.weather});
        for (int s = 1; s <= 2; ++s) {
            for (std::uint8_t v : b.sight[static_cast<std::size_t>(s)].seen)
                h.Int(v);
            for (const LastSeen& m : b.sight[static_cast<std::size_t>(s)].lastSeen)
                h.Ints({m.cell, m.turn});
        }
    }
    const SeededDice& game = b.dice.own();
    const SeededDice& computer = b.ai.dice.own();
    h.Int(static_cast<std::int64_t>(game.seed()));
    h.Int(static_cast<std::int64_t>(game.draws()));
    if (counsel) {
        h.Int(static_cast<std::int64_t>(computer.seed()));
        h.Int(static_cast<std::int64_t>(computer.draws()));
    }
    return h.value();
}

} // namespace

std::uint64_t GameStateHash(const BattleState& b) { return StateHash(b, true); }
std::uint64_t PlayStateHash(const BattleState& b) { return StateHash(b, false); }

} // namespace cb
