// A game played by e-mail: each player plays their own side's segments; when
// the other side is to move the game is written into a turn file, which the
// player sends; opening the reply checks it, shows the opponent's orders on
// the map and hands the player their next segment.

#include "game/battle_file.h"
#include "game/data_paths.h"
#include "game/file_util.h"
#include "game/saved_game.h"
#include "play/record_replay.h"
#include "ui/dialogs/turn_sent_dialog.h"
#include "ui/game_text.h"
#include "ui/main_window.h"
#include "ui/map_view.h"

#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QScopeGuard>

#include <algorithm>

namespace cb {

namespace {

// How long each of the opponent's orders stays on show before the next
// (at "Normal" game speed; faster speeds shorten it).
constexpr int kReplayOrderMs = 700;

// Any side other than 1 or 2 gives an empty string, so callers can pass a side unchecked.
QString SideText(const BattleState& b, int side)
{
    return side == 1 || side == 2 ? GameText(b.sideName[static_cast<std::size_t>(side)]) : QString();
}

} // namespace

// The test hook, when set, answers in place of the dialog. A cancelled dialog gives a null string,
// which every caller here takes as a cancel.
QString MainWindow::AskPassword(const QString& prompt, bool setting)
{
    if (askPassword)
        return askPassword(prompt, setting);
    bool ok = false;
    const QString text = QInputDialog::getText(this, setting ? tr("Set a Password") : tr("Password"), prompt,
                                               QLineEdit::Password, QString(), &ok);
    return ok ? text : QString();
}

// Resets the whole session first, so nothing of an earlier e-mail game carries over. Any side
// other than 2 becomes side 1.
void MainWindow::BeginEmailGame(const NewGameChoice& choice)
{
    email_ = EmailSession();
    email_.active = true;
    email_.mySide = choice.emailSide == 2 ? 2 : 1;
    email_.gameId = NewEmailGameId();
    email_.myLock = NewPasswordLock(choice.emailPassword);
}

// Sends a turn file only when the window is idle in "GAME" with a map, and the session is not
// already waiting for a reply.
void MainWindow::CheckEmailTurn()
{
    if (!email_.active || email_.waiting || closing_ || b_.opMode != "GAME" || b_.busy() || b_.cells.empty())
        return;
    // The count of record entries the last turn file of this computer held, or -1 when none was
    // kept. With -1, the first entry of a new game is enough to send.
    const int known = email_.haveLocal ? email_.local.file.chain.back().entries : -1;
    const bool othersTurn = b_.gameStatus != GameStatus::InProgress || b_.activeSide != email_.mySide;
    // For example, a last file of 12 entries and a record of 15 while the opponent is to move
    // sends a file. With 12 entries it sends nothing, so the same turn is never sent twice.
    if (othersTurn && static_cast<int>(b_.record.entries.size()) > known)
        SendEmailTurn();
}

bool MainWindow::SendEmailTurn()
{
    TurnFile f;
    std::string why;
    // Builds the file from the present state, chained to the previous local copy when there is
    // one.
    if (!MakeTurnFile(b_, email_.haveLocal ? &email_.local : nullptr, email_.mySide, email_.gameId, email_.myLock, f,
                      why)) {
        host_.ShowMessage("Corvane Battles: " + why, "Play by e-mail", MsgKind::Warning);
        // A turn file that cannot be made ends the e-mail session, so CheckEmailTurn stops trying.
        email_.active = false;
        return false;
    }
    // Sides are 1 and 2, so this is the other one.
    const int opponent = 3 - email_.mySide;
    const bool over = b_.gameStatus != GameStatus::InProgress;
    // The turn is clamped to the last turn (at least 1), so a game run past its end is named by
    // that turn. A finished game gets no side name.
    const std::string name = TurnFileName(b_.battleName, std::min(b_.turn, std::max(1, b_.maxTurns)),
                                          over ? std::string() : b_.sideName[static_cast<std::size_t>(opponent)]);
    const std::string path = WritePath(b_, kSavedGamesDir, name);
    const LocalTurnCopy local{f, email_.mySide, true, email_.myLock};
    // Both the turn file and this player's copy must be written. On failure `waiting` stays false
    // and nothing of the session changes.
    if (!WriteFileAtomically(path, EncodeTurnFile(f)) || !WriteLocalTurnCopy(b_, local)) {
        host_.ShowMessage("Corvane Battles: Could not write the turn file " + QuotedName(path) +
                              ". Free some space or check the folder's permissions, then save the game and "
                              "start it again.",
                          "Play by e-mail", MsgKind::Warning);
        return false;
    }
    email_.local = local;
    email_.haveLocal = true;
    email_.waiting = true;
    email_.lastFile = QString::fromStdString(path);
    MarkSaved(); // the turn file and the player's copy hold the game
    RefreshOrderLock();
    if (!over)
        SetInfoLine(tr("Waiting for the turn file of the %1.").arg(SideText(b_, opponent)));
    // Tests and other runs without modal windows skip the "turn sent" dialog.
    if (!host_.skipModalWindows) {
        TurnSentDialog dialog(email_.lastFile, SideText(b_, opponent), over, this);
        dialog.exec();
    }
    return true;
}

// A cancelled file choice returns false with no message.
bool MainWindow::OpenTurnFileCommand()
{
    const QString file = ChooseFile(FileChoice::OpenTurnFile);
    if (file.isEmpty())
        return false;
    return OpenTurnFile(file);
}

bool MainWindow::OpenTurnFile(const QString& path)
{
    const std::string p = path.toStdString();
    auto refuse = [&](const std::string& why) {
        host_.ShowMessage("Corvane Battles: Could not open the turn file " + QuotedName(p) + ".\n" + why,
                          "Play by e-mail", MsgKind::Warning);
        return false;
    };
    Bytes bytes;
    // On failure, the message tells an existing but unreadable file apart from a missing one.
    if (!ReadFileBytes(p, bytes, kMaxTurnFileBytes + 1))
        return refuse(FileExists(p) ? "It cannot be read (too large, or not allowed)." : "There is no such file.");
    TurnFile f;
    // A damaged file is reported the same way as one that is no turn file at all.
    switch (DecodeTurnFile(bytes, f)) {
    case TurnFileFault::None: break;
    case TurnFileFault::Newer: return refuse(TurnVerdictText(TurnVerdict::Newer, f, nullptr));
    case TurnFileFault::NotATurnFile:
    case TurnFileFault::Damaged: return refuse(TurnVerdictText(TurnVerdict::NotATurnFile, f, nullptr));
    }
    LocalTurnCopy local;
    // The copy is found by the game's id; there is none for the first turn file of a game on this
    // computer.
    const bool haveLocal = ReadLocalTurnCopy(b_, f.gameId, local);

    // The battle the game is of, read from this player's own file.
    BattleState battle = b_;
    // The check and replay work on a copy, so `b_` is untouched until the replay begins. The
    // battle must be in this player's own scenarios folder.
    battle.battlePath = SavedGameBattlePath(b_, f.savedGame);
    const std::string battleName = SavedGameBattleName(f.savedGame);
    if (battleName.empty())
        return refuse(TurnVerdictText(TurnVerdict::NotATurnFile, f, nullptr));
    if (battle.battlePath.empty() || !FileExists(battle.battlePath))
        return refuse("Its battle " + QuotedName(battleName) +
                      " is not in your scenarios folder: ask your opponent for the battle file.");
    if (const std::string why = BattleFileProblem(battle.battlePath); !why.empty())
        return refuse("Its battle " + QuotedName(battleName) + " cannot be read: " + why);
    TurnCheck check;
    {
        host_.BusyCursor(true);
        // The guard restores the cursor on every way out, including the early return just below.
        const auto cursor = qScopeGuard([this] { host_.BusyCursor(false); });
        if (!ReadBattleFile(battle))
            return false;
        // The verdict also supplies this player's side and how many entries they have already
        // seen.
        check = CheckTurnFile(battle, f, haveLocal ? &local : nullptr);
    }
    if (check.verdict != TurnVerdict::Accepted)
        return refuse(check.message);

    // The side's password, or the chance to set one with the first turn file.
    PasswordLock myLock = haveLocal ? local.myLock : PasswordLock();
    const QString side = SideText(battle, check.mySide);
    if (myLock.set) {
        // Asks again after each wrong answer until the password is right or the player cancels.
        for (;;) {
            const QString answer = AskPassword(tr("The password of the %1:").arg(side), false);
            if (answer.isNull())
                return false;
            if (Unlocks(myLock, answer.toStdString()))
                break;
            host_.ShowMessage("Corvane Battles: That is not the password of " + side.toStdString() + ".",
                              "Play by e-mail", MsgKind::Warning);
        }
    } else if (!haveLocal) {
        const QString answer =
            AskPassword(tr("Your army in this game is %1. A password keeps anyone else from playing your "
                           "turns (leave it empty for none):")
                            .arg(side),
                        true);
        if (answer.isNull())
            return false;
        myLock = NewPasswordLock(answer.toStdString());
    }
    // The save question comes only when another game is open, not when this same e-mail game goes
    // on.
    if (!(email_.active && email_.gameId == f.gameId) && SavePrompt() == -1)
        return false;

    const LocalTurnCopy received{f, check.mySide, false, myLock};
    // The received copy is kept before the replay, so it stays on disk even if the replay fails.
    if (!WriteLocalTurnCopy(b_, received))
        return refuse("Your copy of the game could not be kept in " + QuotedName(EmailGamesFolder(b_)) + ".");
    if (!ReplayTurnFile(battle, f, check.seenEntries, check.mySide))
        return false;
    // The session is rebuilt only after a successful replay. It is not waiting, so CheckEmailTurn
    // can send the next turn.
    email_ = EmailSession();
    email_.active = true;
    email_.mySide = check.mySide;
    email_.gameId = f.gameId;
    email_.haveLocal = true;
    email_.local = received;
    email_.myLock = myLock;
    MarkSaved();
    if (b_.gameStatus == GameStatus::InProgress && b_.activeSide == email_.mySide)
        SetInfoLine(tr("Your segment: the %1 to move.").arg(side));
    AfterCommand();
    return true;
}

bool MainWindow::ReplayTurnFile(const BattleState& battle, const TurnFile& f, int seenEntries, int seat)
{
    BattleState saved = battle;
    if (!DecodeSavedGame(f.savedGame, saved))
        return false;
    // Up to what this player has seen already, at once and without a sound.
    ClearBattleView();
    // Plays the decoded record of the received game onto `b_`, starting from the battle.
    RecordPlayer player(battle, saved.record, b_);
    player.SetSeat(seat);
    if (!player.Begin())
        return false;
    // A failing step stops this loop early; `failedEntry` reports it below.
    while (player.next() < seenEntries && player.Step()) {
    }
    b_.host = &host_;
    b_.emailGame = 1;
    b_.gamePath.clear();
    // Sizes the map to the view before the first full redraw.
    AllocMap(b_, mapView_->width(), mapView_->height());
    SetOpMode("GAME");
    ReDrwMapClick();
    // The opponent's orders one by one, as the computer's are shown.
    {
        // While this guard holds, `b_` is busy, so commands that start a rules step are refused
        // during the shown orders.
        BusyGuard busy(b_);
        RefreshOrderLock();
        while (!player.atEnd()) {
            if (!player.Step())
                break;
            ReDrwMapClick();
            RefreshUnitPanel();
            // A close asked for meanwhile stops the showing, and the remaining orders are not
            // drawn.
            if (closing_)
                break;
            host_.Pause(kReplayOrderMs);
        }
    }
    // Covers a failed step in either loop, the silent one or the shown one.
    if (player.failedEntry() >= 0) {
        host_.ShowMessage("Corvane Battles: The opponent's orders could not be shown: " + player.problem() + ".",
                          "Play by e-mail", MsgKind::Warning);
        return false;
    }
    b_.emailGame = 1;
    b_.computerSide = 3;
    return true;
}

} // namespace cb
