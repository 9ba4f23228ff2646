/*
 * Synthesises the game's sound effects and short tunes into 16-bit mono wave files at 22050
 * samples per second. Each effect makes a fixed-length Track of silence and mixes into it from a
 * few building blocks: band-passed noise bursts, pitch-sliding sine thumps and breathy fife notes.
 * Snare hits, drum rolls and musket shots are built from these blocks. Every effect seeds its own
 * Rng with a fixed number, so each run gives the same samples. WriteWave normalises a finished
 * track and writes it; WriteSounds calls each effect once and writes it under a fixed file name in
 * the folder.
 */
#include "sounds.h"

#include "gen_common.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace cb::gen {

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A mono sound being mixed, in seconds and -1..1 samples.
struct Track {
    std::vector<double> s;
    // The length is truncated to whole samples: 1.4 seconds gives 30870 zeroed samples.
    explicit Track(double seconds) : s(static_cast<std::size_t>(seconds * kRate), 0.0) {}
    void Add(std::size_t i, double v)
    {
        // Samples past the end are dropped silently, so a burst or note running beyond the track
        // is cut off and never lengthens it.
        if (i < s.size())
            s[i] += v;
    }
};

// Converts seconds to a sample index by truncating; negative times clamp to sample 0.
std::size_t At(double t) { return static_cast<std::size_t>(std::max(0.0, t) * kRate); }

// Noise through a simple band (two one-pole filters) with a fast attack and
// an exponential decay: the stuff of shots, thumps, feet and hooves.
void NoiseBurst(Track& tr, Rng& rng, double start, double dur, double decay, double low, double high, double gain)
{
    // Both are one-pole smoothing factors exp(-2πf/rate): a higher cutoff gives a smaller factor,
    // which lets more of each new sample through.
    const double aLow = std::exp(-2.0 * kPi * high / kRate);  // low-pass below `high`
    const double aHigh = std::exp(-2.0 * kPi * low / kRate);  // removes what lies below `low`
    double lp = 0.0, lp2 = 0.0;
    const std::size_t n = At(dur);
    const std::size_t s0 = At(start);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The burst rises linearly over the first 2 ms so it starts without a click, then decays
        // exponentially: with decay 0.05 it is down to about 37% after 50 ms.
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / decay);
        const double x = rng.Uniform(-1.0, 1.0);
        lp = (1 - aLow) * x + aLow * lp;
        // lp2 follows lp only below `low`, so lp - lp2 keeps the band between `low` and `high`.
        lp2 = (1 - aHigh) * lp + aHigh * lp2;
        tr.Add(s0 + i, (lp - lp2) * env * gain);
    }
}

// A sine whose pitch slides from f0 to f1: drum bodies and cannon thumps.
void Thump(Track& tr, double start, double dur, double f0, double f1, double decay, double gain)
{
    double phase = 0.0;
    const std::size_t n = At(dur), s0 = At(start);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch starts at f0 and settles toward f1 with half the amplitude's time constant:
        // for the cannon (90 to 38 Hz, decay 0.35) it is about 57 Hz after 0.175 s.
        const double f = f1 + (f0 - f1) * std::exp(-t / (decay * 0.5));
        // The phase is summed sample by sample instead of being computed as f*t, so the sliding
        // pitch gives a continuous wave.
        phase += 2 * kPi * f / kRate;
        tr.Add(s0 + i, std::sin(phase) * std::exp(-t / decay) * std::min(1.0, t / 0.003) * gain);
    }
}

// A fife note: a breathy flute tone with a little vibrato.
void FifeNote(Track& tr, Rng& rng, double start, double dur, double freq, double gain)
{
    double phase = 0.0, breath = 0.0;
    const std::size_t n = At(dur), s0 = At(start);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Vibrato of plus or minus 0.6 percent at 5.5 Hz.
        const double vib = 1.0 + 0.006 * std::sin(2 * kPi * 5.5 * t);
        phase += 2 * kPi * freq * vib / kRate;
        // Fades in over 25 ms and out over the last 40 ms; at t = dur the second factor is zero,
        // so the note ends in silence.
        const double env = std::min(1.0, t / 0.025) * std::min(1.0, (dur - t) / 0.04);
        // Breath is white noise smoothed by a one-pole filter. It is mixed in at half the
        // fundamental's strength, beside two weak overtones.
        breath = 0.9 * breath + 0.1 * rng.Uniform(-1.0, 1.0);
        const double v = std::sin(phase) + 0.22 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase) + 0.5 * breath;
        tr.Add(s0 + i, v * env * gain);
    }
}

