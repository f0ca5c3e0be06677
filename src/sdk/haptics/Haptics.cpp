/*
 * Keeps haptic requests in one process-wide list and logs each by name. Nothing here locks the
 * list, and it grows until Clear is called.
 */
#include "sdk/haptics/Haptics.h"

#include <string>

#include "engine/core/Log.h"

namespace {
std::vector<HapticTypes>& Record() {
    static std::vector<HapticTypes> requests;
    return requests;
}
}  // namespace

void Haptics::Play(HapticTypes kind) {
    Record().push_back(kind);
    engine::Log::Debug(std::string("Haptic: ") + Name(kind));
}

// Returns the live list, not a copy: later Play and Clear calls change what the caller sees.
const std::vector<HapticTypes>& Haptics::Requests() { return Record(); }

void Haptics::Clear() { Record().clear(); }

const char* Haptics::Name(HapticTypes kind) {
    switch (kind) {
        case HapticTypes::MediumImpact: return "MediumImpact";
        case HapticTypes::HeavyImpact: return "HeavyImpact";
    }
    return "Unknown";
}
