#pragma once
// PSoundManager: the window and tween layer's sound service. Three channels (music, effects,
// interface sounds) with their own stored volumes and mute flags.
//
//   PSoundManager::Ready();                       // once, at the game's preparation
//   PSoundManager::ins->PlayOneShot(clip);       // a tween's sound step
//   PSoundManager::ins->PlayUiSound(clip);       // a button's own click
//   PSoundManager::ins->PlayBgmFade(clip);       // music, crossing over in 0.5 s
//
// Every Play… does nothing for a null clip. Fades run on real time, so they go on while the
// game is paused.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "game/Common.h"
#include "game/rules/Multicast.h"

namespace loglark {

class PSoundBox;

class PSoundManager : public Component {
public:
    static constexpr float FADE_TIME = 1.0f;  // kept for reference: the fades take kFadeTime
    static constexpr float kFadeTime = 0.5f;
    static constexpr float MIXER_INTERVAL = 0.2f;

    static constexpr std::string_view KEY_VOLUME_BGM = "dl2ai2o2909daBgm";
    static constexpr std::string_view KEY_VOLUME_EFFECT = "dozdk29d2Effect";
    static constexpr std::string_view KEY_MUTE_BGM = "dlieeoai2o2909daBgm";
    static constexpr std::string_view KEY_MUTE_EFFECT = "do30i39dk29d2Effect";

    static inline Ref<PSoundManager> ins;

    // The service, made on first call (object "PSoundManager", kept across loads) with its
    // channels set from the stored values.
    static PSoundManager* Ready();

    Ref<AudioSource> mAudioBgm;
    Ref<AudioSource> mAudioEffect;
    Ref<AudioSource> mAudioUi;

    // Raised after a mute flag or the effect volume changed.
    Multicast<> onChangedMute;
    Multicast<> onChangedEffectVolume;

    // Stored values; each setter applies, stores and tells.
    float volumeBgm() const { return mVolumeBgm; }
    void SetVolumeBgm(float v);
    float volumeEffect() const { return mVolumeEffect; }
    void SetVolumeEffect(float v);
    bool muteBgm() const { return mMuteBgm; }
    void SetMuteBgm(bool mute);
    bool muteEffect() const { return mMuteEffect; }
    void SetMuteEffect(bool mute);
    // Both flags.
    void SetMute(bool mute);

    void PlayOneShot(const std::shared_ptr<AudioClip>& clip);
    // Cuts off the interface sound playing before.
    void PlayUiSound(const std::shared_ptr<AudioClip>& clip);
    // At most once per clip in each MIXER_INTERVAL window.
    void PlayEffect_Mix(const std::shared_ptr<AudioClip>& clip);

    void PlayBgmFade(const std::shared_ptr<AudioClip>& clip);
    void PlayBgmFade_01();
    void BGM_FadeIn(const std::shared_ptr<AudioClip>& clip);
    void BGM_FadeOut();
    void StopBGM();
    // kept: part of the game's interface; nothing calls these yet.
    void StopFadeInOutProcess();
    void StopFadeInOutTween();
    void SetBgmNull();
    std::shared_ptr<AudioClip> clipCurrentBgm() const;
    bool isPlayingBgm() const;
    void SetBGMLoop(bool loop);

    // A new sound box on the effect settings; the service keeps it in its list.
    PSoundBox* GetSoundBox();
    // The boxes made and not yet destroyed.
    std::vector<PSoundBox*> soundBoxes() const;

    void Update() override;
    void OnDestroy() override;

private:
    void InitAudioSource();

    bool mMuteBgm = false;
    bool mMuteEffect = false;
    float mVolumeBgm = 1.0f;
    float mVolumeEffect = 1.0f;
    std::vector<Ref<PSoundBox>> mSoundBoxAll;
    Tween mBgmFadeInOut;
    std::shared_ptr<AudioClip> mClipNextBgm;
    float mRemainToClear = 0.0f;
    bool mSomethingInBuffer = false;
    std::vector<std::shared_ptr<AudioClip>> mClipBuffer;
};

}  // namespace loglark
