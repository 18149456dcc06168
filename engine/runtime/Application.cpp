#include "engine/runtime/Application.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/FramePasses.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
Backend* gBackend = nullptr;
bool gQuit = false;
bool gFocused = true;
}  // namespace

void Application::Init(Backend& backend) {
    gBackend = &backend;
    gQuit = false;
    gFocused = true;
    Screen::SetResolution(backend.screenWidth(), backend.screenHeight());
    Input::SetScreenSize(backend.screenWidth(), backend.screenHeight());
    Log::Info("engine started on the " + backend.name() + " backend");
}

Backend* Application::backend() { return gBackend; }

void Application::Step() {
    Backend& b = *gBackend;
    Time::BeginFrame(b.clock().Tick());

    // Input: the platform's events, then what the UI makes of them.
    b.PollEvents();
    if (b.screenWidth() != Screen::width() || b.screenHeight() != Screen::height()) {
        Screen::SetResolution(b.screenWidth(), b.screenHeight());
        Input::SetScreenSize(b.screenWidth(), b.screenHeight());
    }
    Input::BeginFrame();
    if (Input::focusChanged()) {
        gFocused = Input::hasFocus();
        World::SendApplicationFocus(gFocused);
        World::SendApplicationPause(!gFocused);
        // A phone may end an app it sent away without a word.
        if (!gFocused) PlayerPrefs::Save();
    }
    if (Input::quitRequested()) gQuit = true;
    UiSystem::PlaceRootCanvases();
    EventSystem::Process();

    // Behaviour.
    FramePasses::Behaviour({.afterRoutines =
                                [] {
                                    Physics::ProcessTriggers();
                                    Tweens::Update(UpdateType::Normal);
                                },
                            .afterLateUpdates = [] { Tweens::Update(UpdateType::Late); }});

    // Presentation.
    RenderSystem::Simulate();
    // Being seen is news for the looks only: with nothing drawn nobody sees anything.
    if (b.drawsFrames()) RenderSystem::UpdateVisibility();
    AudioSystem::Update();
    // The UI's draw lists are for drawing: laid out once, for the frame that is drawn.
    if (b.drawsFrames()) UiSystem::Layout();
    b.Render();

    // A load is a long frame anyway: the safe point that makes the player's data power-cut proof.
    if (FramePasses::End()) PlayerPrefs::Save();
}

std::int64_t Application::Run(std::int64_t maxFrames) {
    std::int64_t frames = 0;
    while (!gQuit && !gBackend->quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        Step();
        ++frames;
    }
    return frames;
}

void Application::Quit() { gQuit = true; }
bool Application::isQuitting() { return gQuit; }
bool Application::isFocused() { return gFocused; }

std::string Application::version() { return LOGLARK_VERSION; }

void Application::Shutdown() {
    World::Clear();
    RoutineScheduler::Clear();
    ResetModules();
    gBackend = nullptr;
}

void Application::ResetModules() {
    Tweens::Reset();
    Physics::Reset();
    Physics2D::Reset();
    RenderSystem::Reset();
    UiSystem::Reset();
    AudioSystem::Reset();
    Input::Reset();
    // The ad networks' threads end here, before the objects that listen to them go.
    LocalAdNetwork::ResetAll();
}

}  // namespace engine
