// One whole round through the real binary, headless: the gameplay scene from its start, dressing,
// the result sequence, the result panel and its close button, up to the main menu's start.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ShellFiles.h"

namespace {

namespace fs = std::filesystem;

using testsupport::Quote;
using testsupport::ReadFile;

// Fixture that drives the real binary as a child process through the shell, so a test sees just
// what reaches disk. A test writes a script file, runs it with Styleduel, then reads out.txt, the
// analytics log and the stored values. Prefs starts the binary again on the same data directory,
// which shows that values outlive the process that wrote them.
class RoundToMainMenuTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps tests apart, whether they run in one process or in
        // several at once.
        dir_ = fs::temp_directory_path() / ("styleduel-round-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that never reached TearDown may have left under the same name; old
        // stored values would change the expected counts.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// Runs the binary with `args`; returns its exit status and leaves its output in out.txt.
    int Styleduel(const std::vector<std::string>& args) {
        // The data directory is passed on every call, so a second run finds what the first one
        // stored.
        std::string command = Quote(STYLEDUEL_BINARY) + " --data-dir " + Quote((dir_ / "data").string());
        for (const std::string& a : args) command += " " + Quote(a);
        // Each run truncates out.txt, so output that is still needed must be read before the next
        // call. Standard input is /dev/null, so the binary cannot sit waiting on a terminal.
        command += " >" + Quote((dir_ / "out.txt").string()) + " 2>" + Quote((dir_ / "err.txt").string()) + " </dev/null";
        const int raw = std::system(command.c_str());
        // std::system returns a wait status, not an exit code. An end that is not a normal exit
        // becomes -1, which no caller accepts as success.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    /// The stored values, from --print-prefs.
    std::map<std::string, std::string> Prefs() {
        std::map<std::string, std::string> prefs;
        // A failed run gives an empty map, so the caller's expectations fail on missing values.
        if (Styleduel({"--print-prefs"}) != 0) return prefs;
        std::istringstream lines(ReadFile(dir_ / "out.txt"));
        // Splits at the first '=', so "TotalGames=1" becomes key TotalGames with value 1 and a
        // value may itself contain '='. Lines without one are skipped.
        for (std::string line; std::getline(lines, line);)
            if (auto eq = line.find('='); eq != std::string::npos) prefs[line.substr(0, eq)] = line.substr(eq + 1);
        return prefs;
    }

    /// The primary service's design events, in order.
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        std::istringstream lines(ReadFile(dir_ / "data" / "analytics.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            // Parsing with exceptions off turns a malformed line into a discarded value, which is
            // not an object and so is skipped.
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.value("service", "") == "primary" && j.value("kind", "") == "design")
                names.push_back(j.value("name", ""));
        }
        return names;
    }

    // Holds scripts, captured output and the screenshot; the binary's own files go in its "data"
    // subdirectory.
    fs::path dir_;
};

// The seed is fixed, but the test accepts a win or a loss: it learns the outcome from the output
// and then checks the events and payment that belong to it.
TEST_F(RoundToMainMenuTest, AFullyDressedRoundEndsOnItsResultPanelAndClosingItPaysAndLoadsTheMainMenu) {
    // Every category gets an item, the make-up ones from the make-up page, so the result is
    // asked for in make-up mode.
    std::ostringstream script;
    // A prefix: the loop appends the category number, giving Cat0 to Cat10. The item path is
    // complete, so the same grid button is tapped for each category.
    const std::string bar = "Canvas/GameplayUI/CategoryBar/Viewport/Content/Cat";
    const std::string item = "Canvas/GameplayUI/DownGrid/Viewport/Content/Btn2";
    script << "wait 1\n";
    for (int c = 0; c < 11; ++c) {
        // Categories 7 to 10 are tapped on the make-up page, so the page is switched once, just
        // before the first of them.
        if (c == 7) script << "tap Canvas/GameplayUI/MakeUpButton\nwait 0.8\n";
        script << "tap " << bar << c << "\nwait 0.4\ntap " << item << "\nwait 0.3\n";
    }
    // The long wait lets the result sequence reach its panel before the screenshot. The last one
    // leaves time for the main menu to start, whose event is expected below.
    script << "tap Canvas/GameplayUI/PreviewButton\n"
              "wait 19\n"
              "screenshot " << (dir_ / "panel.png").string() << "\n"
              "tap-label Continue\n"
              "wait 1.5\n";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the binary opens it.
    std::ofstream(dir_ / "round.txt") << script.str();

    ASSERT_EQ(0, Styleduel({"--script", (dir_ / "round.txt").string(), "--scene", "GamePlayScene", "--seed", "6"}))
        << ReadFile(dir_ / "err.txt");
    // Read now, because Prefs runs the binary again and overwrites out.txt.
    const std::string out = ReadFile(dir_ / "out.txt");
    // The output names the object that the label was resolved to, and its path tells which panel
    // was open.
    const bool won = out.find("tap-label Continue = Canvas/WinPanel/Card/Close") != std::string::npos;
    const bool lost = out.find("tap-label Continue = Canvas/LosePanel/Card/Close") != std::string::npos;
    ASSERT_TRUE(won || lost) << out;
    EXPECT_TRUE(fs::exists(dir_ / "panel.png"));

    std::vector<std::string> events = Events();
    const std::vector<std::string> expected = {"R0Submit_button", "R0Battle_Ended", won ? "Battle_win" : "Battle_lose",
                                               won ? "Win Replayed" : "Lose Replayed", "R1Game_Start"};
    // Must stop the test when it fails: with fewer events, the iterator below would point before
    // the start of the vector.
    ASSERT_GE(events.size(), expected.size());
    // The gameplay scene's own events come first (page switch); the round's end is the tail.
    EXPECT_EQ(expected, std::vector<std::string>(events.end() - static_cast<long>(expected.size()), events.end()));

    std::map<std::string, std::string> prefs = Prefs();
    // Indexing a missing key yields an empty string, so an absent value fails the comparison.
    EXPECT_EQ("1", prefs["TotalGames"]);
    // std::stoi throws on an empty string, so a missing gem count is read as "0".
    const int gems = std::stoi(prefs.count("gemsCount") ? prefs["gemsCount"] : "0");
    if (won) {
        EXPECT_EQ("1", prefs["Trophies"]);
        EXPECT_EQ("1", prefs["currentTrophies"]);
        EXPECT_EQ("1", prefs["TotalWins"]);
        EXPECT_TRUE(gems == 100 || gems == 150 || gems == 200 || gems == 250) << gems;
    } else {
        // Uses count because indexing would insert the key. For the same reason nothing on this
        // path may index Trophies earlier.
        EXPECT_EQ(0u, prefs.count("Trophies"));
        EXPECT_GE(gems, 10);
        EXPECT_LE(gems, 24);
    }
}

// The script quits with the panel still open and never taps Continue, so whatever Prefs finds was
// stored before the panel was closed. No item is chosen here; the preview is requested straight
// away.
TEST_F(RoundToMainMenuTest, QuittingOnTheResultPanelKeepsEverythingTheRoundPaid) {
    std::ofstream(dir_ / "quit.txt") << "wait 1\ntap Canvas/GameplayUI/PreviewButton\nwait 19\n"
                                        "screenshot " << (dir_ / "panel.png").string() << "\nquit\n";
    ASSERT_EQ(0, Styleduel({"--script", (dir_ / "quit.txt").string(), "--scene", "GamePlayScene", "--seed", "6"}))
        << ReadFile(dir_ / "err.txt");
    // The screenshot comes after the long wait, so its file proves the script got that far.
    ASSERT_TRUE(fs::exists(dir_ / "panel.png")) << "the script did not reach the panel";

    std::map<std::string, std::string> prefs = Prefs();
    EXPECT_EQ("1", prefs["TotalGames"]);
    const int gems = std::stoi(prefs.count("gemsCount") ? prefs["gemsCount"] : "0");
    // No label is tapped in this script, so the outcome is taken from the stored win count instead
    // of the output.
    if (prefs["TotalWins"] == "1") {
        EXPECT_EQ("1", prefs["Trophies"]);
        EXPECT_TRUE(gems == 100 || gems == 150 || gems == 200 || gems == 250) << gems;
    } else {
        EXPECT_GE(gems, 10) << "the lost round's gems were forfeited";
        EXPECT_LE(gems, 24);
    }
}

}  // namespace
