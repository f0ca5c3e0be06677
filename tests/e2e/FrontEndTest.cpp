// Runs the real styleduel binary: screenshots, play scripts, the window front end.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image.h>

#include "support/ShellFiles.h"

namespace {

namespace fs = std::filesystem;

// A small fixture scene with known positions, so the pixel checks do not depend on the game's own
// content.
const std::string kContent = std::string(STYLEDUEL_TEST_FIXTURES) + "/content";

// One finished run. Both outputs are copied here, so they stay valid after a later run overwrites
// the files.
struct Outcome {
    int status = -1;
    std::string out, err;
};

using testsupport::Quote;
using testsupport::ReadFile;

class FrontEnd : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("styleduel-frontend-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// Runs the binary with `args` (each quoted) after `prefix` (an env or wrapper command).
    Outcome Styleduel(const std::vector<std::string>& args, const std::string& prefix = "") {
        // The prefix goes in front unquoted, so the shell reads it as a command with its own
        // arguments. Runs within one test share the same data folder.
        std::string command = prefix + " " + Quote(STYLEDUEL_BINARY) + " --data-dir " + Quote((dir_ / "data").string());
        for (const std::string& a : args) command += " " + Quote(a);
        command += " >" + Quote((dir_ / "out.txt").string()) + " 2>" + Quote((dir_ / "err.txt").string()) + " </dev/null";
        int raw = std::system(command.c_str());
        Outcome run;
        // A command that did not exit normally becomes -1, which matches none of the statuses
        // expected below.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadFile(dir_ / "out.txt");
        run.err = ReadFile(dir_ / "err.txt");
        return run;
    }
    // Plays the text against the fixture scene and adds the object tree to the output, which is
    // where the tests look for objects that became active. The file name matters: error checks
    // expect "play.txt:" and the line number.
    Outcome Script(const std::string& text) {
        fs::path file = dir_ / "play.txt";
        std::ofstream(file) << text;
        return Styleduel({"--content", kContent, "--scene", "FrontEndFixture", "--script", file.string(), "--dump-tree"});
    }
    fs::path dir_;
};

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // There is no range check, so callers confirm the image size first. At width 1080, (101, 101)
    // is pixel 101 * 1080 + 101 = 109181, which starts at byte 436724.
    std::array<uint8_t, 4> At(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// A file that cannot be read leaves a 0 x 0 image, which the callers' size checks turn into a test
// failure. Asking for 4 channels gives RGBA whatever the file holds.
Image LoadImage(const fs::path& file) {
    Image image;
    int channels = 0;
    uint8_t* pixels = stbi_load(file.c_str(), &image.width, &image.height, &channels, 4);
    if (pixels) {
        image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
        stbi_image_free(pixels);
    }
    return image;
}

bool IsRed(std::array<uint8_t, 4> p) { return p[0] > 240 && p[1] < 20 && p[2] < 20; }
// The wide limit also counts the darker part of smoothed glyph edges; the red box does not count,
// as its red is far above 100.
bool IsDark(std::array<uint8_t, 4> p) { return p[0] < 100 && p[1] < 100 && p[2] < 100; }
bool IsWhite(std::array<uint8_t, 4> p) { return p[0] > 245 && p[1] > 245 && p[2] > 245; }

TEST_F(FrontEnd, HeadlessScreenshotShowsTheSceneAtTheReferenceSize) {
    // SetUp does not create "shots", so this also needs the binary to make the screenshot's parent
    // folder.
    fs::path shot = dir_ / "shots" / "fixture.png";
    Outcome run = Styleduel({"--headless", "--content", kContent, "--scene", "FrontEndFixture", "--seconds", "0.2",
                         "--screenshot", shot.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    Image image = LoadImage(shot);
    ASSERT_EQ(image.width, 1080);
    ASSERT_EQ(image.height, 1920);
    // The red box: 200 x 100 at (100, 100) from the top-left.
    EXPECT_TRUE(IsRed(image.At(101, 101)));
    // The box covers x 100 to 299 and y 100 to 199, so these samples lie one pixel inside two
    // opposite corners, and the white ones just outside its left and bottom edges. A shift or a
    // wrong size of a few pixels shows up.
    EXPECT_TRUE(IsRed(image.At(298, 198)));
    EXPECT_TRUE(IsWhite(image.At(98, 150)));
    EXPECT_TRUE(IsWhite(image.At(200, 202)));
    // The title: dark ink inside its rect (600 x 120 at (400, 100)), none just below it.
    int ink = 0, stray = 0;
    for (int y = 100; y < 220; ++y)
        for (int x = 400; x < 1000; ++x) ink += IsDark(image.At(x, y));
    // Starts five rows below the rect's last row, 219, which leaves a little room at its edge.
    for (int y = 225; y < 300; ++y)
        for (int x = 400; x < 1000; ++x) stray += IsDark(image.At(x, y));
    // The rect has 600 * 120 = 72000 pixels, so about 3 percent must be dark: enough to prove text
    // without fixing the exact glyph shapes.
    EXPECT_GT(ink, 2000);
    EXPECT_EQ(stray, 0);
    // The same frame gives the same bytes.
    fs::path again = dir_ / "again.png";
    ASSERT_EQ(Styleduel({"--headless", "--content", kContent, "--scene", "FrontEndFixture", "--seconds", "0.2",
                         "--screenshot", again.string()}).status, 0);
    EXPECT_EQ(ReadFile(shot), ReadFile(again));
}

TEST_F(FrontEnd, RenderThreadsDrawTheSameScreenshotAndBadCountsAreRefused) {
    fs::path one = dir_ / "one.png", four = dir_ / "four.png";
    for (const auto& [threads, shot] : {std::pair{"1", one}, std::pair{"4", four}})
        ASSERT_EQ(Styleduel({"--headless", "--content", kContent, "--scene", "FrontEndFixture", "--seconds", "0.2",
                             "--render-threads", threads, "--screenshot", shot.string()}).status, 0);
    // Compares whole files, so one pixel that depends on how the work was split between threads
    // fails the test.
    EXPECT_EQ(ReadFile(one), ReadFile(four));
    // Zero, a negative number, a word and a count above the limit must each end with status 2 and
    // a message naming the option.
    for (const char* bad : {"0", "65", "two", "-1"}) {
        Outcome run = Styleduel({"--headless", "--render-threads", bad});
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.err.find("--render-threads needs"), std::string::npos) << run.err;
    }
}

TEST_F(FrontEnd, ScriptTapsAButtonThroughTheInputPath) {
    fs::path shot = dir_ / "after.png";
    Outcome run = Script("# press play\ntap Canvas/Menu/PlayButton\nwait 0.1\nscreenshot " + shot.string() + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The tap lands on the middle of the button, here also the middle of the 1080 x 1920 canvas.
    EXPECT_NE(run.out.find("line 2: tap Canvas/Menu/PlayButton at 540,960"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("line 3: wait 0.1 s"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("line 4: screenshot"), std::string::npos) << run.out;
    // The button's onClick showed the hidden text.
    EXPECT_NE(run.out.find("Canvas/Menu/Played : "), std::string::npos) << run.out;
    // Both checks are needed: the one above proves the object is in the tree, this one that it is
    // not marked inactive.
    EXPECT_EQ(run.out.find("Canvas/Menu/Played [inactive]"), std::string::npos) << run.out;
    EXPECT_EQ(LoadImage(shot).width, 1080);
}

TEST_F(FrontEnd, ScriptTypesIntoAFieldAndEndsTheEditWithEnter) {
    fs::path shot = dir_ / "typed.png";
    // Backspace removes the last letter, leaving "Hell" in the field. The pixel check below only
    // asks for ink, not for those exact letters.
    Outcome run = Script("tap Canvas/Menu/NameField\ntype Hello\nkey backspace\nkey enter\nscreenshot " + shot.string() + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("line 2: type \"Hello\""), std::string::npos) << run.out;
    // Enter ended the edit, whose listener showed "Saved".
    EXPECT_NE(run.out.find("Canvas/Menu/Saved : "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Canvas/Menu/Saved [inactive]"), std::string::npos) << run.out;
    // The field (600 x 120 around (540, 1560)) shows the text.
    Image image = LoadImage(shot);
    ASSERT_EQ(image.width, 1080);
    int ink = 0;
    // Half of 600 x 120 on each side of (540, 1560) gives x 240 to 839 and y 1500 to 1619.
    for (int y = 1500; y < 1620; ++y)
        for (int x = 240; x < 840; ++x) ink += IsDark(image.At(x, y));
    EXPECT_GT(ink, 500);
}

TEST_F(FrontEnd, ScriptTapsByLabel) {
    Outcome run = Script("tap-label Play\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The output names the object the label led to, so a match on some other widget would fail
    // here.
    EXPECT_NE(run.out.find("tap-label Play = Canvas/Menu/PlayButton"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Canvas/Menu/Played [inactive]"), std::string::npos) << run.out;
}

TEST_F(FrontEnd, ScriptStepThatCannotRunStopsWithStatusOne) {
    struct Case {
        std::string line, why;
    } cases[] = {
        {"tap Canvas/Menu/Nowhere", "no such object"},
        {"tap Canvas/Menu/Played", "not active"},
        {"tap Canvas/Menu/LockedButton", "not interactable"},
        {"tap-label Locked", "not interactable"},
        {"tap-label Played!", "not active"},
        {"tap-label Quit", "no active widget reads \"Quit\""},
    };
    for (const Case& c : cases) {
        Outcome run = Script("wait 0.05\n" + c.line + "\ntap Canvas/Menu/PlayButton\n");
        EXPECT_EQ(run.status, 1) << c.line;
        // For the first case this looks for "play.txt:2: tap Canvas/Menu/Nowhere: ", with the
        // reason checked separately.
        EXPECT_NE(run.err.find("play.txt:2: " + c.line + ": "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("line 3"), std::string::npos) << "ran past the failed step: " << run.out;
    }
}

TEST_F(FrontEnd, MalformedScriptIsReportedBeforeAnythingRuns) {
    Outcome run = Script("tap Canvas/Menu/PlayButton\nwait a while\n");
    // Status 2 means the script could not be read, while a readable step that fails while running
    // gives 1.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("play.txt:2: wait needs a number of seconds"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("line 1"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Canvas"), std::string::npos) << "the game ran: " << run.out;
}

TEST_F(FrontEnd, WithoutADisplayTheWindowSaysItNeedsADesktopAndOffersWhatWorksWithoutOne) {
    // Unsetting all three variables leaves no display and no chosen video driver, even when the
    // tests themselves run on a desktop.
    Outcome run = Styleduel({"--content", kContent, "--scene", "FrontEndFixture"},
                        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.status, 2);
    for (const char* said : {"needs a desktop", "make serve-web", "--autoplay 3"})
        EXPECT_NE(run.err.find(said), std::string::npos) << said << " in: " << run.err;
    EXPECT_EQ(run.err.find("--headless"), std::string::npos) << "a headless run is nothing to play: " << run.err;
    // Three line ends mean exactly three lines, so an extra library or engine message fails the
    // test.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 3) << "the hint and nothing else: " << run.err;
}

TEST_F(FrontEnd, WindowRunsAndQuitsByItselfOnAnOffscreenDriver) {
    fs::path shot = dir_ / "window.png";
    // The window is a third of the reference size on each side, yet the screenshot must still be
    // 1080 wide. Without --quit-after the call would not return, as nobody closes the window.
    Outcome run = Styleduel({"--content", kContent, "--scene", "FrontEndFixture", "--window", "360x640", "--quit-after", "0.5",
                         "--screenshot", shot.string()},
                        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(run.status, 0) << run.err;
    Image image = LoadImage(shot);
    ASSERT_EQ(image.width, 1080);
    // (150, 150) is well inside the red box, so the scene itself was drawn and not just a blank
    // frame.
    EXPECT_TRUE(IsRed(image.At(150, 150)));
}

TEST_F(FrontEnd, WindowOpensOnARealXServerWhenXvfbIsThere) {
    // The shell's "command -v" fails when the tool is not on the path, and the test is then
    // skipped, not failed.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path shot = dir_ / "xwindow.png";
    // With -a, xvfb-run picks a free server number, so a display already in use does not break the
    // run.
    Outcome run = Styleduel({"--content", kContent, "--scene", "FrontEndFixture", "--quit-after", "1", "--screenshot",
                         shot.string()},
                        // The X11 and D-Bus client libraries keep a few allocations to the end;
                        // they are not the game's, so a sanitized build does not count them here.
                        "env ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" SDL_AUDIODRIVER=dummy xvfb-run -a");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(IsRed(LoadImage(shot).At(150, 150)));
}

}  // namespace
