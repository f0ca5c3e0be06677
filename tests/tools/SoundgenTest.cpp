/*
 * Checks the generated sounds for repeatability, loudness and clean looping, and the byte layout
 * of the WAV encoder. The first two tests walk the whole library and build each track with make();
 * the last feeds the encoder three known samples.
 */
#include "soundgen/Library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST(Soundgen, EverySoundIsDeterministicAndAtTheSharedLoudness) {
    for (const sound::SoundDef& def : sound::allSounds()) {
        const sound::Track a = def.make();
        const sound::Track b = def.make();
        EXPECT_EQ(sound::encodeWav(a.samples()), sound::encodeWav(b.samples())) << def.path;
        EXPECT_NEAR(a.rms(), sound::targetRms, sound::targetRms * 0.15) << def.path;
        EXPECT_LE(a.peak(), 0.93) << def.path;
    }
}

TEST(Soundgen, LoopsJoinWithoutAClick) {
    int loops = 0;
    for (const sound::SoundDef& def : sound::allSounds()) {
        if (!def.loop) {
            continue;
        }
        ++loops;
        const sound::Track track = def.make();
        const auto& s = track.samples();
        ASSERT_GT(s.size(), 2u);
        double largestStep = 0;
        // The sound's own largest jump between neighbours sets the limit, so a rough loop may wrap
        // more sharply than a smooth one.
        for (std::size_t i = 1; i < s.size(); ++i) {
            largestStep = std::max(largestStep, double(std::abs(s[i] - s[i - 1])));
        }
        // The wrap from the last sample to the first must be no bigger a jump than the sound makes anyway.
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << def.path;
        if (def.path.find("music") != std::string::npos) {
            const double seconds = double(s.size()) / sound::sampleRate;
            EXPECT_GE(seconds, 8.0) << def.path;
            EXPECT_LE(seconds, 20.0) << def.path;
        }
    }
    // Guards the loop above: if no sound were marked as looping, it would check nothing and pass.
    EXPECT_EQ(loops, 3);
}

TEST(Soundgen, WavHeaderDescribesSixteenBitMono) {
    const std::vector<float> samples{0.0f, 0.5f, -1.0f};
    const auto bytes = sound::encodeWav(samples);
    // A 44-byte header, then three samples of two bytes.
    ASSERT_EQ(bytes.size(), 44u + 6u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(bytes[22], 1);   // mono
    EXPECT_EQ(bytes[34], 16);  // bits per sample
    const std::uint32_t rate = bytes[24] | bytes[25] << 8 | bytes[26] << 16 | bytes[27] << 24;
    EXPECT_EQ(rate, static_cast<std::uint32_t>(sound::sampleRate));
    // Samples scale by 32767 and are stored low byte first: 0.5 gives 16383.5, rounded to 16384,
    // and -1 gives -32767, not -32768.
    EXPECT_EQ(static_cast<std::int16_t>(bytes[46] | bytes[47] << 8), 16384);
    EXPECT_EQ(static_cast<std::int16_t>(bytes[48] | bytes[49] << 8), -32767);
}
