/*
 * Builds the catalogue of sounds as deferred recipes: each entry pairs a path and loop flag with a
 * closure that synthesises the Track and then normalises it, and no audio is rendered until that
 * closure is called.
 */
#include "Library.h"

namespace sound {

std::vector<SoundDef> allSounds() {
    std::vector<SoundDef> out;
    // The closure copies the name because it runs after this parameter has gone.
    auto fx = [&](const std::string& name, bool loop) {
        out.push_back({"Sounds/" + name, loop, [name] {
                           Track t = effect(name);
                           t.normalise(targetRms);
                           return t;
                       }});
    };
    fx("click", false);
    fx("win", false);
    fx("lose", false);
    fx("dressupApply", false);
    // This flag has to agree with the loop argument matchingSound() gives its Track.
    fx("matchingSound", true);
    fx("spinSound", false);
    fx("spinStop", false);
    fx("spinReward", false);
    fx("dressClick", false);
    fx("shineSound", false);
    fx("fanfare", false);
    for (const char* name : {"musicMainMenu", "musicGameplay"}) {
        const std::string n = name;
        out.push_back({"Sounds/" + n, true, [n] {
                           Track t = music(n);
                           t.normalise(targetRms);
                           return t;
                       }});
    }
    return out;
}

void mixInto(Track& dst, const Track& src, double gain) { dst.mix(src, gain); }

}  // namespace sound
