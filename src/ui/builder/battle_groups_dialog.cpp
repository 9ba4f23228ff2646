/*
 * Builds a dialog with one group box per army (sides 1 and 2), each listing a line edit for every
 * battle group of that side, labelled with how many units the group holds. `names()` reads the
 * edits back in the battle's group order, converted to Windows-1252. The edits are stored by group
 * index, so groups of both armies share one vector.
 */
#include "ui/builder/battle_groups_dialog.h"

#include "editor/battle_groups_edit.h"
#include "ui/builder/cp1252_text.h"
#include "ui/builder/window_helpers.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cb {

TBattleGroups::TBattleGroups(const BattleState& b, QWidget* parent) : QDialog(parent)
{
    setObjectName("TBattleGroups");
    setWindowTitle("Battle Groups");
    setAccessibleName("Battle Groups");
    auto* armies = new QHBoxLayout;
    for (int side : {1, 2}) {
        const QString army = FromCp1252(b.sideName[static_cast<std::size_t>(side)]);
        auto* box = new QGroupBox(army, this);
        auto* form = new QFormLayout(box);
        // Groups are numbered within each army from 1, not by their battle index: if groups 0 and
        // 2 belong to side 1, they show as Group 1 and Group 2.
        int shown = 0;
        for (int g = 0; g < b.btlGroups.size(); ++g) {
            if (b.btlGroups[g].side != side)
                continue;
            // Each group's count comes from a full pass over the units, matching `btlGroup`
            // against the group index `g`.
            int units = 0;
            for (const unit_struct& u : b.units)
                units += u.btlGroup == g ? 1 : 0;
            ++shown;
            const QString caption = QString("Group %1 of the %2").arg(shown).arg(army);
            auto* edit = Named(new QLineEdit(FromCp1252(b.btlGroups[g].name), box),
                               ("edGroup" + std::to_string(g)).c_str(), caption);
            edit->setMaxLength(kGroupNameMax);
            edit->setToolTip(QString("The group's name, as the unit window and the Order of Battle show it "
                                     "(%1 %2)")
                                 .arg(units)
                                 .arg(units == 1 ? "unit" : "units"));
            RestrictToCp1252(edit);
            auto* label = new QLabel(QString("Group &%1 (%2):").arg(shown).arg(units), box);
            label->setBuddy(edit);
            form->addRow(label, edit);
            // The vector is sized to the battle's group count. Growing it keeps earlier entries,
            // and later calls do not change its size. A group whose side is neither 1 nor 2 keeps
            // a null slot. A battle with no groups at all leaves the vector empty.
            edits_.resize(static_cast<std::size_t>(b.btlGroups.size()), nullptr);
            edits_[static_cast<std::size_t>(g)] = edit;
        }
        if (shown == 0)
            form->addRow(new QLabel("This army has no groups.", box));
        armies->addWidget(box);
    }
    auto* note = new QLabel("Every unit keeps its group; a unit's group is set in its unit window.", this);
    note->setWordWrap(true);
    QDialogButtonBox* buttons = OkCancelButtons(this);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(armies);
    lay->addWidget(note);
    lay->addWidget(buttons);
    setMinimumWidth(460);
}

std::vector<std::string> TBattleGroups::names() const
{
    std::vector<std::string> out;
    // A null slot yields an empty string, so the result always has one entry per slot, in group
    // index order.
    for (QLineEdit* e : edits_)
        out.push_back(e ? ToCp1252Lossless(e->text()) : std::string());
    return out;
}

} // namespace cb
