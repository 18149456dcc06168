// The runner's frames in play: the carrier moving it, its screen test, branch probe and flip
// rule, the score counter, and the game camera scrolling after it, headless on the whole
// frame loop, among 60 trunks with branches and coins beside the runner's path. Reports frames
// per second and heap allocations per frame once warmed up. Running frames make none; what
// remains are the routines that events start, each one allocation for its frame: a tap's
// quarter turn, and the gates after a direction flip (every 20 points) and a speed step.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/support/AllocCounter.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "game/flow/GameManager.h"
#include "game/progress/CharacterManager.h"
#include "game/progress/ScoreManager.h"
#include "game/runner/CameraController.h"
#include "game/runner/ParentPlayerController.h"
#include "game/runner/PlayerController.h"
#include "game/ui/run/UiInputCheck.h"
#include "game/world/ConceptManager.h"

namespace {

using namespace engine;
using namespace loglark;

struct Run {
    HeadlessBackend backend{1280, 720, 1.0 / 60.0};
    GameObject* world = nullptr;
    GameManager* gm = nullptr;
    ParentPlayerController* carrier = nullptr;
    PlayerController* runner = nullptr;

    Run() {
        Application::Init(backend);
        GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
        GameObject::Create("ConceptManager")->AddComponent<ConceptManager>()->SetConcept_NoEvent(3);
        // The flow's object, never started: the run is set to PLAY by hand.
        world = GameObject::Create("World");
        world->SetActive(false);
        gm = world->AddComponent<GameManager>();

        // The line, beside the runner's path so that nothing holds it up.
        auto* line = GameObject::Create("Line");
        for (int i = 0; i < 60; ++i) {
            auto* trunk = GameObject::Create("Trunk");
            trunk->transform()->SetParent(line->transform(), false);
            trunk->transform()->SetLocalPosition({static_cast<float>(i), -0.6f, 0.0f});
            trunk->AddComponent<BoxCollider>()->SetSize({1.0f, 0.2f, 1.0f});
            auto* branch = GameObject::Create("Branch");
            branch->SetTag("Branch");
            branch->transform()->SetParent(trunk->transform(), false);
            branch->transform()->SetLocalPosition({0.0f, 0.6f, i % 2 ? 1.2f : -1.2f});
            auto* box = branch->AddComponent<BoxCollider>();
            box->SetSize({0.35f, 0.35f, 1.2f});
            box->SetIsTrigger(true);
        }

        {
            BuildScope build;
            auto* carrierGo = GameObject::Create("Carrier");
            carrier = carrierGo->AddComponent<ParentPlayerController>();
            auto* runnerGo = GameObject::Create("Runner");
            runnerGo->transform()->SetParent(carrierGo->transform(), false);
            runner = runnerGo->AddComponent<PlayerController>();
            auto* box = runnerGo->AddComponent<BoxCollider>();
            box->SetIsTrigger(true);
            box->SetSize({0.4f, 0.9f, 0.4f});
            box->SetCenter({0.0f, 0.45f, 0.0f});
            carrier->playerController = runner;
            carrier->gameManager = gm;
            carrier->maxPlayerMovingSpeed = 8.0f;  // a steady pace for the whole measure
            runner->parentPlayerController = carrier;
            runner->gameManager = gm;
        }
        auto* camGo = GameObject::Create("GameCamera");
        camGo->SetTag("MainCamera");
        auto* cam = camGo->AddComponent<Camera>();
        cam->SetOrthographic(true);
        camGo->transform()->SetPosition({-3.0f, 1.0f, -10.0f});
        auto* scroll = camGo->AddComponent<CameraController>();
        scroll->gameManager = gm;
        scroll->parentPlayerController = carrier;
        scroll->playerController = runner;

        // A bare body: the runner's own work is measured, not a figure's animation.
        PlayerPrefs::OpenInMemory();
        Resources::RegisterPrefab(CharacterManager::PrefabPath(CharacterManager::CurrentCharacterIndex()),
                                  [] { return GameObject::Create("Body"); });
        carrier->Initlize();
        runner->Initlize();

        Application::Step();
        carrier->transform()->SetPosition({0.0f, 0.5f, 0.0f});
        gm->mFsm.currentState = State::PLAY;
        GameManager::GameStateChanged.Raise(State::PLAY, State::GameReady);
        runner->ConnectInput();
        scroll->Play();
    }
    ~Run() {
        Application::Shutdown();
        GameManager::GameStateChanged.Reset();
        UiInputCheck::onPressStart.Reset();
        PlayerController::PlayerDie.Reset();
    }

    void Frame(long frame, int tapEvery) {
        // The line keeps pace with the runner, as the generator and the remover keep it.
        if (frame % 60 == 0) {
            const float x = runner->transform()->position().x;
            GameObject::Find("Line")->transform()->SetPosition({std::max(0.0f, x - 5.0f), 0.0f, 0.0f});
        }
        if (tapEvery > 0 && frame % tapEvery == 0) UiInputCheck::onPressStart.Raise();
        Application::Step();
    }
};

void RunFrames(benchmark::State& state, int tapEvery) {
    Run run;
    long frame = 0;
    for (int i = 0; i < 600; ++i) run.Frame(frame++, tapEvery);  // warm up
    const std::uint64_t before = loglark_bench::AllocationCount();
    for (auto _ : state) run.Frame(frame++, tapEvery);
    const std::uint64_t allocations = loglark_bench::AllocationCount() - before;
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["score"] = ScoreManager::Instance->Score();
    state.counters["turns"] = run.runner->checkRotateTrunk;
}

// Running straight on: no event, no allocation.
void BM_RunnerFrame(benchmark::State& state) { RunFrames(state, 0); }
BENCHMARK(BM_RunnerFrame);

// A tap every half second: each starts a quarter turn.
void BM_RunnerFrameTapping(benchmark::State& state) { RunFrames(state, 30); }
BENCHMARK(BM_RunnerFrameTapping);

}  // namespace

BENCHMARK_MAIN();
