#pragma once
// The Prefs menu's choices kept between runs in the player's settings
// (`$XDG_CONFIG_HOME/corvane-battles/corvane-battles.conf`), never in the
// program folder.

#include "ai/ai_skill.h"
#include "ui/qt_host.h"

#include <QString>

namespace cb {

struct Prefs {
    bool mapGrid = true;
    bool mapText = true;
    bool sound = true;
    GameSpeed speed = GameSpeed::Normal;
    bool odds = true; // the odds forecast before fire and close combat
    Skill assistSkill = Skill::Normal; // the skill "AI Assistant" plays at
};

// The settings file of the player running the game.
QString PrefsFilePath();
// The choices kept in `file`; missing or unreadable values keep their defaults.
Prefs LoadPrefs(const QString& file);
// Keeps the choices in `file`; false when it could not be written.
bool SavePrefs(const QString& file, const Prefs& p);

} // namespace cb
