/*
 * Maps sound numbers to wave files and plays them through an output object made by a plug-in
 * loaded on demand. With sound on, Play records the request and picks one file, a random variant
 * when a number has several. It then calls Open, which loads the plug-in and preloads every listed
 * file, once per player. With audio disabled, no plug-in or no device, each later Play still
 * records the request but returns false.
 */
#include "ui/sound_player.h"

#include "ui/sound_output.h"

#include <QCoreApplication>
#include <QLibrary>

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

SoundPlayer::SoundPlayer(const QString& soundsDir, bool enableAudio, QObject* parent, QStringList pluginDirs)
    : QObject(parent), dir_(soundsDir), pluginDirs_(std::move(pluginDirs)), enable_(enableAudio),
      variant_(std::random_device{}())
{
}

SoundPlayer::~SoundPlayer() = default;

namespace {

// The sound output of the first folder that holds the plug-in; none when no
// folder does or the plug-in cannot be loaded (its library is missing).
std::unique_ptr<SoundOutput> LoadSoundOutput(QStringList dirs)
{
    if (dirs.isEmpty()) {
        const QString app = QCoreApplication::applicationDirPath();
        dirs = {app, app + "/../lib/corvane-battles"};
    }
    for (const QString& d : dirs) {
        QLibrary lib(d + '/' + kSoundPluginName);
        // The plug-in stays loaded for the rest of the run.
        if (auto make = reinterpret_cast<MakeSoundOutputFn>(lib.resolve(kSoundPluginEntry)))
            return std::unique_ptr<SoundOutput>(make());
    }
    return nullptr;
}

} // namespace

void SoundPlayer::Open()
{
    if (opened_)
        return;
    // Set before the checks, so a disabled or failed open is not tried again on each Play.
    opened_ = true;
    if (!enable_)
        return;
    output_ = LoadSoundOutput(pluginDirs_);
    audio_ = output_ && output_->HasDevice();
    if (!audio_)
        return;
    for (int n : {0, 1, 10, 11, 20, 30, 50, 55, 60, 65})
        for (const QString& f : SoundFiles(n))
            output_->Preload(dir_ + f);
}

bool SoundPlayer::Play(int n, int mode)
{
    if (!soundOn)
        return false;
    const std::vector<QString> files = SoundFiles(n);
    if (files.empty())
        return false;
    // Recorded before Open and the audio check, so lastRequested also works in a silent run.
    lastRequested_ = n;
    // Example: number 11 has four files, so variant_() % 4 picks index 0 to 3.
    const QString& file = files.size() == 1 ? files[0] : files[variant_() % files.size()];
    Open();
    if (!audio_)
        return false;
    // Only mode 3 passes true for leavePlaying; every other mode passes false.
    return output_->Play(dir_ + file, mode == 3);
}

} // namespace cb
