// The data folder as a player's machine may present it, through the real binary: held by another
// game, mounted read-only, on a full disk, or not a folder at all.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ScratchMount.h"
#include "support/ShellFiles.h"

namespace {

namespace fs = std::filesystem;

using testsupport::Quote;
using testsupport::ReadFile;
using testsupport::ScratchMount;

constexpr const char* kUnsaved = "Progress will not be saved";

class DataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time out of
        // each other's folders.
        dir_ = fs::temp_directory_path() / ("styleduel-folder-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The mount sits inside dir_, so it is let go before the tree around it is deleted.
        mount_.reset();
        fs::remove_all(dir_);
    }

    /// Runs the binary on the data folder `data`; returns its exit status, output in out.txt/err.txt.
    int Styleduel(const fs::path& data, const std::vector<std::string>& args) {
        std::string command = Quote(STYLEDUEL_BINARY) + " --data-dir " + Quote(data.string());
        for (const std::string& a : args) command += " " + Quote(a);
        // Both files are overwritten by each run, so Err() speaks only of the latest one,
        // including a run made inside Prefs(). Input comes from /dev/null, so the binary cannot
        // wait on a terminal.
        command += " >" + Quote((dir_ / "out.txt").string()) + " 2>" + Quote((dir_ / "err.txt").string()) + " </dev/null";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string Err() const { return ReadFile(dir_ / "err.txt"); }

    std::map<std::string, std::string> Prefs(const fs::path& data) {
        std::map<std::string, std::string> prefs;
        // A failed run gives an empty map, the same as a store without keys, so callers that
        // compare two maps must first know that one of them holds something.
        if (Styleduel(data, {"--print-prefs"}) != 0) return prefs;
        std::istringstream lines(ReadFile(dir_ / "out.txt"));
        for (std::string line; std::getline(lines, line);)
            if (auto eq = line.find('='); eq != std::string::npos) prefs[line.substr(0, eq)] = line.substr(eq + 1);
        return prefs;
    }

    /// Whether the warning banner is on the screenshot: the strip along the bottom edge in its colour.
    static bool ShowsBanner(const fs::path& png) {
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
        if (pixels == nullptr) return false;
        int matching = 0;
        for (int x = 5; x < 30; ++x) {
            // Four bytes per pixel, ten rows up from the bottom. In a 1080 x 1920 image the first
            // sample, x = 5, starts at byte (1910 * 1080 + 5) * 4 = 8251220.
            const unsigned char* p = pixels + (static_cast<size_t>(height - 10) * width + x) * 4;
            matching += p[0] > 110 && p[0] < 170 && p[1] < 60 && p[2] > 30 && p[2] < 90;
        }
        stbi_image_free(pixels);
        // x runs from 5 to 29, which is 25 samples, and one pixel off the colour is enough to say
        // there is no banner.
        return matching == 25;
    }

    fs::path Script(const std::string& text) {
        const fs::path file = dir_ / "menu.play";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the binary reads it.
        std::ofstream(file) << text;
        return file;
    }

    fs::path dir_;
    std::unique_ptr<ScratchMount> mount_;
};

// True once some process holds the folder's lock.
bool LockTaken(const fs::path& data) {
    // Opened without O_CREAT: before the game has made the lock file the answer is false, and the
    // probe leaves no file behind.
    int fd = ::open((data / "styleduel.lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // LOCK_NB makes the call return at once instead of waiting for the holder. If the probe does
    // get the lock, closing the descriptor gives it up again.
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return taken;
}

TEST_F(DataFolderTest, ASecondGameOnTheFolderIsRefusedUntilTheFirstIsGoneHoweverItEnded) {
    const fs::path data = dir_ / "data";
    // Started by fork and exec, not through Styleduel(), because that waits for the end of the run
    // and this game must stay alive while others try the folder.
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        const std::string folder = data.string();
        ::freopen("/dev/null", "w", stdout);
        ::execl(STYLEDUEL_BINARY, STYLEDUEL_BINARY, "--headless", "--autoplay", "10000", "--data-dir", folder.c_str(),
                static_cast<char*>(nullptr));
        // Reached only if exec fails. _exit leaves without running the test program's own cleanup
        // in the child.
        _exit(127);
    }
    // Polls for up to 500 * 10 ms = 5 s, since the lock appears some time after the fork.
    for (int i = 0; i < 500 && !LockTaken(data); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(LockTaken(data)) << "the first game never took the folder";

    EXPECT_EQ(Styleduel(data, {"--headless", "--autoplay", "1"}), 3);
    EXPECT_NE(Err().find("Style Duel is already running with this data folder"), std::string::npos) << Err();
    EXPECT_EQ(Styleduel(data, {"--print-prefs"}), 0) << "reading needs no lock: " << Err();

    ::kill(first, SIGKILL);
    // Waiting for the child makes sure it is really gone, and its lock with it, before the next
    // launch.
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_EQ(Styleduel(data, {"--headless", "--autoplay", "1"}), 0) << "the kill released the folder: " << Err();
}

TEST_F(DataFolderTest, AReadOnlyFolderShowsEverySavedValueAndWarnsInTheMenu) {
    if (std::string why = ScratchMount::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    const fs::path data = dir_ / "data", readOnly = dir_ / "ro";
    ASSERT_EQ(Styleduel(data, {"--headless", "--autoplay", "1", "--seed", "4"}), 0) << Err();
    const auto saved = Prefs(data);
    // Guards the comparisons below: two failed reads would both give empty maps and count as
    // equal.
    ASSERT_GT(saved.count("TotalGames"), 0u);
    // Both menu runs use this script and write the same menu.png, so each check of the picture
    // must follow its own run.
    const fs::path script = Script("wait 3\nscreenshot " + (dir_ / "menu.png").string() + "\nquit\n");
    ASSERT_EQ(Styleduel(data, {"--headless", "--script", script.string()}), 0) << Err();
    EXPECT_FALSE(ShowsBanner(dir_ / "menu.png")) << "no warning while saving works";

    std::string why;
    mount_ = ScratchMount::ReadOnlyView(data, readOnly, why);
    if (!mount_) GTEST_SKIP() << why;
    EXPECT_EQ(Prefs(readOnly), saved) << "the saved values, not a fresh profile: " << Err();
    ASSERT_EQ(Styleduel(readOnly, {"--headless", "--script", script.string()}), 0) << Err();
    EXPECT_NE(Err().find(kUnsaved), std::string::npos) << Err();
    EXPECT_TRUE(ShowsBanner(dir_ / "menu.png"));
    EXPECT_EQ(Styleduel(readOnly, {"--headless", "--autoplay", "1", "--seed", "5"}), 0) << "a round still plays: " << Err();
    // Read through the writable path, this shows that neither the menu nor the round changed the
    // stored values.
    EXPECT_EQ(Prefs(data), saved) << "and nothing was written";
}

TEST_F(DataFolderTest, AFullDiskAtLaunchPlaysOnAndWarnsInTheRound) {
    if (std::string why = ScratchMount::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    std::string why;
    mount_ = ScratchMount::Tmpfs(dir_ / "disk", "2m", why);
    if (!mount_) GTEST_SKIP() << why;
    const fs::path data = dir_ / "disk" / "data";
    // The folder is made before the disk is filled, while there is still room for it.
    fs::create_directories(data);
    testsupport::FillDisk(dir_ / "disk" / "filler");

    EXPECT_EQ(Styleduel(data, {"--headless", "--scene", "GamePlayScene", "--seconds", "2", "--screenshot",
                               (dir_ / "round.png").string()}),
              0)
        << Err();
    EXPECT_NE(Err().find(kUnsaved), std::string::npos) << Err();
    EXPECT_TRUE(ShowsBanner(dir_ / "round.png"));
    EXPECT_EQ(Styleduel(data, {"--headless", "--autoplay", "1", "--seed", "6"}), 0) << Err();
}

TEST_F(DataFolderTest, PrintPrefsFailsWhenTheStoreCannotBeOpenedAsAFile) {
    // A path that leads through a regular file cannot be created or opened by any user, so this
    // case needs no mount and no special rights.
    std::ofstream(dir_ / "blocker") << "a file where the data folder's parent should be";
    EXPECT_EQ(Styleduel(dir_ / "blocker" / "data", {"--print-prefs"}), 1);
    EXPECT_NE(Err().find("could not be opened as a file"), std::string::npos) << Err();
}

}  // namespace
