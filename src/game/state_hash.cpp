#include "game/state_hash.h"

namespace cb {

namespace {

// FNV-1a over 64 bits, fed byte by byte in a fixed order.
class Fnv {
public:
    void Byte(unsigned v)
    {
        h_ ^= v & 0xFFu;
        h_ *= 0x100000001B3ull;
    }
    void Int(std::int64_t v)
    {
        const auto u = static_cast<std::uint64_t>(v);
        for (int shift = 0; shift < 64; shift += 8)
            Byte(static_cast<unsigned>(u >> shift));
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
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

void Unit(Fnv& h, const unit_struct& u)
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

} // namespace

std::uint64_t GameStateHash(const BattleState& b)
{
    Fnv h;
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
    h.Ints({b.turn, b.maxTurns, b.activeSide, b.cmndPtsLeft, static_cast<int>(b.gameStatus)});
    for (int s = 1; s <= 2; ++s)
        h.Ints({b.capturesAchieved[s], b.capturesNeeded[s], b.ai.aiAttacking[s], b.ai.aiWithdrawing[s],
                b.ai.aiAdvanced[s], b.ai.aiStage[s], b.ai.aiStepLimit[s], b.ai.aiAvgDist[s]});
    for (const btlgroups_struct& g : b.btlGroups)
        h.Int(g.breakPoint);
    const SeededDice& game = b.dice.own();
    const SeededDice& computer = b.ai.dice.own();
    for (std::uint64_t v : {game.seed(), game.draws(), computer.seed(), computer.draws()})
        h.Int(static_cast<std::int64_t>(v));
    return h.value();
}

} // namespace cb
