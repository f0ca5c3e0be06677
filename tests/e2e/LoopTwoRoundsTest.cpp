// Two whole rounds from launch through the real scenes, played by the binary's --autoplay.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

/// What --autoplay printed for one round.
struct Round {
    int player = 0, opponent = 0, reward = 0, trophies = 0, gems = 0, city = 0;
    bool won = false;
};

class LoopTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("styleduel-loop-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// Runs the binary with `arguments` and the test's data directory; returns the exit status.
    int Run(const std::string& arguments, std::string& out) {
        std::string command = std::string("'") + STYLEDUEL_BINARY + "' " + arguments + " --data-dir '" +
                              (dir_ / "data").string() + "' >'" + (dir_ / "out.txt").string() + "' 2>'" +
                              (dir_ / "err.txt").string() + "' </dev/null";
        int raw = std::system(command.c_str());
        out = Read(dir_ / "out.txt");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string Errors() const { return Read(dir_ / "err.txt"); }

    /// The round lines of an autoplay run, in order.
    static std::vector<Round> Rounds(const std::string& out) {
        static const std::regex line(
            R"(round (\d+): player (-?\d+), opponent (-?\d+), (win|loss), reward (\d+), trophies (\d+), gems (\d+), city (\d+))");
        std::vector<Round> rounds;
        for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            EXPECT_EQ(std::stoi(m[1]), static_cast<int>(rounds.size()) + 1);
            rounds.push_back({std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[5]), std::stoi(m[6]), std::stoi(m[7]),
                              std::stoi(m[8]), m[4] == "win"});
        }
        return rounds;
    }

    /// The event names one analytics service received, in order.
    std::vector<std::string> Events(const std::string& service, const std::string& kind) const {
        std::vector<std::string> names;
        std::ifstream in(dir_ / "data" / "analytics.jsonl");
        for (std::string text; std::getline(in, text);) {
            auto record = nlohmann::json::parse(text, nullptr, false);
            if (record.is_discarded()) continue;
            if (record.value("service", "") == service && record.value("kind", "") == kind)
                names.push_back(record.value("name", ""));
        }
        return names;
    }

    /// The stored values, as --print-prefs lists them.
    std::map<std::string, std::string> Prefs() {
        std::string out;
        EXPECT_EQ(Run("--print-prefs", out), 0);
        std::map<std::string, std::string> values;
        std::istringstream lines(out);
        for (std::string l; std::getline(lines, l);)
            if (auto eq = l.find('='); eq != std::string::npos) values[l.substr(0, eq)] = l.substr(eq + 1);
        return values;
    }

    fs::path dir_;
};

TEST_F(LoopTest, TwoRoundsFromLaunchLogTheRoadOfEachRoundAndStoreWhatTheyPaid) {
    std::string out;
    ASSERT_EQ(Run("--autoplay 2 --seed 7", out), 0) << out << Errors();
    const std::vector<Round> rounds = Rounds(out);
    ASSERT_EQ(rounds.size(), 2u) << out;

    // Each round: the menu, the matching's start button (and its click, once the tutorial is
    // over), the versus screen, the toggle to the make-up page, the preview, the reveal, the
    // verdict and the closing of the result panel; the third menu visit opens.
    std::vector<std::string> expected = {"Loading_Event"};
    int wins = 0, gems = 50;
    for (int r = 0; r < 2; ++r) {
        const std::string n = std::to_string(r);
        const Round& round = rounds[r];
        SCOPED_TRACE("round " + std::to_string(r + 1));
        EXPECT_EQ(round.won, round.player > round.opponent);
        if (round.won) {
            EXPECT_TRUE(round.reward == 100 || round.reward == 150 || round.reward == 200 || round.reward == 250);
        } else {
            EXPECT_GE(round.reward, 10);
            EXPECT_LE(round.reward, 24);
        }
        wins += round.won ? 1 : 0;
        gems += round.reward;
        EXPECT_EQ(round.gems, gems);
        EXPECT_EQ(round.trophies, wins);
        // The start button's own event waits for the tutorial, which the first round's toggle ends.
        std::vector<std::string> steps = {"Game_Start", "Scene_Selection_Start"};
        if (r > 0) steps.push_back("Start_Button_Click");
        for (const char* step : {"Battle_Started", "Makeup_click", "Submit_button", "Battle_Ended"}) steps.push_back(step);
        for (const std::string& step : steps) expected.push_back("R" + n + step);
        expected.push_back(round.won ? "Battle_win" : "Battle_lose");
        expected.push_back(round.won ? "Win Replayed" : "Lose Replayed");
    }
    expected.push_back("R2Game_Start");
    EXPECT_EQ(Events("secondary", "custom"), expected);
    EXPECT_EQ(Events("primary", "design"), expected);

    std::map<std::string, std::string> prefs = Prefs();
    EXPECT_EQ(prefs["TotalGames"], "2");
    EXPECT_EQ(prefs["privacyOpener"], "3");
    EXPECT_EQ(prefs["gemsCount"], std::to_string(gems));
    EXPECT_EQ(prefs.count("Trophies") ? prefs["Trophies"] : "0", std::to_string(wins));
    EXPECT_EQ(prefs.count("TotalWins") ? prefs["TotalWins"] : "0", std::to_string(wins));
    EXPECT_EQ(prefs.count("currentTrophies") ? prefs["currentTrophies"] : "0", std::to_string(wins));
    EXPECT_TRUE(prefs.count("MapAreaCount"));
}

