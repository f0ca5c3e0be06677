#pragma once

#include <vector>

/// The haptic kinds the game asks for.
enum class HapticTypes { MediumImpact, HeavyImpact };

/// Stand-in for the phone's haptics library: one request per call, recorded in memory (for
/// tests and headless runs) and written as a debug log line.
class Haptics {
public:
    /// Requests one haptic of `kind`. Frame thread only.
    static void Play(HapticTypes kind);
    /// Every request since the last Clear, in order.
    static const std::vector<HapticTypes>& Requests();
    static void Clear();
    /// The kind's name ("MediumImpact").
    static const char* Name(HapticTypes kind);
};
