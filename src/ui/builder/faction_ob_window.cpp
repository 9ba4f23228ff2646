/*
 * Shows one side's order of battle as a modal dialog. Run fills the grid, centres the dialog on
 * the main window's screen and returns the unit chosen, or -1. Fill keeps the rows from
 * OrderOfBattleRows in rows_, and UnitOfRow maps a grid row back to its unit index through them. A
 * single click selects the unit's hex and moves the map to it while the dialog stays open. A
 * double click or Enter stores the unit in chosen_ and accepts; Done plays a sound, clears chosen_
 * and rejects. Each handler is wrapped in Safely.
 */
#include "ui/builder/faction_ob_window.h"

#include "ui/builder/cp1252_text.h"
#include "ui/builder/safe_handler.h"
#include "ui/main_window.h"
#include "ui/map_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cb {

namespace {

// Sound number passed to PlaySound when Done is pressed.
constexpr int kSoundDone = 6;

// Header text and base width of each column, in grid order. Fill reaches the Unit and Area/Grp
// columns by position (0 and 6), so reordering this table changes which columns those steps widen.
const std::pair<const char*, int> kColumns[kObColumns] = {{"Unit", 150},   {"Type", 100},   {"Class", 50},
                                                          {"Strength", 50}, {"Status", 50}, {"Ammo", 50},
                                                          {"Area/Grp", 60}, {"Hex", 40}};

// Enter on a row chooses it, as a double click does.
class ObGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // Called with the current row on Return or Enter. While it is empty, those keys get the
    // table's default handling.
    std::function<void(int)> onEnter;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Only when a row is current and a handler is set. Every other key, and Enter with no
        // current row, goes to QTableWidget, so arrow navigation keeps working.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentRow() >= 0 && onEnter) {
            onEnter(currentRow());
            return;
        }
        QTableWidget::keyPressEvent(e);
    }
};

} // namespace

// mw_ is a reference to the parent main window, which must outlive the dialog.
TFactionOB::TFactionOB(MainWindow& mw) : QDialog(&mw), mw_(mw)
{
    setObjectName("TFactionOB");
    setWindowTitle("Order of Battle");
    setAccessibleName("Order of Battle");
    setModal(true);
    // 230 of 255, about 90% opaque.
    setWindowOpacity(230.0 / 255.0);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(55, 55, 55));
    pal.setColor(QPalette::WindowText, QColor(235, 235, 235));
    setPalette(pal);
    setAutoFillBackground(true);

    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    QFont title = label1_->font();
    // Title at 1.4 times the default point size, in bold.
    title.setPointSizeF(title.pointSizeF() * 1.4);
    title.setBold(true);
    label1_->setFont(title);
    hotIcon_ = new QLabel(this);
    hotIcon_->setObjectName("HotIcon");
    hotIcon_->setAccessibleName("Flag");
    hotIcon_->setFixedSize(40, 40);
    // A 40x40 black square; Fill puts the side's flag in it, scaled to fit with its aspect ratio
    // kept.
    hotIcon_->setStyleSheet("background: black;");
    hotIcon_->setAlignment(Qt::AlignCenter);

    auto* grid = new ObGrid(0, kObColumns, this);
    // Enter takes the same path as a double click, so both choose the row and close the dialog.
    grid->onEnter = [this](int row) { OBGrdDblClick(row); };
    obGrd_ = grid;
    obGrd_->setObjectName("OBGrd");
    obGrd_->setAccessibleName("Units");
    QStringList headers;
    for (const auto& [name, width] : kColumns)
        headers << name;
    obGrd_->setHorizontalHeaderLabels(headers);
    obGrd_->verticalHeader()->hide();
    // Row height is the font height plus 4, but never under 15 pixels.
    obGrd_->verticalHeader()->setDefaultSectionSize(std::max(15, fontMetrics().height() + 4));
    obGrd_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    obGrd_->horizontalHeader()->setStretchLastSection(true);
    // A little wider than the bare widths, so that today's fonts fit.
    for (int c = 0; c < kObColumns; ++c)
        obGrd_->setColumnWidth(c, kColumns[c].second * 5 / 4 + 8);
    // Whole rows are selected one at a time and no cell can be edited, so each click maps to
    // exactly one unit through its row.
    obGrd_->setSelectionBehavior(QAbstractItemView::SelectRows);
    obGrd_->setSelectionMode(QAbstractItemView::SingleSelection);
    obGrd_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    obGrd_->setAlternatingRowColors(true);
    obGrd_->setToolTip("Click a unit to show it on the map; double click it to edit it");

    button1_ = new QPushButton("Done", this);
    button1_->setObjectName("Button1");
    button1_->setAccessibleName("Done");

    auto* top = new QHBoxLayout;
    top->addWidget(hotIcon_);
    top->addWidget(label1_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(button1_);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(obGrd_, 1);
    lay->addLayout(bottom);

    // Only the row reaches the handlers; the column is ignored.
    connect(obGrd_, &QTableWidget::cellClicked, this, Safely(this, [this](int row, int) { OBGrdClick(row); }));
    connect(obGrd_, &QTableWidget::cellDoubleClicked, this, Safely(this, [this](int row, int) { OBGrdDblClick(row); }));
    connect(button1_, &QPushButton::clicked, this, Safely(this, &TFactionOB::Button1Click));
}

