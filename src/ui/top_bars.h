#pragma once
// The bar above the map, which changes with the mode: in "GAME" the game bar
// (army icon, battle name, status line, turn and the six captures images), in
// "EDIT" the Battle Builder bar with its speed buttons.

#include "rules/status_text.h"
#include "ui/system_images.h"

#include <QWidget>

#include <array>

class QLabel;
class QToolButton;

namespace cb {

class GameBar : public QWidget {
    Q_OBJECT
public:
    explicit GameBar(QWidget* parent = nullptr);
    void Show(const StatusLine& s, const SystemImages& images);
    QString statusText() const;
    QString turnText() const;
    QString objectivesText() const;
    // Who the computer is ("Computer: British Army, Hard, Aggressive"),
    // under the battle's name; hidden when empty.
    void SetComputer(const QString& text);
    QString computerText() const;
    // The weather, the fog and the visibility of the game ("Heavy Snow - Fog
    // of War - Upon Detection"), under the computer's line.
    void SetWeather(const QString& text, const QString& tip);
    QString weatherText() const;

private:
    QLabel* hotIcon_ = nullptr;
    QLabel* weather_ = nullptr;
    QLabel* computer_ = nullptr;
    QLabel* objectives_ = nullptr;
    QLabel* battleName_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* turn_ = nullptr;
    std::array<QLabel*, 6> flags_{};
    QLabel* count_ = nullptr;
};

// Speed buttons of the Battle Builder bar.
enum class BuilderButton { Open, Save, SymbolEditor, Settings, Terrain, Units, Grid, ClearMode };
constexpr int kBuilderButtons = 8;

class BuilderBar : public QWidget {
    Q_OBJECT
public:
    explicit BuilderBar(QWidget* parent = nullptr);
    void SetBattleName(const QString& name);
    QToolButton* button(BuilderButton b) const { return buttons_[static_cast<int>(b)]; }

signals:
    void clicked(cb::BuilderButton b);

private:
    QLabel* battleName_ = nullptr;
    std::array<QToolButton*, kBuilderButtons> buttons_{};
};

} // namespace cb