void SnareHit(Track& tr, Rng& rng, double start, double gain)
{
    // High-band noise gives the rattle and a short low thump gives the drum body.
    NoiseBurst(tr, rng, start, 0.16, 0.045, 900, 6000, gain);
    Thump(tr, start, 0.1, 240, 180, 0.04, gain * 0.5);
}

void DrumRoll(Track& tr, Rng& rng, double start, double dur, double gain)
{
    // A hit every 45 ms, rising from half to full gain across the roll, each with a random 0.85 to
    // 1.15 factor: a 0.6 s roll gets about 14 hits.
    for (double t = 0; t < dur; t += 0.045)
        SnareHit(tr, rng, start + t, gain * (0.5 + 0.5 * t / dur) * (0.85 + rng.Uniform(0, 0.3)));
}

// Equal temperament from A4 = 440 Hz: Note(5) is about 587 Hz and Note(12) is 880 Hz.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// One musket shot: a sharp crack with a short boom under it.
void Shot(Track& tr, Rng& rng, double start, double gain)
{
    NoiseBurst(tr, rng, start, 0.35, 0.05, 500, 7000, gain);
    NoiseBurst(tr, rng, start + 0.004, 0.6, 0.16, 60, 700, gain * 0.9);
}

Track Volley(int variant)
{
    Rng rng(1100 + variant);
    Track tr(1.4);
    // Higher variants make larger, more ragged volleys: variant 0 fires 7 shots within 0.18 s,
    // variant 3 fires 16 within 0.42 s.
    const int shots = 7 + variant * 3;
    const double spread = 0.18 + 0.08 * variant;
    for (int i = 0; i < shots; ++i)
        Shot(tr, rng, 0.02 + rng.Uniform(0, spread), rng.Uniform(0.4, 0.8));
    // The rolling echo of the volley.
    NoiseBurst(tr, rng, 0.05, 1.3, 0.35, 40, 300, 0.5);
    return tr;
}

Track Cannon()
{
    Rng rng(1010);
    Track tr(2.0);
    // A bright crack, a low sliding thump and a long rumble all start at zero; the echo comes in
    // at 0.45 s.
    NoiseBurst(tr, rng, 0.0, 0.2, 0.03, 300, 5000, 1.0);
    Thump(tr, 0.0, 1.2, 90, 38, 0.35, 1.4);
    NoiseBurst(tr, rng, 0.0, 1.9, 0.55, 25, 220, 1.6);
    NoiseBurst(tr, rng, 0.45, 1.4, 0.5, 30, 160, 0.5); // echo
    return tr;
}

Track Melee()
{
    Rng rng(2020);
    Track tr(1.6);
    // Steel on steel: short inharmonic rings.
    for (int hit = 0; hit < 7; ++hit) {
        const double t0 = 0.05 + hit * 0.2 + rng.Uniform(-0.05, 0.05);
        const double base = rng.Uniform(1800, 2600);
        // Each clash rings at four inharmonic partials, each quieter by its ratio, decaying with a
        // 50 ms time constant.
        for (double ratio : {1.0, 1.47, 2.09, 2.76}) {
            const std::size_t n = At(0.25), s0 = At(t0);
            for (std::size_t i = 0; i < n; ++i) {
                const double t = static_cast<double>(i) / kRate;
                tr.Add(s0 + i, std::sin(2 * kPi * base * ratio * t) * std::exp(-t / 0.05) * 0.12 / ratio);
            }
        }
        NoiseBurst(tr, rng, t0, 0.05, 0.01, 2000, 8000, 0.4);
    }
    // The shouting and struggle under it.
    NoiseBurst(tr, rng, 0.0, 1.6, 0.9, 250, 1400, 0.5);
    for (int k = 0; k < 4; ++k)
        Shot(tr, rng, rng.Uniform(0.1, 1.1), 0.35);
    return tr;
}

