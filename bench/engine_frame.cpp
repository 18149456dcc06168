// Headless frames of a busy scene: 1,000 objects with an updating component each, 200
// colliders, a moving body with trigger contacts, one ray cast per frame. Reports frames per
// second and heap allocations per frame in the steady state.

#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/AllocCounter.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Application.h"

using namespace engine;

namespace {

// Gives each piece work in every frame: it reads its local position, changes only the height and
// writes it back. The height follows a sine between -0.1 and 0.1, and `phase` grows by one radian
// per second of game time.
class Bobber : public Component {
public:
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime();
        Vector3 p = transform()->localPosition();
        p.y = std::sin(phase) * 0.1f;
        transform()->SetLocalPosition(p);
    }
};

class Prober : public Component {
public:
    int hits = 0;
    void Update() override {
        transform()->Translate({0, 0, 6.0f * Time::deltaTime()}, Space::World);
        // At 6 units a second it takes about 32 seconds of game time to pass 190. Going back to
        // the start keeps it within the rows, which end at z = 199, however many frames the
        // benchmark runs.
        if (transform()->position().z > 190.0f) transform()->SetPosition({0, 0, 0});
        RaycastHit hit;
        if (Physics::Raycast(transform()->position(), Vec3::forward, hit, 0.8f)) ++hits;
    }
};

void BuildScene() {
    auto* line = GameObject::Create("Line");
    for (int i = 0; i < 1000; ++i) {
        auto* go = GameObject::Create("Piece");
        go->transform()->SetParent(line->transform(), false);
        // Five pieces a row, x from -2 to 2, in 200 rows: piece 7 sits at x = 0, z = 1.
        go->transform()->SetLocalPosition({static_cast<float>(i % 5) - 2.0f, 0, static_cast<float>(i / 5)});
        go->AddComponent<Bobber>()->phase = static_cast<float>(i) * 0.1f;
        // One piece in five gets a box, 200 in all, and every second box is a trigger: piece 5 is
        // solid, piece 10 a trigger.
        if (i % 5 == 0) {
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize({1, 1, 1});
            box->SetIsTrigger(i % 10 == 0);
        }
    }
    auto* runner = GameObject::Create("Runner");
    runner->AddComponent<Rigidbody>()->isKinematic = true;
    runner->AddComponent<SphereCollider>()->SetRadius(0.4f);
    runner->AddComponent<Prober>();
}

// The benchmark library may call this several times with different iteration counts, so each call
// builds its own scene and shuts the application down again. The backend is declared first because
// the application runs on it until Shutdown.
void BM_HeadlessFrame(benchmark::State& state) {
    HeadlessBackend backend;
    Application::Init(backend);
    BuildScene();
    for (int i = 0; i < 120; ++i) Application::Step();  // warm up: starts, caches, contacts
    const auto before = loglark_bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        Application::Step();
        ++frames;
    }
    // Read before the counters are filled in, since adding entries to that map allocates too and
    // would be counted as the frames' own.
    const auto allocations = loglark_bench::AllocationCount() - before;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    // Divided as doubles to keep fractions: 50 allocations in 1,000 frames show as 0.05.
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["colliders"] = Physics::colliderCount();
    Application::Shutdown();
}
// One iteration is one Step, so the reported time is microseconds per frame.
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
