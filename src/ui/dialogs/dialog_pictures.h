#pragma once
// Small helpers the game's dialogs share: colours stored in the files' order
// (red in the low byte), pictures of the program folder with a fallback, and
// safe side indexing.

#include <QColor>
#include <QPixmap>
#include <QString>

#include <string>

namespace cb {

struct BattleState;

// A colour value as the battle state holds it (0x00BBGGRR).
QColor GameColor(int value);
// Full path of a file in a folder of the program folder: BaseFile(b, "icons", "x.bmp").
// Only the file-name part of `name` is used, so a stored name never leads
// outside that folder.
QString BaseFile(const BattleState& b, const char* folder, const std::string& name);
// The battle icon picture of the icons folder, or "icons/1776.bmp" when it is
// missing; a plain parchment-coloured square when both are missing.
QPixmap BattleIconPicture(const BattleState& b, const std::string& iconName, int size);
// A picture of the "sys images" folder, or a square of `fallback` colour.
QPixmap SysPicture(const BattleState& b, const char* name, int size, const QColor& fallback);
// Side 1 or 2; anything else counts as side 1.
inline int SafeSide(int side) { return side == 2 ? 2 : 1; }

} // namespace cb
