#include "ui/map_view.h"

#include "ui/map_renderer.h"

#include <QMouseEvent>
#include <QPainter>

namespace cb {

MapView::MapView(QWidget* parent) : QWidget(parent)
{
    setObjectName("MapWin");
    setMouseTracking(true);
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
    if (picture_ && !picture_->isNull()) {
        p.fillRect(rect(), Qt::black);
        p.drawImage(QPoint(0, 0), *picture_);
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

} // namespace cb
