#pragma once
// Shared pieces of the runner tests: the whole frame loop headless at 60 frames a second, a
// world root with a GameManager that never starts (its object stays inactive, so the flow's
// sequences never run and the tests set its state directly), the carrier with the run scene's
// own runner (RunnerRig: its body and box) and stand-ins for the looks, a game camera looking
// at them, the score, wallet and map keepers, and the trace captured.
//
// Screen: 1280 x 720, orthographic size 5, so 72 pixels a unit and the camera's x is the
// middle of the screen (pixel 640).

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Application.h"
#include "game/anim/OffsetVector3.h"
#include "game/anim/SpriteAlpha.h"
#include "game/flow/GameManager.h"
#include "game/progress/CoinManager.h"
#include "game/progress/ScoreManager.h"
#include "game/rules/GameMessage.h"
#include "game/rules/SceneCarry.h"
#include "game/runner/BlowAway.h"
#include "game/runner/CharacterEmotional.h"
#include "game/runner/ParentPlayerController.h"
#include "game/runner/PlayerController.h"
#include "game/runner/RunnerRig.h"
#include "game/ui/run/UiInputCheck.h"
#include "game/util/GameTrace.h"
#include "game/world/ConceptManager.h"
#include "tests/support/EngineFixture.h"

namespace runner_test {

using namespace engine;
using namespace loglark;

// An emotion sign: an object of its own with an Animator that knows the sign's trigger.
inline Animator* MakeSign(const char* name, Transform* parent, std::initializer_list<const char*> triggers) {
    // The sign gets a Hidden state without a clip, so it rests there with nothing to play. The
    // triggers have to be declared on the controller before the Animator is built from it, and
    // their names must match those the emotion code fires.
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    auto controller = AnimatorController::Create(name);
    controller->AddState("Hidden", nullptr);
    for (const char* t : triggers) controller->AddTrigger(t);
    return go->AddComponent<Animator>(controller);
}

class RunnerTest : public loglark_test::EngineTest {
protected:
    // The backend is built with this step and Seconds divides by it, so both must keep using the
    // same constant.
    static constexpr double kStep = 1.0 / 60.0;
    // Follows from the screen and the camera: 720 pixels over a height of 2 x 5 units is 72. It
    // must change with either of them.
    static constexpr float kPixelsPerUnit = 72.0f;
    // Length in seconds of the body's Die clip, which at this step is 12 frames. Tests can time
    // the end of the death from it.
    static constexpr float kDieLength = 0.2f;

    void SetUp() override {
        EngineTest::SetUp();
        // Static events outlive a fixture, so handlers left by an earlier test are dropped before
        // any object of this one can subscribe.
        ResetEvents();
        Application::Init(backend);
        // Capturing starts before the first object exists, so traces written while the scene is
        // built are kept too.
        GameTrace::CaptureTo(&trace);

        // Keepers of the score, the wallet and the map.
        GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
        GameObject::Create("CoinManager")->AddComponent<CoinManager>();
        concepts = GameObject::Create("ConceptManager")->AddComponent<ConceptManager>();

        // The world root: the GameManager's object, never started.
        worldRoot = GameObject::Create("World");
        // Switched off before the GameManager is added, so the component never sits on an active
        // object.
        worldRoot->SetActive(false);
        worldRoot->SetTag("TrunkManager");
        gm = worldRoot->AddComponent<GameManager>();

        BuildRig();

        camGo = GameObject::Create("GameCamera");
        camGo->SetTag("MainCamera");
        cam = camGo->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(5.0f);
        camGo->transform()->SetPosition({0.0f, 1.0f, -10.0f});

        // One frame lets the components start with all references in place. The carrier is placed
        // after it, so a test begins from that position whatever the start did.
        Frame();
        PutCarrier({0.0f, 0.5f, 0.0f});
    }

    void TearDown() override {
        // The trace string is a member and dies with the fixture, so the pointer to it is
        // withdrawn first. The events are cleared after the shutdown, when the scene's objects
        // have had their last chance to use them.
        GameTrace::CaptureTo(nullptr);
        Application::Shutdown();
        ResetEvents();
        EngineTest::TearDown();
    }

