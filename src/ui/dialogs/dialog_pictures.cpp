/*
 * Turns battle-state values into Qt colours and file paths, and loads pictures from the program
 * folder. Each loader falls back step by step: the named file, then for battle icons
 * "icons/1776.bmp", then a plain bordered square, so callers never get a null pixmap.
 */
#include "ui/dialogs/dialog_pictures.h"

#include "game/battle_state.h"
#include "game/file_util.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace cb {

QColor GameColor(int value)
{
    // Red is in the low byte: 0x0000FF gives pure red and 0xFF0000 gives pure blue.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QString BaseFile(const BattleState& b, const char* folder, const std::string& name)
{
    // An empty base folder gives a relative path such as "icons/x.bmp"; a non-empty one gets
    // exactly one '/' before the folder.
    QString dir = QString::fromStdString(b.baseDir);
    if (!dir.isEmpty() && !dir.endsWith('/'))
        dir += '/';
    return dir + QString::fromLatin1(folder) + '/' + QString::fromLatin1(FileNamePart(name).c_str());
}

namespace {

// Reads a picture only when the file is really there; an empty name never
// reaches the folder itself.
QPixmap LoadPicture(const QString& path, int size)
{
    const QFileInfo fi(path);
    // A name that was empty leaves a path ending in '/', whose file name is empty.
    if (fi.fileName().isEmpty() || !fi.isFile())
        return {};
    QImage img(path);
    if (img.isNull())
        return {};
    // Scaled to fit in size x size with the aspect kept: an 80 x 40 picture at size 40 becomes 40
    // x 20.
    return QPixmap::fromImage(img.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QPixmap Square(int size, const QColor& c)
{
    QPixmap pm(size, size);
    pm.fill(c);
    QPainter p(&pm);
    p.setPen(c.darker(160));
    // The border is drawn at size - 1 so that it falls inside the pixmap.
    p.drawRect(0, 0, size - 1, size - 1);
    return pm;
}

} // namespace

QPixmap BattleIconPicture(const BattleState& b, const std::string& iconName, int size)
{
    QPixmap pm = LoadPicture(BaseFile(b, "icons", iconName), size);
    if (pm.isNull())
        pm = LoadPicture(BaseFile(b, "icons", "1776.bmp"), size);
    if (pm.isNull())
        pm = Square(size, QColor(0xE8, 0xD9, 0xB0));
    return pm;
}

QPixmap SysPicture(const BattleState& b, const char* name, int size, const QColor& fallback)
{
    QPixmap pm = LoadPicture(BaseFile(b, "sys images", name), size);
    return pm.isNull() ? Square(size, fallback) : pm;
}

} // namespace cb
