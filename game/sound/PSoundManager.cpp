/*
 * Plays music, effects and interface sounds through three AudioSources on one object, and keeps
 * their volumes and mutes in PlayerPrefs. Ready makes the sources and loads the settings through
 * the same setters that store later changes. Music fades share one tween, so a new fade replaces
 * the running one, and PlayBgmFade parks the next clip in mClipNextBgm until the old tune has
 * faded. Update only runs down the window in which PlayEffect_Mix drops repeated clips.
 */
#include "game/sound/PSoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "game/rules/Const.h"
#include "game/sound/PSoundBox.h"
#include "game/util/SingleInstance.h"

namespace loglark {

namespace {

// A stored volume that is not a number in 0..1 (edited or damaged) falls back to full.
float StoredVolume(std::string_view key) {
    const float v = PlayerPrefs::GetFloat(key, 1.0f);
    // Tested before the clamp, which would let a NaN through because its comparisons are false. A
    // stored 1.7 becomes 1, -0.2 becomes 0, and NaN or infinity becomes 1.
    if (!std::isfinite(v)) return 1.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

float Volume01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

}  // namespace

PSoundManager* PSoundManager::Ready() {
    if (ins) return ins.get();
    GameObject* go = GameObject::Create("PSoundManager");
    DontDestroyOnLoad(go);
    auto* service = go->AddComponent<PSoundManager>();
    TakeInstance(service, ins);
    service->InitAudioSource();
    return service;
}

void PSoundManager::InitAudioSource() {
    auto add = [this] {
        auto* source = gameObject()->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        return source;
    };
    mAudioBgm = add();
    mAudioBgm->SetLoop(true);
    mAudioEffect = add();
    mAudioUi = add();
    // The volume setters write back what they are given, so a damaged stored volume is replaced by
    // its corrected value here.
    SetVolumeBgm(StoredVolume(KEY_VOLUME_BGM));
    SetVolumeEffect(StoredVolume(KEY_VOLUME_EFFECT));
    SetMuteBgm(PlayerPrefs::GetInt(KEY_MUTE_BGM, Const::INT_FALSE) == Const::INT_TRUE);
    SetMuteEffect(PlayerPrefs::GetInt(KEY_MUTE_EFFECT, Const::INT_FALSE) == Const::INT_TRUE);
}

void PSoundManager::OnDestroy() {
    // The tween's callbacks hold a bare this and use mAudioBgm, so they must not outlive the
    // component.
    mBgmFadeInOut.Kill();
    ReleaseInstance(this, ins);
}

// ---- stored settings ----

void PSoundManager::SetVolumeBgm(float v) {
    mVolumeBgm = Volume01(v);
    if (mAudioBgm) mAudioBgm->SetVolume(mVolumeBgm);
    PlayerPrefs::SetFloat(KEY_VOLUME_BGM, mVolumeBgm);
}

void PSoundManager::SetVolumeEffect(float v) {
    mVolumeEffect = Volume01(v);
    if (mAudioUi) mAudioUi->SetVolume(mVolumeEffect);
    if (mAudioEffect) mAudioEffect->SetVolume(mVolumeEffect);
    // Raised once the field holds the new volume, so a listener reading it gets the new value.
    onChangedEffectVolume.Raise();
    PlayerPrefs::SetFloat(KEY_VOLUME_EFFECT, mVolumeEffect);
}

void PSoundManager::SetMuteBgm(bool mute) {
    // An unchanged flag is neither stored nor announced.
    if (mute == mMuteBgm) return;
    mMuteBgm = mute;
    if (mAudioBgm) mAudioBgm->SetMute(mute);
    PlayerPrefs::SetInt(KEY_MUTE_BGM, mute ? Const::INT_TRUE : Const::INT_FALSE);
    onChangedMute.Raise();
}

void PSoundManager::SetMuteEffect(bool mute) {
    if (mute == mMuteEffect) return;
    mMuteEffect = mute;
    if (mAudioEffect) mAudioEffect->SetMute(mute);
    if (mAudioUi) mAudioUi->SetMute(mute);
    PlayerPrefs::SetInt(KEY_MUTE_EFFECT, mute ? Const::INT_TRUE : Const::INT_FALSE);
    onChangedMute.Raise();
}

// onChangedMute is raised for each flag that really changes: twice, once or not at all.
void PSoundManager::SetMute(bool mute) {
    SetMuteBgm(mute);
    SetMuteEffect(mute);
}

// ---- effects and interface sounds ----

void PSoundManager::PlayOneShot(const std::shared_ptr<AudioClip>& clip) {
    if (clip && mAudioEffect) mAudioEffect->PlayOneShot(clip);
}

void PSoundManager::PlayUiSound(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || !mAudioUi) return;
    // The channel holds one clip, so each interface sound takes the place of the last.
    mAudioUi->SetClip(clip);
    mAudioUi->Play();
}

void PSoundManager::PlayEffect_Mix(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || !mAudioEffect) return;
    // Clips are compared by pointer and share one window that later clips don't extend. With 0.2
    // s: clip A plays at 0, its repeat at 0.1 is dropped, B plays at 0.15, and once 0.2 has passed
    // both may play again.
    if (std::find(mClipBuffer.begin(), mClipBuffer.end(), clip) != mClipBuffer.end()) return;
    // The first window is as long as the others (the counter would otherwise start at 0 and
    // let a clip through twice in the first 0.2 s).
    if (!mSomethingInBuffer && mRemainToClear <= 0.0f) mRemainToClear = MIXER_INTERVAL;
    mClipBuffer.push_back(clip);
    mSomethingInBuffer = true;
    mAudioEffect->PlayOneShot(clip);
}

