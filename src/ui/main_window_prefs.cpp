// The Prefs menu's switches -- map grid, map text, sound, the game speed and
// the odds forecast (main_window_odds.cpp) -- and keeping them between runs.
#include "ui/main_window.h"

#include "ui/sound_player.h"

#include <QTimer>

#include <algorithm>

namespace cb {

namespace {

// The animation timer's tick at each speed: the same frames, shown faster.
int AnimationTickMs(GameSpeed s) { return std::max(15, PacedMs(s, 60)); }

} // namespace

void MainWindow::ConnectPrefs()
{
    connect(menus_.grid, &QAction::triggered, this, [this] {
        b_.display.showGrid = !b_.display.showGrid;
        menus_.grid->setText(b_.display.showGrid ? "Map OverLay is: On" : "Map OverLay is: Off");
        KeepPrefs();
        ReDrwMapClick();
    });
    connect(menus_.mapText, &QAction::triggered, this, [this] {
        b_.display.showMapText = !b_.display.showMapText;
        menus_.mapText->setText(b_.display.showMapText ? "Map Text is: On" : "Map Text is: Off");
        KeepPrefs();
        ReDrwMapClick();
    });
    connect(menus_.sound, &QAction::triggered, this, [this] {
        sound_->soundOn = !sound_->soundOn;
        menus_.sound->setText(sound_->soundOn ? "Sound is: On" : "Sound is: Off");
        KeepPrefs();
    });
    for (int i = 0; i < kGameSpeeds; ++i)
        connect(menus_.speed[static_cast<std::size_t>(i)], &QAction::triggered, this,
                [this, i] { SetGameSpeed(static_cast<GameSpeed>(i)); });
    for (int i = 0; i < 3; ++i)
        connect(menus_.assist[static_cast<std::size_t>(i)], &QAction::triggered, this, [this, i] {
            assistSkill_ = static_cast<Skill>(i);
            KeepPrefs();
        });
}

void MainWindow::SetGameSpeed(GameSpeed s)
{
    host_.speed = s;
    // A change in the middle of an animation applies from its next frame.
    tmrAnimate_->setInterval(AnimationTickMs(s));
    menus_.speed[static_cast<std::size_t>(s)]->setChecked(true);
    KeepPrefs();
}

void MainWindow::ApplyPrefs(const Prefs& p)
{
    // The captions a switch shows after it has been toggled off.
    b_.display.showGrid = p.mapGrid;
    if (!p.mapGrid)
        menus_.grid->setText("Map OverLay is: Off");
    b_.display.showMapText = p.mapText;
    if (!p.mapText)
        menus_.mapText->setText("Map Text is: Off");
    sound_->soundOn = p.sound;
    if (!p.sound)
        menus_.sound->setText("Sound is: Off");
    host_.speed = p.speed;
    tmrAnimate_->setInterval(AnimationTickMs(p.speed));
    menus_.speed[static_cast<std::size_t>(p.speed)]->setChecked(true);
    SetOddsShown(p.odds);
    assistSkill_ = p.assistSkill;
    menus_.assist[static_cast<std::size_t>(p.assistSkill)]->setChecked(true);
}

void MainWindow::KeepPrefs()
{
    if (prefsFile_.isEmpty())
        return;
    SavePrefs(prefsFile_, Prefs{b_.display.showGrid, b_.display.showMapText, sound_->soundOn, host_.speed, oddsOn_,
                                assistSkill_});
}

} // namespace cb
