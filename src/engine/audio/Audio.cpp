/*
 * Routes playback to the installed mixer, looked up on each GetMixer call, with a recorder created
 * on first use.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/RecordingMixer.h"

namespace engine {
namespace {
Mixer* installed = nullptr;
}

void Audio::SetMixer(Mixer* mixer) { installed = mixer; }

Mixer& Audio::GetMixer() { return installed ? *installed : Recorder(); }

RecordingMixer& Audio::Recorder() {
    static RecordingMixer recorder;
    return recorder;
}

}  // namespace engine
