#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/soundType.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The persistent owner of the background music and of every sound effect. The first manager
/// registers in `instSound` and survives scene loads; a later one removes its own object.
class SoundsManager : public engine::Component {
public:
    /// The one live manager; null until the first is created (and once it is gone).
    static inline engine::Ref<SoundsManager> instSound;

    engine::Ref<engine::AudioSource> bgAudio;
    engine::AudioClip MainMenuSound;
    engine::AudioClip GamePlaySound;

    engine::AudioClip clickSound;
    engine::AudioClip winSound;
    engine::AudioClip loseSound;
    engine::AudioClip dressApplySound;
    engine::AudioClip matchSound;
    engine::AudioClip SpinSound;
    engine::AudioClip spinStopSound;
    engine::AudioClip spinRewardSound;
    engine::AudioClip dressClick;
    engine::AudioClip shineSound;
    engine::AudioClip fanfareSound;

    /// The source of the looped effect playing now (or stopped last); may be null.
    engine::Ref<engine::AudioSource> loopedSoundSource;
    bool setVolumeDown = false;

    static void Describe(engine::TypeBuilder<SoundsManager>& t);

    void Awake() override;

    /// Plays one effect once, or looped (replacing the looped effect), unless effects are
    /// switched off (MusicPref 1). Unknown values are logged; unassigned clips are skipped.
    void PlayTheSound(soundType currentSound, bool loop);
    /// Stops the looped effect, if any; the reference stays set.
    void StopLoopedSound();
    /// Alternates the music volume: 0.05 on odd calls, 0.15 on even ones.
    void changeSoundVolume();
    /// Lowers the music to 0.05 or brings it back to 0.15, whatever it was before.
    void SetMusicLowered(bool lowered);
    /// Applies SoundPref to the music: 0 restarts it from the top, 1 stops it, else nothing.
    void SoundCheck();
    /// Selects the main menu music, then SoundCheck.
    void MainMenuSoundPlay();
    /// Same as MainMenuSoundPlay (the splash scene shares the main menu music).
    void SplashSoundPlay();
    /// Selects the gameplay music, then SoundCheck.
    void GamePlaySoundPlay();

    /// The clip field for `currentSound`; null for a value outside the table (logged).
    const engine::AudioClip* ClipFor(soundType currentSound) const;
};
