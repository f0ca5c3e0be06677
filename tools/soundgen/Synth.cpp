/*
 * Renders notes into a float buffer and packs the result as WAV bytes. add() and mix() accumulate
 * without clamping, so sums may pass 1.0 until normalise() scales them and bends the peaks;
 * filtering is meant to come before that, and encodeWav() clamps whatever remains. The noise
 * generator's state lives in the Track, so the order in which noise notes are added changes the
 * exact samples.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sound {

double midi(double m) { return 440.0 * std::pow(2.0, (m - 69.0) / 12.0); }

Track::Track(double seconds, bool loop)
    : samples_(static_cast<std::size_t>(std::llround(seconds * sampleRate)), 0.0f), loop_(loop) {}

void Track::add(const Note& n) {
    const double total = n.length + n.env.release;
    const long first = std::lround(n.start * sampleRate);
    const long count = std::lround(total * sampleRate);
    const long size = static_cast<long>(samples_.size());
    // An empty buffer would make the wrap below divide by zero.
    if (size == 0) {
        return;
    }
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double amp;
        if (t < n.env.attack) {
            amp = t / n.env.attack;
        } else if (t < n.env.attack + n.env.decay) {
            amp = 1.0 - (1.0 - n.env.sustain) * (t - n.env.attack) / n.env.decay;
        } else if (t < n.length) {
            amp = n.env.sustain;
        } else {
            const double held = n.length < n.env.attack + n.env.decay ? std::max(0.0, 1.0 - (1.0 - n.env.sustain) * std::max(0.0, n.length - n.env.attack) / n.env.decay) : n.env.sustain;
            amp = held * std::max(0.0, 1.0 - (t - n.length) / n.env.release);
        }
        double f = n.freq;
        if (n.freqEnd > 0) {
            // The sweep moves by equal ratios, as pitch is heard: 160 to 45 Hz passes about 85 Hz
            // halfway. The cap holds freqEnd through the release, and the 1e-6 covers a zero
            // length.
            f = n.freq * std::pow(n.freqEnd / n.freq, std::min(1.0, t / std::max(1e-6, n.length)));
        }
        if (n.vibrato > 0) {
            f *= std::pow(2.0, n.vibrato * std::sin(2 * M_PI * 5.5 * t) / 12.0);
        }
        // Phase is accumulated instead of computed from t, so sweeps and vibrato bend the pitch
        // without a jump in the waveform. Dropping the whole part keeps it in 0..1, as the shapes
        // below expect.
        phase += f / sampleRate;
        phase -= std::floor(phase);
        double v = 0;
        switch (n.wave) {
        case Wave::Sine: v = std::sin(2 * M_PI * phase); break;
        case Wave::Square: v = phase < n.duty ? 1.0 : -1.0; break;
        case Wave::Triangle: v = 4.0 * std::abs(phase - 0.5) - 1.0; break;
        case Wave::Saw: v = 2.0 * phase - 1.0; break;
        case Wave::Noise:
            noise_ = noise_ * 1664525u + 1013904223u;
            // The top 24 bits of the state map to -1 up to just under 1.
            v = static_cast<double>(noise_ >> 8) / 8388608.0 - 1.0;
            break;
        }
        long at = first + i;
        if (at >= size) {
            if (!loop_) {
                // This leaves the sample loop, since every later index would lie past the end as
                // well.
                break;
            }
            // In a one-second loop of 22050 samples, index 22100 lands on 50.
            at %= size;
        }
        // Samples that fall before the start of the buffer are dropped.
        if (at >= 0) {
            samples_[static_cast<std::size_t>(at)] += static_cast<float>(v * amp * n.gain);
        }
    }
}

void Track::mix(const Track& other, double gain) {
    const std::size_t n = std::min(samples_.size(), other.samples_.size());
    for (std::size_t i = 0; i < n; ++i) {
        samples_[i] += static_cast<float>(other.samples_[i] * gain);
    }
}

void Track::lowPass(double cutoff) {
    // `a` is the share of the gap to the input closed per sample, about 0.6 for a 5200 Hz cutoff.
    const double rc = 1.0 / (2 * M_PI * cutoff), dt = 1.0 / sampleRate, a = dt / (rc + dt);
    // Run the filter twice round a loop so its state at the seam matches.
    double y = 0;
    const int passes = loop_ ? 2 : 1;
    // A separate buffer lets the second pass read the unfiltered input again; writing in place
    // would filter a loop twice.
    std::vector<float> out(samples_.size());
    for (int p = 0; p < passes; ++p) {
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            y += a * (samples_[i] - y);
            out[i] = static_cast<float>(y);
        }
    }
    samples_ = out;
}

double Track::rms() const {
    double sum = 0;
    for (float s : samples_) {
        sum += double(s) * s;
    }
    return samples_.empty() ? 0 : std::sqrt(sum / samples_.size());
}

double Track::peak() const {
    double p = 0;
    for (float s : samples_) {
        p = std::max(p, double(std::abs(s)));
    }
    return p;
}

void Track::normalise(double targetRms, double peak) {
    const double r = rms();
    // Silence has no level to scale from, and the division below would fail.
    if (r <= 0) {
        return;
    }
    const double gain = targetRms / r;
    for (float& s : samples_) {
        const double v = s * gain;
        // Soft knee above 70% of the ceiling keeps transients from clipping hard.
        const double knee = peak * 0.7;
        double out = v;
        if (std::abs(v) > knee) {
            // tanh starts with slope 1, so the curve joins the straight part smoothly and levels
            // off at `peak`. With the default 0.92 the knee is 0.644, and a value of 1.0 comes out
            // near 0.88. Bent peaks leave the final RMS slightly under the target.
            const double over = (std::abs(v) - knee) / (peak - knee);
            out = (knee + (peak - knee) * std::tanh(over)) * (v < 0 ? -1 : 1);
        }
        s = static_cast<float>(out);
    }
}

std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples) {
    std::vector<std::uint8_t> out;
    // Bytes are pushed lowest first, as WAV requires, whatever the host's byte order.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The size counts everything after this field: 36 header bytes plus the data. A 0.12 s track
    // has 2646 samples, so 5292 data bytes and 5328 here.
    u32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(1);
    u32(sampleRate);
    u32(sampleRate * 2);
    u16(2);
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(dataBytes);
    for (float s : samples) {
        // Clamping first keeps the rounded value within ±32767, which fits 16 bits.
        const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return out;
}

bool writeWav(const std::string& path, const std::vector<float>& samples) {
    const std::vector<std::uint8_t> bytes = encodeWav(samples);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so the file is closed even after a short write; it can also report a
    // failure to flush buffered data.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

}  // namespace sound
