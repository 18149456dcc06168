// The world's looks through the SDL/OpenGL backend, offscreen at 1280 x 720:
//   BM_LooksFirstFrame   from start-up (the looks' worker started, then the backend made) to
//                        the first drawn frame of a run on map 1, or with every look made on the
//                        game thread first (arg 0); compare BM_FirstFrame of the render test for
//                        what the backend alone takes;
//   BM_LooksRunFrame     a frame shaped like a run on each map (60 trunks dressed as the
//                        generator dresses them, coins, a dash coin, the runner with its lantern,
//                        dust, the backdrop), by day and by night: draw calls (to stay at 100 at
//                        most), instances, CPU milliseconds and heap allocations per frame (to stay
//                        at none once warm).
//   BM_MakeAllLooks      making every mesh and texture of every look from nothing, one thread.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "bench/support/AllocCounter.h"
#include "content/characters/CharacterLook.h"
#include "content/items/LanternLook.h"
#include "content/world/BackdropLook.h"
#include "content/world/BranchLook.h"
#include "content/world/CoinLook.h"
#include "content/world/EffectLook.h"
#include "content/world/LookAhead.h"
#include "content/world/LookCache.h"
#include "content/world/SkyLook.h"
#include "content/world/TrunkLook.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/gl/GlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Application.h"

namespace {

using namespace engine;
using namespace loglark_content;

std::unique_ptr<SdlBackend> MakeBackend() {
    SdlBackendOptions o;
    o.offscreen = true;
    o.audio = false;
    o.width = 1280;
    o.height = 720;
    o.msaaSamples = 4;
    o.fixedStep = 1.0 / 60.0;
    return std::make_unique<SdlBackend>(o);
}

// A stretch of a run on map `c`: what the generator lays, with the run's camera.
void BuildRun(int c, bool night) {
    BuildScope scope;
    const SkyColors sky = SkyLook::ForConcept(c);
    RenderSettings::SetAmbientLight(night ? sky.ambientNight : sky.ambientDay);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({42, -35, 0});
    auto* light = sun->AddComponent<Light>(LightType::Directional);
    light->SetColor(night ? sky.sunNight : sky.sunDay);
    light->SetIntensity(night ? 0.0f : 1.0f);

    GameObject* camObject = GameObject::Create("GameCamera");
    camObject->SetTag("MainCamera");
    camObject->transform()->SetPosition({-1.5f, 4.8f, -11.5f});
    camObject->transform()->SetEulerAngles({17, 20, 0});
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetFieldOfView(44);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(SkyLook::SkyAt(sky, night ? 0.0f : 1.0f));
    GameObject* backdrop = GameObject::Create("Backdrop");
    backdrop->transform()->SetParent(camObject->transform(), false);
    BackdropLook::Build(c, backdrop);
    BackdropLook::FitToCamera(backdrop, *cam, 60.0f);

    GameObject* world = GameObject::Create("TrunkManager");
    const int variants = BranchLook::VariantCount(c);
    static const Vector3 pos[4] = {{0, 0, 0.5f}, {0, 0, -0.5f}, {0, 0.5f, 0}, {0, -0.5f, 0}};
    static const Vector3 rot[4] = {{0, 0, 0}, {180, 0, 0}, {270, 0, 0}, {90, 0, 0}};
    int variant = 0;
    for (int k = 0; k < 60; ++k) {
        GameObject* trunk = GameObject::Create("Trunk");
        trunk->transform()->SetParent(world->transform(), false);
        trunk->transform()->SetLocalPosition({static_cast<float>(k - 4), 0, 0});
        TrunkLook::Build(c, trunk);
        if (k < 8 || k % 2) continue;
        // Every other trunk dressed: one, two or three branches, or a coin.
        const int kind = (k / 2) % 5;
        if (kind == 4) {
            GameObject* coin = GameObject::Create("Coin");
            coin->transform()->SetParent(trunk->transform(), false);
            coin->transform()->SetLocalPosition({0, 1.5f, 0});
            if (k == 28)
                CoinLook::BuildDashCoin(coin);
            else
                CoinLook::BuildCoin(coin);
            continue;
        }
        for (int b = 0; b <= kind % 3; ++b) {
            const int side = (k + b) % 4;
            GameObject* branch = GameObject::Create("Branch");
            branch->transform()->SetParent(trunk->transform(), false);
            branch->transform()->SetLocalPosition(pos[side]);
            branch->transform()->SetLocalEulerAngles(rot[side]);
            BranchLook::Build(c, variant++ % variants, branch);
        }
    }
    GameObject* runner = GameObject::Create("Runner");
    runner->transform()->SetPosition({0, 0.5f, 0});
    CharacterLook::Build(1 + (c * 3) % CharacterLook::Count(), runner);
    GameObject* lantern = GameObject::Create("Lantern");
    lantern->transform()->SetParent(runner->transform(), false);
    lantern->transform()->SetLocalPosition({0.2f, 0.35f, -0.35f});
    LanternLook::Build(1 + c % LanternLook::Count(), lantern);
    lantern->SetActive(night);
    GameObject* dust = GameObject::Create("Dust");
    dust->transform()->SetParent(runner->transform(), false);
    EffectLook::BuildDust(dust)->Play();
}

void BM_LooksFirstFrame(benchmark::State& state) {
    const bool ahead = state.range(0) != 0;
    for (auto _ : state) {
        LookCache::Reset();
        const auto t0 = std::chrono::steady_clock::now();
        // As the game starts: the worker begins before the window opens.
        if (ahead) LookAhead::Start();
        auto backend = MakeBackend();
        Application::Init(*backend);
        if (!ahead) LookAhead::MakeAll();
        BuildRun(1, false);
        Application::Step();
        backend->Finish();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        LookCache::WaitAhead();
        Application::Shutdown();
    }
    state.SetLabel(ahead ? "made ahead" : "all made first");
}
BENCHMARK(BM_LooksFirstFrame)->Arg(1)->Arg(0)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LooksRunFrame(benchmark::State& state) {
    const int c = static_cast<int>(state.range(0));
    const bool night = state.range(1) != 0;
    auto backend = MakeBackend();
    Application::Init(*backend);
    BuildRun(c, night);
    for (int i = 0; i < 90; ++i) Application::Step();  // warm up: uploads, caches, particles
    backend->Finish();
    const auto allocationsBefore = loglark_bench::AllocationCount();
    const std::clock_t cpuBefore = std::clock();
    std::int64_t frames = 0;
    for (auto _ : state) {
        Application::Step();
        backend->Finish();
        ++frames;
    }
    const double cpuSeconds = static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    const auto allocations = loglark_bench::AllocationCount() - allocationsBefore;
    const GlFrameStats& gl = backend->glStats();
    state.counters["draws"] = gl.drawCalls;
    state.counters["instances"] = gl.instances;
    state.counters["triangles"] = gl.triangles;
    state.counters["cpu_ms/frame"] = cpuSeconds * 1000.0 / static_cast<double>(frames);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.SetLabel(night ? "night" : "day");
    Application::Shutdown();
}
BENCHMARK(BM_LooksRunFrame)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_MakeAllLooks(benchmark::State& state) {
    for (auto _ : state) {
        LookCache::Reset();
        LookAhead::MakeAll();
    }
    state.counters["made"] = LookCache::count();
}
BENCHMARK(BM_MakeAllLooks)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
