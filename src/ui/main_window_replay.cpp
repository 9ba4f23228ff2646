// "Replay Battle": the open game, or a saved game chosen when none is open,
// played again from its record in a window of its own.

#include "game/battle_file.h"
#include "game/file_util.h"
#include "game/saved_game.h"
#include "map/sight.h"
#include "ui/main_window.h"
#include "ui/replay_window.h"

namespace cb {

ReplayWindow* MainWindow::replayWindow() const { return replay_.data(); }

void MainWindow::ShowReplay()
{
    BattleState battle = b_;
    BattleRecord record;
    if (b_.opMode == "GAME" && b_.gameStatus != GameStatus::NoBattle && !b_.cells.empty()) {
        // The replay shows both armies whole: under fog, not while the battle is fought.
        if (ViewingSide(b_) != 0 && b_.gameStatus == GameStatus::InProgress)
            return host_.ShowMessage("Corvane Battles: Under fog of war the battle can be replayed once it is over.",
                                     "Replay Battle", MsgKind::Info);
        record = b_.record;
        // The battle as its file holds it, where the record is played from.
        if (battle.battlePath.empty() || !FileExists(battle.battlePath) || !ReadBattleFile(battle))
            return host_.ShowMessage("Corvane Battles: The battle file of this game cannot be read, so it cannot "
                                     "be replayed.",
                                     "Replay Battle", MsgKind::Warning);
    } else {
        // No game open: a saved game's record, without opening the game.
        const QString file = ChooseFile(FileChoice::OpenGame);
        if (file.isEmpty())
            return;
        Bytes bytes;
        if (!ReadFileBytes(file.toStdString(), bytes)) {
            host_.ShowMessage("Corvane Battles: Could not read the saved game " + QuotedName(file.toStdString()) + ".",
                              "Replay Battle", MsgKind::Warning);
            return;
        }
        battle.battlePath = SavedGameBattlePath(b_, bytes);
        if (battle.battlePath.empty() || !FileExists(battle.battlePath) || !ReadBattleFile(battle))
            return host_.ShowMessage("Corvane Battles: The battle of that saved game is not in the scenarios folder, "
                                     "or it is not a saved game.",
                                     "Replay Battle", MsgKind::Warning);
        BattleState saved = battle;
        if (!DecodeSavedGame(bytes, saved))
            return host_.ShowMessage("Corvane Battles: That saved game is damaged, or its battle has changed.",
                                     "Replay Battle", MsgKind::Warning);
        record = saved.record;
    }
    if (record.start == RecordStart::None || record.cut)
        return host_.ShowMessage("Corvane Battles: This game kept no whole record, so it cannot be replayed.",
                                 "Replay Battle", MsgKind::Info);
    auto* w = new ReplayWindow(battle, record, symbols_, images_.parchment, this);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (!w->ok()) {
        const std::string why = w->problem().toStdString();
        delete w;
        return host_.ShowMessage("Corvane Battles: The battle cannot be replayed: " + why + ".", "Replay Battle",
                                 MsgKind::Warning);
    }
    replay_ = w;
    w->show();
}

} // namespace cb
