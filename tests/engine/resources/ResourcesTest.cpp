/*
 * Checks how Resources turns paths into pictures and sounds, and how the WAV decoder treats sound
 * and damaged files. The Resources tests write files under a private root, load them by path
 * without extension, and look at the result, the log and the cache. The decoder tests need no
 * files: WavBytes builds a WAV in memory, small helpers damage it, and two parameterised suites
 * feed the results to DecodeWav. Root, cache and log are shared by the process, so the fixture
 * sets the root and clears the log before a test and restores the root after it.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/resources/WavDecoder.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::Resources;

namespace {

// Matches a fragment, not the whole line, so the wording of a message may change as long as the
// path or key word stays in it.
bool LoggedAt(LogLevel level, const std::string& fragment) {
    for (const engine::LogLine& line : Log::Lines()) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

// Builds a little-endian WAV with the chunks fmt, LIST and data, in that order. The data comes
// last and gets no padding, so helpers can find its size field by counting back from the end.
std::vector<uint8_t> WavBytes(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                              const std::vector<uint8_t>& data, bool extensible = false) {
    std::vector<uint8_t> out;
    auto u16 = [&](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto id = [&](const char* text) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(text[i]));
    };
    // Bytes in one frame, meaning one sample for each channel: 2 channels of 16 bits give 4.
    const uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
    id("RIFF");
    u32(0);
    id("WAVE");
    id("fmt ");
    // The long form adds 24 bytes to the 16: a 2-byte length, which says 22, and the 22 bytes it
    // counts. The real format then moves to the start of the closing 16-byte field, 2 bytes of
    // format and 14 zeros.
    u32(extensible ? 40 : 16);
    u16(extensible ? 0xFFFE : format);
    u16(channels);
    u32(rate);
    u32(rate * blockAlign);
    u16(blockAlign);
    u16(bits);
    if (extensible) {
        u16(22);
        u16(bits);
        u32(0);
        u16(format);
        for (int i = 0; i < 14; ++i) out.push_back(0);
    }
    // An odd-sized chunk the decoder must step over, padding byte included.
    id("LIST");
    // The size says 3 although 4 bytes follow, because RIFF leaves the padding byte out of the
    // count. A reader that trusts the 3 alone would look for the next chunk one byte early.
    u32(3);
    out.insert(out.end(), {'a', 'b', 'c', 0});
    id("data");
    u32(static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // The total is known only now, so it replaces the zero written at offset 4. It leaves out the
    // 8 bytes of the RIFF id and of the size field itself.
    const uint32_t riffSize = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(riffSize >> (8 * i));
    return out;
}

class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/styleduel-resources-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        base = pattern;
        // The root sits one level below the temporary folder, which leaves room for files that are
        // outside the root and still removed with the test.
        root = base / "root";
        fs::create_directories(root);
        previousRoot = Resources::Root();
        Resources::SetRoot(root);
        // LoggedAt searches all lines, so messages from earlier tests have to go first.
        Log::Clear();
    }
    void TearDown() override {
        Resources::SetRoot(previousRoot);
        std::error_code error;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        fs::remove_all(base, error);
    }

    // Writes a width x height PNG whose pixel (x, y) is (x, y, seed, 255).
    void WritePng(const fs::path& file, int width, int height, uint8_t seed = 0) {
        fs::create_directories(file.parent_path());
        std::vector<uint8_t> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) pixels.insert(pixels.end(), {uint8_t(x), uint8_t(y), seed, 255});
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_RGBA;
        // A row stride of 0 tells libpng that the rows are packed without gaps. A failed ASSERT
        // ends only this helper, and the calling test goes on.
        ASSERT_NE(png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr), 0);
    }

    void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    fs::path base, root, previousRoot;
};

TEST_F(ResourcesTest, LoadsAPictureByPathSizedAndDecodesItOnRequest) {
    WritePng(root / "Avatar" / "3.png", 4, 2, 9);
    auto picture = Resources::LoadPicture("Avatar/3");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->path, "Avatar/3");
    EXPECT_EQ(picture->width, 4);
    EXPECT_EQ(picture->height, 2);
    EXPECT_TRUE(picture->premultiplied.empty() && picture->rgba.empty()) << "pixels wait for a draw";
    std::optional<engine::Picture> decoded = Resources::Decode(*picture);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_FALSE(decoded->Trimmed());
    ASSERT_EQ(decoded->premultiplied.size(), 4u * 2u);
    // Row 1 of a picture 4 wide starts at index 4, and column 3 makes it 7. Read from the high
    // byte down the value is alpha FF, blue 09, green 01, red 03; full alpha leaves the colours
    // unchanged by premultiplying.
    EXPECT_EQ(decoded->premultiplied[1 * 4 + 3], 0xFF090103u) << "pixel (3, 1) is (3, 1, 9, 255)";
    EXPECT_EQ(Resources::LoadPicture("Avatar/3"), picture) << "a second load comes from the cache";
}

// An absent file is logged at Debug level, while one that exists but can't be decoded gets a
// Warning in the next test. A missing folder simply counts as empty.
TEST_F(ResourcesTest, AMissingPictureOrSoundIsNullWithADebugLineNamingIt) {
    EXPECT_EQ(Resources::LoadPicture("Avatar/99"), nullptr);
    EXPECT_TRUE(LoggedAt(LogLevel::Debug, "Avatar/99"));
    EXPECT_EQ(Resources::LoadSound("Sounds/none"), nullptr);
    EXPECT_TRUE(LoggedAt(LogLevel::Debug, "Sounds/none"));
    EXPECT_TRUE(Resources::LoadAllPictures("NoSuchFolder").empty());
    EXPECT_EQ(Resources::CountPictures("NoSuchFolder"), 0);
}

TEST_F(ResourcesTest, AnUndecodableFileIsNullWithAWarning) {
    WriteBytes(root / "Btn" / "1.png", {'n', 'o', 't', ' ', 'p', 'n', 'g'});
    WriteBytes(root / "Sounds" / "bad.wav", {'R', 'I', 'F', 'F'});
    // The picture is already refused at loading, although the pixels of a good one are not decoded
    // until asked for.
    EXPECT_EQ(Resources::LoadPicture("Btn/1"), nullptr);
    EXPECT_TRUE(LoggedAt(LogLevel::Warning, "Btn/1"));
    EXPECT_EQ(Resources::LoadSound("Sounds/bad"), nullptr);
    EXPECT_TRUE(LoggedAt(LogLevel::Warning, "Sounds/bad"));
}

TEST_F(ResourcesTest, PathsThatWouldLeaveTheRootAreRefused) {
    // These files do exist, so a null for "../secret" can't be explained by a missing file; the
    // "refused" line must be there as well.
    WritePng(base / "secret.png", 1, 1);
    WritePng(base / "outside" / "1.png", 1, 1);
    for (const char* path : {"../secret", "/tmp/secret", "Avatar/../../secret", "..", ""}) {
        // Clearing inside the loop makes each path earn its own warning.
        Log::Clear();
        EXPECT_EQ(Resources::LoadPicture(path), nullptr) << path;
        EXPECT_TRUE(LoggedAt(LogLevel::Warning, "refused")) << path;
    }
    EXPECT_TRUE(Resources::LoadAllPictures("../outside").empty());
    EXPECT_EQ(Resources::CountPictures("../outside/"), 0);
    EXPECT_EQ(Resources::CountPictures((base / "outside").string()), 0);
    EXPECT_FALSE(Resources::FileFor("../secret", ".png").has_value());
    // FileFor only works out the location: no Avatar/3.png was written in this test.
    EXPECT_EQ(Resources::FileFor("Avatar/3", ".png"), root / "Avatar" / "3.png");
}

TEST_F(ResourcesTest, AFolderListsItsOwnPicturesInNumericThenNameOrder) {
    // Written out of order on purpose. Sorted as text, "10" would come before "2"; the numeric
    // names must compare as numbers and stand ahead of the letters.
    for (const char* name : {"10", "2", "0", "1", "b", "a"}) WritePng(root / "DressUP" / "2" / (std::string(name) + ".png"), 1, 1);
    WritePng(root / "DressUP" / "2" / "sub" / "5.png", 1, 1);
    WriteBytes(root / "DressUP" / "2" / "notes.txt", {'x'});

    // A trailing slash must change nothing, neither the count nor the paths, which may not end up
    // with a doubled slash.
    for (const char* folder : {"DressUP/2", "DressUP/2/"}) {
        std::vector<std::string> paths;
        for (const auto& picture : Resources::LoadAllPictures(folder)) paths.push_back(picture->path);
        EXPECT_EQ(paths, (std::vector<std::string>{"DressUP/2/0", "DressUP/2/1", "DressUP/2/2", "DressUP/2/10",
                                                   "DressUP/2/a", "DressUP/2/b"}))
            << folder;
        EXPECT_EQ(Resources::CountPictures(folder), 6) << folder;
    }
    EXPECT_EQ(Resources::LoadAllPictures("DressUP/2")[3], Resources::LoadPicture("DressUP/2/10"))
        << "folder loads share the per-path cache";
}

TEST_F(ResourcesTest, ConcurrentLoadsOfOnePathShareOnePicture) {
    WritePng(root / "BG" / "1.png", 64, 64);
    // Sized before the threads start, so each thread writes its own element and the vector never
    // moves. The joins come before the first read.
    std::vector<std::shared_ptr<const engine::Picture>> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = Resources::LoadPicture("BG/1"); });
    }
    for (std::thread& thread : threads) thread.join();
    ASSERT_NE(seen[0], nullptr);
    for (const auto& picture : seen) EXPECT_EQ(picture, seen[0]);
}

TEST_F(ResourcesTest, SetRootEmptiesTheCache) {
    WritePng(root / "Maps" / "0.png", 1, 1);
    ASSERT_NE(Resources::LoadPicture("Maps/0"), nullptr);
    // No file exists under the new root, so a picture returned here could only come from the old
    // cache.
    Resources::SetRoot(base / "elsewhere");
    EXPECT_EQ(Resources::LoadPicture("Maps/0"), nullptr);
}

TEST_F(ResourcesTest, LoadsASoundByPath) {
    WriteBytes(root / "Sounds" / "click.wav", WavBytes(1, 1, 8000, 16, {0x00, 0x80, 0xFF, 0x7F}));
    auto sound = Resources::LoadSound("Sounds/click");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->path, "Sounds/click");
    // Low byte first, 00 80 is 0x8000, the smallest 16-bit value, and FF 7F is 0x7FFF, the
    // largest.
    EXPECT_EQ(sound->samples, (std::vector<int16_t>{INT16_MIN, INT16_MAX}));
    EXPECT_EQ(Resources::LoadSound("Sounds/click"), sound);
}

// One WAV and what it must decode to. The samples are interleaved by channel, and the duration is
// frames divided by rate.
struct WavCase {
    const char* name;
    std::vector<uint8_t> bytes;
    int rate;
    int channels;
    std::vector<int16_t> samples;
    float duration;
};

class WavDecodeTest : public testing::TestWithParam<WavCase> {};

TEST_P(WavDecodeTest, DecodesPcm) {
    std::string error;
    std::optional<engine::Sound> sound = engine::DecodeWav(GetParam().bytes, error);
    ASSERT_TRUE(sound.has_value()) << error;
    EXPECT_EQ(sound->sampleRate, GetParam().rate);
    EXPECT_EQ(sound->channels, GetParam().channels);
    EXPECT_EQ(sound->samples, GetParam().samples);
    EXPECT_FLOAT_EQ(sound->durationSeconds, GetParam().duration);
}

std::vector<uint8_t> WithDataSizeBeyondTheFile() {
    std::vector<uint8_t> bytes = WavBytes(1, 1, 10, 8, {128, 255});
    // Two data bytes end the file, so the 4-byte size field begins 6 bytes from the end. Filled
    // with FF it claims far more data than there is, and the decoder has to stop at the end of the
    // file.
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 6 + i] = 0xFF;
    return bytes;
}

// Eight-bit samples are unsigned around 128 and become (value - 128) x 256: 0 gives -32768, 255
// gives 32512. In PartialLastFrame a frame takes 4 bytes, so the fifth byte is dropped and one
// frame remains, 1 / 100 of a second. The names become part of the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Formats, WavDecodeTest,
    testing::Values(WavCase{"Mono8", WavBytes(1, 1, 8000, 8, {0, 128, 255, 129}), 8000, 1, {-32768, 0, 32512, 256}, 0.0005f},
                    WavCase{"Stereo16", WavBytes(1, 2, 44100, 16, {1, 0, 0xFF, 0xFF, 0, 1, 0, 0xFF}), 44100, 2,
                            {1, -1, 256, -256}, 2.0f / 44100},
                    WavCase{"Extensible16", WavBytes(1, 1, 22050, 16, {0x34, 0x12}, true), 22050, 1, {0x1234}, 1.0f / 22050},
                    WavCase{"PartialLastFrame", WavBytes(1, 2, 100, 16, {1, 0, 2, 0, 3}), 100, 2, {1, 2}, 0.01f},
                    WavCase{"StreamedDataSize", WithDataSizeBeyondTheFile(), 10, 1, {0, 32512}, 0.2f}),
    [](const testing::TestParamInfo<WavCase>& info) { return info.param.name; });

struct BadWav {
    const char* name;
    std::vector<uint8_t> bytes;
};

class WavRejectTest : public testing::TestWithParam<BadWav> {};

TEST_P(WavRejectTest, RefusesWithAReason) {
    std::string error;
    EXPECT_FALSE(engine::DecodeWav(GetParam().bytes, error).has_value());
    EXPECT_FALSE(error.empty());
}

std::vector<uint8_t> WithoutDataChunk() {
    std::vector<uint8_t> bytes = WavBytes(1, 1, 8000, 16, {});
    // With no samples the file ends in the data chunk's 8-byte header, which is what gets cut off.
    bytes.resize(bytes.size() - 8);
    return bytes;
}

std::vector<uint8_t> CutInsideFormatChunk() {
    std::vector<uint8_t> bytes = WavBytes(1, 1, 8000, 16, {0, 0});
    // The RIFF header takes 12 bytes and the fmt header 8, so 24 bytes keep just 4 of the 16 that
    // the chunk promises.
    bytes.resize(24);
    return bytes;
}

// From Float to ZeroRate each case holds exactly one whole frame, so the refusal has to come from
// the format, bit depth, channel count or rate that the name points to.
INSTANTIATE_TEST_SUITE_P(Damages, WavRejectTest,
                         testing::Values(BadWav{"Empty", {}}, BadWav{"NotRiff", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
                                         BadWav{"Float", WavBytes(3, 1, 8000, 32, {0, 0, 0, 0})},
                                         BadWav{"TwentyFourBit", WavBytes(1, 1, 8000, 24, {0, 0, 0})},
                                         BadWav{"ThreeChannels", WavBytes(1, 3, 8000, 16, {0, 0, 0, 0, 0, 0})},
                                         BadWav{"ZeroRate", WavBytes(1, 1, 0, 16, {0, 0})},
                                         BadWav{"NoDataChunk", WithoutDataChunk()},
                                         BadWav{"CutInsideFormat", CutInsideFormatChunk()}),
                         [](const testing::TestParamInfo<BadWav>& info) { return info.param.name; });

}  // namespace
