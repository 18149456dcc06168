/*
 * Turns a source's settings into calls on the current audio device. Each started voice is kept in
 * mVoices with its one-shot scale and its own pause flag, and mMain is the id of the one started
 * by Play. Setters update the stored value and then push it to the running voices. Voices that end
 * by themselves stay listed until PruneVoices asks the device about them.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// NaN becomes the lower bound, since std::clamp would let it through.
float Clamp(float v, float lo, float hi) { return std::isnan(v) ? lo : std::clamp(v, lo, hi); }
}  // namespace

AudioSource::AudioSource() { AudioSystem::Add(this); }

AudioSource::~AudioSource() {
    StopVoices();
    AudioSystem::Remove(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == mClip) return;
    // Only the main voice ends here; one-shots play on with their own clips.
    if (mMain != kNoVoice) {
        AudioSystem::device().Stop(mMain);
        std::erase_if(mVoices, [&](const Voice& v) { return v.id == mMain; });
        mMain = kNoVoice;
    }
    mClip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    mLoop = loop;
    if (mMain != kNoVoice) AudioSystem::device().SetLoop(mMain, loop);
}

void AudioSource::SetVolume(float volume) {
    mVolume = Clamp(volume, 0.0f, 1.0f);
    ApplyMix();
}

void AudioSource::SetPitch(float pitch) {
    mPitch = Clamp(pitch, 0.0f, 3.0f);
    for (const Voice& v : mVoices) AudioSystem::device().SetPitch(v.id, mPitch);
}

void AudioSource::SetMute(bool mute) {
    mMute = mute;
    ApplyMix();
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
    mIgnoreListenerPause = ignore;
    ApplyMix();
}

float AudioSource::GainOf(const Voice& v) const {
    if (mMute) return 0.0f;
    // Volume 0.5, scale 1.5 and listener 0.8 give 0.6. A scale above 1 can lift a quiet source,
    // but the product stops at 1.
    return Clamp(mVolume * v.scale * AudioListener::volume(), 0.0f, 1.0f);
}

bool AudioSource::HeldByListener() const { return AudioListener::pause() && !mIgnoreListenerPause; }

VoiceId AudioSource::StartVoice(const std::shared_ptr<AudioClip>& clip, float scale, bool oneShot) {
    Voice v;
    v.scale = scale;
    v.oneShot = oneShot;
    VoiceStart start;
    start.clip = clip;
    start.volume = GainOf(v);
    start.pitch = mPitch;
    start.loop = !oneShot && mLoop;
    start.paused = HeldByListener();
    start.oneShot = oneShot;
    v.id = AudioSystem::device().Start(start);
    // A voice the device refused is not recorded, so mVoices holds no kNoVoice ids.
    if (v.id != kNoVoice) mVoices.push_back(v);
    return v.id;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("cannot play the disabled audio source on \"" + (gameObject() ? name() : std::string()) + "\"");
        return;
    }
    if (!mClip) return;
    // The old main voice leaves the list before UnPause below, which therefore resumes one-shots
    // alone.
    if (mMain != kNoVoice) {
        AudioSystem::device().Stop(mMain);
        std::erase_if(mVoices, [&](const Voice& v) { return v.id == mMain; });
        mMain = kNoVoice;
    }
    // Playing means sounding again: one-shots held by Pause go on too.
    UnPause();
    mMain = StartVoice(mClip, 1.0f, false);
}

void AudioSource::Pause() {
    for (Voice& v : mVoices) {
        if (v.paused) continue;
        // The flag belongs to the voice, so ApplyMix keeps it paused when the listener resumes,
        // while a one-shot started later is not held.
        v.paused = true;
        AudioSystem::device().Pause(v.id);
    }
}

void AudioSource::UnPause() {
    const bool held = HeldByListener();
    for (Voice& v : mVoices) {
        if (!v.paused) continue;
        v.paused = false;
        // Under a listener pause only the flag is cleared; ApplyMix resumes the voice once the
        // listener lets go.
        if (!held) AudioSystem::device().Resume(v.id);
    }
}

void AudioSource::Stop() { StopVoices(); }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("cannot play a one-shot on the disabled audio source on \"" +
                     (gameObject() ? name() : std::string()) + "\"");
        return;
    }
    // No upper limit on the scale here, because GainOf clamps the final product.
    StartVoice(clip, std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale), true);
}

bool AudioSource::isPlaying() const {
    const AudioDevice& d = AudioSystem::device();
    return std::any_of(mVoices.begin(), mVoices.end(), [&](const Voice& v) { return !v.paused && d.IsActive(v.id); });
}

float AudioSource::time() const {
    return mMain == kNoVoice ? 0.0f : static_cast<float>(AudioSystem::device().Position(mMain));
}

void AudioSource::SetTime(float seconds) {
    if (mMain == kNoVoice || !mClip) return;
    // A pending clip has length 0, so any seek on it goes to the start.
    AudioSystem::device().Seek(mMain, Clamp(seconds, 0.0f, mClip->length()));
}

void AudioSource::ApplyMix() {
    AudioDevice& d = AudioSystem::device();
    const bool held = HeldByListener();
    for (const Voice& v : mVoices) {
        d.SetVolume(v.id, GainOf(v));
        // Either hold is enough to pause; a voice resumes only when both are gone.
        if (v.paused || held)
            d.Pause(v.id);
        else
            d.Resume(v.id);
    }
}

void AudioSource::PruneVoices() {
    const AudioDevice& d = AudioSystem::device();
    std::erase_if(mVoices, [&](const Voice& v) { return !d.IsActive(v.id); });
    // Forgetting the ended id keeps Play and SetLoop from addressing a finished voice.
    if (mMain != kNoVoice && !d.IsActive(mMain)) mMain = kNoVoice;
}

// Makes no device calls, unlike StopVoices.
void AudioSource::DropVoices() {
    mVoices.clear();
    mMain = kNoVoice;
}

void AudioSource::StopVoices() {
    // With no voices the device is not fetched at all, so repeated stops from OnDisable, OnDestroy
    // and the destructor cost nothing.
    if (!mVoices.empty()) {
        AudioDevice& d = AudioSystem::device();
        for (const Voice& v : mVoices) d.Stop(v.id);
    }
    DropVoices();
}

void AudioSource::OnEnable() {
    if (mPlayOnAwake && mClip) Play();
}

void AudioSource::OnDisable() { StopVoices(); }

void AudioSource::OnDestroy() { StopVoices(); }

}  // namespace engine
