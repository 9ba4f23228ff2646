/*
 * Implements the map widget: paintEvent shows the picture given to SetPicture over black, then the
 * overlay, or else the stretched start picture; input events pass on as signals in logical pixels.
 * Only pointers are kept, so the caller's images must outlive their display.
 */
#include "ui/map_view.h"

#include "ui/map_renderer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cstdlib>

namespace cb {

MapView::MapView(QWidget* parent) : QWidget(parent)
{
    setObjectName("MapWin");
    setMouseTracking(true);
    // paintEvent covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(100, 60);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MapView::SetPicture(const QImage* picture, const QImage* startPicture)
{
    picture_ = picture;
    startPicture_ = startPicture;
}

void MapView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A null or empty picture falls back to the start picture; without one the view is black.
    if (picture_ && !picture_->isNull()) {
        p.fillRect(rect(), Qt::black);
        p.drawImage(QPoint(0, 0), *picture_);
        if (overlay)
            overlay(p);
    } else {
        PaintStartPicture(p, size(), startPicture_ ? *startPicture_ : QImage());
    }
}

void MapView::mousePressEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    emit pressed(pt.x(), pt.y(), e->button());
}

void MapView::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    emit moved(pt.x(), pt.y());
}

void MapView::leaveEvent(QEvent*) { emit left(); }

void MapView::resizeEvent(QResizeEvent*) { emit resized(); }

void MapView::wheelEvent(QWheelEvent* e)
{
    const QPoint pt = e->position().toPoint();
    const QPoint d = e->angleDelta();
    // A sideways wheel (or Shift with some mice) gives x; count the larger.
    const int delta = std::abs(d.y()) >= std::abs(d.x()) ? d.y() : d.x();
    Qt::KeyboardModifiers m = e->modifiers();
    // A purely sideways turn is reported as a Shift-wheel.
    if (d.y() == 0 && d.x() != 0)
        m |= Qt::ShiftModifier;
    emit wheeled(delta, m, pt.x(), pt.y());
    e->accept();
}

} // namespace cb
