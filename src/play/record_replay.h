#pragma once
// Plays a battle's record again, entry by entry, on the battle read afresh
// from its file: the orders through ApplyOrder, checked as a click is
// checked, the segment ends through EndSegment, a reopened saved game as
// opening it does. Nobody commands either side, so the computer's orders
// come from the record alone; the game's dice, seeded as the game's were,
// give the same draws. After every entry the replayed game's fingerprint is
// compared with the one the record kept, so the first entry after which the
// games part is named.

#include "game/battle_record.h"
#include "game/battle_state.h"

#include <memory>
#include <string>

namespace cb {

class RecordPlayer {
public:
    // `battle`: the record's battle as read from its file, with its symbol
    // sets and terrain effects, not yet set up for play. Both are copied.
    RecordPlayer(const BattleState& battle, const BattleRecord& record);
    // The same, playing into `into` (a window's game, whose host then shows
    // every order as it is played) instead of a game of its own.
    RecordPlayer(const BattleState& battle, const BattleRecord& record, BattleState& into);

    // Puts the game where the record begins. False (see problem()) when the
    // record cannot be played on this battle.
    bool Begin();
    // The army whose view the game is played with under fog (its `seatSide`,
    // map/sight.h): set before Begin. 0, the default, follows the game.
    void SetSeat(int side) { seat_ = side; }
    // Plays the next entry. False at the end of the record or when the entry
    // fails (problem() then says why and failedEntry() names it).
    bool Step();
    // Plays every entry left; true when all of them played as recorded.
    bool PlayToEnd();

    bool atEnd() const { return next_ >= static_cast<int>(record_.entries.size()); }
    // The index of the next entry to play.
    int next() const { return next_; }
    // The index of the entry that failed, -1 when none has.
    int failedEntry() const { return failed_; }
    const std::string& problem() const { return problem_; }
    // The orders played so far.
    int ordersPlayed() const { return orders_; }
    // The turn the record begins in.
    int startTurn() const { return startTurn_; }
    // The entry that failed as a player reads it; "" when none has.
    std::string FailedEntryText() const;

    BattleState& game() { return *game_; }
    const BattleState& game() const { return *game_; }
    const BattleRecord& record() const { return record_; }

private:
    bool Fail(int entry, const std::string& why);
    bool Matches(std::size_t before, int entry);
    void Resume(const Bytes& saved);

    std::unique_ptr<const BattleState> battle_;
    BattleRecord record_;
    std::unique_ptr<BattleState> own_;
    BattleState* game_ = nullptr;
    int next_ = 0;
    int failed_ = -1;
    int orders_ = 0;
    int startTurn_ = 1;
    int seat_ = 0;
    int turnBefore_ = 1;  // when the last entry was played
    int sideBefore_ = 1;
    std::string problem_;
};

} // namespace cb
