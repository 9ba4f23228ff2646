/*
 * Replays a battle record onto a copy of its battle, into a game the player holds itself (own_) or
 * into a caller's game. Begin resets that game from battle_ and puts it where the record starts:
 * either a new battle seeded and set up from the record, or a saved game reopened through Resume.
 * Step then plays one entry at a time, and Matches compares the game's own record with the
 * recorded entry after each one. Fail keeps the first failing index and its reason, and Step does
 * nothing after that. turnBefore_ and sideBefore_ hold the turn and side from before the last
 * entry, and FailedEntryText describes the entry with them.
 */
#include "play/record_replay.h"

#include "game/saved_game.h"
#include "map/battle_setup.h"
#include "play/segment_flow.h"
#include "rules/orders.h"

namespace cb {

namespace {

// Nobody commands either side in a replay: the computer's orders are read
// from the record, never decided again.
constexpr int kNobody = 3;

} // namespace

// battle_ keeps the battle as read, so that each Begin and each Resume starts from it again. game_
// points into own_.
RecordPlayer::RecordPlayer(const BattleState& battle, const BattleRecord& record)
    : battle_(std::make_unique<const BattleState>(battle)), record_(record),
      own_(std::make_unique<BattleState>(battle)), game_(own_.get())
{
}

// No own_ here: game_ points at `into`, which must outlive the player. Begin overwrites it with
// the battle.
RecordPlayer::RecordPlayer(const BattleState& battle, const BattleRecord& record, BattleState& into)
    : battle_(std::make_unique<const BattleState>(battle)), record_(record), game_(&into)
{
}

// Returns false so that callers can write `return Fail(...)`. An index of -1 means the record
// failed before its first entry.
bool RecordPlayer::Fail(int entry, const std::string& why)
{
    failed_ = entry;
    problem_ = why;
    return false;
}

// Lays a saved game over the battle read afresh and goes on in its segment,
// as opening the saved game in the window does; the replay's own record
// goes on through it.
void RecordPlayer::Resume(const Bytes& saved)
{
    BattleState& b = *game_;
    BattleState s = *battle_;
    // The replay's record is moved out before TakeSavedGame replaces the game. It is put back when
    // it had begun, so that it goes on growing through the reopening.
    BattleRecord own = std::move(b.record);
    const bool keepOwn = own.start != RecordStart::None;
    if (!DecodeSavedGame(saved, s))
        return;
    TakeSavedGame(b, std::move(s));
    if (keepOwn)
        b.record = std::move(own);
    SetUpLoadedBattle(b, false);
    b.opMode = "GAME";
    b.computerSide = kNobody;
    b.gameStatus = GameStatus::InProgress;
    ResumeSavedGame(b);
}

bool RecordPlayer::Begin()
{
    BattleState& b = *game_;
    // Each Begin starts over from the battle as read, so a player can be begun again.
    b = *battle_;
    b.seatSide = seat_;
    next_ = 0;
    failed_ = -1;
    orders_ = 0;
    problem_.clear();
    if (record_.cut)
        return Fail(-1, "the record was cut short during the game and cannot be played again");
    switch (record_.start) {
    case RecordStart::None: return Fail(-1, "the saved game holds no record");
    case RecordStart::Battle:
        SetUpLoadedBattle(b, true);
        b.computerSide = kNobody;
        b.opMode = "GAME";
        SeedGame(b, record_.seed);
        // The dice are set from the record's seed and its draw count, so they give the draws the
        // recorded game's gave.
        b.dice.own().SeedAt(record_.seed, record_.draws);
        // The game's settings are taken from the record before StartGame, which begins the game
        // with them.
        b.randomCmndPts = record_.randomCmndPts;
        b.fogOfWar = record_.fogOfWar;
        b.visibility = record_.visibility;
        b.weather = record_.weather;
        StartGame(b);
        // StartGame writes the start hash into the new record. Only its low 32 bits are compared
        // with the recorded one.
        if (static_cast<std::uint32_t>(b.record.startHash) != record_.startHash)
            return Fail(-1, "the game does not begin as it did: the battle file has changed since the game was "
                            "played, or the record is damaged");
        break;
    case RecordStart::SavedGame: {
        BattleState s = *battle_;
        if (!DecodeSavedGame(record_.startGame, s))
            return Fail(-1, "the game the record begins from does not fit the battle file (it has changed since "
                            "the game was played, or the record is damaged)");
        // Opening the saved game records the reopening as the first entry;
        // the replay reopens it the same way.
        b.record = BattleRecord();
        // A failure of the skipped first entry is then described at the saved game's turn and
        // side.
        turnBefore_ = s.turn;
        sideBefore_ = s.activeSide;
        Resume(record_.startGame);
        // The reopening just done stands for a leading Resumed entry. Its hash must match, and the
        // entry is passed over.
        if (!record_.entries.empty() && record_.entries.front().kind == EntryKind::Resumed) {
            if (b.record.entries.empty() || b.record.entries.back().hash != record_.entries.front().hash)
                return Fail(0, "the game the record begins from does not open as it did");
            next_ = 1;
        }
        break;
    }
    }
    startTurn_ = b.turn;
    return true;
}

// Each entry must add exactly one entry to the game's record, with the recorded hash. For example,
// with 10 entries before, the game must now hold 11.
bool RecordPlayer::Matches(std::size_t before, int entry)
{
    const BattleRecord& own = game_->record;
    if (own.entries.size() != before + 1 ||
        own.entries.back().hash != record_.entries[static_cast<std::size_t>(entry)].hash)
        return Fail(entry, "the game differs after it");
    return true;
}

bool RecordPlayer::Step()
{
    if (failed_ >= 0 || atEnd())
        return false;
    BattleState& b = *game_;
    // next_ moves on before the entry is played, so after a failure next() points past the failed
    // entry.
    const int i = next_++;
    const RecordEntry& e = record_.entries[static_cast<std::size_t>(i)];
    const std::size_t before = b.record.entries.size();
    turnBefore_ = b.turn;
    sideBefore_ = b.activeSide;
    switch (e.kind) {
    case EntryKind::Order: {
        const OrderResult r = ApplyOrder(b, e.order);
        if (r.check != OrderCheck::Allowed)
            return Fail(i, std::string("the order is refused: ") + OrderCheckText(r.check));
        break;
    }
    case EntryKind::SegmentEnd:
        // The segment end that ended the battle comes last, after the order
        // that may already have decided it.
        if (b.gameStatus != GameStatus::InProgress && !atEnd())
            return Fail(i, "the battle is over before the segment ends");
        // The entry carries the setting in force when its segment ended. It is put back before
        // EndSegment begins the next segment.
        b.randomCmndPts = e.randomCmndPts;
        EndSegment(b);
        if (b.record.entries.size() == before)
            return Fail(i, "the battle ends here in the replay, but the record goes on");
        break;
    // A reopening in mid-record saves the replayed game and opens it again, as the player did.
    case EntryKind::Resumed: Resume(SavedGameStart(b)); break;
    }
    if (!Matches(before, i))
        return false;
    // Only orders are counted. CheckSavedGameRecord uses the count to name the failed order.
    if (e.isOrder())
        ++orders_;
    return true;
}

std::string RecordPlayer::FailedEntryText() const
{
    if (failed_ < 0 || failed_ >= static_cast<int>(record_.entries.size()))
        return std::string();
    // The entry is described on the game as it now stands, with the turn and side from before it.
    return DescribeEntry(*game_, record_.entries[static_cast<std::size_t>(failed_)], turnBefore_, sideBefore_);
}

bool RecordPlayer::PlayToEnd()
{
    while (Step()) {
    }
    return failed_ < 0;
}

} // namespace cb
