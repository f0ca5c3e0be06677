// Kills the real game with SIGKILL at random moments of autoplayed rounds, over and over in one
// data directory, and checks after every kill that what was stored survived: the preference
// store opens, its counters describe a whole number of rounds and agree with the rounds the
// analytics log shows as finished, and no stored value ever goes backwards.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ShellFiles.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 20;
// More rounds than any run lives through: every run ends by the kill, never by itself.
constexpr const char* kEndlessRounds = "10000";

/// Counters that only ever grow in this game: a lower value after a kill is a lost write.
const char* const kNeverDecrease[] = {"Trophies",  "gemsCount",     "ticketsCount",     "TotalWins",
                                      "TotalGames", "currentReward", "tutorialPrefs",    "privacyOpener",
                                      "requiredTrophies"};

using testsupport::ReadFile;

/// Starts the binary with its output in `log`; returns the child's pid, or -1.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& log) {
    std::vector<char*> argv;
    std::string binary = STYLEDUEL_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    int error = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

/// Runs the binary to its end; returns its exit status (-1 when it did not exit normally).
int RunToEnd(const std::vector<std::string>& args, const fs::path& log) {
    pid_t pid = Spawn(args, log);
    if (pid < 0) return -1;
    int raw = 0;
    waitpid(pid, &raw, 0);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

struct Prefs {
    bool opened = false;
    std::map<std::string, std::string> values;
    int Int(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? 0 : std::atoi(it->second.c_str());
    }
};

/// What the log says happened, counted from the primary service's design events.
struct Rounds {
    int wins = 0, losses = 0;            // verdicts: "Battle_win", "Battle_lose"
    int closedWins = 0, closedLosses = 0;  // result panels closed: "Win Replayed", "Lose Replayed"
    int highestCount = -1;               // the largest TotalGames an "R<count>..." name carried
    int badLines = 0;
    int verdicts() const { return wins + losses; }
};

/// The count in a name built as "R" + TotalGames + a suffix ("R5Game_Start" gives 5), or -1.
int CountIn(const std::string& name) {
    if (name.size() < 3 || name[0] != 'R' || !std::isdigit(static_cast<unsigned char>(name[1]))) return -1;
    size_t end = 1;
    while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
    if (end == name.size() || end - 1 > 9 || !std::isalpha(static_cast<unsigned char>(name[end]))) return -1;
    return std::stoi(name.substr(1, end - 1));
}

Rounds ReadRounds(const fs::path& file) {
    Rounds rounds;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_discarded() || !event.is_object()) {
            ++rounds.badLines;
            continue;
        }
        if (event.value("service", "") != "primary" || event.value("kind", "") != "design") continue;
        const std::string name = event.value("name", "");
        if (name == "Battle_win") ++rounds.wins;
        else if (name == "Battle_lose") ++rounds.losses;
        else if (name == "Win Replayed") ++rounds.closedWins;
        else if (name == "Lose Replayed") ++rounds.closedLosses;
        rounds.highestCount = std::max(rounds.highestCount, CountIn(name));
    }
    return rounds;
}

/// The rounds an autoplay run finished and reported, from its "round N: ..." lines.
struct Reported {
    int rounds = 0, wins = 0, gems = 0;
};

Reported ReadReported(const fs::path& file) {
    Reported reported;
    std::istringstream lines(ReadFile(file));
    for (std::string line; std::getline(lines, line);) {
        int round = 0, player = 0, opponent = 0, reward = 0, trophies = 0, gems = 0, city = 0;
        char verdict[8] = {};
        if (std::sscanf(line.c_str(), "round %d: player %d, opponent %d, %7[a-z], reward %d, trophies %d, gems %d, city %d",
                        &round, &player, &opponent, verdict, &reward, &trophies, &gems, &city) != 8)
            continue;
        ++reported.rounds;
        reported.wins += std::string(verdict) == "win";
        reported.gems += reward;
    }
    return reported;
}

