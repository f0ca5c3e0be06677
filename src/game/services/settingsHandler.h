#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The settings screen: three toggles for background music (soundBtn -> SoundPref), sound
/// effects (musicBtn -> MusicPref) and vibration (vibrateBtn -> VibratePref). The toggles'
/// value-changed events are wired to the operations below in the layout.
class settingsHandler : public engine::Component {
public:
    engine::Ref<engine::Toggle> soundBtn;
    engine::Ref<engine::Toggle> vibrateBtn;
    engine::Ref<engine::Toggle> musicBtn;

    static void Describe(engine::TypeBuilder<settingsHandler>& t);

    /// Each time the screen is shown: switches off the toggles whose stored value is 1.
    void OnEnable() override;

    /// Background music on/off (SoundPref 0/1); the music follows at once.
    void enableSound(bool status);
    /// Sound effects on/off (MusicPref 0/1); the next effect request obeys it.
    void enableMusic(bool status);
    /// Vibration on/off (VibratePref 0/1); switching on confirms with one heavy haptic.
    void enableVibrate(bool status);
};