Track Tick()
{
    Rng rng(3030);
    Track tr(0.08);
    NoiseBurst(tr, rng, 0.0, 0.05, 0.006, 1500, 8000, 0.8);
    Thump(tr, 0.0, 0.05, 1200, 900, 0.01, 0.5);
    return tr;
}

Track March()
{
    Rng rng(5050);
    Track tr(1.7);
    for (int step = 0; step < 6; ++step) {
        // Six steps 0.27 s apart, each twelve footfalls spread over 50 ms; a snare marks every
        // other step (0, 2 and 4).
        const double t0 = 0.05 + step * 0.27;
        for (int man = 0; man < 12; ++man)
            NoiseBurst(tr, rng, t0 + rng.Uniform(0, 0.05), 0.12, 0.03, 80, 900, 0.25);
        if (step % 2 == 0)
            SnareHit(tr, rng, t0, 0.4);
    }
    return tr;
}

Track Hooves()
{
    Rng rng(5555);
    Track tr(1.7);
    for (int stride = 0; stride < 5; ++stride) {
        // Five strides 0.32 s apart, each a three-beat gallop with 70 ms between beats, played by
        // three horses with up to 25 ms of jitter each.
        const double t0 = 0.05 + stride * 0.32;
        for (double beat : {0.0, 0.07, 0.14})
            for (int horse = 0; horse < 3; ++horse) {
                const double t = t0 + beat + rng.Uniform(0, 0.025);
                NoiseBurst(tr, rng, t, 0.1, 0.02, 100, 1500, 0.35);
                Thump(tr, t, 0.08, 160, 110, 0.025, 0.3);
            }
    }
    return tr;
}

Track Carriages()
{
    Rng rng(6060);
    Track tr(1.8);
    // Wheels rumbling over rough ground, a creak of the axle, the team's hooves.
    NoiseBurst(tr, rng, 0.0, 1.8, 1.2, 30, 240, 1.1);
    for (int k = 0; k < 14; ++k)
        NoiseBurst(tr, rng, 0.05 + k * 0.12 + rng.Uniform(0, 0.03), 0.1, 0.03, 100, 900, 0.3);
    // The axle creak runs from 0.6 s to 0.95 s. It is a tone wobbling between 330 and 510 Hz three
    // times a second, shaped by a half-sine swell and a random flutter on each sample.
    double phase = 0.0;
    const std::size_t s0 = At(0.6), n = At(0.35);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 2 * kPi * (420 + 90 * std::sin(2 * kPi * 3 * t)) / kRate;
        tr.Add(s0 + i, std::sin(phase) * std::sin(kPi * t / 0.35) * 0.12 * (1 + 0.5 * rng.Uniform(-1, 1)));
    }
    return tr;
}

// Fife and drum: the opening bars of "Yankee Doodle" after a roll.
Track FifeAndDrum(bool ending)
{
    // The two calls differ in seed, length, tempo and phrase. The roll fills the first 0.6 s and
    // the tune starts at 0.65 s.
    Rng rng(ending ? 7001 : 7000);
    Track tr(ending ? 3.3 : 3.0);
    DrumRoll(tr, rng, 0.0, 0.6, 0.35);
    // Semitones from A4: D5 = 5, E5 = 7, F#5 = 9, A4 = 0, C#5 = 4, G5 = 10, A5 = 12.
    const std::vector<std::pair<int, double>> opening = {{5, 1}, {5, 1}, {7, 1}, {9, 1}, {5, 1}, {9, 1}, {7, 2},
                                                         {5, 1}, {5, 1}, {7, 1}, {9, 1}, {5, 2}, {4, 2}};
    const std::vector<std::pair<int, double>> closing = {{12, 1}, {10, 1}, {9, 1}, {7, 1}, {9, 1}, {7, 1},
                                                         {5, 2}, {4, 1}, {0, 1}, {5, 4}};
    const auto& tune = ending ? closing : opening;
    double t = 0.65;
    // The opening phrase of 16 beats at 0.16 s ends at 3.21 s. The closing phrase of 14 beats at
    // 0.2 s ends at 3.45 s.
    const double beat = ending ? 0.2 : 0.16;
    for (const auto& [semi, len] : tune) {
        // Each note sounds for 92% of its slot, so consecutive notes stay separate.
        FifeNote(tr, rng, t, beat * len * 0.92, Note(semi), 0.32);
        t += beat * len;
    }
    // A snare falls on every second beat until the tune's last note ends, and a closing thump
    // follows at that point.
    for (double d = 0.65; d < t; d += beat * 2)
        SnareHit(tr, rng, d, 0.3);
    Thump(tr, t, 0.6, 90, 60, 0.25, 0.7);
    return tr;
}

