#pragma once
// The odds forecast that follows the pointer over the map: a small panel in
// the look of a tooltip, beside the pointer and inside the map, that never
// takes a click.

#include <QLabel>

namespace cb {

class OddsPanel : public QLabel {
    Q_OBJECT
public:
    explicit OddsPanel(QWidget* map);
    // Shows `html` beside `pointer` (in the map's coordinates); empty hides it.
    void ShowBeside(const QPoint& pointer, const QString& html);
};

} // namespace cb
