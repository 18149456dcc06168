#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

VoiceId SilentAudioDevice::Start(const VoiceStart& start) {
    if (!start.clip) return kNoVoice;
    Voice v;
    v.id = mNext++;
    v.clip = start.clip;
    v.volume = start.volume;
    v.pitch = start.pitch;
    v.loop = start.loop;
    v.paused = start.paused;
    v.oneShot = start.oneShot;
    v.waiting = !start.clip->isReady();
    mVoices.emplace(v.id, v);
    ++mStarted;
    return v.id;
}

void SilentAudioDevice::Stop(VoiceId voice) { mVoices.erase(voice); }

void SilentAudioDevice::Pause(VoiceId voice) {
    if (auto it = mVoices.find(voice); it != mVoices.end()) it->second.paused = true;
}

void SilentAudioDevice::Resume(VoiceId voice) {
    if (auto it = mVoices.find(voice); it != mVoices.end()) it->second.paused = false;
}

void SilentAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (auto it = mVoices.find(voice); it != mVoices.end()) it->second.volume = volume;
}

void SilentAudioDevice::SetPitch(VoiceId voice, float pitch) {
    if (auto it = mVoices.find(voice); it != mVoices.end()) it->second.pitch = pitch;
}

void SilentAudioDevice::SetLoop(VoiceId voice, bool loop) {
    if (auto it = mVoices.find(voice); it != mVoices.end()) it->second.loop = loop;
}

void SilentAudioDevice::Seek(VoiceId voice, double seconds) {
    if (auto it = mVoices.find(voice); it != mVoices.end())
        it->second.position = std::clamp(seconds, 0.0, it->second.clip->lengthSeconds());
}

bool SilentAudioDevice::IsWaiting(VoiceId voice) const {
    auto it = mVoices.find(voice);
    return it != mVoices.end() && it->second.waiting;
}

bool SilentAudioDevice::IsActive(VoiceId voice) const { return mVoices.count(voice) > 0; }

bool SilentAudioDevice::IsPlaying(VoiceId voice) const {
    auto it = mVoices.find(voice);
    return it != mVoices.end() && !it->second.paused;
}

double SilentAudioDevice::Position(VoiceId voice) const {
    auto it = mVoices.find(voice);
    return it == mVoices.end() ? 0.0 : it->second.position;
}

void SilentAudioDevice::Update(double realSeconds) {
    for (auto it = mVoices.begin(); it != mVoices.end();) {
        Voice& v = it->second;
        if (v.waiting) {
            // Sounds from the next frame on once ready; a one-shot that waited too long is dropped.
            v.waiting = !v.clip->isReady();
            if (v.waiting) v.waited += std::max(0.0, realSeconds);
            if (v.waiting && v.oneShot && v.waited > kOneShotWaitSeconds)
                it = mVoices.erase(it);
            else
                ++it;
            continue;
        }
        const double length = v.clip->lengthSeconds();
        if (!v.paused) v.position += std::max(0.0, realSeconds) * v.pitch;
        if (v.position < length) {
            ++it;
        } else if (v.loop && length > 0.0) {
            v.position = std::fmod(v.position, length);
            ++it;
        } else {
            it = mVoices.erase(it);  // played out
        }
    }
}

std::vector<SilentAudioDevice::Voice> SilentAudioDevice::voices() const {
    std::vector<Voice> out;
    out.reserve(mVoices.size());
    for (const auto& [id, v] : mVoices) out.push_back(v);
    return out;
}

std::optional<SilentAudioDevice::Voice> SilentAudioDevice::voice(VoiceId id) const {
    auto it = mVoices.find(id);
    if (it == mVoices.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
