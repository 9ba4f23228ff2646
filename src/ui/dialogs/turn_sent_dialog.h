#pragma once
// Shown when a game played by e-mail has written its turn file: where the
// file is, and the two ways to send it ("Send by e-mail", "Show in folder").

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace cb {

// Object names: label "lblTurnFile", buttons "btnSendEmail", "btnShowFolder", "btnClose".
class TurnSentDialog : public QDialog {
    Q_OBJECT
public:
    // `over`: the file brings the battle's end, so no answer is awaited.
    TurnSentDialog(const QString& path, const QString& opponent, bool over, QWidget* parent = nullptr);

private:
    void SendByEmail();
    void ShowInFolder();

    QString path_;
    QLabel* text_ = nullptr;
};

} // namespace cb
