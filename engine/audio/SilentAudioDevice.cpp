/*
 * Keeps a list of voices and moves their positions by the time it is given, without reading a
 * sample. Start appends a voice under a new id, the setters change it in place, and Update
 * advances it or ends it. Calls for an id no longer in the list do nothing, and queries on one
 * answer false, zero or empty.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

// A binary search, right only while the list stays sorted by id. The pointer is good until the
// next Start, Stop or Update, which may move the elements.
SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId id) {
    auto it = std::lower_bound(mVoices.begin(), mVoices.end(), id, [](const Voice& v, VoiceId i) { return v.id < i; });
    return it != mVoices.end() && it->id == id ? &*it : nullptr;
}

const SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId id) const {
    return const_cast<SilentAudioDevice*>(this)->Find(id);
}

VoiceId SilentAudioDevice::Start(const VoiceStart& start) {
    if (!start.clip) return kNoVoice;
    Voice& v = mVoices.emplace_back();
    v.id = mNext++;
    v.clip = start.clip;
    v.volume = start.volume;
    v.pitch = start.pitch;
    v.loop = start.loop;
    v.paused = start.paused;
    v.oneShot = start.oneShot;
    v.waiting = !start.clip->isReady();
    ++mStarted;
    return v.id;
}

void SilentAudioDevice::Stop(VoiceId voice) {
    // Erasing shifts the later voices down and keeps the order Find relies on.
    if (Voice* v = Find(voice)) mVoices.erase(mVoices.begin() + (v - mVoices.data()));
}

void SilentAudioDevice::Pause(VoiceId voice) {
    if (Voice* v = Find(voice)) v->paused = true;
}

void SilentAudioDevice::Resume(VoiceId voice) {
    if (Voice* v = Find(voice)) v->paused = false;
}

void SilentAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

void SilentAudioDevice::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) v->pitch = pitch;
}

void SilentAudioDevice::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) v->loop = loop;
}

void SilentAudioDevice::Seek(VoiceId voice, double seconds) {
    // A seek to the very end is allowed: for a ready clip, the next Update then ends the voice or
    // wraps it if it loops.
    if (Voice* v = Find(voice)) v->position = std::clamp(seconds, 0.0, v->clip->lengthSeconds());
}

bool SilentAudioDevice::IsWaiting(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->waiting;
}

bool SilentAudioDevice::IsActive(VoiceId voice) const { return Find(voice) != nullptr; }

bool SilentAudioDevice::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && !v->paused;
}

double SilentAudioDevice::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : 0.0;
}

void SilentAudioDevice::Update(double realSeconds) {
    // Voices that end are dropped as the list is walked; the others keep their order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mVoices.size(); ++i) {
        Voice& v = mVoices[i];
        bool ends = false;
        if (v.waiting) {
            // Sounds from the next frame on once ready; a one-shot that waited too long is dropped.
            v.waiting = !v.clip->isReady();
            if (v.waiting) v.waited += std::max(0.0, realSeconds);
            // Voices that are not one-shots wait without limit; the time counts even while paused.
            ends = v.waiting && v.oneShot && v.waited > kOneShotWaitSeconds;
        } else {
            const double length = v.clip->lengthSeconds();
            if (!v.paused) v.position += std::max(0.0, realSeconds) * v.pitch;
            // Written as a negation so that a position that is not a number also ends a voice that
            // does not loop.
            if (!(v.position < length)) {
                // The length must be above zero for fmod; 2.5 s into a 2 s loop becomes 0.5.
                if (v.loop && length > 0.0)
                    v.position = std::fmod(v.position, length);
                else
                    ends = true;  // played out
            }
        }
        if (ends) continue;
        // Moves a survivor down over the ended ones: if the second of three ends, the third takes
        // its place and the tail is erased below.
        if (kept != i) mVoices[kept] = std::move(v);
        ++kept;
    }
    mVoices.erase(mVoices.begin() + static_cast<std::ptrdiff_t>(kept), mVoices.end());
}

std::vector<SilentAudioDevice::Voice> SilentAudioDevice::voices() const { return mVoices; }

std::optional<SilentAudioDevice::Voice> SilentAudioDevice::voice(VoiceId id) const {
    const Voice* v = Find(id);
    if (!v) return std::nullopt;
    return *v;
}

}  // namespace engine
