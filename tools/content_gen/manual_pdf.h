#pragma once
// Turns the player's manual (Markdown) into the PDF beside the program.

#include <QString>

namespace cb::gen {

// With `reviewPng`, also draws the start of the text to that picture.
bool WriteManual(const QString& markdownPath, const QString& pdfPath, const QString& reviewPng = QString());

} // namespace cb::gen
