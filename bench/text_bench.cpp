// Text layout with its line rules: a label fitted anew each time its text changes (the best fit
// lays the text out at every size from the largest down), in English, Korean and Thai, whose
// words come from ICU's dictionary; and a wrapped layout of a long sentence. Reports layouts per
// second and heap allocations per layout once the texts have been seen.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/TextMeasurer.h"

namespace {

using namespace engine;

struct Sentences {
    const char* a;
    const char* b;
};
const Sentences kSentences[] = {
    {"Spend 1,250 coins to keep running?", "Watch a short video to keep running?"},
    {"1,250 코인을 사용해서 계속 달릴까요?", "짧은 동영상을 보고 계속 달릴까요?"},
    {"ใช้ 1,250 เหรียญเพื่อวิ่งต่อไหม?", "ดูวิดีโอสั้น ๆ เพื่อวิ่งต่อไหม?"},
};

// A best-fit label of an offer bar whose text switches between two sentences each time.
void BM_BestFitOnTextChange(benchmark::State& state) {
    const Sentences& s = kSentences[state.range(0)];
    World::Clear();
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Label")->transform());
    rt->SetSizeDelta({400, 104});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextSizes(17, 32);
    // Both texts seen once: the dictionary's words are then known.
    for (const char* t : {s.a, s.b}) {
        text->SetText(t);
        benchmark::DoNotOptimize(text->layout().lineCount());
    }
    bool flip = false;
    std::int64_t n = 0;
    const std::uint64_t before = loglark_bench::AllocationCount();
    for (auto _ : state) {
        text->SetText((flip = !flip) ? s.a : s.b);
        benchmark::DoNotOptimize(text->layout().lineCount());
        ++n;
    }
    const std::uint64_t allocations = loglark_bench::AllocationCount() - before;
    state.counters["fits_per_s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
    state.counters["allocs_per_fit"] = static_cast<double>(allocations) / static_cast<double>(n);
    state.SetLabel(state.range(0) == 0 ? "en" : state.range(0) == 1 ? "ko" : "th");
    World::Clear();
}
BENCHMARK(BM_BestFitOnTextChange)->DenseRange(0, 2);

// One wrapped layout of a long Thai text (a few lines), as the generator makes it.
void BM_WrapThaiParagraph(benchmark::State& state) {
    std::vector<TextRun> runs;
    RichText::Parse(
        "ไม่สามารถอ่านความคืบหน้าที่บันทึกไว้ได้ เกมจะเริ่มต้นใหม่ตั้งแต่แรก\n"
        "ไฟล์ที่เสียหายถูกเก็บแยกไว้ในชื่อ prefs.sqlite3.damaged-20270101T000000Z",
        32, runs);
    TextGenerator gen;
    TextSettings settings;
    const Rect rect{0, 0, 700, 400};
    gen.Generate(runs, settings, rect, TextMeasurer::current());
    for (auto _ : state) {
        gen.Generate(runs, settings, rect, TextMeasurer::current());
        benchmark::DoNotOptimize(gen.lineCount());
    }
}
BENCHMARK(BM_WrapThaiParagraph);

}  // namespace

BENCHMARK_MAIN();
