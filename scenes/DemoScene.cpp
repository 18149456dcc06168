/*
 * Builds a self-running scene and counts what happens in it. BuildDemo resets the shared gSummary
 * and lays out the runner and the coins. After that the runner's tween, its trigger contacts and
 * its one-second routine each write their own field. DemoResult and DemoSummaryLine only read that
 * record, so they can be called at any moment and show the progress so far.
 */
#include "scenes/DemoScene.h"

#include <cstdio>

#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"
#include "game/Common.h"

namespace loglark {

namespace {

DemoSummary gSummary;

class DemoCoin : public Component {
public:
    void Update() override { transform()->Rotate({0, 180.0f * Time::deltaTime(), 0}); }
};

class DemoRunner : public Component {
public:
    void Start() override {
        // 22 units in 8 seconds is 2.75 a second: the runner passes the last coin's centre, at z =
        // 20, after about 7.3 seconds, before the tween reports done.
        Tweens::MoveZ(transform(), 22.0f, 8.0f).SetEase(Ease::Linear).OnComplete([] { gSummary.tweenDone = true; });
        StartCoroutine(Co_CountSeconds());
    }
    void OnTriggerEnter(Collider& other) override {
        if (!other.CompareTag("Gold")) return;
        ++gSummary.coinsCollected;
        Destroy(other.gameObject());
    }

private:
    Routine Co_CountSeconds() {
        for (;;) {
            co_await WaitForSeconds(1.0f);
            ++gSummary.routineTicks;
        }
    }
};

void BuildDemo() {
    // The record outlives the scene's objects, so without this reset a second load would add to
    // the old counts.
    gSummary = DemoSummary{};
    auto* runner = GameObject::Create("Runner");
    runner->AddComponent<Rigidbody>()->isKinematic = true;
    runner->AddComponent<BoxCollider>();
    runner->AddComponent<DemoRunner>();
    for (int i = 1; i <= 10; ++i) {
        auto* coin = GameObject::Create("Coin");
        coin->SetTag("Gold");
        // A little off the line, so that the body's width has to reach them.
        coin->transform()->SetPosition({(i % 2 == 0) ? 0.4f : -0.4f, 0, 2.0f * static_cast<float>(i)});
        auto* col = coin->AddComponent<SphereCollider>();
        col->SetIsTrigger(true);
        coin->AddComponent<DemoCoin>();
        ++gSummary.coinsPlaced;
    }
}

}  // namespace

void RegisterDemoScene() { SceneManager::RegisterScene("demo", BuildDemo); }

const DemoSummary& DemoResult() { return gSummary; }

std::string DemoSummaryLine() {
    char line[160];
    // Frames and seconds come from the engine's clock, which BuildDemo does not reset; snprintf
    // cuts the text at 159 characters.
    std::snprintf(line, sizeof line, "demo: %lld frames, %.2f game-seconds, %d/%d coins, %d routine ticks, tween %s",
                  static_cast<long long>(Time::frameCount()), Time::time(), gSummary.coinsCollected,
                  gSummary.coinsPlaced, gSummary.routineTicks, gSummary.tweenDone ? "done" : "running");
    return line;
}

}  // namespace loglark
