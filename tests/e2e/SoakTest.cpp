// Autoplays many rounds through the real binary in one process. Built with the sanitizers
// (STYLEDUEL_SANITIZE), this is the soak gate: a leak, a bad access or undefined behaviour in any
// round ends the run with the sanitizer's report. STYLEDUEL_SOAK_ROUNDS sets the number of rounds
// (the CI default is short; tests/e2e/SoakRun runs the 500-round gate).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/ShellFiles.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultRounds = 50;

using testsupport::ReadFile;

int SoakRounds() {
    const char* value = std::getenv("STYLEDUEL_SOAK_ROUNDS");
    int rounds = value ? std::atoi(value) : 0;
    return rounds > 0 ? rounds : kDefaultRounds;
}

TEST(Soak, AutoplayedRoundsRunToTheirEndWithoutASanitizerReportAndCountEveryRound) {
    const fs::path dir = fs::temp_directory_path() / ("styleduel-soak-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const int rounds = SoakRounds();
    // Leak checking is on by default under AddressSanitizer; said here so a caller's options
    // cannot switch it off by accident.
    const std::string command = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1\" '" +
                                std::string(STYLEDUEL_BINARY) + "' --headless --autoplay " + std::to_string(rounds) +
                                " --seed 3 --data-dir '" + (dir / "data").string() + "' >'" + (dir / "out.txt").string() +
                                "' 2>&1 </dev/null";
    const int raw = std::system(command.c_str());
    const std::string out = ReadFile(dir / "out.txt");
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out.substr(out.size() > 8000 ? out.size() - 8000 : 0);
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
        EXPECT_EQ(std::string::npos, out.find(report)) << out;

    const std::string prefsCommand = "'" + std::string(STYLEDUEL_BINARY) + "' --print-prefs --data-dir '" +
                                     (dir / "data").string() + "' >'" + (dir / "prefs.txt").string() + "' 2>&1";
    ASSERT_EQ(0, std::system(prefsCommand.c_str()));
    EXPECT_NE(std::string::npos, ReadFile(dir / "prefs.txt").find("TotalGames=" + std::to_string(rounds) + "\n"));
    fs::remove_all(dir);
}

}  // namespace
