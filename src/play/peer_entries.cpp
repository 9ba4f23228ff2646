/*
 * Plays the other player's record entries on this game and checks each against what that player's
 * game recorded; it also moves the computer's counsel and dice position between games.
 * PlayPeerEntry refuses an entry for the wrong side or out of turn, gives orders through
 * ApplyOrder and segment ends through EndSegment. It then requires that exactly one entry was
 * added and that its hash equals the one sent. Any mismatch returns a PeerPlay fault with a
 * message for the player; an empty PeerPlay means the entry was played.
 */
#include "play/peer_entries.h"

#include "game/weather.h"
#include "play/segment_flow.h"
#include "rules/orders.h"

#include <algorithm>

namespace cb {

namespace {

// Nobody commands either army while the other player's segment end is
// played: the segment it begins is played once the whole batch is in.
class NobodyCommands {
public:
    // Saves computerSide and sets it to 3 for the guard's life; the destructor restores it even on
    // an early return, and copying is deleted so the restore happens once.
    explicit NobodyCommands(BattleState& b) : b_(b), was_(b.computerSide) { b_.computerSide = 3; }
    ~NobodyCommands() { b_.computerSide = was_; }
    NobodyCommands(const NobodyCommands&) = delete;
    NobodyCommands& operator=(const NobodyCommands&) = delete;

private:
    BattleState& b_;
    int was_;
};

PeerPlay Fault(PeerFault f, std::string text) { return PeerPlay{f, std::move(text)}; }

} // namespace

ComputerCounsel TakeCounsel(const BattleState& b)
{
    ComputerCounsel c;
    c.attacking = b.ai.aiAttacking;
    c.withdrawing = b.ai.aiWithdrawing;
    c.advanced = b.ai.aiAdvanced;
    c.pctFire = b.ai.pctFire;
    c.pctMelee = b.ai.pctMelee;
    // Only the number of draws is taken, not the seed; PutCounsel replays to that count on the
    // seed already in place.
    c.draws = b.ai.dice.own().draws();
    return c;
}

void PutCounsel(BattleState& b, const ComputerCounsel& c)
{
    // Flags are forced to 0 or 1 for sides 1 and 2 only.
    for (int s = 1; s <= 2; ++s) {
        b.ai.aiAttacking[s] = c.attacking[s] != 0 ? 1 : 0;
        b.ai.aiWithdrawing[s] = c.withdrawing[s] != 0 ? 1 : 0;
        b.ai.aiAdvanced[s] = c.advanced[s] != 0 ? 1 : 0;
    }
    // A pctFire of 130 becomes 100, and -5 becomes 0.
    b.ai.pctFire = std::clamp(c.pctFire, 0, 100);
    b.ai.pctMelee = std::clamp(c.pctMelee, 0, 100);
    // Reseeds with the current seed at the given draw count, so both games' dice stand at the same
    // point.
    b.ai.dice.own().SeedAt(b.ai.dice.own().seed(), c.draws);
}

void BeginNetworkGame(BattleState& b, std::uint64_t seed)
{
    b.opMode = "GAME";
    b.computerSide = 3;
    SeedGame(b, seed);
    b.weather = SafeWeather(b.weather);
    StartGame(b);
}

PeerPlay PlayPeerEntry(BattleState& b, int peerSide, const RecordEntry& e)
{
    const BattleRecord& record = b.record;
    // Each accepted entry must add exactly one record entry to this count, which the check at the
    // end tests.
    const std::size_t before = record.entries.size();
    if (!record.recording())
        return Fault(PeerFault::Differs, "This game's record is no longer kept, so it cannot be played on together.");
    // Taken before EndSegment runs, so it tells whether the battle was already over when this
    // entry came.
    const bool over = b.gameStatus != GameStatus::InProgress;
    switch (e.kind) {
    case EntryKind::Resumed:
        return Fault(PeerFault::NotAnEntry, "The other player's program sent an entry that no player gives.");
    case EntryKind::Order: {
        const Order& o = e.order;
        if (o.side != peerSide)
            return Fault(PeerFault::WrongSide, "The other player sent an order for your army.");
        if (b.activeSide != peerSide)
            return Fault(PeerFault::OutOfTurn, "The other player sent an order during your segment.");
        const OrderResult r = ApplyOrder(b, o);
        if (r.check != OrderCheck::Allowed)
            return Fault(PeerFault::Refused, std::string("The other player sent an order the game does not allow (") +
                                                 OrderCheckText(r.check) + ").");
        break;
    }
    case EntryKind::SegmentEnd: {
        if (b.activeSide != peerSide)
            return Fault(PeerFault::OutOfTurn, "The other player ended your segment.");
        // The segment end that ends the battle follows the order that
        // decided it; after it nothing more comes.
        if (over && !record.entries.empty() && record.entries.back().kind == EntryKind::SegmentEnd)
            return Fault(PeerFault::Over, "The other player ended a segment after the battle was over.");
        // The other player's random command points are used as sent, so both games end the segment
        // with the same value.
        b.randomCmndPts = e.randomCmndPts;
        const NobodyCommands nobody(b);
        EndSegment(b);
        if (b.record.entries.size() == before)
            return Fault(PeerFault::Differs, "The battle ended here, but the other player's game went on.");
        break;
    }
    }
    // With 10 entries before, the record must now hold 11, and the 11th's hash must equal e.hash.
    if (b.record.entries.size() != before + 1 || b.record.entries.back().hash != e.hash)
        return Fault(PeerFault::Differs, "The game differs from the other player's after " +
                                             DescribeEntry(b, e, b.turn, b.activeSide) + ".");
    return PeerPlay{};
}

} // namespace cb
