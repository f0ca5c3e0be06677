/*
 * Chooses the background track and plays sound effects for the whole game, with two independent
 * preferences as gates. Music runs through the single source in bgAudio: a scene method puts its
 * clip there, then SoundCheck starts or stops it by SoundPref. Effects go through PlayTheSound,
 * which tests MusicPref, finds the clip with ClipFor, and either fires a one-shot or takes over
 * the shared looped source. Volume is separate from both paths and touches the music alone.
 */
#include "game/services/SoundsManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "engine/data/TypeBuilder.h"
#include "game/state/PlayerPrefsManager.h"

// The looped source and the lowered flag are not registered here: both are run-time state that the
// methods below build up.
void SoundsManager::Describe(engine::TypeBuilder<SoundsManager>& t) {
    t.Field("bgAudio", &SoundsManager::bgAudio)
        .Field("MainMenuSound", &SoundsManager::MainMenuSound)
        .Field("GamePlaySound", &SoundsManager::GamePlaySound)
        .Field("clickSound", &SoundsManager::clickSound)
        .Field("winSound", &SoundsManager::winSound)
        .Field("loseSound", &SoundsManager::loseSound)
        .Field("dressApplySound", &SoundsManager::dressApplySound)
        .Field("matchSound", &SoundsManager::matchSound)
        .Field("SpinSound", &SoundsManager::SpinSound)
        .Field("spinStopSound", &SoundsManager::spinStopSound)
        .Field("spinRewardSound", &SoundsManager::spinRewardSound)
        .Field("dressClick", &SoundsManager::dressClick)
        .Field("shineSound", &SoundsManager::shineSound)
        .Field("fanfareSound", &SoundsManager::fanfareSound)
        .Method("StopLoopedSound", &SoundsManager::StopLoopedSound)
        .Method("changeSoundVolume", &SoundsManager::changeSoundVolume)
        .Method("SoundCheck", &SoundsManager::SoundCheck)
        .Method("MainMenuSoundPlay", &SoundsManager::MainMenuSoundPlay)
        .Method("SplashSoundPlay", &SoundsManager::SplashSoundPlay)
        .Method("GamePlaySoundPlay", &SoundsManager::GamePlaySoundPlay);
}

void SoundsManager::Awake() { engine::RegisterPersistent(instSound, this); }

// The result points into this manager's own fields, so it must not be kept beyond the manager's
// life. The switch has no default; a value without a case falls through to the warning.
const engine::AudioClip* SoundsManager::ClipFor(soundType currentSound) const {
    switch (currentSound) {
        case soundType::click: return &clickSound;
        case soundType::win: return &winSound;
        case soundType::lose: return &loseSound;
        case soundType::dressupApply: return &dressApplySound;
        case soundType::matchingSound: return &matchSound;
        case soundType::spinSound: return &SpinSound;
        case soundType::spinStop: return &spinStopSound;
        case soundType::spinReward: return &spinRewardSound;
        case soundType::dressClick: return &dressClick;
        case soundType::shineSound: return &shineSound;
        case soundType::fanfare: return &fanfareSound;
    }
    char number[16];
    engine::Log::Warning(std::string("Unknown sound type: ") + soundTypeName(currentSound, number));
    return nullptr;
}

void SoundsManager::PlayTheSound(soundType currentSound, bool loop) {
    if (PlayerPrefsManager::MusicPref() == 1) return;
    const engine::AudioClip* clip = ClipFor(currentSound);
    // Two different misses end here: a null pointer for an unknown value, and an empty clip for a
    // field nobody assigned.
    if (!clip || !*clip) return;
    if (!loop) {
        engine::AudioSource::PlayClipAtPoint(*clip, transform().position());
        return;
    }
    // The stopped source is reused rather than piling up one source per looped request.
    if (engine::AudioSource* old = loopedSoundSource.Get()) old->Stop();
    // Read again because the reference may never have been set or its source may be gone; only
    // then is a new one added.
    engine::AudioSource* source = loopedSoundSource.Get();
    if (!source) {
        source = gameObject()->AddComponent<engine::AudioSource>();
        source->playOnAwake(false);
        loopedSoundSource.Reset(source);
    }
    source->clip(*clip);
    source->loop(true);
    source->Play();
}

// Does not consult MusicPref, so a loop begun before effects were switched off can still be
// stopped.
void SoundsManager::StopLoopedSound() {
    if (engine::AudioSource* source = loopedSoundSource.Get()) source->Stop();
}

void SoundsManager::changeSoundVolume() { SetMusicLowered(!setVolumeDown); }

// The flag is stored even without a music source, and changeSoundVolume flips whatever is stored:
// after SetMusicLowered(true), its next call raises the volume to 0.15.
void SoundsManager::SetMusicLowered(bool lowered) {
    setVolumeDown = lowered;
    if (engine::AudioSource* music = bgAudio.Get()) music->volume(setVolumeDown ? 0.05f : 0.15f);
}

void SoundsManager::SoundCheck() {
    engine::AudioSource* music = bgAudio.Get();
    if (!music) return;
    int pref = PlayerPrefsManager::SoundPref();
    if (pref == 0)
        music->Play();
    else if (pref == 1)
        music->Stop();
}

// The clip is set before SoundCheck because Play starts whatever clip is selected. With SoundPref
// 1 the choice still sticks, so switching music on later plays this track.
void SoundsManager::MainMenuSoundPlay() {
    if (engine::AudioSource* music = bgAudio.Get()) music->clip(MainMenuSound);
    SoundCheck();
}

void SoundsManager::SplashSoundPlay() { MainMenuSoundPlay(); }

void SoundsManager::GamePlaySoundPlay() {
    if (engine::AudioSource* music = bgAudio.Get()) music->clip(GamePlaySound);
    SoundCheck();
}
