/*
 * Sets up a run without a window: constructing the backend starts the stepped clock and puts a
 * silent device into the program-wide AudioSystem.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"

namespace engine {

HeadlessBackend::HeadlessBackend(int width, int height, double step) : mClock(step), mWidth(width), mHeight(height) {
    AudioSystem::SetDevice(std::make_unique<SilentAudioDevice>());
}

HeadlessBackend::~HeadlessBackend() = default;

}  // namespace engine
