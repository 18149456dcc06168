// Frames of the SDL/OpenGL backend, drawn offscreen at 1280 x 720 (Mesa's software GL where
// there is no GPU):
//   BM_RenderTestFrame   the render-test scene: frames per second (GPU work included), CPU
//                        milliseconds per frame, draw calls, heap allocations per frame;
//   BM_RunSceneFrame     a scene shaped like a run (60 trunks, 60 branches, 20 coins, backdrop,
//                        a HUD): the same counters, to hold the draw calls near 100 at most;
//   BM_FirstFrame        from making the backend to the first frame drawn, and from process
//                        start (as the kernel tells it) to that frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/support/AllocCounter.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/gl/GlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rendertest/RenderTestScene.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// `samples` is the benchmark's argument passed on as the MSAA sample count. The caller owns the
// backend and has to keep it alive until Application::Shutdown() has run, since Application::Init
// takes it by reference.
std::unique_ptr<SdlBackend> MakeBackend(int samples) {
    SdlBackendOptions o;
    o.offscreen = true;
    o.audio = false;
    o.width = 1280;
    o.height = 720;
    o.msaaSamples = samples;
    o.fixedStep = 1.0 / 60.0;
    return std::make_unique<SdlBackend>(o);
}

// Called after Application::Init and before the first Step. The 140 pieces come to more than 100
// on their own, so the draw count can only stay near 100 if the renderer joins pieces that share a
// mesh and a material.
void BuildRunScene() {
    BuildScope scope;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({4, 3, -6});
    cam->transform()->SetRotation(LookRotation(Vector3(0, 0, 20) - Vector3(4, 3, -6)));
    cam->AddComponent<Camera>()->SetClearFlags(CameraClearFlags::SolidColor);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>(LightType::Directional);
    GameObject* root = GameObject::Create("TrunkManager");
    // Made once and shared by every piece; a mesh or material per piece would leave nothing to
    // join and change what the draw counter measures.
    auto trunk = Mesh::CreateCylinder(0.6f, 2.0f, 24, true);
    auto branch = Mesh::CreateBox({1.6f, 0.25f, 0.25f});
    auto coin = Mesh::CreateCylinder(0.35f, 0.08f, 24, true);
    auto bark = Material::Create(ShaderKind::Lit, "Bark");
    auto wood = Material::Create(ShaderKind::Lit, "Branch");
    auto gold = Material::Create(ShaderKind::Lit, "Gold");
    // The root stays at the origin, unturned and unscaled, so the local position and angles given
    // here are also those in the world.
    auto add = [&](const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& m, const Vector3& p,
                   const Vector3& e) {
        GameObject* go = GameObject::Create("Piece");
        go->transform()->SetParent(root->transform(), false);
        go->transform()->SetLocalPosition(p);
        go->transform()->SetLocalEulerAngles(e);
        go->AddComponent<MeshFilter>(mesh);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    };
    // Trunks stand 2 units apart, from z = 0 to 118. Branches change sides: even i at x = -1.4,
    // odd i at 1.4. Coins come at i = 0, 3, ... 57, which makes 20, each halfway between two
    // trunks (i = 3: trunk at z = 6, coin at 7).
    for (int i = 0; i < 60; ++i) {
        const float z = static_cast<float>(i) * 2.0f;
        add(trunk, bark, {0, 0, z}, {90, 0, 0});
        add(branch, wood, {(i % 2 ? 1.4f : -1.4f), 0, z}, {0, 0, 0});
        if (i % 3 == 0) add(coin, gold, {0, 1.2f, z + 1.0f}, {90, 0, 0});
    }
    GameObject* backdrop = GameObject::Create("Backdrop");
    // Behind the last trunk at z = 118, so the whole run is in front of it.
    backdrop->transform()->SetPosition({0, 10, 150});
    backdrop->transform()->SetLocalScale({60, 60, 1});
    auto tex = std::make_shared<Texture>("sky", 64, 32);
    backdrop->AddComponent<SpriteRenderer>()->SetSprite(Sprite::FromTexture(tex));
    GameObject* hud = GameObject::CreateWith<RectTransform>("HUD");
    hud->AddComponent<Canvas>();
    hud->AddComponent<CanvasScaler>();
    // Images at even i and texts at odd i, so the HUD mixes both kinds of drawing; the text at i =
    // 1 also takes the rich text path through its bold tag.
    for (int i = 0; i < 6; ++i) {
        GameObject* e = GameObject::CreateWith<RectTransform>("Element");
        e->transform()->SetParent(hud->transform(), false);
        // The cast holds because CreateWith<RectTransform> made the element with that kind of
        // transform.
        auto* rt = static_cast<RectTransform*>(e->transform());
        rt->SetAnchors({0.1f + 0.15f * static_cast<float>(i), 0.9f}, {0.1f + 0.15f * static_cast<float>(i), 0.9f});
        rt->SetSizeDelta({160, 50});
        if (i % 2 == 0) {
            e->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.4f));
        } else {
            auto* t = e->AddComponent<Text>();
            t->SetText(i == 1 ? "<b>1,234</b>" : "Score 42");
            t->SetFontSize(30);
        }
    }
}

