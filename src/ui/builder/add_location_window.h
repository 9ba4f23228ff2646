#pragma once
// The map text window ("Map Text", class TAddLocation): a tool window above
// the main window that creates, edits and removes the text of one map cell.
// Every change is written into the battle at once as one undo step (typing
// the text, or pressing the size stepper, is one step).

#include "editor/map_text_edit.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace cb {

class EditHistory;
class MainWindow;

class TAddLocation : public QWidget {
    Q_OBJECT
public:
    TAddLocation(MainWindow& mw, EditHistory& history);

    // Fills the window for `cell`, creating its map text when it has none;
    // -1 shows the window with nothing to edit.
    void OpenMapText(int cell);
    int cell() const { return cell_; }
    int textIndex() const { return index_; }
    // The colour dialog's answer, for tests: an invalid colour is a cancel.
    std::function<QColor(QColor)> chooseColor;
    // Called when "Done" ends the map text tool.
    std::function<void()> onDone;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    // Escape is "Done" (the window has no close box). It reaches the window
    // only when no control takes it first: an open font list closes alone.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void BuildControls();
    void FillFonts();
    void Load();
    void Commit(const QString& caption, int mergeId = -1);
    void EnableGroups(bool on);
    void PaintColour();
    void WriteSizeLabel();
    void Refresh(unsigned parts);

    void LocTextChange(const QString& text);
    void FntBoxChange(int index);
    void cpanClick();
    void StyleClick();
    void UpDown3Change(int value);
    void RemveBtnClick();
    void ExitBtnClick();

    MainWindow& mw_;
    BattleState& b_;
    EditHistory& history_;
    int cell_ = -1;
    int index_ = -1;
    bool loading_ = false;
    MapTextValues v_;
    std::vector<std::string> installed_; // the names the screen gives
    std::vector<std::string> fonts_;     // those a battle file can hold, in its encoding

    QGroupBox *fontBox_ = nullptr, *colorBox_ = nullptr, *textBox_ = nullptr, *sizeBox_ = nullptr;
    QComboBox* fntBox_ = nullptr;
    QPushButton* cpan_ = nullptr;
    QCheckBox *txtBld_ = nullptr, *txtItl_ = nullptr, *txtUnd_ = nullptr;
    QLineEdit* locText_ = nullptr;
    QLabel *fSzePan3_ = nullptr, *tSze3_ = nullptr;
    QSpinBox* upDown3_ = nullptr;
    QPushButton *remveBtn_ = nullptr, *exitBtn_ = nullptr;
};

} // namespace cb
