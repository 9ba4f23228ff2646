/*
 * Reads and writes Prefs as an INI file through QSettings, with one key per field. The file name
 * is passed in, and an empty name makes loading return the defaults and saving fail.
 */
#include "ui/prefs.h"

#include <QSettings>
#include <QStandardPaths>

namespace cb {

QString PrefsFilePath()
{
    // Follows XDG_CONFIG_HOME (~/.config when unset).
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/corvane-battles/corvane-battles.conf";
}

Prefs LoadPrefs(const QString& file)
{
    Prefs p;
    if (file.isEmpty())
        return p;
    const QSettings s(file, QSettings::IniFormat);
    p.mapGrid = s.value("display/mapGrid", p.mapGrid).toBool();
    p.mapText = s.value("display/mapText", p.mapText).toBool();
    p.sound = s.value("sound/on", p.sound).toBool();
    p.odds = s.value("play/oddsForecast", p.odds).toBool();
    // The skill is stored as its number; a value outside 0 to 2 leaves the default in place.
    const int assist = s.value("play/assistSkill", 0).toInt();
    if (assist >= 0 && assist <= 2)
        p.assistSkill = static_cast<Skill>(assist);
    // The speed is stored by its name; a missing name, or one matching none of the kGameSpeeds
    // names, keeps the default.
    const QString speed = s.value("play/gameSpeed").toString();
    for (int i = 0; i < kGameSpeeds; ++i)
        if (speed == GameSpeedName(static_cast<GameSpeed>(i)))
            p.speed = static_cast<GameSpeed>(i);
    return p;
}

bool SavePrefs(const QString& file, const Prefs& p)
{
    if (file.isEmpty())
        return false;
    QSettings s(file, QSettings::IniFormat);
    s.setValue("display/mapGrid", p.mapGrid);
    s.setValue("display/mapText", p.mapText);
    s.setValue("sound/on", p.sound);
    s.setValue("play/gameSpeed", GameSpeedName(p.speed));
    s.setValue("play/oddsForecast", p.odds);
    s.setValue("play/assistSkill", static_cast<int>(p.assistSkill));
    // sync writes the file at once, so that status can report whether writing succeeded.
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace cb
