#pragma once

#include "Synth.h"

#include <functional>
#include <string>
#include <vector>

namespace sound {

/// The shared loudness every effect and both music loops are normalised to (RMS, full scale 1).
inline constexpr double targetRms = 0.14;

/// One generated sound: its resource path (without ".wav"), whether it loops, and its samples.
struct SoundDef {
    std::string path;
    bool loop = false;
    std::function<Track()> make;
};

/// Every sound the game plays, in a fixed order; each `make` returns normalised samples.
std::vector<SoundDef> allSounds();

/// Sound effects (Effects.cpp) and music loops (Music.cpp), before normalisation.
Track effect(const std::string& name);
Track music(const std::string& name);

/// Adds `src` into `dst` at `gain`, sample by sample (lengths must match).
void mixInto(Track& dst, const Track& src, double gain);

}  // namespace sound
