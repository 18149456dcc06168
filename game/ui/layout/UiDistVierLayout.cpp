/*
 * Builds a progress bar: a map picture on the left, then a track with ticks and a marker that
 * starts at its left end. The builder places everything once and hands the window the map
 * pictures, the two end points and the runner. Runner and end points share the bar as parent, so
 * their positions can be compared directly.
 */
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/run/UiDistVier.h"
#include "game/ui/run/UiDistViewerTen.h"

namespace loglark::layout {

namespace {
// One colour per map, in map order (the icons until drawn ones come).
constexpr Color kMapColors[] = {
    {0.36f, 0.70f, 0.32f, 1}, {0.55f, 0.55f, 0.58f, 1}, {0.93f, 0.74f, 0.33f, 1}, {0.45f, 0.72f, 0.40f, 1},
    {0.55f, 0.80f, 0.95f, 1}, {0.90f, 0.36f, 0.20f, 1}, {0.45f, 0.55f, 0.45f, 1}, {0.80f, 0.80f, 0.95f, 1},
    {0.55f, 0.40f, 0.85f, 1}, {0.25f, 0.28f, 0.55f, 1},
};
constexpr int kTicks = 10;
}  // namespace

GameObject* BuildUiDistVier() {
    auto* window = MakeWindow<UiDistVier>("UiDistVier", {1280, 720}, true);
    AsScreenPart(window);
    CanvasGroup* group = nullptr;
    const Vector2 size{760, 88};
    RectTransform* body = MakeBody(window, size, {0, 200}, &group);
    Image* back = UiLook::Picture("Back", body, UiLook::kSpritePanel, {0, 0, 0, 0.4f}, size);
    back->SetColor({0.0f, 0.0f, 0.0f, 0.4f});

    // The name counts from 1 and the colour index from 0: index 0 gives UI/MapIcon1. This must run
    // before front() below, which needs a non-empty list.
    for (int i = 0; i < static_cast<int>(std::size(kMapColors)); ++i)
        window->iconMap.push_back(DiscSprite("UI/MapIcon" + std::to_string(i + 1), kMapColors[i], 64));
    Image* map = UiLook::Picture("MapIcon", body, "", Colors::white, {64, 64}, {-size.x / 2 + 50, 0});
    map->SetSprite(window->iconMap.front());
    map->SetNativeSize();
    window->imageMap = map;

    // The bar: its ends, the tick marks between them, and the marker on top.
    RectTransform* bar = UiLook::Rect("Bar", body, {600, 60}, {40, 0});
    const float x0 = -290.0f;
    const float x1 = 290.0f;
    UiLook::Picture("Track", bar, "", {1, 1, 1, 0.35f}, {x1 - x0, 8}, {0, 0});
    window->startTransform = UiLook::Rect("Start", bar, {4, 4}, {x0, 0});
    window->endTransform = UiLook::Rect("End", bar, {4, 4}, {x1, 0});
    for (int i = 1; i <= kTicks; ++i) {
        // With ends at -290 and 290 a step is 58: i = 1 gives -232 and i = 10 gives 290, so the
        // last tick stands on the end and none on the start.
        const float x = x0 + (x1 - x0) * static_cast<float>(i) / kTicks;
        Image* tick = UiLook::Picture("Tick", bar, "", Colors::black, {8, 30}, {x, 0});
        tick->gameObject()->AddComponent<UiDistViewerTen>();
    }
    RectTransform* runner = UiLook::Rect("Runner", bar, {34, 34}, {x0, 0});
    UiLook::Picture("Mark", runner, "", UiLook::kCoin, {26, 26})->transform()->SetLocalEulerAngles({0, 0, 45});
    window->runner = runner;

    PAnimBuilder::WindowSlideIn(MakeAnimRoot(window), body, group, {0, 80, 0});
    return window->gameObject();
}

}  // namespace loglark::layout