    static void ResetEvents() { SceneCarry::ResetAll(); }

    void BuildRig() {
        BuildScope build;
        carrierGo = GameObject::Create("Carrier");
        carrier = carrierGo->AddComponent<ParentPlayerController>();
        runnerGo = GameObject::Create("Runner");
        runnerGo->transform()->SetParent(carrierGo->transform(), false);
        runner = RunnerRig::Build(runnerGo, carrier, gm);  // the run scene's own runner
        trail = runnerGo->AddComponent<TrailRenderer>();
        trail->SetEmitting(false);

        // A body with the three states, as the character prefabs have.
        body = GameObject::Create("Body");
        body->transform()->SetParent(runnerGo->transform(), false);
        auto controller = AnimatorController::Create("Figure");
        controller->AddState("Player", AnimationClip::Create("run", 0.4f, true));
        controller->AddState("Idle", AnimationClip::Create("idle", 2.0f, true));
        controller->AddState("Die", AnimationClip::Create("Die", kDieLength, false));
        bodyAnimator = body->AddComponent<Animator>(controller);

        effectWet = GameObject::Create("Wet");
        effectWet->transform()->SetParent(carrierGo->transform(), false);
        effectWet->SetActive(false);
        effectJoy = GameObject::Create("Joy");
        effectJoy->transform()->SetParent(carrierGo->transform(), false);
        effectJoy->SetActive(false);
        effSlow = GameObject::Create("Slow");
        effSlow->transform()->SetParent(carrierGo->transform(), false);
        slowAlpha = effSlow->AddComponent<SpriteAlpha>();
        slowAlpha->m_spriteAll.push_back(effSlow->AddComponent<SpriteRenderer>());
        effSlow->SetActive(false);
        dead = GameObject::Create("Dead");
        dead->AddComponent<OffsetVector3>()->offset = {0.0f, 2.0f, 0.0f};
        dead->SetActive(false);

        GameObject* emotionGo = GameObject::Create("Emotion");
        emotion = emotionGo->AddComponent<CharacterEmotional>();
        emotion->anim = MakeSign("SignChange", emotionGo->transform(), {"eff_change"});
        emotion->animCoin = MakeSign("SignCoin", emotionGo->transform(), {"eff_coinget", "eff_morning"});
        emotion->animCoin->gameObject()->SetActive(false);  // the scene keeps it hidden until a sign
        emotion->offset = {0.0f, 2.5f, 0.0f};

        carrier->gameManager = gm;
        carrier->effectWet = effectWet;
        carrier->effectJoy = effectJoy;
        carrier->m_effSlow = effSlow;
        runner->m_trailRenderer = trail;
        runner->effectEmotionDead = dead;
        runner->mBody = body;
        runner->dieAnim = controller->state(2).clip;
    }

    // ---- flow ----
    void SetState(State s) {
        // The old state is saved before it is overwritten. Setting nextState to the same value
        // leaves no change pending, and no event is raised here.
        gm->mFsm.preState = gm->mFsm.currentState;
        gm->mFsm.currentState = s;
        gm->mFsm.nextState = s;
    }
    // What the game flow does when a run starts: PLAY announced, input connected.
    void EnterPlay() {
        // Read before SetState replaces it, since the event passes on both the new and the old
        // state. The state is set before the event, so a listener that looks at the GameManager
        // already finds PLAY.
        const State before = gm->mFsm.currentState;
        SetState(State::PLAY);
        GameManager::GameStateChanged.Raise(State::PLAY, before);
        runner->ConnectInput();
    }
    // Raises the press without running a frame; what needs one follows at the next Frame.
    void Tap() { UiInputCheck::onPressStart.Raise(); }

