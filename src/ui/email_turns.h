#pragma once
// The window's side of a game played by e-mail: where each player keeps the
// last turn file of each of their games, the random numbers a new game and a
// password take, and handing a turn file to the desktop's mail program.

#include "play/turn_file.h"

#include <QString>

#include <cstdint>
#include <string>

namespace cb {

struct BattleState;

// What the window knows of the e-mail game on show.
struct EmailSession {
    bool active = false;  // the game on show is played by e-mail
    bool waiting = false; // this player's turn file is out: the opponent is to move
    int mySide = 0;
    std::uint64_t gameId = 0;
    bool haveLocal = false;
    LocalTurnCopy local;  // the last turn file written or opened
    PasswordLock myLock;  // this player's own password, if any
    QString lastFile;     // the turn file last written
};

// The folder (in the player's folder) where the last turn file of each game is kept.
std::string EmailGamesFolder(const BattleState& b);
// Reads the player's copy of game `gameId`; false when there is none (or it is damaged).
bool ReadLocalTurnCopy(const BattleState& b, std::uint64_t gameId, LocalTurnCopy& out);
bool WriteLocalTurnCopy(const BattleState& b, const LocalTurnCopy& copy);

std::uint64_t NewEmailGameId();
PasswordLock NewPasswordLock(const std::string& password);

// Opens the desktop's mail program with the file attached (xdg-email).
// False when no mail program could be started.
bool SendFileByEmail(const QString& path, const QString& subject);

} // namespace cb
