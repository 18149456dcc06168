#include "engine/audio/AudioSystem.h"

#include <algorithm>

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
};
State& S() {
    static State* state = new State;
    return *state;
}
}  // namespace

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    for (AudioSource* s : S().sources) s->StopVoices();
    S().device = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

AudioDevice& AudioSystem::device() {
    if (!S().device) S().device = std::make_unique<SilentAudioDevice>();
    return *S().device;
}

void AudioSystem::Update() {
    device().Update(Time::unscaledDeltaTime());
    for (AudioSource* s : S().sources) s->PruneVoices();
}

void AudioSystem::Reset() {
    for (AudioSource* s : S().sources) s->DropVoices();
    S().device = std::make_unique<SilentAudioDevice>();
    AudioListener::Reset();
}

void AudioSystem::Add(AudioSource* source) { S().sources.push_back(source); }

void AudioSystem::Remove(AudioSource* source) { std::erase(S().sources, source); }

void AudioSystem::ApplyListener() {
    for (AudioSource* s : S().sources) s->ApplyMix();
}

}  // namespace engine
