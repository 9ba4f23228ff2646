#pragma once
// The game's sounds: a table of numbered wave files in the "sounds" folder,
// loaded once and played on request. Without an audio device (a server, a
// test run) the player stays silent; nothing ever waits for a sound.

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <random>

class QSoundEffect;

namespace cb {

// The file names of a sound number; empty when the number has no sound.
// Number 11 (musket fire) has four variants.
std::vector<QString> SoundFiles(int n);

class SoundPlayer : public QObject {
public:
    // Plays the sounds found in `soundsDir` (ending in '/'). With
    // `enableAudio` false, or when the machine has no audio output, the
    // player records requests but plays nothing.
    SoundPlayer(const QString& soundsDir, bool enableAudio, QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Looks for the audio output and preloads every sound; runs once, by
    // itself at the first Play if not called before.
    void Open();

    bool soundOn = true;

    // Plays sound `n`: false when sound is off, the number is unknown or
    // nothing could be started. Mode 3 leaves a sound already playing alone.
    bool Play(int n, int mode = 1);

    int lastRequested() const { return lastRequested_; }
    bool audioAvailable() const { return audio_; } // false until opened

private:
    QSoundEffect* Effect(const QString& file);
    QString dir_;
    bool enable_ = false;
    bool opened_ = false;
    bool audio_ = false;
    int lastRequested_ = -1;
    std::map<QString, QSoundEffect*> effects_;
    QSoundEffect* playing_ = nullptr;
    std::minstd_rand variant_;
};

} // namespace cb
