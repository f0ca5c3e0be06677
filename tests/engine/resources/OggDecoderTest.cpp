/*
 * Checks that Ogg Vorbis bytes decode to 16-bit samples, that damaged or foreign bytes are refused
 * with a reason, and that Resources finds a sound stored only as .ogg.
 */
#include "engine/resources/OggDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/resources/Resources.h"

namespace fs = std::filesystem;

namespace {

// A quarter second of two tones, 22,050 Hz stereo, encoded by oggenc at quality 0.
const fs::path kTone = fs::path(STYLEDUEL_TEST_FIXTURES) / "sounds" / "tone.ogg";

std::vector<uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OggDecoder, DecodesEveryFrameAtTheFilesRateAndChannels) {
    std::string error;
    std::optional<engine::Sound> sound = engine::DecodeOgg(Bytes(kTone), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->sampleRate, 22050);
    EXPECT_EQ(sound->channels, 2);
    // A quarter second at 22,050 Hz is 5512.5 frames, of which the file holds 5512, and samples
    // counts both channels: 11,024 values.
    EXPECT_EQ(sound->samples.size(), 5512u * 2);
    EXPECT_NEAR(sound->durationSeconds, 0.25f, 0.001f);
    int16_t loudest = 0;
    for (int16_t s : sound->samples) loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(s)));
    EXPECT_GT(loudest, 8000);  // the tones, not silence
}

TEST(OggDecoder, RefusesWhatIsNotWholeOggVorbis) {
    std::vector<uint8_t> tone = Bytes(kTone);
    // The last two cases begin with the right four letters, so a decoder that looked no further
    // than those would let them through.
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {'R', 'I', 'F', 'F', 0, 0, 0, 0},
        {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8},
        std::vector<uint8_t>(tone.begin(), tone.begin() + 64),  // cut inside the headers
    };
    for (const auto& bytes : cases) {
        std::string error;
        EXPECT_FALSE(engine::DecodeOgg(bytes, error)) << bytes.size() << " bytes";
        EXPECT_FALSE(error.empty());
    }
}

TEST(OggDecoder, ResourcesLoadASoundThatOnlyExistsAsOgg) {
    fs::path root = fs::temp_directory_path() / "styleduel-ogg-root";
    // Clears what an interrupted run may have left, since copy_file fails when its target exists.
    fs::remove_all(root);
    fs::create_directories(root / "Sounds");
    fs::copy_file(kTone, root / "Sounds" / "tone.ogg");
    engine::Resources::SetRoot(root);
    std::shared_ptr<const engine::Sound> sound = engine::Resources::LoadSound("Sounds/tone");
    // The root goes back before the assertions, because a failed ASSERT_TRUE leaves the test at
    // once and would keep later tests on the deleted folder.
    engine::Resources::SetRoot(STYLEDUEL_RESOURCE_ROOT);
    fs::remove_all(root);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->path, "Sounds/tone");
    EXPECT_EQ(sound->channels, 2);
}

}  // namespace
