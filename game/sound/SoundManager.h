#pragma once
// SoundManager: the game's music (title tune, one tune per map concept, the shop tune) and its
// named effects, and the player's two switches (effects mute, music on/off) in the preference
// store.
//
//   SoundManager::Instance->PlayClick();
//   SoundManager::Instance->PlaySound(SoundManager::Instance->coin, true, 1.0f);
//   SoundManager::Instance->PlayTitleMusic();   // PlayBGM() at a run's start, StopBGM() at its end
//
// One instance, kept across scene loads; a second one destroys itself at once. Place() builds
// the object with its two channels and the clips of the game's content.

#include <functional>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "game/Common.h"
#include "game/rules/Multicast.h"
#include "game/rules/SceneCarry.h"
#include "game/sound/Sound.h"

namespace loglark {

class SoundManager : public Component {
public:
    enum class PlayingState { Playing = 0, Paused = 1, Stopped = 2 };

    static constexpr std::string_view MUTE_PREF_KEY = "MutePreference";
    static constexpr int MUTED = 1;
    static constexpr int UN_MUTED = 0;
    static constexpr std::string_view MUSIC_PREF_KEY = "MusicPreference";
    static constexpr int MUSIC_ON = 1;
    static constexpr int MUSIC_OFF = 0;

    // Seconds of the music fades and of the wait before a new map's tune.
    static constexpr float kBgmFadeTime = 2.0f;
    static constexpr float kDelayPlayBgm = 1.5f;

    static inline Ref<SoundManager> Instance;

    // Where PlayBGM() reads the current map concept: the concept manager sets it. Unset, the
    // last concept announced on GameMessage::onChangedConcept (1 before any).
    static inline std::function<int()> conceptSource;

    // Raised with the new state by ToggleMute / ToggleMusic.
    static inline Multicast<bool>& MuteStatusChanged = SceneCarry::muteStatusChanged;
    static inline Multicast<bool>& MusicStatusChanged = SceneCarry::musicStatusChanged;

    // The object "SoundManager" with its music and effect channels and every clip of the
    // game's content (the title tune taken at its first PlayTitleMusic), kept across loads.
    // When an instance exists already, that one is returned and nothing is made.
    static SoundManager* Place();

    int maxSimultaneousSounds = 7;
    Sound button;
    Sound coin;
    Sound rotateTrunk;
    Sound hitTrunk;
    Sound screenOut;
    Sound gameOver;
    Sound tick;
    Sound rewarded;
    Sound title;
    Sound dash_run;
    Sound objectOut;
    Ref<AudioSource> audioMusic;
    Ref<AudioSource> audioSource;
    PlayingState musicState = PlayingState::Stopped;

    // Effects. `sound` must outlive its copies (see Sound).
    void PlaySound(Sound& sound, bool autoScaleVolume = true, float maxVolumeScale = 1.0f);
    void PlayClick();
    // The button click of the scene's sound manager (none in scenes without one): the one way
    // every window and button plays it.
    static void Click() {
        if (Instance) Instance->PlayClick();
    }
    void PlayObjectHit();

    // Music.
    void PlayMusic(Sound& sound, bool loop);
    void PlayTitleMusic();
    // The current map concept's tune ("BGM/BG01" ... "BGM/BG10"); loaded only when the concept
    // changed since the last call. A missing tune is a ResourceError naming it.
    void PlayBGM();
    void StopMusic();
    void StopBGM() { StopMusic(); }
    void OnChangedConcept(int _concept);
    void StopDelayPlayBgm();
    void FadeInBGM();
    void FadeOutBGM();
    void FadeOutBGM_Finish();
    void OnChangeBgmVolume(float v);
    void PauseMusic();
    void ResumeMusic();

    // Switches.
    static bool IsMuted();
    static bool IsMusicOff();
    void SetMute(bool mute);
    void ToggleMute();
    void ToggleMusic();

    // The map concept whose tune is loaded; -1 before the first.
    int lastBgmId() const { return mLastBgmId; }
    const Sound& currentBgm() const { return m_bgm; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine CRPlaySound(Sound& sound, bool autoScaleVolume, float maxVolumeScale);
    Routine DelayPlayBGM();
    void AddEvent();
    void RevEvent();

    bool mActiveEvent = false;
    Coroutine mRoutine_delayPlayBgm;
    Sound m_bgm;
    Tween mTwnBgmFadeInOut;
    int mLastBgmId = -1;
    int mAnnouncedConcept = 1;
    bool mDuplicate = false;
    bool mTitleFromContent = false;
};

}  // namespace loglark
