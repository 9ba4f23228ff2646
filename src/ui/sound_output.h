#pragma once
// The audio side of the game's sounds, kept in a small plug-in of its own
// (libcorvane-battles-sound.so, src/sound) so that the multimedia library and
// the score of libraries it pulls in are loaded only when the first sound is
// wanted -- after the window has painted -- and never by a run without sound.
//
// The plug-in exports one C function, `cb_make_sound_output`, that returns a
// new SoundOutput; the caller owns it.

#include <QString>

namespace cb {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // True when the machine has an audio output to play on.
    virtual bool HasDevice() = 0;
    // Reads a wave file ahead so that its first play starts at once.
    virtual void Preload(const QString& path) = 0;
    // Starts the wave file at `path`. With `leavePlaying` a sound that is
    // still playing is not cut off (nothing new starts). False when nothing
    // was started.
    virtual bool Play(const QString& path, bool leavePlaying) = 0;
};

// The plug-in's entry point.
using MakeSoundOutputFn = SoundOutput* (*)();
inline constexpr const char* kSoundPluginEntry = "cb_make_sound_output";
inline constexpr const char* kSoundPluginName = "corvane-battles-sound";

} // namespace cb
