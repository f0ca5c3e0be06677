#pragma once

#include "engine/audio/Mixer.h"

namespace engine {

class RecordingMixer;

/// Where sounds go: the installed mixer, or the built-in RecordingMixer when none is.
class Audio {
public:
    /// Installs `mixer` (not owned; it must outlive its use). Null goes back to the recorder.
    static void SetMixer(Mixer* mixer);
    /// The mixer sounds play on now.
    static Mixer& GetMixer();
    /// The built-in recording mixer (whether or not it is the current one).
    static RecordingMixer& Recorder();
};

}  // namespace engine
