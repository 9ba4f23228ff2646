// Test runner for the window tests: real widgets on the offscreen platform
// unless a display was asked for, one QApplication for every test.

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Sound effects look for an audio device; tests play none.
    if (std::getenv("CB_NO_SOUND") == nullptr)
        setenv("CB_NO_SOUND", "1", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
