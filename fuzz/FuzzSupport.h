#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

/// A private scratch directory for this fuzzing process, emptied now and removed at exit.
inline std::filesystem::path ScratchDirectory(const std::string& target) {
    static std::filesystem::path root = [&] {
        auto dir = std::filesystem::temp_directory_path() /
                   ("styleduel-fuzz-" + target + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        });
        return dir;
    }();
    return root;
}

/// Keeps the game's log off stderr (millions of runs would drown the fuzzer's own lines) unless
/// STYLEDUEL_FUZZ_LOG is set, which helps when replaying one input.
inline void QuietLog() {
    bool echo = std::getenv("STYLEDUEL_FUZZ_LOG") != nullptr;
    engine::Log::SetEchoToStderr(echo);
    engine::Log::SetVerbose(echo);
}

/// A line for whoever replays an input with STYLEDUEL_FUZZ_LOG set; nothing otherwise.
inline void Note(std::string_view what) {
    if (std::getenv("STYLEDUEL_FUZZ_LOG") != nullptr)
        std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
}

/// Stops the run with a message when an invariant of the code under test does not hold; the
/// fuzzer records the input as a crash.
inline void Require(bool condition, std::string_view what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
