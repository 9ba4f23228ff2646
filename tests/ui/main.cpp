// Test runner for the window tests: real widgets on the offscreen platform
// unless a display was asked for, one QApplication for every test.

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Sound effects look for an audio device; tests play none.
    if (std::getenv("CB_NO_SOUND") == nullptr)
        setenv("CB_NO_SOUND", "1", 1);
    // The player's settings and files (Prefs, recent games, the file dialogs'
    // remembered folders) go to folders of this run only, never the real home.
    QTemporaryDir home;
    if (home.isValid()) {
        setenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit().constData(), 1);
        setenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit().constData(), 1);
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
