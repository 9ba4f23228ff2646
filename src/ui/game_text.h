#pragma once
// Text of the game's files (Windows-1252) on screen, and back: every name,
// message and line the core hands the window passes through here.

#include "game/text_1252.h"

#include <QString>
#include <string>

namespace cb {

inline QString GameText(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }
inline std::string FileText(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

} // namespace cb
