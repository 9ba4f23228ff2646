#pragma once
// Turns the player's manual (Markdown) into the PDF beside the program.

#include <QString>

namespace cb::gen {

bool WriteManual(const QString& markdownPath, const QString& pdfPath);

} // namespace cb::gen
