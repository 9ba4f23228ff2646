#pragma once
// The game's sounds: a table of numbered wave files in the "sounds" folder,
// loaded once and played on request. The audio itself lives in a plug-in
// (ui/sound_output.h) loaded by the first Open or Play. Without the plug-in or
// an audio device (a server, a test run) the player stays silent; nothing
// ever waits for a sound.

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <random>
#include <vector>

namespace cb {

class SoundOutput;

// The file names of a sound number; empty when the number has no sound.
// Number 11 (musket fire) has four variants.
std::vector<QString> SoundFiles(int n);

class SoundPlayer : public QObject {
public:
    // Plays the sounds found in `soundsDir` (ending in '/'). With
    // `enableAudio` false, or when the machine has no audio output, the
    // player records requests but plays nothing. The sound plug-in is looked
    // for in `pluginDirs`; empty: beside the program and in its
    // ../lib/corvane-battles folder.
    SoundPlayer(const QString& soundsDir, bool enableAudio, QObject* parent = nullptr,
                QStringList pluginDirs = {});
    ~SoundPlayer() override;

    // Loads the sound plug-in, looks for the audio output and preloads every
    // sound; runs once, by itself at the first Play if not called before.
    void Open();

    bool soundOn = true;

    // Plays sound `n`: false when sound is off, the number is unknown or
    // nothing could be started. Mode 3 leaves a sound already playing alone.
    bool Play(int n, int mode = 1);

    int lastRequested() const { return lastRequested_; }
    bool audioAvailable() const { return audio_; } // false until opened
    bool pluginLoaded() const { return output_ != nullptr; }

private:
    QString dir_;
    QStringList pluginDirs_;
    bool enable_ = false;
    bool opened_ = false;
    bool audio_ = false;
    int lastRequested_ = -1;
    std::unique_ptr<SoundOutput> output_;
    std::minstd_rand variant_;
};

} // namespace cb
