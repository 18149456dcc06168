#pragma once
// Shared pieces of the window tests: a headless frame loop with the UI root, the blinds and
// the back-key chain in place, the English language table, a probe window that records its
// hooks, and helpers to step real seconds and press keys and fingers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/runtime/Application.h"
#include "engine/ui/UiSystem.h"
#include "game/anim/PAnimBuilder.h"
#include "game/anim/PAnimRoot.h"
#include "game/data/Chart_Lng.h"
#include "game/rules/SceneCarry.h"
#include "game/sound/SoundManager.h"
#include "game/ui/frame/PBackKey.h"
#include "game/ui/frame/PPopupSystem.h"
#include "game/ui/frame/PUi.h"
#include "game/ui/frame/PUiBackBlind.h"
#include "game/ui/frame/PUiBase.h"
#include "game/ui/frame/PUiRoot.h"
#include "game/ui/frame/PUiSuperBlind.h"
#include "game/ui/frame/UiLook.h"
#include "game/ui/frame/UiPrefabs.h"
#include "game/util/PUtil.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SourceTree.h"

namespace window_test {

using namespace engine;
using namespace loglark;

// A window that writes down every hook it runs.
class ProbeWindow : public PUiBase {
public:
    std::vector<std::string> calls;

    int Count(const std::string& hook) const {
        int n = 0;
        for (const auto& c : calls) n += c == hook;
        return n;
    }

    void On_BringInEnd() override { calls.push_back("BringInEnd"); }
    void On_BringInBefore() override { calls.push_back("BringInBefore"); }
    void On_DissMissEnd() override { calls.push_back("DissMissEnd"); }
    void On_DissMissBefore() override { calls.push_back("DissMissBefore"); }
    void On_Destroy() override { calls.push_back("Destroy"); }
    void On_BackKeyToDissMiss() override { calls.push_back("BackKeyToDissMiss"); }
    void On_Awake() override { calls.push_back("Awake"); }

    bool CanBringIn() const { return CanBringInState(); }
    UiAction Cancel() { return CancelAction(); }
};

class WindowTest : public loglark_test::EngineTest {
protected:
    // A screen of `width` x `height` pixels (the reference shape unless told).
    explicit WindowTest(int width = 1280, int height = 720) : backend(width, height) {}

    // The pop-in window animation: 0.3 s in, 0.2 s out.
    static constexpr float kBringInTime = 0.3f;
    static constexpr float kDissMissTime = 0.2f;
    static constexpr double kStep = 1.0 / 60.0;

    void SetUp() override {
        EngineTest::SetUp();
        SceneCarry::ResetAll();
        Device::SetLanguageOverride(10);  // English
        Resources::SetDataDir(loglark_test::SourceDataDir());
        Chart_Lng::Clear();
        Chart_Lng::Read();
        Application::Init(backend);
        RegisterUiPrefabs();
        ui = PUtil::InstanceGameObject("PUI/UiRoot");
        root = PUiRoot::Ins->Transform();
        PUi::Ready();
        PBackKey::Ready();
        Application::Step();
    }

    void TearDown() override {
        Application::Shutdown();
        Chart_Lng::Clear();
        Device::SetLanguageOverride(std::nullopt);
        EngineTest::TearDown();
    }

    // Runs frames until `seconds` of real time have passed (the virtual clock's steps).
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / kStep + 0.5);
        for (int i = 0; i < frames; ++i) Application::Step();
    }
    void Frame() { Application::Step(); }

    // A probe window under the UI root; with `animated`, the pop-in animation of the house.
    ProbeWindow* MakeProbe(const std::string& name = "Probe", bool animated = true) {
        ProbeWindow* w = nullptr;
        {
            BuildScope build;
            RectTransform* rt = UiLook::Stretch(name, root);
            w = rt->gameObject()->AddComponent<ProbeWindow>();
            RectTransform* body = UiLook::Rect("Body", rt, {400, 300});
            w->m_body = body;
            UiLook::Panel("Panel", body, {400, 300});
            if (animated) {
                auto* anim = UiLook::Stretch("Anim", rt)->gameObject()->AddComponent<PAnimRoot>();
                w->animRoot = anim;
                PAnimBuilder::WindowPopIn(anim, body, body->gameObject()->AddComponent<CanvasGroup>());
            }
        }
        return w;
    }

    // Back key pressed in the next frame (with `fingerDown`, while a finger is on the screen).
    void PressBack() {
        Input::QueueEvent(InputEvent::KeyDownEvent(KeyCode::Escape));
        Frame();
        Input::QueueEvent(InputEvent::KeyUpEvent(KeyCode::Escape));
        Frame();
    }
    // A tap at a screen point (pixels, origin bottom-left) in the next frame.
    void Tap(Vector2 p) {
        Input::QueueEvent(InputEvent::TouchDown(0, p));
        Input::QueueEvent(InputEvent::TouchUp(0, p));
        Frame();
        Frame();
    }

    // A sound manager whose click can be counted (copies of the click playing now).
    SoundManager* MakeSoundManager() {
        SoundManager* sm = nullptr;
        {
            loglark_test::LogCapture quiet;  // the content's clips are not registered here
            sm = SoundManager::Place();
        }
        sm->button.clip = AudioClip::Create("click", 8000, 1, std::vector<float>(8000, 0.0f));
        Frame();
        return sm;
    }

    static bool InChain(const UiAction& a) { return PBackKey::Ins && PBackKey::Ins->Contains(a); }
    static int ChainCount(const UiAction& a) {
        int n = 0;
        for (const auto& b : PBackKey::Ins->mListOnClose) n += b.action == a;
        return n;
    }

    HeadlessBackend backend;
    GameObject* ui = nullptr;
    Transform* root = nullptr;
};

}  // namespace window_test
