/*
 * Brings the engine's global state back to one known start and drives core frames by hand.
 * Registered hooks stay for the whole process and run in each reset, after the world is emptied.
 */
#include "tests/support/EngineFixture.h"

#include "engine/core/FramePasses.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace loglark_test {

namespace {
// A local static is built on first use, so a global constructor in another source file can add its
// hook at any point of start-up.
std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void AddResetHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

void ResetEngine() {
    using namespace engine;
    World::Clear();
    RoutineScheduler::Clear();
    for (auto& h : Hooks()) h();
    SceneManager::Clear();
    Resources::Clear();
    Time::Reset();
    Random::InitState(12345);
}

void StepCoreFrame(double dt) {
    using namespace engine;
    Time::BeginFrame(dt);
    FramePasses::Behaviour();
    FramePasses::End();
}

void StepCoreFrames(int n, double dt) {
    for (int i = 0; i < n; ++i) StepCoreFrame(dt);
}

LogCapture::LogCapture() {
    // Lines are copied, as a view may not outlive the call. The sink holds `this`, so the
    // destructor must remove it.
    engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { mLines.emplace_back(m); });
}
LogCapture::~LogCapture() { engine::Log::SetSink(nullptr); }

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& l : mLines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace loglark_test
