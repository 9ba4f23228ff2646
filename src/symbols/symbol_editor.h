#pragma once
// The Symbol Editor ("Symbol Editor: Terrain cvnTer"): a small pixel painter
// for the terrain and unit symbol sets. It shows the set's symbols in a list,
// paints the selected symbol at the largest zoom level, adds new symbols and
// copies, and saves the set's bitmaps and control file; every save is shown
// on the battle map at once.
//
// The set operations (placing, copying, ordering, masks, saving) are the
// core's (src/editor); this window keeps the pixels being painted, the
// tools and their undo history.

#include "editor/symbol_set_edit.h"
#include "editor/symbol_set_save.h"
#include "game/dice.h"

#include <QImage>
#include <QMainWindow>
#include <QUndoStack>
#include <functional>
#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QButtonGroup;

namespace cb
{

struct BattleState;
class SymbolCanvas;
class SymbolPreview;
class ColorSwatch;
class PaletteView;

// What the editor needs of the program around it.
struct SymbolEditorLinks {
    BattleState* battle = nullptr;
    QImage palette;    // "xpal.bmp", one colour per pixel
    QImage battleIcon; // shown when no set has symbols
    // A set was written: the map takes the new pictures and redraws.
    std::function<void(int which, const SetBitmaps& bitmaps)> setSaved;
};

// Tool numbers (`drawMode`).
enum DrawMode {
    kDrawPixels = 1,
    kGrabColor = 2,
    kFilledRect = 3,
    kFilledEllipse = 4,
    kLineMode = 5,
    kFillRegion = 6,
    kSwitchColor = 7,
    kAirBrush = 8,
    kSelectRegion = 21,
    kPasteImage = 22,
    kSymbolText = 25,
};

// The name of a tool as shown under the tools ("Draw", "Region Fill" ...).
QString ModeLabel(int mode);

// Painting settings of the settings dialog.
struct PaintSettings {
    int penWidth = 1; // 1..255
    int penStyle = 0; // "Solid", "Dash", "Dot", "Dash Dot", "Clear"
    int brushStyle =
        0; // "Solid", "Clear", "Diagonal A", "Diagonal B", "Cross", "Diag Cross", "Horizontal", "Vertical"
    int airSize = 4;
    int airFlow = 4;
    bool grid = true;
};

class TSymbolEditor : public QMainWindow
{
    Q_OBJECT
  public:
    TSymbolEditor(QWidget* owner, SymbolEditorLinks links);
    ~TSymbolEditor() override;

    // Shows the editor on the current set (terrain first when it has symbols).
    void Open();

    // ---- state, for the window's panels and tests ----
    int editSet() const { return editSet_; }
    int editSym() const { return editSym_; }
    bool dirty() const { return dirty_; }
    // True while the set in the editor holds changes its files on disk lack
    // (a save failed); the caption then carries a "*".
    bool setUnsaved() const { return setUnsaved_; }
    int drawMode() const { return drawMode_; }
    Rgb primaryColor() const { return primary_; }
    Rgb secondaryColor() const { return secondary_; }
    Rgb xColor() const { return xColor_; }
    const RgbImage& display() const { return work_[2]; }
    const SetBitmaps& bitmaps() const { return bitmaps_; }
    const PaintSettings& settings() const { return settings_; }
    QUndoStack& undoStack() { return undo_; }

    // Answers the file dialogs and questions when set (tests); an empty file
    // name is a cancel; a question is answered 1 "Yes" (true), 2 "Cancel"
    // (where the question offers it) or anything else "No".
    std::function<QString(const QString& caption)> chooseFile;
    std::function<int(const QString& text)> answerQuestion;
    // Replaces the renames that put a saved set's files in place (tests).
    RenameStep renameFile;

    // ---- commands (buttons and menus) ----
    void SetDrawMode(int mode);
    void SetPrimary(Rgb c);
    void SetSecondary(Rgb c);
    void SetXColor(Rgb c);
    void ApplySettings(const PaintSettings& s);
    void EditSet(int which);     // "Edit Terrain Symbols" / "Edit Unit Symbols"
    void SelectSymbol(int s);    // the list: saves unsaved strokes first
    bool SaveSymbol();           // "Save"
    bool SaveSymbolSetCommand(); // "Save Symbol Set"
    void NewSymbol();            // "New"
    void CopySymbolCommand();    // "Copy"
    void ClearToSecondary();     // "CLR"
    void FlipSymbol();           // "F"
    void MirrorSymbol();         // "M"
    void DrawHexSideLines();
    void MakeSmallerSizes(); // the two smaller zoom levels drawn from this one
    void ImportClipboard();
    void ImportImage();
    void ExportSymbol();
    void ShowSettings();
    void ChooseTextFont();