TEST_F(LoopTest, AFullyDressingPlayerWinsItsShareAndSevenWinsReachTheNextCity) {
    // Both pages dressed against an opponent in all eleven categories wins about three rounds in
    // four; a player who left the make-up page bare would lose nearly all of them.
    constexpr int kRounds = 14;
    std::string out;
    ASSERT_EQ(Run("--autoplay " + std::to_string(kRounds) + " --seed 7", out), 0) << out << Errors();
    const std::vector<Round> rounds = Rounds(out);
    ASSERT_EQ(rounds.size(), static_cast<size_t>(kRounds)) << out;
    int wins = 0;
    for (const Round& round : rounds) {
        wins += round.won ? 1 : 0;
        EXPECT_EQ(round.trophies, wins);
        // The first city asks for 7 trophies, the second for 14.
        EXPECT_EQ(round.city, wins >= 7 ? 1 : 0) << "after " << wins << " wins";
    }
    EXPECT_GE(wins, 7) << out;
    std::map<std::string, std::string> prefs = Prefs();
    EXPECT_EQ(prefs["TotalWins"], std::to_string(wins));
    EXPECT_EQ(prefs["currentCity"], wins >= 7 ? "1" : "0");
}

TEST_F(LoopTest, ASecondRunKeepsTheAcceptedNoticeAndCarriesOnCounting) {
    std::string out;
    ASSERT_EQ(Run("--autoplay 1 --seed 3", out), 0) << out << Errors();
    ASSERT_EQ(Run("--autoplay 1 --seed 4", out), 0) << out << Errors();
    EXPECT_EQ(Prefs()["TotalGames"], "2");
    // The notice was accepted once: the stored value stays 3.
    EXPECT_EQ(Prefs()["privacyOpener"], "3");
    std::vector<std::string> starts;
    for (const std::string& name : Events("secondary", "custom"))
        if (name.find("Game_Start") != std::string::npos) starts.push_back(name);
    EXPECT_EQ(starts, (std::vector<std::string>{"R0Game_Start", "R1Game_Start", "R1Game_Start", "R2Game_Start"}));
}

TEST_F(LoopTest, AStepThePlayerCannotTakeEndsTheRunWithStatusOne) {
    // Started in the round, the player never sees the main menu it begins from.
    std::string out;
    EXPECT_EQ(Run("--autoplay 1 --seed 1 --scene GamePlayScene", out), 1) << out;
    EXPECT_NE(Errors().find("autoplay: round 1: no main menu within 15 s"), std::string::npos) << Errors();
    EXPECT_TRUE(Rounds(out).empty());
}

TEST_F(LoopTest, AutoplayRejectsABadRoundCount) {
    std::string out;
    EXPECT_EQ(Run("--autoplay 0", out), 2);
    EXPECT_EQ(Run("--autoplay many", out), 2);
}

}  // namespace