class CrashSafety : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("styleduel-crash-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }

    fs::path data() const { return dir_ / "data"; }
    fs::path RunLog(int kill) const { return dir_ / ("game-" + std::to_string(kill) + ".log"); }

    Prefs PrintPrefs() {
        const fs::path out = dir_ / "prefs.txt";
        fs::remove(out);
        Prefs prefs;
        prefs.opened = RunToEnd({"--print-prefs", "--data-dir", data().string()}, out) == 0;
        std::istringstream lines(ReadFile(out));
        for (std::string line; std::getline(lines, line);) {
            size_t eq = line.find('=');
            if (eq != std::string::npos && eq > 0) prefs.values[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return prefs;
    }

    fs::path dir_;
};

TEST_F(CrashSafety, KilledAtRandomMomentsOfAutoplayedRoundsLosesNothingStoredAndKeepsWholeRoundsThatMatchTheLog) {
    // One whole round from launch, timed: the kills then fall anywhere from the start-up to well
    // into a second round, however fast this build runs.
    const auto calibrationStart = std::chrono::steady_clock::now();
    ASSERT_EQ(0, RunToEnd({"--headless", "--autoplay", "1", "--seed", "100", "--data-dir", data().string()},
                          dir_ / "first.log"))
        << ReadFile(dir_ / "first.log");
    const double roundMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - calibrationStart).count();

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("kill timing seed " + std::to_string(seed) + ", a round from launch takes " +
                 std::to_string(static_cast<int>(roundMs)) + " ms, data in " + dir_.string());
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> aliveMs(0.1 * roundMs, 1.6 * roundMs);

    Prefs before = PrintPrefs();
    ASSERT_TRUE(before.opened);
    int verdictsLostToKills = 0, runsPastAVerdict = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        SCOPED_TRACE("after kill " + std::to_string(kill));
        const int ms = static_cast<int>(aliveMs(random));
        const int verdictsBefore = ReadRounds(data() / "analytics.jsonl").verdicts();
        pid_t pid = Spawn({"--headless", "--autoplay", kEndlessRounds, "--seed", std::to_string(kill), "--data-dir",
                           data().string()},
                          RunLog(kill));
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ASSERT_EQ(0, ::kill(pid, SIGKILL));
        int raw = 0;
        ASSERT_EQ(pid, waitpid(pid, &raw, 0));
        ASSERT_TRUE(WIFSIGNALED(raw)) << "the game ended by itself before the kill at " << ms << " ms: "
                                      << ReadFile(RunLog(kill));

        Prefs after = PrintPrefs();
        ASSERT_TRUE(after.opened) << "the preference store does not open: " << ReadFile(dir_ / "prefs.txt");
        for (const auto& entry : fs::directory_iterator(data()))
            ASSERT_EQ(std::string::npos, entry.path().filename().string().find("corrupt"))
                << "the store was found damaged and moved aside: " << entry.path();
        EXPECT_FALSE(after.values.empty()) << "--print-prefs lists no keys";

        for (const auto& [key, value] : before.values) EXPECT_TRUE(after.values.count(key)) << key << " was lost";
        for (const char* key : kNeverDecrease)
            EXPECT_GE(after.Int(key), before.Int(key)) << key << " went backwards";

        const Rounds rounds = ReadRounds(data() / "analytics.jsonl");
        if (rounds.verdicts() > verdictsBefore) ++runsPastAVerdict;
        EXPECT_EQ(0, rounds.badLines) << "the analytics log has a broken line";
        const int totalGames = after.Int("TotalGames"), totalWins = after.Int("TotalWins");
        // A round's result is stored in one transaction right before its verdict is logged, so
        // the store may hold rounds the log does not show yet (one per kill that came between),
        // never fewer.
        EXPECT_GE(totalGames, rounds.verdicts());
        EXPECT_LE(totalGames - rounds.verdicts(), verdictsLostToKills + 1);
        verdictsLostToKills = totalGames - rounds.verdicts();
        EXPECT_GE(totalGames, rounds.highestCount) << "a logged round count is higher than the stored one";
        EXPECT_GE(totalWins, rounds.wins) << "a logged win that was not stored";
        EXPECT_LE(totalWins - rounds.wins, verdictsLostToKills) << "more unlogged wins than unlogged rounds";
        EXPECT_GE(totalWins, rounds.closedWins) << "a closed win panel whose win was not stored";
        // The stored counters describe whole rounds. Every win brought its trophy (the autoplayed
        // player never spins the wheel). The rounds this run stored are the ones it reported plus
        // at most the one the kill cut after its result was stored, and they brought exactly the
        // reported rewards plus that round's (100 to 250 for a win, 10 to 24 for a loss).
        EXPECT_EQ(after.Int("Trophies"), totalWins) << "a win without its trophy, or a trophy without its win";
        const Reported reported = ReadReported(RunLog(kill));
        const int unreported = totalGames - before.Int("TotalGames") - reported.rounds;
        const int unreportedWins = totalWins - before.Int("TotalWins") - reported.wins;
        const int unreportedGems = after.Int("gemsCount") - before.Int("gemsCount") - reported.gems;
        ASSERT_TRUE(unreported == 0 || unreported == 1) << unreported << " stored rounds the run did not report";
        if (unreported == 0) {
            EXPECT_EQ(0, unreportedWins);
            EXPECT_EQ(0, unreportedGems) << "the stored gems differ from the rewards of the stored rounds";
        } else if (unreportedWins == 1) {
            EXPECT_GE(unreportedGems, 100) << "the cut round's win was stored without its gems";
            EXPECT_LE(unreportedGems, 250);
        } else {
            EXPECT_EQ(0, unreportedWins);
            EXPECT_GE(unreportedGems, 10) << "the cut round's loss was stored without its gems";
            EXPECT_LE(unreportedGems, 24);
        }
        before = after;
        if (HasFailure()) break;
    }
    const Rounds killed = ReadRounds(data() / "analytics.jsonl");
    RecordProperty("verdicts_logged", killed.verdicts());
    RecordProperty("wins_logged", killed.wins);

    // After all that the game still plays rounds to their end in the same data directory.
    ASSERT_EQ(0, RunToEnd({"--headless", "--autoplay", "2", "--seed", "99", "--data-dir", data().string()}, dir_ / "final.log"))
        << ReadFile(dir_ / "final.log");
    const Prefs last = PrintPrefs();
    const Rounds finished = ReadRounds(data() / "analytics.jsonl");
    EXPECT_EQ(finished.verdicts(), killed.verdicts() + 2);
    EXPECT_EQ(last.Int("TotalGames"), before.Int("TotalGames") + 2);
    // Kill moments are scaled to a timed round, but a loaded machine can still stretch every round
    // past its kill; the counters were checked either way, so that is only reported.
    RecordProperty("runs_past_a_verdict", runsPastAVerdict);
    if (runsPastAVerdict == 0) std::fprintf(stderr, "note: no kill came late enough to see a round finish\n");
}

}  // namespace
