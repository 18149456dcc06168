// The render passes per frame in a scene shaped like a run: 200 trunks and branches as meshes
// under one root that rolls, coins as sprites, a game camera and a UI camera, a runner with an
// animator and a dash trail, dust and coin particle systems. Reports frames per second and
// heap allocations per frame once warmed up (the steady state should make none).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "bench/support/AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/CountingRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace {

using namespace engine;

// Put on trunks and branches so that a visibility change has a callback to run, whose cost is part
// of the frame.
class SeenCounter : public Component {
public:
    long seen = 0;
    void OnBecameVisible() override { ++seen; }
};

// Objects live in the global world, and the destructor clears that together with the render and
// time state, so only one Scene may exist at a time and the pointers end with it.
struct Scene {
    GameObject* root = nullptr;
    GameObject* runner = nullptr;
    Camera* camera = nullptr;
    long* seen = nullptr;

    Scene() {
        auto trunkMesh = Mesh::CreateCylinder(0.5f, 1.0f, 16);
        auto branchMesh = Mesh::CreateBox({0.3f, 1.2f, 0.3f});
        auto bark = Material::Create(ShaderKind::Lit, "Bark");
        auto coinSprite = Sprite::FromTexture(std::make_shared<Texture>("coin", 64, 64));

        GameObject* camGo = GameObject::Create("GameCamera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 3, -12});
        camGo->transform()->SetEulerAngles({10, 0, 0});
        camera = camGo->AddComponent<Camera>();
        // The two cameras' masks are complements: this one takes all layers but bit 5, the UI
        // camera bit 5 alone, so no layer is drawn by both.
        camera->SetCullingMask(~(1u << 5));
        GameObject* uiGo = GameObject::Create("UiCamera");
        auto* ui = uiGo->AddComponent<Camera>();
        ui->SetOrthographic(true);
        ui->SetDepth(1);
        ui->SetCullingMask(1u << 5);

        root = GameObject::Create("TrunkManager");
        auto* counter = root->AddComponent<SeenCounter>();
        seen = &counter->seen;
        // Makes 200 trunks, 100 branches and 67 coins. Branches and coins are children of their
        // trunk, so turning the root carries all 367 objects and leaves the runner, the cameras
        // and the coin burst alone.
        for (int i = 0; i < 200; ++i) {
            auto* trunk = GameObject::Create("trunk");
            trunk->transform()->SetParent(root->transform());
            trunk->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
            trunk->transform()->SetLocalEulerAngles({0, 0, 90});
            trunk->AddComponent<MeshFilter>(trunkMesh);
            trunk->AddComponent<MeshRenderer>()->SetSharedMaterial(bark);
            trunk->AddComponent<SeenCounter>();
            if (i % 2 == 0) {
                auto* branch = GameObject::Create("branch");
                branch->transform()->SetParent(trunk->transform(), false);
                branch->transform()->SetLocalPosition({0, 0, 1});
                branch->AddComponent<MeshFilter>(branchMesh);
                branch->AddComponent<MeshRenderer>()->SetSharedMaterial(bark);
                branch->AddComponent<SeenCounter>();
            }
            if (i % 3 == 0) {
                auto* coin = GameObject::Create("coin");
                coin->transform()->SetParent(trunk->transform(), false);
                coin->transform()->SetLocalPosition({0, 1.5f, 0});
                coin->AddComponent<SpriteRenderer>()->SetSprite(coinSprite);
            }
        }

        runner = GameObject::Create("runner");
        auto controller = AnimatorController::Create("Runner");
        // The clip swings the runner by up to 5 degrees about z and writes only its rotation.
        // Frame sets only the runner's position, so the two do not overwrite each other.
        controller->AddState("Player", AnimationClip::Create("run", 0.6f, true, [](GameObject& go, float t) {
                                 go.transform()->SetLocalEulerAngles({0, 0, std::sin(t * 10.0f) * 5.0f});
                             }));
        runner->AddComponent<Animator>(controller);
        auto* trail = runner->AddComponent<TrailRenderer>();
        trail->SetTime(0.5f);
        auto* dust = runner->AddComponent<ParticleSystem>();
        dust->main.startLifetime = 0.6f;
        dust->main.maxParticles = 200;
        // 60 a second living 0.6 seconds settle at about 36 particles, well under the limit of
        // 200.
        dust->emission.rateOverTime = 60;
        auto* coins = GameObject::Create("coinBurst")->AddComponent<ParticleSystem>();
        coins->main.duration = 0.5f;
        coins->main.startLifetime = 0.5f;
        coins->main.maxParticles = 100;
        coins->emission.rateOverTime = 0;
        coins->emission.bursts = {ParticleBurst{0.0f, 30, 1, 0.01f}};
    }
    ~Scene() {
        World::Clear();
        RenderSystem::Reset();
        // Frame advances the shared clock, so it is put back for the next scene to start from the
        // same time.
        Time::Reset();
    }

    // The order matters: the clock steps first, then the transforms move, then the simulation
    // runs, and visibility and the draw list come last so that they see this frame's positions.
    // The fixed step of 1/60 second keeps frames alike whatever the real speed.
    void Frame(long frame, bool rolling, DrawList* list) {
        Time::BeginFrame(1.0 / 60.0);
        // 0.1 units a frame wrap at 150 after 1500 frames; the trunks reach x 199, so there are
        // still trunks ahead of the camera at the wrap.
        const float x = std::fmod(static_cast<float>(frame) * 0.1f, 150.0f);
        runner->transform()->SetPosition({x, 0.5f, 0});
        camera->transform()->SetPosition({x + 4, 3, -12});
        if (rolling) root->transform()->SetEulerAngles({static_cast<float>(frame % 360), 0, 0});
        RenderSystem::Simulate();
        RenderSystem::UpdateVisibility();
        if (list) list->Build(*camera);
    }
};

void RunFrames(benchmark::State& state, bool rolling, bool drawList) {
    Scene scene;
    // Kept across frames so its buffers can be reused, and declared after the scene so that it is
    // destroyed before the world is cleared.
    DrawList list;
    long frame = 0;
    // 2000 frames cover one whole lap of 1500, so the wrap too has happened before allocations are
    // counted.
    for (int i = 0; i < 2000; ++i) scene.Frame(frame++, rolling, drawList ? &list : nullptr);  // buffers reach size
    const std::uint64_t before = loglark_bench::AllocationCount();
    for (auto _ : state) scene.Frame(frame++, rolling, drawList ? &list : nullptr);
    const std::uint64_t allocations = loglark_bench::AllocationCount() - before;
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["renderers"] = static_cast<double>(RendererComponent::all().size());
    if (drawList) state.counters["draw_items"] = static_cast<double>(list.items().size());
}

// Animators, trails, particles and visibility; the trunk line stands still.
void BM_RenderPasses(benchmark::State& state) { RunFrames(state, false, false); }
BENCHMARK(BM_RenderPasses);

// The whole trunk line rolls every frame, so every renderer's world box is recomputed.
void BM_RenderPassesWhileRolling(benchmark::State& state) { RunFrames(state, true, false); }
BENCHMARK(BM_RenderPassesWhileRolling);

// The same plus the game camera's sorted draw list, as a backend builds it.
void BM_RenderPassesAndDrawList(benchmark::State& state) { RunFrames(state, true, true); }
BENCHMARK(BM_RenderPassesAndDrawList);

// One system at full capacity: the cost of simulating a particle.
void BM_ParticleStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    // Raised before Emit, so that all n particles fit under the limit.
    ps->main.maxParticles = n;
    ps->main.startLifetime = 1000.0f;
    ps->main.gravityModifier = 1.0f;
    ps->colorOverLifetime.enabled = true;
    ps->sizeOverLifetime.enabled = true;
    ps->emission.rateOverTime = 0;
    ps->Emit(n);
    // Read after Emit, so the particles' own storage is not counted; unlike allocs_per_frame, the
    // figure reported below is the total of the run.
    const std::uint64_t before = loglark_bench::AllocationCount();
    for (auto _ : state) ps->Simulate(1.0f / 60.0f);
    state.counters["allocs"] = static_cast<double>(loglark_bench::AllocationCount() - before);
    state.SetItemsProcessed(state.iterations() * n);
    // No Scene cleans up here. The clock needs no reset, since the step is passed to Simulate
    // directly.
    World::Clear();
    RenderSystem::Reset();
}
BENCHMARK(BM_ParticleStep)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
