#pragma once
// Shared pieces of the UI tests: a fixture with a 1280 x 720 screen and no canvases, and
// builders of canvases and elements.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

namespace ui_test {

using namespace engine;

class UiTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Clean();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Clean();
    }
    static void Clean() {
        UiSystem::Reset();
        Screen::Reset();
        SafeArea::Reset();
        Input::Reset();
    }
};

inline RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// An element under `parent` with the given anchors, pivot, size and position.
inline RectTransform* MakeRect(const std::string& name, RectTransform* parent, Vector2 anchorMin = {0.5f, 0.5f},
                               Vector2 anchorMax = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f},
                               Vector2 sizeDelta = {100, 100}, Vector2 position = {0, 0}) {
    RectTransform* rt = Rt(GameObject::CreateWith<RectTransform>(name));
    if (parent) rt->SetParent(parent, false);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(position);
    return rt;
}

// A screen-space overlay canvas at the 1280 x 720 reference.
inline Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    go->AddComponent<CanvasScaler>();
    return canvas;
}

// An element filling a screen rectangle (pixels, bottom-left origin) of a canvas at scale 1.
template <class T>
T* MakeAt(const std::string& name, Canvas* canvas, Rect screen, RectTransform* parent = nullptr) {
    RectTransform* p = parent ? parent : canvas->rectTransform();
    RectTransform* rt = MakeRect(name, p, {0, 0}, {0, 0}, {0, 0}, {screen.width, screen.height}, {screen.x, screen.y});
    if (parent) {
        // Positions are given in screen pixels: take off where the parent's lower-left corner is.
        UiSystem::UpdateOrder();
        const auto corners = parent->GetWorldCorners();
        rt->SetAnchoredPosition({screen.x - corners[0].x, screen.y - corners[0].y});
    }
    return rt->gameObject()->AddComponent<T>();
}

inline void ExpectRect(const Rect& r, float x, float y, float w, float h, float eps = 1e-3f) {
    EXPECT_NEAR(r.x, x, eps);
    EXPECT_NEAR(r.y, y, eps);
    EXPECT_NEAR(r.width, w, eps);
    EXPECT_NEAR(r.height, h, eps);
}

inline void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace ui_test
