#include "ui/sound_player.h"

#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace cb {

std::vector<QString> SoundFiles(int n)
{
    switch (n) {
    case 0: return {"cvt000.wav"};
    case 1: return {"cvt001.wav"};
    case 10: return {"cvt010.wav"};
    case 11: return {"cvt011.wav", "cvt012.wav", "cvt013.wav", "cvt014.wav"};
    case 20: return {"cvt020.wav"};
    case 30: return {"cvt030.wav"};
    case 50: return {"cvt050.wav"};
    case 55: return {"cvt055.wav"};
    case 60: return {"cvt060.wav"};
    case 65: return {"cvt065.wav"};
    default: return {};
    }
}

SoundPlayer::SoundPlayer(const QString& soundsDir, bool enableAudio, QObject* parent)
    : QObject(parent), dir_(soundsDir), enable_(enableAudio), variant_(std::random_device{}())
{
}

void SoundPlayer::Open()
{
    if (opened_)
        return;
    opened_ = true;
    audio_ = enable_ && !QMediaDevices::audioOutputs().isEmpty();
    if (!audio_)
        return;
    for (int n : {0, 1, 10, 11, 20, 30, 50, 55, 60, 65})
        for (const QString& f : SoundFiles(n))
            Effect(f);
}

SoundPlayer::~SoundPlayer() = default;

QSoundEffect* SoundPlayer::Effect(const QString& file)
{
    auto it = effects_.find(file);
    if (it != effects_.end())
        return it->second;
    QSoundEffect* e = nullptr;
    const QString path = dir_ + file;
    if (QFileInfo::exists(path)) {
        e = new QSoundEffect(this);
        e->setSource(QUrl::fromLocalFile(path));
    }
    effects_[file] = e;
    return e;
}

bool SoundPlayer::Play(int n, int mode)
{
    if (!soundOn)
        return false;
    const std::vector<QString> files = SoundFiles(n);
    if (files.empty())
        return false;
    lastRequested_ = n;
    const QString& file = files.size() == 1 ? files[0] : files[variant_() % files.size()];
    Open();
    if (!audio_)
        return false;
    QSoundEffect* e = Effect(file);
    if (!e || e->status() == QSoundEffect::Error)
        return false;
    if (mode == 3 && playing_ && playing_->isPlaying())
        return false;
    if (playing_ && playing_ != e)
        playing_->stop();
    e->play();
    playing_ = e;
    return true;
}

} // namespace cb
