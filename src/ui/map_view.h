#pragma once
// The map image of the main window: shows the picture the renderer made and
// reports the mouse in its own (logical) pixels.

#include <QImage>
#include <QWidget>

#include <functional>

namespace cb {

class MapView : public QWidget {
    Q_OBJECT
public:
    explicit MapView(QWidget* parent = nullptr);
    // The picture to show (owned by the caller; device pixels with its ratio
    // set), and the start picture shown stretched while the picture is empty.
    void SetPicture(const QImage* picture, const QImage* startPicture = nullptr);
    // Drawn over the picture in the view's logical pixels (the Builder's
    // selected cells and the outline of a paste); empty: nothing.
    std::function<void(QPainter&)> overlay;

signals:
    void pressed(int x, int y, Qt::MouseButton button);
    void moved(int x, int y);
    void left();
    void resized();
    // The wheel turned over the map: `delta` in eighths of a degree (120 a notch).
    void wheeled(int delta, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    const QImage* picture_ = nullptr;
    const QImage* startPicture_ = nullptr;
};

} // namespace cb
