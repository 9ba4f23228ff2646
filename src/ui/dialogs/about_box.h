#pragma once
// "About Corvane Battles": the game's name and version text; closes with OK
// (Enter or Escape too).
//
// Main window use: create once with the main window as parent, then
// `aboutBox->exec()` from the menu item.

#include <QDialog>

namespace cb {

inline constexpr const char* kVersionText = "Version 1.16.2";

// Object names: "lblTitle", "lblVersion", "btnOK".
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

} // namespace cb