// Shared by the two benchmarks that time steady frames. It expects an initialised application with
// its scene built, leaves Shutdown to the caller, and reads state.range(0), so a benchmark using
// it must be registered with an argument.
void RunFrames(benchmark::State& state, SdlBackend& backend) {
    for (int i = 0; i < 120; ++i) Application::Step();  // warm up: caches, atlas, buffers
    // Warm-up work still queued on the GPU would otherwise be paid for by the first measured
    // frame.
    backend.Finish();
    const auto allocationsBefore = loglark_bench::AllocationCount();
    const std::clock_t cpuBefore = std::clock();
    std::int64_t frames = 0;
    for (auto _ : state) {
        Application::Step();
        // Waiting in every pass keeps a frame's GPU work inside its own iteration instead of
        // letting frames queue up.
        backend.Finish();
        ++frames;
    }
    const double cpuSeconds = static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    const auto allocations = loglark_bench::AllocationCount() - allocationsBefore;
    // Draws, instances and glyphs are reported as they stand after the last frame; CPU time and
    // allocations are totals over the loop and so are divided by `frames`.
    const GlFrameStats& gl = backend.glStats();
    // A rate is divided by the benchmark's elapsed time, which is wall time only because the
    // registrations below ask for UseRealTime; without it this would be frames per CPU second.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    // Process CPU time, the GL driver's threads included (software GL draws on the CPU).
    state.counters["cpu_ms/frame"] = cpuSeconds * 1000.0 / static_cast<double>(frames);
    state.counters["draws"] = gl.drawCalls;
    state.counters["instances"] = gl.instances;
    state.counters["glyphs"] = gl.glyphs;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["samples"] = state.range(0);
}

// Seconds since this process started, from /proc (to 1/100 s); -1 where that is not known.
double SecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::ifstream uptime("/proc/uptime");
    std::string line;
    if (!std::getline(stat, line)) return -1;
    // The second field is the program's name in brackets and may itself hold spaces or brackets,
    // so fields are counted from the last closing one.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    // Starting at field 3, this drops fields 3 to 21 and leaves the stream at field 22, the start
    // time in clock ticks since boot.
    for (int i = 3; i < 22 && rest >> field; ++i) {
    }
    long long startTicks = 0;
    double up = 0;
    if (!(rest >> startTicks) || !(uptime >> up)) return -1;
    // Both times count from boot. With 100 ticks a second, a start at tick 12345 is 123.45 s, so
    // an uptime of 124.00 gives 0.55 s.
    return up - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Each pass makes and shuts down its own backend, so all of them time a full start. Only the span
// from t0 to t1 is reported; reading /proc and shutting down fall outside it.
void BM_FirstFrame(benchmark::State& state) {
    // Registered first, so that its first iteration is the process's first frame.
    double fromStart = -1;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto backend = MakeBackend(4);
        Application::Init(*backend);
        BuildRenderTestScene();
        Application::Step();
        backend->Finish();
        const auto t1 = std::chrono::steady_clock::now();
        // Kept from the first pass only, as later ones would count the passes before them. If the
        // start is not known, the counter shows -1000.
        if (fromStart < 0) fromStart = SecondsSinceProcessStart();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        Application::Shutdown();
    }
    state.counters["from_process_start_ms"] = fromStart * 1000.0;
}
// The fixed count also keeps the library from calling the function again with growing counts,
// which would reset `fromStart` and read it late in the process's life.
BENCHMARK(BM_FirstFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RenderTestFrame(benchmark::State& state) {
    auto backend = MakeBackend(static_cast<int>(state.range(0)));
    Application::Init(*backend);
    BuildRenderTestScene();
    RunFrames(state, *backend);
    Application::Shutdown();
}
// Run without multisampling and with 4 samples, so the two rows show what it costs.
BENCHMARK(BM_RenderTestFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RunSceneFrame(benchmark::State& state) {
    auto backend = MakeBackend(static_cast<int>(state.range(0)));
    Application::Init(*backend);
    BuildRunScene();
    RunFrames(state, *backend);
    Application::Shutdown();
}
BENCHMARK(BM_RunSceneFrame)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