    // ---- the drawing area's mouse, in image pixels ----
    void CanvasPress(int x, int y, Qt::MouseButton button);
    void CanvasMove(int x, int y, Qt::MouseButtons buttons);
    void CanvasRelease(int x, int y, Qt::MouseButton button);
    void CanvasHover(int x, int y);

    // One undoable step from `before` to the current display image.
    void CommitStep(const RgbImage& before, const QString& text, int mergeId = -1);
    // Puts a working image back (undo and redo; zoom 2 is the display).
    void ShowImage(int zoom, const RgbImage& img);
    const WorkingImages& workingImages() const { return work_; }

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void BuildMenus();
    QWidget* BuildToolPanel();
    QWidget* BuildListPanel();
    QWidget* BuildColorPanel();
    QWidget* BuildTextPanel();
    void UpdateControls();
    void UpdateCaption();
    void RefreshList();
    void RefreshListLine(int s);
    void RefreshView();
    bool LoadSetBitmaps(int which);
    void LoadSymbol(int s);
    bool AskSaveWork();
    int AskSaveWorkOrCancel(); // kMrOk, kMrNo or kMrCancel (message_box3.h)
    bool WriteSet();
    bool SameSetAsLoaded(); // false, with a message, when the battle names another set now
    void RevertUnsavedSet(); // back to the set's files, when leaving a set whose save failed
    void StrokeAt(int x, int y, bool first);
    void DrawShape(int x, int y);
    void DrawText();
    void LeaveTextMode();
    void TakeImport(QImage img);
    QString FileChoice(const QString& caption, bool save);
    bool Ask(const QString& text);
    Rgb PickColor(Rgb current, const QString& title);
    BattleState& b() { return *links_.battle; }
    std::string SetName() const; // the set's file name as the battle names it now

    SymbolEditorLinks links_;
    int editSet_ = 1;
    std::string loadedSetName_; // the set the pictures below were read from
    int editSym_ = -1;
    const int editZoom_ = 2;
    SetBitmaps bitmaps_;
    HexMasks masks_;
    WorkingImages work_;
    Rgb xColor_ = RgbFromWinColor(65280);
    Rgb primary_ = RgbFromWinColor(255);
    Rgb secondary_ = RgbFromWinColor(8421504);
    int drawMode_ = kDrawPixels;
    int prevMode_ = kDrawPixels;
    bool dirty_ = false;
    bool setUnsaved_ = false;
    bool loading_ = false;
    bool placed_ = false;
    PaintSettings settings_;
    QUndoStack undo_;
    SeededDice dice_;

    // A stroke in progress: the picture before it and where it began.
    RgbImage strokeBase_;
    bool stroking_ = false;
    Qt::MouseButton strokeButton_ = Qt::NoButton;
    int pressX_ = 0, pressY_ = 0, lastX_ = 0, lastY_ = 0;
    RgbImage pasteBuffer_;
    // Text being placed: the picture under it and its font (drawn in the primary colour).
    RgbImage textBase_;
    bool textActive_ = false;
    int textSession_ = 0;
    QFont* textFont_ = nullptr;

    QListWidget* lbSymbols_ = nullptr;
    SymbolCanvas* canvas_ = nullptr;
    SymbolPreview* preview_ = nullptr;
    PaletteView* palette_ = nullptr;
    ColorSwatch* swPrimary_ = nullptr;
    ColorSwatch* swSecondary_ = nullptr;
    ColorSwatch* swXColor_ = nullptr;
    QLineEdit* edName_ = nullptr;
    QLineEdit* edText_ = nullptr;
    QSpinBox* udTextX_ = nullptr;
    QSpinBox* udTextY_ = nullptr;
    QSpinBox* udPenWidth_ = nullptr;
    QLabel* lblMode_ = nullptr;
    QLabel* lblSymbol_ = nullptr;
    QLabel* lblGridCell_ = nullptr;
    QPushButton* btnNew_ = nullptr;
    QPushButton* btnCopy_ = nullptr;
    QPushButton* btnDelete_ = nullptr;
    QPushButton* btnUndo_ = nullptr;
    QPushButton* btnRedo_ = nullptr;
    QPushButton* btnSave_ = nullptr;
    QWidget* paintPanel_ = nullptr;
    QButtonGroup* tools_ = nullptr;
    QAction* actSaveSet_ = nullptr;
    QAction* actImportClip_ = nullptr;
    QAction* actImportImage_ = nullptr;
    QAction* actExport_ = nullptr;
    QAction* actFlip_ = nullptr;
    QAction* actMirror_ = nullptr;
    QAction* actSmaller_ = nullptr;
    QAction* actUndo_ = nullptr;
    QAction* actRedo_ = nullptr;
};

} // namespace cb
