// Plays the real gameplay scene through the styleduel binary and looks at its screenshots.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image.h>

namespace {

namespace fs = std::filesystem;

// The test runs the game binary as a child process on a script of taps, waits and screenshots,
// then compares the pictures that run saved. Play writes the script, runs the command and gives
// back the exit status and the printed text. LoadShot turns each picture into RGBA bytes, and
// Difference reduces a rectangle of two pictures to one number. The script, the player data, the
// output and the pictures share one directory, which the fixture makes before a test and removes
// after it.
struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool ok() const { return width > 0; }
};

Shot LoadShot(const fs::path& file) {
    Shot shot;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &shot.width, &shot.height, &channels, 4);
    // A picture that cannot be read comes back as an empty Shot of width 0, so ok() is false and
    // the caller can stop before indexing rgba.
    if (!data) return {};
    shot.rgba.assign(data, data + static_cast<size_t>(shot.width) * shot.height * 4);
    stbi_image_free(data);
    return shot;
}

/// Mean difference per colour channel (0..255) of two shots over a rectangle (top-left origin).
double Difference(const Shot& a, const Shot& b, int x0, int y0, int x1, int y1) {
    double sum = 0;
    long count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c, ++count) {
                // The row length of `a` is used for both pictures, so they must be equally wide
                // and contain the rectangle. At width 1080, channel 0 of pixel (2, 1) is byte (1 *
                // 1080 + 2) * 4 = 4328.
                size_t i = (static_cast<size_t>(y) * a.width + x) * 4 + c;
                sum += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
            }
    return count ? sum / count : 0;
}

class GameplaySceneScript : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("styleduel-gameplay-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int Play(const std::string& script, std::string& out) {
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the binary starts.
        std::ofstream(dir_ / "play.txt") << script;
        std::string command = "'";
        command += STYLEDUEL_BINARY;
        command += "' --headless --scene GamePlayScene --seed 7 --data-dir '";
        command += (dir_ / "data").string();
        command += "' --script '";
        command += (dir_ / "play.txt").string();
        command += "' >'";
        command += (dir_ / "out.txt").string();
        command += "' 2>&1 </dev/null";
        int raw = std::system(command.c_str());
        std::ifstream in(dir_ / "out.txt");
        std::stringstream text;
        text << in.rdbuf();
        out = text.str();
        // std::system gives a wait status, not the exit code itself. A shell that did not exit
        // normally is reported as -1, which fails the comparison with 0.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    fs::path dir_;
};

TEST_F(GameplaySceneScript, OpeningTopsAndTappingTheThirdItemDressesTheCharacterWithTheGridOpen) {
    const fs::path before = dir_ / "before.png", after = dir_ / "after.png";
    std::string out;
    ASSERT_EQ(0, Play("wait 1.5\n"
                      "screenshot " + before.string() + "\n"
                      "tap Canvas/GameplayUI/CategoryBar/Viewport/Content/Cat0\n"
                      "wait 0.5\n"
                      "tap Canvas/GameplayUI/DownGrid/Viewport/Content/Btn3\n"
                      "wait 1\n"
                      "screenshot " + after.string() + "\n",
                      out))
        << out;
    Shot a = LoadShot(before), b = LoadShot(after);
    ASSERT_TRUE(a.ok() && b.ok()) << out;
    ASSERT_EQ(1080, b.width);
    ASSERT_EQ(1920, b.height);
    // The character's torso now wears the top; the strip at the bottom now holds the items.
    EXPECT_GT(Difference(a, b, 440, 600, 640, 760), 20) << "torso unchanged";
    EXPECT_GT(Difference(a, b, 40, 1620, 1040, 1860), 20) << "item grid not shown";
    // The top bar and the sky above the head stay as they were.
    EXPECT_LT(Difference(a, b, 0, 0, 1080, 160), 2);
}

}  // namespace
