#include "ui/file_dialogs.h"

#include "game/battle_state.h"
#include "game/data_paths.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace cb {

namespace {

QString Run(QWidget* parent, const BattleState& b, const QString& title, const char* folder,
            const QString& filter, bool save, const QString& suggested = {})
{
    QFileDialog d(parent, title, QString::fromStdString(WriteFolder(b, folder)), filter);
    if (!suggested.isEmpty())
        d.selectFile(suggested);
    d.setObjectName(save ? "SaveDialog" : "OpenDialog");
    d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The player's folder and the installed one side by side; a save offers
    // only the folders it may write, and a folder not there is left out. Then
    // the home folder and the whole computer. The list is made afresh each
    // time: the places Qt remembers from earlier dialogs (other kinds of
    // file, other copies of the game) would otherwise pile up.
    QList<QUrl> places;
    for (const std::string& dir : ReadFolders(b, folder)) {
        const QFileInfo info(QString::fromStdString(dir));
        if (info.isDir() && (!save || !InProtectedDataFolder(b, dir + "/x")))
            places << QUrl::fromLocalFile(info.absoluteFilePath());
    }
    places << QUrl::fromLocalFile(QDir::homePath()) << QUrl(QStringLiteral("file:"));
    d.setSidebarUrls(places);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

} // namespace

QString AskOpenFile(QWidget* parent, const BattleState& b, const QString& title, const char* folder,
                    const QString& filter, const std::string& current)
{
    // The file open now is offered, in its own folder, when there is one.
    return Run(parent, b, title, folder, filter, false,
               current.empty() || !QFileInfo::exists(QString::fromStdString(current))
                   ? QString()
                   : QFileInfo(QString::fromStdString(current)).absoluteFilePath());
}

QString SuggestedFileName(const std::string& path, const QString& title, const QString& ext)
{
    if (!path.empty())
        return QFileInfo(QString::fromStdString(path)).fileName();
    QString name;
    for (const QChar c : title)
        if (c.unicode() >= 32 && !QStringLiteral("/\\:*?\"<>|").contains(c))
            name += c;
    name = name.simplified();
    while (name.startsWith('.'))
        name.remove(0, 1);
    return name.isEmpty() ? QString() : name + ext;
}

QString AskSaveFile(QWidget* parent, const BattleState& b, const QString& title, const char* folder,
                    const QString& filter, const QString& ext, const QString& suggested)
{
    QString f = Run(parent, b, title, folder, filter, true, suggested);
    if (f.isEmpty())
        return f;
    if (QFileInfo(f).suffix().isEmpty())
        f += ext;
    if (InProtectedDataFolder(b, f.toStdString())) {
        QMessageBox::warning(parent, "Corvane Battles",
                             "Corvane Battles: The game's own files are not changed. Please save in your own "
                             "folder:\n" +
                                 QString::fromStdString(WriteFolder(b, folder)));
        return {};
    }
    return f;
}

} // namespace cb