// Any side other than 2 is treated as side 1. chosen_ is reset, so a fill that is never run
// reports nothing chosen.
void TFactionOB::Fill(int side)
{
    BattleState& b = mw_.battle();
    side = side == 2 ? 2 : 1;
    chosen_ = -1;
    // The side's name is stored as Windows-1252 bytes. The title keeps a trailing space, which is
    // trimmed for the accessible name.
    label1_->setText(FromCp1252(b.sideName[side]) + " Order of Battle ");
    label1_->setAccessibleName(label1_->text().trimmed());
    const QImage& flag = side == 1 ? mw_.images().side1Icon : mw_.images().side2Icon;
    // With no flag image the pixmap is cleared, leaving only the black square.
    hotIcon_->setPixmap(flag.isNull() ? QPixmap()
                                      : QPixmap::fromImage(flag.scaled(40, 40, Qt::KeepAspectRatio)));

    // The third argument is true only in EDIT mode. rows_ must stay in step with the grid, because
    // clicks map rows back to units through it.
    rows_ = OrderOfBattleRows(b, side, b.opMode == "EDIT");
    // clearContents deletes the old items before the row count changes; each new item then belongs
    // to the table.
    obGrd_->clearContents();
    obGrd_->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
        for (int c = 0; c < kObColumns; ++c)
            obGrd_->setItem(r, c,
                            new QTableWidgetItem(FromCp1252(rows_[static_cast<std::size_t>(r)].text[c])));
    // The first row starts selected, but chosen_ stays -1 until a row is double-clicked or
    // entered.
    if (!rows_.empty())
        obGrd_->selectRow(0);
    // Leaders' names carry their rating: the "Unit" column takes the longest
    // name, and the grid shows every column without scrolling sideways.
    const int unitWidth = kColumns[0].second * 5 / 4 + 8;
    obGrd_->resizeColumnToContents(0);
    // Unit column: its content width plus 12, but never under its base width of 150*5/4+8 = 195
    // pixels.
    obGrd_->setColumnWidth(0, std::max(unitWidth, obGrd_->columnWidth(0) + 12));
    // "Area/Grp" names the area and the battle group, e.g. "Center/Right".
    obGrd_->resizeColumnToContents(6);
    // Area/Grp: its content width plus 8, never under 60. This can come out narrower than the 83
    // pixels the constructor gave it.
    obGrd_->setColumnWidth(6, std::max(kColumns[6].second, obGrd_->columnWidth(6) + 8));
    // Minimum width adds both frames, a vertical scroll bar and every column, so no horizontal
    // scrolling is needed.
    int total = 2 * obGrd_->frameWidth() + obGrd_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < kObColumns; ++c)
        total += obGrd_->columnWidth(c);
    obGrd_->setMinimumWidth(total);
    // Tall enough for the whole army, up to 24 rows.
    const int shown = std::clamp(static_cast<int>(rows_.size()), 12, 24);
    // Visible rows are clamped to 12..24. For example, 30 units get room for 24 rows and a scroll
    // bar, and 5 units still get room for 12.
    obGrd_->setMinimumHeight(2 * obGrd_->frameWidth() + obGrd_->horizontalHeader()->sizeHint().height() +
                             shown * obGrd_->verticalHeader()->defaultSectionSize());
}

// adjustSize after Fill applies the minimum sizes set there before the dialog is centred. exec
// blocks until a handler accepts or rejects.
int TFactionOB::Run(int side)
{
    Fill(side);
    adjustSize();
    // Centres on the available area of the main window's screen; with no screen the dialog keeps
    // its default position.
    if (const QScreen* s = mw_.screen())
        move(s->availableGeometry().center() - rect().center());
    exec();
    return chosen_;
}

// Rows outside rows_ give -1.
int TFactionOB::UnitOfRow(int row) const
{
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row)].unit : -1;
}

// Shows the unit without closing: its hex becomes selHex and the map is redrawn.
void TFactionOB::OBGrdClick(int row)
{
    BattleState& b = mw_.battle();
    const int unit = UnitOfRow(row);
    if (!ValidUnit(b, unit))
        return;
    const int hex = b.units[unit].hex;
    // For a valid hex, when ScrollToCell returns false the view's top-left cell is computed here
    // so that the hex is centred.
    if (ValidCell(b, hex) && !mw_.ScrollToCell(hex)) {
        const MapDisplayClass& d = b.display;
        // The zoom level is clamped to 0..2 because it indexes the per-zoom cell steps. A scale
        // that is not positive counts as 1.
        const int z = std::clamp(d.zoomLevel, 0, 2);
        const float scale = d.viewScale > 0 ? d.viewScale : 1.0f;
        // Steps of at least 1 pixel keep the divisions below from dividing by zero.
        const int stepX = std::max(1, static_cast<int>(d.cellStepX[z] * scale));
        const int stepY = std::max(1, static_cast<int>(d.cellStepY[z] * scale));
        const QSize view = mw_.mapView()->size();
        // Visible cells are the view size divided by the step, clamped to 1..map size. For
        // example, an 800-pixel view with 40-pixel steps gives 20 columns, or mapCols if that is
        // fewer.
        const int cols = std::clamp(view.width() / stepX, 1, std::max(1, b.mapCols));
        const int rows = std::clamp(view.height() / stepY, 1, std::max(1, b.mapRows));
        b.display.viewTopLeftCell =
            CentredViewOrigin(b, hex, view.width(), view.height(), stepX, stepY, cols, rows);
    }
    // selHex is set even when the hex is not a valid cell.
    b.selHex = hex;
    mw_.ReDrwMapClick();
}

void TFactionOB::OBGrdDblClick(int row)
{
    // A row outside rows_ stores -1, so Run returns -1 although the dialog was accepted.
    chosen_ = UnitOfRow(row);
    accept();
}

void TFactionOB::Button1Click()
{
    mw_.PlaySound(kSoundDone);
    // Done always makes Run return -1.
    chosen_ = -1;
    reject();
}

} // namespace cb
