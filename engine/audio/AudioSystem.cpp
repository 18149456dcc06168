/*
 * Holds the one audio device of the process and drives the registered sources against it. The
 * state is made on first use, and a silent device fills in whenever none has been set. Update
 * moves the device on and then lets the sources prune their voices, so a voice that ended in this
 * step can go in the same frame. The playsSound flag is atomic for readers on other threads; the
 * rest of the state has no lock.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <atomic>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Never destroyed: sources may outlive static destruction order at exit.
struct State {
    std::unique_ptr<AudioDevice> device;
    std::vector<AudioSource*> sources;
    std::function<void(int)> rateListener;
    // Read by the makers of clips, which may run on other threads.
    std::atomic<bool> playsSound{false};
};
State& S() {
    static State* state = new State;
    return *state;
}
}  // namespace

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Runs while the old device is still in place, since the assignment below destroys it.
    for (AudioSource* s : S().sources) s->StopVoices();
    const int before = S().device ? S().device->preferredRate() : 0;
    S().device = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
    S().playsSound = S().device->playsSound();
    const int now = S().device->preferredRate();
    // Called last, so the listener already finds the new device in use; going from 48000 to 48000
    // calls nothing.
    if (now != before && S().rateListener) S().rateListener(now);
}

int AudioSystem::preferredRate() { return device().preferredRate(); }

bool AudioSystem::devicePlaysSound() { return S().playsSound.load(std::memory_order_acquire); }

void AudioSystem::SetRateListener(std::function<void(int)> listener) { S().rateListener = std::move(listener); }

AudioDevice& AudioSystem::device() {
    if (!S().device) {
        S().device = std::make_unique<SilentAudioDevice>();
        S().playsSound = false;
    }
    return *S().device;
}

void AudioSystem::Update() {
    device().Update(Time::unscaledDeltaTime());
    for (AudioSource* s : S().sources) s->PruneVoices();
}

void AudioSystem::Reset() {
    for (AudioSource* s : S().sources) s->DropVoices();
    S().device = std::make_unique<SilentAudioDevice>();
    S().playsSound = false;
    // Cleared without a call, even when the rate changes.
    S().rateListener = nullptr;
    AudioListener::Reset();
}

void AudioSystem::Add(AudioSource* source) { S().sources.push_back(source); }

void AudioSystem::Remove(AudioSource* source) { std::erase(S().sources, source); }

void AudioSystem::ApplyListener() {
    for (AudioSource* s : S().sources) s->ApplyMix();
}

}  // namespace engine
