// The real main menu through the styleduel binary: the matching panel closed mid-search and
// opened again.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ShellFiles.h"

namespace {

namespace fs = std::filesystem;

using testsupport::Quote;
using testsupport::ReadFile;

class MatchingPanelScript : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("styleduel-matching-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// Plays `script` on the main menu; returns the exit status and leaves the output in `out`.
    int Play(const std::string& script, std::string& out) {
        std::ofstream(dir_ / "play.txt") << script;
        const std::string command = Quote(STYLEDUEL_BINARY) + " --headless --scene MainMenu --seed 5 --data-dir " +
                                    Quote((dir_ / "data").string()) + " --script " + Quote((dir_ / "play.txt").string()) +
                                    " >" + Quote((dir_ / "out.txt").string()) + " 2>&1 </dev/null";
        const int raw = std::system(command.c_str());
        out = ReadFile(dir_ / "out.txt");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    /// The custom events the secondary analytics service received, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        std::istringstream lines(ReadFile(dir_ / "data" / "analytics.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.value("service", "") == "secondary" && j.value("kind", "") == "custom")
                names.push_back(j.value("name", ""));
        }
        return names;
    }

    fs::path dir_;
};

TEST_F(MatchingPanelScript, ClosedWhileSearchingAndOpenedAgainItFindsARivalAndStartsTheBattle) {
    // The longest search takes 8.8 s; the first one is closed 2 s in, during the avatar shuffle.
    std::string out;
    ASSERT_EQ(0, Play("wait 1\n"
                      "tap-label Accept\n"
                      "wait 0.5\n"
                      "tap-label PLAY\n"
                      "wait 2\n"
                      "tap Canvas/Panels/Matching/CloseButton\n"
                      "wait 0.5\n"
                      "tap-label PLAY\n"
                      "wait 9.5\n"
                      "tap-label START\n"
                      "wait 1\n",
                      out))
        << out;
    const std::vector<std::string> events = Events();
    EXPECT_EQ(1, std::count(events.begin(), events.end(), "R0Scene_Selection_Start")) << out;
    EXPECT_EQ(1, std::count(events.begin(), events.end(), "R0Battle_Started")) << out;
}

}  // namespace