// A unit lost: a slow muffled drum and a falling fife phrase.
Track Lost()
{
    Rng rng(6565);
    Track tr(1.8);
    // Three muffled beats 0.45 s apart sound under a falling phrase of E5, D5 and A4.
    for (int k = 0; k < 3; ++k)
        Thump(tr, 0.05 + k * 0.45, 0.5, 110, 70, 0.2, 0.8);
    FifeNote(tr, rng, 0.1, 0.4, Note(7), 0.25);
    FifeNote(tr, rng, 0.55, 0.4, Note(5), 0.25);
    FifeNote(tr, rng, 1.0, 0.7, Note(0), 0.25);
    return tr;
}

bool WriteWave(const Track& tr, const QString& path)
{
    // The floor keeps the gain finite for a silent track, which then writes all zeros.
    double peak = 1e-9;
    for (double v : tr.s)
        peak = std::max(peak, std::abs(v));
    // Normalises so the loudest sample sits at 80% of full scale: a peak of 2.5 gives gain 0.32.
    const double gain = 0.8 / peak;
    QByteArray pcm;
    pcm.reserve(static_cast<int>(tr.s.size() * 2));
    for (double v : tr.s) {
        // Rounds to 16 bits and clamps, then stores the low byte first (little-endian PCM).
        const int x = std::clamp(static_cast<int>(std::lround(v * gain * 32767.0)), -32768, 32767);
        pcm.append(static_cast<char>(x & 0xFF));
        pcm.append(static_cast<char>((x >> 8) & 0xFF));
    }
    auto le32 = [](QByteArray& b, quint32 v) {
        for (int k = 0; k < 4; ++k)
            b.append(static_cast<char>((v >> (8 * k)) & 0xFF));
    };
    auto le16 = [](QByteArray& b, quint16 v) {
        b.append(static_cast<char>(v & 0xFF));
        b.append(static_cast<char>(v >> 8));
    };
    QByteArray wav("RIFF");
    // The RIFF size counts everything after this field: the 36 header bytes that follow plus the
    // sample data.
    le32(wav, 36 + static_cast<quint32>(pcm.size()));
    wav.append("WAVEfmt ");
    le32(wav, 16);
    le16(wav, 1); // PCM
    le16(wav, 1); // mono
    le32(wav, kRate);
    // The byte rate and block align follow from mono 16-bit, at two bytes per sample.
    le32(wav, kRate * 2);
    le16(wav, 2);
    le16(wav, 16);
    wav.append("data");
    le32(wav, static_cast<quint32>(pcm.size()));
    wav.append(pcm);
    QFile f(path);
    // A failed open or a short write is reported on stderr and returns false.
    if (!f.open(QIODevice::WriteOnly) || f.write(wav) != wav.size()) {
        std::fprintf(stderr, "content_gen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

bool WriteSounds(const QString& folder)
{
    bool ok = WriteWave(FifeAndDrum(false), folder + "/cvt000.wav");
    // Each write sits left of `&& ok`, so it always runs: one failure still lets the rest be
    // written and only turns the result false.
    ok = WriteWave(FifeAndDrum(true), folder + "/cvt001.wav") && ok;
    ok = WriteWave(Cannon(), folder + "/cvt010.wav") && ok;
    for (int v = 0; v < 4; ++v)
        ok = WriteWave(Volley(v), folder + QStringLiteral("/cvt01%1.wav").arg(v + 1)) && ok;
    ok = WriteWave(Melee(), folder + "/cvt020.wav") && ok;
    ok = WriteWave(Tick(), folder + "/cvt030.wav") && ok;
    ok = WriteWave(March(), folder + "/cvt050.wav") && ok;
    ok = WriteWave(Hooves(), folder + "/cvt055.wav") && ok;
    ok = WriteWave(Carriages(), folder + "/cvt060.wav") && ok;
    ok = WriteWave(Lost(), folder + "/cvt065.wav") && ok;
    return ok;
}

} // namespace cb::gen
