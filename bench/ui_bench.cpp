// The UI per frame in a screen shaped like the game's: a root canvas of a dozen windows, each
// a sliced panel under a canvas group with a rich-text title and four buttons with labels,
// over a scrolling pattern. Reports layouts per second and heap allocations per frame once
// warmed up (a frame in which no text changes should make none), hit tests, and the cost of
// a label whose text changes every frame (the score).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// Builds a UI object and returns its rect; with no parent it stays a root. The parent is set
// before the anchors, size and position, so these last three decide where it ends up. With anchors
// spread apart the size is a difference from the parent's: {0, 0} between {0, 0} and {1, 1} fills
// it, and a width of -20 leaves it 20 narrower.
RectTransform* Make(const std::string& name, RectTransform* parent, Vector2 amin, Vector2 amax, Vector2 size,
                    Vector2 pos) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name)->transform());
    if (parent) rt->SetParent(parent, false);
    rt->SetAnchors(amin, amax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// The pointers here own nothing: the objects live in the global World, which the destructor
// empties. So only one Screen may exist at a time, and none of its pointers may be used after it.
struct Screen {
    Canvas* canvas = nullptr;
    std::vector<CanvasGroup*> groups;
    std::vector<RectTransform*> windows;
    std::vector<Image*> images;
    RawImage* pattern = nullptr;
    Text* score = nullptr;
    // Counted by hand as each graphic is added: 1 pattern, 12 windows of 2 + 4 * 2, and 1 score
    // make 122. Adding a graphic below needs its own increment.
    int graphics = 0;

    Screen() {
        auto* root = Make("Canvas", nullptr, {0, 0}, {0, 0}, {1280, 720}, {0, 0});
        canvas = root->gameObject()->AddComponent<Canvas>();
        root->gameObject()->AddComponent<CanvasScaler>();

        auto tex = std::make_shared<Texture>("pattern", 64, 64);
        tex->wrapMode = WrapMode::Repeat;
        auto* bg = Make("pattern", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        pattern = bg->gameObject()->AddComponent<RawImage>();
        pattern->SetTexture(tex);
        // Eight by 4.5 repeats over 1280 by 720 give square tiles of 160 units. Coordinates above
        // 1 need the Repeat wrap mode set on the texture.
        pattern->SetUvRect({0, 0, 8, 4.5f});
        ++graphics;

        auto panelSprite = std::make_shared<Sprite>();
        panelSprite->texture = std::make_shared<Texture>("panel", 64, 64);
        panelSprite->rect = {0, 0, 64, 64};
        panelSprite->border = {16, 16, 16, 16};

        for (int w = 0; w < 12; ++w) {
            // A grid of four columns at x -450, -150, 150 and 450 and three rows at y -200, 0 and
            // 200. The steps of 300 and 200 are smaller than the 400 by 300 windows, so neighbours
            // overlap by 100 units each way.
            auto* win = Make("window", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300},
                             {static_cast<float>(w % 4) * 300 - 450, static_cast<float>(w / 4) * 200 - 200});
            windows.push_back(win);
            groups.push_back(win->gameObject()->AddComponent<CanvasGroup>());
            auto* panel = win->gameObject()->AddComponent<Image>();
            panel->SetSprite(panelSprite);
            panel->SetType(Image::Type::Sliced);
            // Each window appends its panel and then its four button images, so window w starts at
            // index 5 * w. Animate relies on this order.
            images.push_back(panel);
            auto* title = Make("title", win, {0, 1}, {1, 1}, {-20, 60}, {0, -40})->gameObject()->AddComponent<Text>();
            title->SetFontSize(32);
            title->SetAlignment(TextAnchor::MiddleCenter);
            title->SetText("Take <color=#FBF446ff>Lark</color> for 1,200<size=40>C</size>");
            graphics += 2;
            for (int b = 0; b < 4; ++b) {
                // Steps of 95 with buttons 80 wide leave gaps of 15.
                auto* brt = Make("button", win, {0, 0}, {0, 0}, {80, 60}, {50.0f + 95.0f * static_cast<float>(b), 60});
                images.push_back(brt->gameObject()->AddComponent<Image>());
                brt->gameObject()->AddComponent<Button>()->onClick.AddListener([] {});
                auto* label = Make("label", brt, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Text>();
                label->SetFontSize(24);
                label->SetAlignment(TextAnchor::MiddleCenter);
                label->SetText(b % 2 ? "OK" : "Cancel");
                graphics += 2;
            }
        }
        score = Make("score", root, {0.5f, 1}, {0.5f, 1}, {300, 80}, {0, -60})->gameObject()->AddComponent<Text>();
        score->SetFontSize(60);
        score->SetText("0");
        ++graphics;
    }
    // World and UiSystem hold global state, and the benchmark library may enter a benchmark
    // function several times, so each Screen has to leave both empty for the next one.
    ~Screen() {
        World::Clear();
        UiSystem::Reset();
    }

    // What a frame of window animations does: fades, slides, tints and the pattern scroll.
    void Animate(long frame) {
        // A sawtooth over 120 frames: frame 60 gives 0.5, frame 119 about 0.99, and frame 120
        // starts again at 0.
        const float t = static_cast<float>(frame % 120) / 120.0f;
        // Windows 0, 3, 6 and 9 fade; the others are given 1 again every frame, so the cost of
        // setting an unchanged alpha is measured too.
        for (std::size_t i = 0; i < groups.size(); ++i) groups[i]->SetAlpha(i % 3 == 0 ? t : 1.0f);
        windows[0]->SetAnchoredPosition({-450, -200 + 100 * t});
        windows[5]->SetLocalScale({1 + t, 1 + t, 1});
        // Index 3 is the third button of the first window, since index 0 is that window's panel.
        images[3]->SetColor({1, t, t, 1});
        // Over one period the pattern moves 3 and 2 whole repeats, so the jump of t back to 0
        // doesn't show.
        pattern->SetUvRect({t * 3, t * 2, 8, 4.5f});
    }
};

// Call it after the timed loop and while the Screen is alive. The allocation difference is worked
// out as an argument, before the counters below are inserted, so their own allocations aren't
// counted. One stray allocation in 1000 iterations shows as 0.001 per frame.
void Report(benchmark::State& state, std::uint64_t allocations, const Screen& s) {
    // At least 1, so that a run without iterations doesn't divide by zero.
    const auto n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["frames_per_s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["graphics"] = s.graphics;
    state.counters["draw_items"] = static_cast<double>(s.canvas->drawList().size());
}

void BM_UiLayoutStill(benchmark::State& state) {
    Screen s;
    for (int i = 0; i < 100; ++i) UiSystem::Layout();
    const std::uint64_t before = loglark_bench::AllocationCount();
    for (auto _ : state) UiSystem::Layout();
    Report(state, loglark_bench::AllocationCount() - before, s);
}
BENCHMARK(BM_UiLayoutStill);

void BM_UiLayoutAnimated(benchmark::State& state) {
    Screen s;
    long frame = 0;
    // The 200 warm-up frames cover more than one period of 120, so every pose of the animation has
    // been laid out once before allocations are counted. The frame number then runs on into the
    // timed loop.
    for (int i = 0; i < 200; ++i) {
        s.Animate(frame++);
        UiSystem::Layout();
    }
    const std::uint64_t before = loglark_bench::AllocationCount();
    for (auto _ : state) {
        s.Animate(frame++);
        UiSystem::Layout();
    }
    Report(state, loglark_bench::AllocationCount() - before, s);
}
BENCHMARK(BM_UiLayoutAnimated);

// The score label changes every frame: its runs and layout are made again.
void BM_UiLayoutWithChangingScore(benchmark::State& state) {
    Screen s;
    long frame = 0;
    // The text stays "0" during the warm-up, so what the changing label allocates falls inside the
    // count, including any growth as the number gains digits at 10, 100 and so on.
    for (int i = 0; i < 100; ++i) UiSystem::Layout();
    const std::uint64_t before = loglark_bench::AllocationCount();
    for (auto _ : state) {
        s.score->SetText(std::to_string(frame++));
        UiSystem::Layout();
    }
    Report(state, loglark_bench::AllocationCount() - before, s);
}
BENCHMARK(BM_UiLayoutWithChangingScore);

void BM_UiRaycast(benchmark::State& state) {
    Screen s;
    // One layout places the rects before any point is tested against them; nothing moves
    // afterwards, so the loop times hit tests alone.
    UiSystem::Layout();
    std::vector<RaycastResult> hits;
    float x = 0;
    for (auto _ : state) {
        // Sweeps along the middle row in steps of 7.3, going just past the right edge (about
        // 1284.8) before returning to 0, so the points fall on windows, buttons and gaps alike.
        x = x > 1280 ? 0 : x + 7.3f;
        EventSystem::current()->RaycastAll({x, 360}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["graphics"] = s.graphics;
}
BENCHMARK(BM_UiRaycast);

void BM_RichTextParse(benchmark::State& state) {
    // Kept outside the loop so that its storage can be used again from one parse to the next.
    std::vector<TextRun> runs;
    const std::string text = "Take <color=#FBF446ff>Lark</color> for 1,200<size=40>C</size>\nand <b>more</b>";
    for (auto _ : state) {
        RichText::Parse(text, 32, runs);
        benchmark::DoNotOptimize(runs.data());
    }
}
BENCHMARK(BM_RichTextParse);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
