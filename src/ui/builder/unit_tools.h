#pragma once
// The Battle Builder's unit and map text tools: the unit tool ("Add/Edit
// Units"), the pop-up menu's unit and map text items, the two-click move of a
// unit, the order of battle of both sides (also during a game) and the map
// text tool. It owns the unit, map text and order-of-battle windows and
// plugs them into the Builder's controller. Each window is made when it is
// first wanted.

#include <QObject>

namespace cb {

class BuilderController;
class TAddLocation;
class TAddUnit;
class TFactionOB;

class UnitTools : public QObject {
    Q_OBJECT
public:
    explicit UnitTools(BuilderController& c);

    TAddUnit* unitWindow();
    TAddLocation* mapTextWindow();
    TFactionOB* orderOfBattleWindow();

    // "Add/Edit Units" and the bar's "Add/Modify units".
    void AddEditUnits();
    // "Order of Battle" of either menu for side 1 or 2.
    void OrderOfBattle(int side);
    // Map clicks in "EDIT": no tool (the two-click move), unit tool, map text tool.
    void NoToolClick(int cell, int previous);
    void UnitToolClick(int cell);
    void MapTextToolClick(int cell);
    // Pop-up menu items on the cell it was opened on.
    void AddEditUnit(int cell);
    void CopyUnit(int cell);
    void CutUnit(int cell);
    void PasteUnit(int cell);
    void AddEditMapText(int cell);

private:
    void Install();

    BuilderController& c_;
    TAddUnit* unitWin_ = nullptr;
    TAddLocation* textWin_ = nullptr;
    TFactionOB* obWin_ = nullptr;
};

} // namespace cb
