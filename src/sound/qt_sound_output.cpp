// The game's sound output on Qt Multimedia: one preloaded sound effect per
// wave file, one sound at a time. Built as a plug-in the game loads on its
// first sound (see src/ui/sound_output.h).

#include "ui/sound_output.h"

#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <map>
#include <memory>

namespace cb {
namespace {

class QtSoundOutput final : public SoundOutput {
public:
    bool HasDevice() override { return !QMediaDevices::audioOutputs().isEmpty(); }

    void Preload(const QString& path) override { Effect(path); }

    bool Play(const QString& path, bool leavePlaying) override
    {
        QSoundEffect* e = Effect(path);
        if (!e || e->status() == QSoundEffect::Error)
            return false;
        if (leavePlaying && playing_ && playing_->isPlaying())
            return false;
        if (playing_ && playing_ != e)
            playing_->stop();
        e->play();
        playing_ = e;
        return true;
    }

private:
    // The effect of a file, made at its first use; none for a missing file.
    QSoundEffect* Effect(const QString& path)
    {
        auto it = effects_.find(path);
        if (it != effects_.end())
            return it->second.get();
        std::unique_ptr<QSoundEffect> e;
        if (QFileInfo::exists(path)) {
            e = std::make_unique<QSoundEffect>();
            e->setSource(QUrl::fromLocalFile(path));
        }
        return (effects_[path] = std::move(e)).get();
    }

    std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
    QSoundEffect* playing_ = nullptr;
};

} // namespace
} // namespace cb

extern "C" Q_DECL_EXPORT cb::SoundOutput* cb_make_sound_output() { return new cb::QtSoundOutput(); }