    // ---- frames ----
    void Frame() { Application::Step(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Rounds to the nearest frame, since the division can land just under a whole number: 0.2 s
    // gives 12 frames, never 11. Less than half a step gives none.
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kStep))); }
    // Returns how many frames ran before the condition held, 0 if it held already, or -1 if the
    // limit ran out. The condition is tested before each frame. The default limit of 6000 frames
    // is 100 s of game time.
    template <class F>
    int FramesUntil(F done, int limit = 6000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Frame();
        }
        return -1;
    }

    // ---- placing ----
    void PutCarrier(const Vector3& p) { carrierGo->transform()->SetPosition(p); }
    Vector3 RunnerPos() const { return runnerGo->transform()->position(); }
    // The camera so that the runner is `pixels` from the left edge of the screen.
    void PutRunnerAtScreenX(float pixels) {
        // For pixel 64 the offset is (640 - 64) / 72 = 8, so the camera goes 8 units to the right
        // of the runner. The camera is placed once and does not follow, so call this again after
        // the runner has moved.
        const float dx = (640.0f - pixels) / kPixelsPerUnit;
        camGo->transform()->SetPosition({RunnerPos().x + dx, 1.0f, -10.0f});
    }
    int Score() const { return ScoreManager::Instance->Score(); }
    void SetScore(int s) { ScoreManager::Instance->SetScore_NoEvent(s); }

    // A branch collider, as the world's branches carry, with its blow-away.
    GameObject* MakeBranch(const Vector3& at) {
        GameObject* go = GameObject::Create("Branch");
        go->SetTag("Branch");
        auto* box = go->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({0.35f, 0.35f, 1.2f});
        go->AddComponent<BlowAway>();
        // No frame runs between creation and placing, so the branch is never stepped at the
        // origin.
        go->transform()->SetPosition(at);
        return go;
    }
    // The tag doubles as the object's name, so one helper makes any kind of pickup, each with the
    // same half-unit trigger cube.
    GameObject* MakePickup(const char* tag, const Vector3& at) {
        GameObject* go = GameObject::Create(tag);
        go->SetTag(tag);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({0.5f, 0.5f, 0.5f});
        go->transform()->SetPosition(at);
        return go;
    }

    // ---- trace ----
    std::vector<std::string> TraceLines(const std::string& event) const {
        // Takes lines of the form prefix, tab, event, tab, fields, and returns the fields of the
        // matching ones in order. From "5\tad\tnetwork=first\trewarded=1" the event "ad" gives
        // "network=first\trewarded=1".
        std::vector<std::string> out;
        std::istringstream in(trace);
        std::string line;
        while (std::getline(in, line)) {
            const auto tab = line.find('\t');
            if (tab == std::string::npos) continue;
            const auto end = line.find('\t', tab + 1);
            // The whole second column is compared, so an event whose name merely begins the same
            // does not match. An event without fields adds an empty string, which keeps the count
            // of results right.
            if (line.substr(tab + 1, end == std::string::npos ? std::string::npos : end - tab - 1) == event)
                out.push_back(line.substr(end == std::string::npos ? line.size() : end + 1));
        }
        return out;
    }

    // A member, so it outlives the Application::Shutdown call in TearDown.
    HeadlessBackend backend{1280, 720, kStep};
    std::string trace;

    // Nothing in the fixture deletes the objects behind these pointers. They are null before SetUp
    // and must not be used after the shutdown.
    ConceptManager* concepts = nullptr;
    GameObject* worldRoot = nullptr;
    GameManager* gm = nullptr;
    GameObject* carrierGo = nullptr;
    ParentPlayerController* carrier = nullptr;
    GameObject* runnerGo = nullptr;
    PlayerController* runner = nullptr;
    TrailRenderer* trail = nullptr;
    GameObject* body = nullptr;
    Animator* bodyAnimator = nullptr;
    GameObject* effectWet = nullptr;
    GameObject* effectJoy = nullptr;
    GameObject* effSlow = nullptr;
    SpriteAlpha* slowAlpha = nullptr;
    GameObject* dead = nullptr;
    CharacterEmotional* emotion = nullptr;
    GameObject* camGo = nullptr;
    Camera* cam = nullptr;
};

}  // namespace runner_test
