/*
 * Plays effects and music on two channels of one object, which Place() builds and Instance
 * reaches. Effects run as coroutines that count their copies on the Sound itself, so overlapping
 * ones get quieter and are capped. Music goes through PlayMusic, which starts the clip and fades
 * it in; StopMusic fades out, then stops the channel. A concept change does both, with a wait
 * between. The player's switches live in PlayerPrefs: mute acts on effects, the music switch
 * pauses or resumes the tune.
 */
#include "game/sound/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "game/progress/ServiceHooks.h"
#include "game/rules/GameMessage.h"
#include "game/sound/BGMPrefab.h"
#include "game/sound/SoundPaths.h"
#include "game/util/SingleInstance.h"

namespace loglark {

namespace {

std::shared_ptr<AudioClip> ClipAt(std::string_view path) {
    auto clip = Resources::TryLoad<AudioClip>(path);
    if (!clip) Log::Warning("sound: no clip \"" + std::string(path) + "\"; that sound stays silent");
    return clip;
}

}  // namespace

SoundManager* SoundManager::Place() {
    if (Instance) return Instance.get();
    GameObject* go = GameObject::Create("SoundManager");
    auto* music = go->AddComponent<AudioSource>();
    music->SetPlayOnAwake(false);
    music->SetLoop(true);
    auto* effects = go->AddComponent<AudioSource>();
    effects->SetPlayOnAwake(false);
    auto* sm = go->AddComponent<SoundManager>();
    sm->audioMusic = music;
    sm->audioSource = effects;
    sm->button.clip = ClipAt(SoundPaths::button);
    sm->coin.clip = ClipAt(SoundPaths::coin);
    sm->rotateTrunk.clip = ClipAt(SoundPaths::rotateTrunk);
    sm->hitTrunk.clip = ClipAt(SoundPaths::hitTrunk);
    sm->screenOut.clip = ClipAt(SoundPaths::screenOut);
    sm->gameOver.clip = ClipAt(SoundPaths::gameOver);
    sm->tick.clip = ClipAt(SoundPaths::tick);
    sm->rewarded.clip = ClipAt(SoundPaths::rewarded);
    // The title tune is taken when first played: it is still being made in the background now.
    sm->mTitleFromContent = true;
    sm->dash_run.clip = ClipAt(SoundPaths::dash_run);
    sm->objectOut.clip = ClipAt(SoundPaths::objectOut);
    BGMPrefab::RegisterAll();
    return sm;
}

void SoundManager::Awake() {
    if (!KeepFirstInstance(Instance, this, mDuplicate)) return;
    AddEvent();
}

void SoundManager::Start() {
    if (mDuplicate) return;
    SetMute(IsMuted());
}

void SoundManager::OnDisable() {
    // The copies' routines end with the object's activity: their slots must not stay taken.
    for (Sound* s : {&button, &coin, &rotateTrunk, &hitTrunk, &screenOut, &gameOver, &tick, &rewarded, &title,
                     &dash_run, &objectOut})
        s->simultaneousPlayCount = 0;
}

// A duplicate has not subscribed, so it leaves before touching what the first instance owns. The
// fade is killed because its callbacks hold this.
void SoundManager::OnDestroy() {
    if (mDuplicate) return;
    RevEvent();
    mTwnBgmFadeInOut.Kill();
    ReleaseInstance(this, Instance);
}

void SoundManager::AddEvent() {
    if (mActiveEvent) return;
    mActiveEvent = true;
    GameMessage::onChangedConcept.Add(this, &SoundManager::OnChangedConcept);
}

void SoundManager::RevEvent() {
    if (!mActiveEvent) return;
    mActiveEvent = false;
    GameMessage::onChangedConcept.Remove(this, &SoundManager::OnChangedConcept);
}

// ---- effects ----

void SoundManager::PlaySound(Sound& sound, bool autoScaleVolume, float maxVolumeScale) {
    if (!sound.clip || !audioSource || !isActiveAndEnabled()) return;
    StartCoroutine(CRPlaySound(sound, autoScaleVolume, maxVolumeScale));
}

void SoundManager::PlayClick() { PlaySound(button, true, 1.0f); }

void SoundManager::PlayObjectHit() { PlaySound(objectOut, true, 1.0f); }

// Each copy holds a slot for 0.7 of the clip's length, 1.4 s for a 2 s clip; a copy beyond
// maxSimultaneousSounds is dropped, not queued. The count rises before the division, so the
// divisor is at least 1: with maxVolumeScale 1 the first copy plays at 1, the second at 0.5, the
// fourth at 0.25.
Routine SoundManager::CRPlaySound(Sound& sound, bool autoScaleVolume, float maxVolumeScale) {
    if (sound.simultaneousPlayCount >= maxSimultaneousSounds) co_return;
    ++sound.simultaneousPlayCount;
    float scale = maxVolumeScale;
    if (autoScaleVolume) scale = maxVolumeScale / static_cast<float>(sound.simultaneousPlayCount);
    audioSource->PlayOneShot(sound.clip, scale);
    co_await WaitForSeconds(0.7f * sound.clip->length());
    --sound.simultaneousPlayCount;
}

// ---- music ----

void SoundManager::PlayMusic(Sound& sound, bool loop) {
    if (!audioMusic) return;
    audioMusic->SetClip(sound.clip);
    audioMusic->SetLoop(loop);
    audioMusic->Play();
    // With music switched off the tune is still started and then paused, so that ToggleMusic later
    // finds Paused and can resume it.
    if (IsMusicOff()) {
        audioMusic->Pause();
        musicState = PlayingState::Paused;
    } else {
        musicState = PlayingState::Playing;
    }
    FadeInBGM();
}

void SoundManager::PlayTitleMusic() {
    if (!title.clip && mTitleFromContent) {
        // Cleared before the lookup, so a missing title tune is searched for and warned about
        // once, not at each call.
        mTitleFromContent = false;
        title.clip = ClipAt(SoundPaths::title);
    }
    PlayMusic(title, true);
}

void SoundManager::PlayBGM() {
    const int concept_ = conceptSource ? conceptSource() : mAnnouncedConcept;
    if (concept_ != mLastBgmId) {
        const std::string path = SoundPaths::ConceptBgm(concept_);
        // The resource is a template object holding the tune: read it from a passing copy.
        GameObject* holder = Instantiate(Resources::LoadPrefab(path));
        auto* prefab = holder->GetComponentInChildren<BGMPrefab>(true);
        std::shared_ptr<AudioClip> clip = prefab ? prefab->cilpBGM : nullptr;
        // clip shares ownership of the tune, so the copy can go now; doing it before the check
        // also removes it when the throw follows.
        World::DestroyImmediate(holder);
        if (!clip) throw ResourceError("music resource \"" + path + "\" holds no tune");
        m_bgm.clip = std::move(clip);
        // Recorded once the tune is in hand: a call that throws leaves the old id, so the next one
        // tries the load again.
        mLastBgmId = concept_;
    }
    PlayMusic(m_bgm, true);
}

void SoundManager::StopMusic() {
    // The state is Stopped while the fade still sounds, so toggling the music switch in those 2 s
    // neither pauses nor resumes the channel.
    musicState = PlayingState::Stopped;
    StopDelayPlayBgm();
    FadeOutBGM();
}

// StopMusic cancels a pending start, so it must come before the new routine is stored; changes
// less than 1.5 s apart leave one start waiting. That wait is shorter than the 2 s fade-out, so
// the new tune normally cuts the fade short and begins at volume 0.
void SoundManager::OnChangedConcept(int _concept) {
    mAnnouncedConcept = _concept;
    StopMusic();
    mRoutine_delayPlayBgm = StartCoroutine(DelayPlayBGM());
}

Routine SoundManager::DelayPlayBGM() {
    co_await WaitForSeconds(kDelayPlayBgm);
    mRoutine_delayPlayBgm = {};
    PlayBGM();
}

void SoundManager::StopDelayPlayBgm() {
    if (mRoutine_delayPlayBgm) StopCoroutine(mRoutine_delayPlayBgm);
    mRoutine_delayPlayBgm = {};
}

void SoundManager::FadeInBGM() {
    // A fade-out left running would write the same volume and stop the new tune when it ends.
    mTwnBgmFadeInOut.Kill();
    if (!audioMusic) return;
    audioMusic->SetVolume(0.0f);
    mTwnBgmFadeInOut =
        Tweens::Value(0.0f, 1.0f, kBgmFadeTime, [this](float v) { OnChangeBgmVolume(v); }).SetTarget(this);
}

void SoundManager::FadeOutBGM() {
    mTwnBgmFadeInOut.Kill();
    if (!audioMusic) return;
    mTwnBgmFadeInOut = Tweens::Value(audioMusic->volume(), 0.0f, kBgmFadeTime, [this](float v) {
                           OnChangeBgmVolume(v);
                       }).OnComplete([this] {
                             FadeOutBGM_Finish();
                         }).SetTarget(this);
}

void SoundManager::FadeOutBGM_Finish() {
    // Stopped, not cleared: the channel keeps its clip.
    if (audioMusic) audioMusic->Stop();
}

void SoundManager::OnChangeBgmVolume(float v) {
    if (audioMusic) audioMusic->SetVolume(v);
}

void SoundManager::PauseMusic() {
    if (musicState != PlayingState::Playing) return;
    if (audioMusic) audioMusic->Pause();
    musicState = PlayingState::Paused;
}

void SoundManager::ResumeMusic() {
    if (musicState != PlayingState::Paused) return;
    if (audioMusic) audioMusic->UnPause();
    musicState = PlayingState::Playing;
}

// ---- switches ----

bool SoundManager::IsMuted() { return PlayerPrefs::GetInt(MUTE_PREF_KEY, UN_MUTED) == MUTED; }

bool SoundManager::IsMusicOff() { return PlayerPrefs::GetInt(MUSIC_PREF_KEY, MUSIC_ON) == MUSIC_OFF; }

void SoundManager::SetMute(bool mute) {
    if (audioSource) audioSource->SetMute(mute);
}

// The stored value is written before listeners are told, so IsMuted() already gives them the new
// state; the channel itself changes after them.
void SoundManager::ToggleMute() {
    bool muted = false;
    if (IsMuted()) {
        PlayerPrefs::SetInt(MUTE_PREF_KEY, UN_MUTED);
        MuteStatusChanged.Raise(false);
    } else {
        PlayerPrefs::SetInt(MUTE_PREF_KEY, MUTED);
        muted = true;
        MuteStatusChanged.Raise(true);
    }
    SetMute(muted);
}

// A Stopped tune is left alone, and the new setting takes hold at the next PlayMusic. The event
// carries true for music on, whereas MuteStatusChanged carries true for muted.
void SoundManager::ToggleMusic() {
    if (IsMusicOff()) {
        PlayerPrefs::SetInt(MUSIC_PREF_KEY, MUSIC_ON);
        if (musicState == PlayingState::Paused) ResumeMusic();
        MusicStatusChanged.Raise(true);
    } else {
        PlayerPrefs::SetInt(MUSIC_PREF_KEY, MUSIC_OFF);
        if (musicState == PlayingState::Playing) PauseMusic();
        MusicStatusChanged.Raise(false);
    }
}

// Coins from an ad play their sound through here.
[[maybe_unused]] const bool kRewardedSound = [] {
    // The hook is installed during static initialisation, so it looks Instance up at each call;
    // with no manager it plays nothing.
    ServiceHooks::playRewardedSound = [] {
        if (SoundManager* sound = SoundManager::Instance) sound->PlaySound(sound->rewarded);
    };
    return true;
}();

}  // namespace loglark