void PSoundManager::Update() {
    // The countdown stands still while the buffer is empty, so the next window starts with the
    // full interval set below.
    if (!mSomethingInBuffer) return;
    mRemainToClear -= Time::unscaledDeltaTime();
    if (mRemainToClear < 0.0f) {
        mRemainToClear = MIXER_INTERVAL;
        mClipBuffer.clear();
        mSomethingInBuffer = false;
    }
}

// ---- music with fades ----

void PSoundManager::PlayBgmFade(const std::shared_ptr<AudioClip>& clip) {
    // The tune already on the source is not restarted; a null clip also ends here when the source
    // has none.
    if (!mAudioBgm || clip == mAudioBgm->clip()) return;
    // A request made during a fade-out replaces the waiting clip: with B waiting, asking for C
    // means that only C follows.
    mClipNextBgm = clip;
    mBgmFadeInOut.Kill();
    if (!mAudioBgm->isPlaying()) {
        PlayBgmFade_01();
        return;
    }
    mBgmFadeInOut = Tweens::Value(mVolumeBgm, 0.0f, kFadeTime, [this](float v) { mAudioBgm->SetVolume(v); })
                        .SetEase(Ease::Linear)
                        .SetUpdate(true)
                        .OnComplete([this] { PlayBgmFade_01(); })
                        .SetTarget(this);
}

// Second half of PlayBgmFade: called directly when nothing was playing, otherwise when the
// fade-out completes.
void PSoundManager::PlayBgmFade_01() {
    if (!mAudioBgm) return;
    mAudioBgm->SetClip(mClipNextBgm);
    mAudioBgm->Play();
    mClipNextBgm = nullptr;
    // Silenced here as well, because the direct route has had no fade-out and the source may still
    // be at full volume.
    mAudioBgm->SetVolume(0.0f);
    mBgmFadeInOut = Tweens::Value(0.0f, mVolumeBgm, kFadeTime, [this](float v) { mAudioBgm->SetVolume(v); })
                        .SetEase(Ease::Linear)
                        .SetUpdate(true)
                        .SetTarget(this);
}

// Changes the tune at once, with no fade-out of the old one, and starts it again even if it is
// already the current clip. A null clip only ends the running fade.
void PSoundManager::BGM_FadeIn(const std::shared_ptr<AudioClip>& clip) {
    mBgmFadeInOut.Kill();
    if (!clip || !mAudioBgm) return;
    mAudioBgm->SetClip(clip);
    mAudioBgm->Play();
    mAudioBgm->SetVolume(0.0f);
    mBgmFadeInOut = Tweens::Value(0.0f, mVolumeBgm, kFadeTime, [this](float v) { mAudioBgm->SetVolume(v); })
                        .SetEase(Ease::Linear)
                        .SetUpdate(true)
                        .SetTarget(this);
}

void PSoundManager::BGM_FadeOut() {
    mBgmFadeInOut.Kill();
    if (!mAudioBgm) return;
    // Clearing the clip at the end lets a later PlayBgmFade of the same tune pass its same-clip
    // check. The source is left at volume 0, which the next fade-in raises again.
    mBgmFadeInOut = Tweens::Value(mVolumeBgm, 0.0f, kFadeTime, [this](float v) { mAudioBgm->SetVolume(v); })
                        .SetEase(Ease::Linear)
                        .SetUpdate(true)
                        .OnComplete([this] { mAudioBgm->SetClip(nullptr); })
                        .SetTarget(this);
}

void PSoundManager::StopBGM() {
    mClipNextBgm = nullptr;
    mBgmFadeInOut.Kill();
    if (!mAudioBgm) return;
    mAudioBgm->SetClip(nullptr);
    mAudioBgm->Stop();
}

// Drops the waiting clip and the fade but leaves the current tune playing, at whatever volume the
// fade had reached.
void PSoundManager::StopFadeInOutProcess() {
    mClipNextBgm = nullptr;
    mBgmFadeInOut.Kill();
}

// Unlike StopFadeInOutProcess, keeps the waiting clip in mClipNextBgm.
void PSoundManager::StopFadeInOutTween() { mBgmFadeInOut.Kill(); }

// Touches neither the fade nor the waiting clip, so a fade-out under way can still bring in the
// next tune; StopBGM ends those too.
void PSoundManager::SetBgmNull() {
    if (!mAudioBgm) return;
    mAudioBgm->Stop();
    mAudioBgm->SetClip(nullptr);
}

std::shared_ptr<AudioClip> PSoundManager::clipCurrentBgm() const { return mAudioBgm ? mAudioBgm->clip() : nullptr; }

bool PSoundManager::isPlayingBgm() const { return mAudioBgm && mAudioBgm->isPlaying(); }

void PSoundManager::SetBGMLoop(bool loop) {
    if (mAudioBgm) mAudioBgm->SetLoop(loop);
}

// ---- sound boxes ----

PSoundBox* PSoundManager::GetSoundBox() {
    GameObject* go = GameObject::Create("PSoundBox");
    auto* box = go->AddComponent<PSoundBox>();
    box->Initlize();
    // Boxes can destroy themselves after fading out, so their dead references are swept here,
    // whenever a new box is made, to keep the list from growing.
    std::erase_if(mSoundBoxAll, [](const Ref<PSoundBox>& b) { return !b; });
    mSoundBoxAll.emplace_back(box);
    return box;
}

std::vector<PSoundBox*> PSoundManager::soundBoxes() const {
    std::vector<PSoundBox*> out;
    // Boxes gone since the last sweep are skipped. The pointers handed out are bare and last only
    // as long as their boxes.
    for (const Ref<PSoundBox>& b : mSoundBoxAll)
        if (b) out.push_back(b.get());
    return out;
}

}  // namespace loglark
