// Runs the real binary against what a player's machine can throw at it: bad local inputs, a
// damaged ad settings asset, a server that never answers, a symlinked event log.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/sdk/TinyHttpServer.h"
#include "support/ShellFiles.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Quote;
using testsupport::ReadFile;

// Starts the game binary as a child process through the shell and judges it by exit status,
// captured output, running time and the analytics log it leaves behind. Each test works in its own
// temporary directory, named after the process id and the test, which is emptied before the test
// and removed after it. The longer Styleduel overload does the work; the short one uses the shared
// "data" folder inside that directory, so tests that compare logs pass a separate folder for each
// run. Write and copies of the content tree supply the bad inputs, which keeps the originals
// untouched.
const fs::path kFixtures = STYLEDUEL_TEST_FIXTURES;
// Must stay below kFixtures: constants in one source file are initialised in the order they are
// defined.
const fs::path kGameContent = kFixtures / ".." / ".." / "content";

struct TimedRun {
    int status = -1;  // the exit status, or 128 + the signal that ended the process
    std::string out, err;
    double seconds = 0;
};

class RobustRun : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("styleduel-robust-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a directory of the same name may be left over from a run that
        // was cut short.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Every argument is quoted, but prefix goes in front of the binary as it is, so that it can
    // hold several shell words such as env with its assignments. The output files are overwritten
    // by the next call, which is why their text is copied into the result.
    TimedRun Styleduel(const std::vector<std::string>& args, const fs::path& data, const std::string& prefix = "") {
        std::string command = prefix + " " + Quote(STYLEDUEL_BINARY) + " --data-dir " + Quote(data.string());
        for (const std::string& a : args) command += " " + Quote(a);
        // The two streams are kept apart because the tests search the error text alone. Input
        // comes from /dev/null, so a run cannot wait for a terminal.
        command += " >" + Quote((dir_ / "out.txt").string()) + " 2>" + Quote((dir_ / "err.txt").string()) + " </dev/null";
        // A steady clock is immune to changes of the system time. The measured span includes
        // starting the shell.
        auto start = std::chrono::steady_clock::now();
        int raw = std::system(command.c_str());
        TimedRun run;
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // std::system runs a shell, which reports a signal-ended child as 128 + the signal.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        run.out = ReadFile(dir_ / "out.txt");
        run.err = ReadFile(dir_ / "err.txt");
        return run;
    }
    TimedRun Styleduel(const std::vector<std::string>& args) { return Styleduel(args, dir_ / "data"); }

    fs::path Write(const std::string& name, const std::string& text) {
        fs::path file = dir_ / name;
        fs::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a run opens it.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    /// The names of the analytics events a run left in `data`, in order.
    static std::vector<std::string> EventNames(const fs::path& data) {
        std::vector<std::string> names;
        std::ifstream in(data / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            // Parsing without exceptions turns a broken line into a discarded value, which is
            // skipped. The others become "service:name", for example "primary:R0Game_Start".
            auto record = nlohmann::json::parse(line, nullptr, false);
            if (!record.is_discarded()) names.push_back(record.value("service", "") + ":" + record.value("name", ""));
        }
        return names;
    }

    fs::path dir_;
};

TEST_F(RobustRun, UnboundedLocalInputsAreRefusedWithStatusTwoNamingTheValue) {
    fs::create_directories(dir_ / "folder");
    // One byte over the limit named in the expected message: 1048576 + 1.
    std::string big((size_t{1} << 20) + 1, '#');
    // Each case pairs the arguments with text the error must contain, either the reason or the
    // rejected value itself. Several values sit just past a boundary, such as 86401 seconds, where
    // a day has 24 * 3600 = 86400.
    struct Case {
        std::vector<std::string> args;
        std::string named;
    } cases[] = {
        {{"--script", "/dev/zero"}, "not a regular file"},
        {{"--script", (dir_ / "folder").string()}, "not a regular file"},
        {{"--script", Write("big.play", big).string()}, "larger than 1048576 bytes"},
        {{"--headless", "--dt", "1e-50"}, "1e-50"},
        {{"--headless", "--seconds", "1e308"}, "1e308"},
        {{"--headless", "--seconds", "86401"}, "86401"},
        {{"--headless", "--frames", "6000000"}, "6000000"},
        {{"--headless", "--at", "1e9", "--screenshot", (dir_ / "x.png").string()}, "1e9"},
        {{"--script", Write("wait.play", "wait 1e308\n").string()}, "1e308"},
        {{"--script", Write("drag.play", "drag 0 0 100001 5 1\n").string()}, "100001"},
        {{"--script", Write("slow.play", "drag 0 0 1 1 1e9\n").string()}, "1e9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        TimedRun run = Styleduel(c.args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        // A generous bound: it has to tell a refusal from a run that reads an endless device or
        // plays out a huge duration, not measure speed.
        EXPECT_LT(run.seconds, 20) << "it ran instead of refusing";
    }
    // One day at the shortest step is still a valid request (it is only parsed here).
    EXPECT_EQ(Styleduel({"--headless", "--dt", "0.0001", "--frames", "0"}).status, 0);
}

TEST_F(RobustRun, AnAdsFileThatIsNotARegularFileIsReportedNotAborted) {
    fs::create_directories(dir_ / "folder");
    // A folder cannot be read as a file and /dev/zero never ends, so both have to be recognised by
    // file type before any reading. The status is 1 here, unlike the 2 for refused command-line
    // values and scripts.
    for (const std::string& file : {(dir_ / "folder").string(), std::string("/dev/zero")}) {
        SCOPED_TRACE(file);
        TimedRun run = Styleduel({"--headless", "--frames", "1", "--ads", file});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
    }
}

TEST_F(RobustRun, ContentNestedTooDeeplyIsRefusedWithTheFileNamed) {
    fs::path content = dir_ / "content";
    fs::copy(kFixtures / "content", content, fs::copy_options::recursive);
    std::string deep = R"({"objects": [)";
    // Each level opens an object and its children array, and the second loop closes both again.
    // The JSON is therefore well formed, and depth is the only thing left to refuse.
    for (int i = 0; i < 16000; ++i) deep += R"({"name": "Deep", "children": [)";
    for (int i = 0; i < 16000; ++i) deep += "]}";
    deep += "]}";
    std::ofstream(content / "scenes" / "Deep.json") << deep;
    TimedRun run = Styleduel({"--headless", "--frames", "2", "--content", content.string(), "--scene", "Deep"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("Deep.json: nested deeper than 256 levels"), std::string::npos) << run.err;
}

TEST_F(RobustRun, ADamagedAdSettingsAssetLeavesTheGameWithoutAdsButPlayable) {
    // Three kinds of damage: an empty file, text that is not JSON, and valid JSON whose fields
    // have the wrong types.
    const std::string damaged[] = {"", "{not json", R"({"type": "AdSettings", "InterstitialId": 5, "AppOpenId": [1]})"};
    // Runs one round more than there are damaged texts. In that last round, i = 3, the asset is
    // deleted instead of overwritten.
    for (size_t i = 0; i <= std::size(damaged); ++i) {
        SCOPED_TRACE(i);
        fs::path content = dir_ / ("content" + std::to_string(i));
        fs::copy(kGameContent, content, fs::copy_options::recursive);
        if (i < std::size(damaged)) std::ofstream(content / "assets" / "AdSettings.json") << damaged[i];
        else fs::remove(content / "assets" / "AdSettings.json");
        // A fresh data folder per round, so a start event logged by an earlier round cannot
        // satisfy the check below.
        fs::path data = dir_ / ("data" + std::to_string(i));
        TimedRun run = Styleduel({"--headless", "--seed", "1", "--seconds", "8", "--content", content.string()}, data);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("Ad settings unavailable"), std::string::npos) << run.err;
        std::vector<std::string> events = EventNames(data);
        EXPECT_NE(std::find(events.begin(), events.end(), "primary:R0Game_Start"), events.end())
            << "the main menu never started";
    }
}

TEST_F(RobustRun, EndingARunDuringAFetchThatGetsNoAnswerIsCleanAndQuick) {
    // Removes any real display from the environment and selects SDL's dummy drivers, so the
    // windowed run needs neither a screen nor a sound device.
    const std::string offscreen = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
    const std::vector<std::string> headless = {"--headless", "--seconds", "0.3"};
    const std::vector<std::string> window = {"--quit-after", "0.5", "--window", "180x320"};
    // Takes the arguments by value, so headless and window keep their form without a source for
    // the next scheme.
    auto with = [](std::vector<std::string> args, const std::string& url) {
        args.insert(args.end(), {"--remote-config", url});
        return args;
    };
    // Measured against the same runs without a source: waiting out the transfer's 5 s time-out
    // would add that much.
    const double plainHeadless = Styleduel(headless).seconds;
    const double plainWindow = Styleduel(window, dir_ / "data", offscreen).seconds;
    for (const char* scheme : {"https", "http"}) {
        SCOPED_TRACE(scheme);
        TinyHttpServer::Silent server;
        TimedRun run = Styleduel(with(headless, server.url(scheme)));
        EXPECT_EQ(run.status, 0) << run.err;
        // If the plain run takes 1 s, the limit is 3.5 s, while waiting out the 5 s time-out would
        // take about 6 s. The margin leaves room for a slow machine and still separates the two.
        EXPECT_LT(run.seconds, plainHeadless + 2.5) << "the transfer's time-out was waited out";

        run = Styleduel(with(window, server.url(scheme)), dir_ / "data", offscreen);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_LT(run.seconds, plainWindow + 2.5) << "the transfer's time-out was waited out";
    }
}

TEST_F(RobustRun, SeededHeadlessRunsLogTheSameEventsWhateverTheServersSpeed) {
    // The first interstitial unit fails, so the ad network's start shows in the log.
    fs::path ads = Write("ads.json", R"({"units": {"styleduel-network-interstitial-1": {"fill": false}}, "default": {"latency": 0.2}})");
    std::vector<std::vector<std::string>> logs;
    // The slow server is compared with a fast one, and the fast run is repeated. If the two fast
    // logs differed, the runs would not be repeatable at all, whatever the delay.
    for (int delayMs : {0, 1500, 0}) {
        SCOPED_TRACE(delayMs);
        TinyHttpServer server(500, "", 1, std::chrono::milliseconds(delayMs));
        // The folder number is the count of logs so far (data0, data1, data2), so each log holds
        // the events of a single run.
        fs::path data = dir_ / ("data" + std::to_string(logs.size()));
        TimedRun run = Styleduel({"--headless", "--seed", "1", "--seconds", "6", "--ads", ads.string(), "--remote-config",
                                 server.url()},
                                data);
        ASSERT_EQ(run.status, 0) << run.err;
        logs.push_back(EventNames(data));
    }
    // Three empty logs would also be equal, so at least one event is required first.
    ASSERT_FALSE(logs[0].empty());
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_EQ(logs[0], logs[2]);
}

TEST_F(RobustRun, TheEventLogIsNeverWrittenThroughASymbolicLink) {
    fs::path data = dir_ / "data";
    fs::create_directories(data);
    fs::path elsewhere = Write("precious.txt", "keep me\n");
    // The link is planted before the run, at the very path where the game keeps its event log.
    fs::create_symlink(elsewhere, data / "analytics.jsonl");
    TimedRun run = Styleduel({"--headless", "--seconds", "6"}, data);
    // Refusing the log must not stop the game: the run still ends normally.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(elsewhere), "keep me\n");
    size_t first = run.err.find("symbolic link");
    ASSERT_NE(first, std::string::npos) << run.err;
    // Searches again from one character past the first hit; finding nothing means the message
    // appeared exactly once, although the run lasts for many frames.
    EXPECT_EQ(run.err.find("symbolic link", first + 1), std::string::npos) << "reported once: " << run.err;
}

}  // namespace
