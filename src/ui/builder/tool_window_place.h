#pragma once
// Where the Builder's tool windows appear: somewhere that leaves in sight what
// the designer is working on (the cell being edited, the Builder bar), and
// always whole on the screen.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace cb
{

class MainWindow;

// Top-left corner for a window of `size` (frame included): `preferred` when
// the window there stays clear of `keepClear`; otherwise the nearest place
// beside it -- to its right or left, below or above -- that lies on `screen`.
// When no place is clear, `preferred` moved onto the screen.
QPoint PlaceClearOf(QSize size, QPoint preferred, const QRect& keepClear, const QRect& screen);

// The box of a map cell on the screen (global coordinates); empty when the
// cell is not shown.
QRect CellOnScreen(MainWindow& mw, int cell);
// Where the map text of a cell is written on the screen (it may reach past
// its cell); empty when the cell shows none.
QRect MapTextOnScreen(MainWindow& mw, int cell);

// The size of a window with its frame (the title bar reckoned before the
// window was first shown), and the screen area it is shown on.
QSize FrameSize(const QWidget* win);
QRect ScreenArea(const QWidget* win);

// Moves a window to `preferred` (its frame's corner), or beside `keepClear`
// (global coordinates) when it would cover it there.
void PlaceToolWindow(QWidget* win, QPoint preferred, const QRect& keepClear);
// Moves a shown window beside `keepClear` when it covers it, and onto the
// screen when it reaches past an edge; otherwise leaves it where it is.
void KeepInSight(QWidget* win, const QRect& keepClear);

// Shows a tool window and brings it to the front. A window that was hidden is
// fitted to its contents and centred on the screen; one that would cover
// `keepClear` is moved beside it.
void ShowToolWindow(QWidget* win, const QRect& keepClear);

} // namespace cb
