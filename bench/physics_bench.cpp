// Physics per frame in a scene shaped like a run: 200 colliders along the trunk line (trunks,
// branches, coins, dash coins) under one root, a runner body moving through them, trigger
// contacts and the runner's one short ray per frame. Reports frames per second and heap
// allocations per frame once warmed up (the steady state should make none).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "bench/support/AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

// Sits on the runner, so it counts the triggers the runner enters, not the contacts of the whole
// scene.
class ContactCounter : public Component {
public:
    long contacts = 0;
    void OnTriggerEnter(Collider&) override { ++contacts; }
};

// The objects belong to the world; these pointers are only handles and end with World::Clear().
// Clearing is global, so just one Scene may exist at a time.
struct Scene {
    GameObject* root = nullptr;
    GameObject* runner = nullptr;
    ContactCounter* counter = nullptr;

    Scene() {
        root = GameObject::Create("TrunkManager");
        int made = 0;
        // The count is tested once per trunk, so the last one may overshoot: trunks 0 to 107 make
        // 198 colliders, and trunk 108 adds itself, a branch and a coin, ending at 201. That is
        // 109 trunks, 55 branches and 37 coins, before the runner's own box.
        for (int i = 0; made < 200; ++i) {
            const float x = static_cast<float>(i);
            auto* trunk = GameObject::Create("trunk");
            trunk->transform()->SetParent(root->transform());
            trunk->transform()->SetLocalPosition({x, -1, 0});
            trunk->AddComponent<BoxCollider>();
            ++made;
            if (i % 2 == 0) {
                auto* branch = GameObject::Create("branch");
                branch->SetTag("Branch");
                branch->transform()->SetParent(trunk->transform(), false);
                branch->transform()->SetLocalPosition({0, 0, 1.0f});
                // Only even i get here, so the angle is 0 or 180 degrees.
                branch->transform()->SetLocalEulerAngles({90.0f * static_cast<float>(i % 4), 0, 0});
                branch->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 1.2f});
                branch->GetComponent<BoxCollider>()->SetIsTrigger(true);
                ++made;
            }
            if (i % 3 == 0) {
                // Multiples of 15 are also multiples of 3, so every fifth coin is a dash coin.
                auto* coin = GameObject::Create(i % 15 == 0 ? "dash" : "coin");
                coin->SetTag(i % 15 == 0 ? "DashCoin" : "Gold");
                coin->transform()->SetParent(trunk->transform(), false);
                coin->transform()->SetLocalPosition({0, 1.5f, 0});
                auto* s = coin->AddComponent<SphereCollider>();
                s->SetRadius(0.3f);
                s->SetIsTrigger(true);
                ++made;
            }
        }
        runner = GameObject::Create("runner");
        runner->AddComponent<Rigidbody>()->isKinematic = true;
        runner->AddComponent<BoxCollider>()->SetSize({0.5f, 1, 0.5f});
        counter = runner->AddComponent<ContactCounter>();
    }
    ~Scene() {
        World::Clear();
        Physics::Reset();
    }

    // Trunks are spaced one unit apart and are the root's only direct children, so their count,
    // 109, is the length of the line.
    float length() const { return static_cast<float>(root->transform()->childCount()); }

    // Moves the runner 0.2 units a frame and wraps at the end of the line, a lap of 545 frames.
    // The transforms are set before the triggers and the ray so that both work on this frame's
    // positions.
    void Frame(long frame, bool rolling) {
        const float x = std::fmod(static_cast<float>(frame) * 0.2f, length());
        runner->transform()->SetPosition({x, 0.5f, 0});
        if (rolling) root->transform()->SetEulerAngles({static_cast<float>(frame % 360), 0, 0});
        Physics::ProcessTriggers();
        RaycastHit hit;
        const bool blocked =
            Physics::Raycast(runner->transform()->position() + Vector3(0, 0.5f, 0), Vec3::right, hit, 0.5f) &&
            hit.CompareTag("Branch");
        benchmark::DoNotOptimize(blocked);
    }
};

void RunFrames(benchmark::State& state, bool rolling) {
    Scene scene;
    long frame = 0;
    for (int i = 0; i < 2000; ++i) scene.Frame(frame++, rolling);  // warm up: buffers reach their size
    // Read only after the scene is built and 2000 frames, over three laps, have run, so their
    // allocations are left out.
    const std::uint64_t before = loglark_bench::AllocationCount();
    for (auto _ : state) scene.Frame(frame++, rolling);
    const std::uint64_t allocations = loglark_bench::AllocationCount() - before;
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["colliders"] = Physics::colliderCount();
    // Warm-up contacts are included, as the counter is never reset.
    state.counters["contacts_seen"] = static_cast<double>(scene.counter->contacts);
}

// The world stands still; only the runner moves.
void BM_PhysicsFrame(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_PhysicsFrame);

// The whole trunk line turns every frame, so every collider's world shape is recomputed.
void BM_PhysicsFrameWhileRolling(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_PhysicsFrameWhileRolling);

// The scene stands still while the ray's start moves 0.37 along x, going back to 0 once past 90,
// well before the last trunk at 108.
void BM_RaycastAmong200(benchmark::State& state) {
    Scene scene;
    scene.Frame(0, false);
    float x = 0;
    for (auto _ : state) {
        x = x > 90.0f ? 0.0f : x + 0.37f;
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast({x, 0.5f, 0}, Vec3::right, hit, 0.5f));
    }
}
BENCHMARK(BM_RaycastAmong200);

}  // namespace

BENCHMARK_MAIN();
