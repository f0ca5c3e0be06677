#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound {

inline constexpr int sampleRate = 22050;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Attack, decay, sustain level and release, in seconds (sustain 0..1).
struct Envelope {
    double attack = 0.005, decay = 0.1, sustain = 0.6, release = 0.08;
};

/// One synthesised note.
struct Note {
    double start = 0;     ///< seconds
    double length = 0.2;  ///< seconds held before the release
    double freq = 440;    ///< Hz; for a sweep, the start frequency
    double freqEnd = 0;   ///< Hz at the end of the note; 0 = no sweep
    double gain = 0.5;
    Wave wave = Wave::Square;
    double duty = 0.5;    ///< pulse width of a square wave
    Envelope env;
    double vibrato = 0;   ///< depth in semitones, at 5.5 Hz
};

/// The frequency of MIDI note m (69 = A4 = 440 Hz).
double midi(double m);

/// A float sample buffer of a fixed length that notes are mixed into.
class Track {
public:
    /// A buffer of `seconds`; with `loop` set, note tails past the end wrap to the start so the
    /// buffer repeats without a seam.
    Track(double seconds, bool loop);
    void add(const Note& n);
    /// Adds `other` sample by sample at `gain` (up to the shorter length).
    void mix(const Track& other, double gain);
    /// A one-pole low-pass over the whole buffer (cutoff in Hz); softens square waves.
    void lowPass(double cutoff);
    /// Scales to the shared loudness: RMS `targetRms`, peaks held under `peak` by a soft clip.
    void normalise(double targetRms, double peak = 0.92);
    const std::vector<float>& samples() const { return samples_; }
    double rms() const;
    double peak() const;

private:
    std::vector<float> samples_;
    bool loop_;
    std::uint32_t noise_ = 0x12345678u;  // fixed seed: the same source gives the same bytes
};

/// 16-bit mono PCM WAV bytes at `sampleRate`.
std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples);
bool writeWav(const std::string& path, const std::vector<float>& samples);

}  // namespace sound
