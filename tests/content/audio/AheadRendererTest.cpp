#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "content/audio/AheadRenderer.h"
#include "engine/audio/AudioClip.h"

namespace loglark_content {
namespace {

class AheadRendererTest : public testing::Test {
protected:
    void SetUp() override { AheadRenderer::Reset(); }
    void TearDown() override { AheadRenderer::Reset(); }
    // 80 silent mono samples, 10 ms at 8000 Hz. The count stays 80 at other rates, so samples()
    // tells a made clip from a pending one, which reads 0.
    static std::shared_ptr<engine::AudioClip> Tiny(const char* name, int rate = 8000) {
        return engine::AudioClip::Create(name, rate, 1, std::vector<float>(80, 0.0f));
    }
    // Waits, on the test's thread, until `done` holds (a worker's work is seen through it).
    template <class F>
    static void Until(F done) {
        while (!done()) std::this_thread::yield();
    }
};

// StartAhead is not called, so the maker runs inside Get on this thread and a plain int can count
// the calls.
TEST_F(AheadRendererTest, WithoutWorkersTheOneAskingMakesItOnce) {
    int made = 0;
    AheadRenderer::Add("a", [&](int rate) {
        ++made;
        return Tiny("a", rate);
    });
    EXPECT_TRUE(AheadRenderer::Has("a"));
    // An unknown name gives null, whereas a maker that fails makes Get throw.
    EXPECT_EQ(AheadRenderer::Get("missing"), nullptr);
    const auto first = AheadRenderer::Get("a");
    EXPECT_TRUE(first->isReady());
    EXPECT_EQ(first->name(), "a");
    EXPECT_EQ(first->frequency(), AheadRenderer::kDefaultRate);
    EXPECT_EQ(AheadRenderer::Get("a"), first);
    EXPECT_EQ(made, 1);
}

TEST_F(AheadRendererTest, WorkersMakeEveryClipAheadAndAskersGetTheOneInHandAtOnce) {
    std::atomic<int> made{0};
    std::atomic<bool> release{false};
    AheadRenderer::Add("slow", [&](int rate) {
        while (!release) std::this_thread::yield();
        ++made;
        return Tiny("slow", rate);
    });
    for (const char* p : {"b", "c", "d"})
        AheadRenderer::Add(p, [&made, p](int rate) {
            ++made;
            return Tiny(p, rate);
        });
    AheadRenderer::StartAhead();
    // Many askers at once for the clip a worker holds: none waits, all get the one clip, made
    // once; it reads as empty until the worker is done with it.
    std::vector<std::thread> askers;
    std::vector<std::shared_ptr<engine::AudioClip>> got(4);
    for (int i = 0; i < 4; ++i)
        askers.emplace_back([&, i] { got[static_cast<std::size_t>(i)] = AheadRenderer::Get("slow"); });
    for (auto& t : askers) t.join();
    for (const auto& g : got) EXPECT_EQ(g, got[0]);
    release = true;
    Until([&] { return got[0]->isReady(); });
    EXPECT_EQ(got[0]->samples(), 80u);
    for (const char* p : {"b", "c", "d"}) {
        const auto clip = AheadRenderer::Get(p);
        Until([&] { return clip->isReady(); });
        EXPECT_EQ(clip->name(), p);
    }
    EXPECT_EQ(made.load(), 4);
    Until([] { return AheadRenderer::Made().size() == 4u; });
}

TEST_F(AheadRendererTest, AClipAskedForBeforeItsTurnIsMadeNext) {
    // Each holding clip has its own release: with two workers, freeing both at once would let
    // the second start on x1 while the first is still making the wanted clip.
    std::atomic<bool> release[2] = {false, false};
    std::atomic<unsigned> holding{0};
    std::vector<std::string> order;
    std::mutex orderMutex;
    auto note = [&](const char* p) {
        std::lock_guard lock(orderMutex);
        order.emplace_back(p);
    };
    // One clip in hand holds the workers (both of them, when there are two).
    for (int i = 0; i < 2; ++i) {
        const char* p = i == 0 ? "hold1" : "hold2";
        AheadRenderer::Add(p, [&, p, i](int rate) {
            ++holding;
            while (!release[i]) std::this_thread::yield();
            note(p);
            return Tiny(p, rate);
        });
    }
    for (const char* p : {"x1", "x2", "x3", "wanted"})
        AheadRenderer::Add(p, [&, p](int rate) {
            note(p);
            return Tiny(p, rate);
        });
    AheadRenderer::StartAhead();
    // Every worker holds a clip before the wanted one is asked for, so none can make it at once.
    Until([&] { return holding == AheadRenderer::Workers(); });
    const auto wanted = AheadRenderer::Get("wanted");
    EXPECT_FALSE(wanted->isReady()) << "handed out at once, still to be made";
    EXPECT_EQ(wanted->samples(), 0u);
    // The first worker freed takes the wanted clip, not x1, which waits for the second.
    release[0] = true;
    Until([&] { return wanted->isReady(); });
    release[1] = true;
    Until([] { return AheadRenderer::Made().size() == 6u; });
    std::lock_guard lock(orderMutex);
    const auto at = [&](const char* p) { return std::find(order.begin(), order.end(), p) - order.begin(); };
    std::string made;
    for (const auto& p : order) made += " " + p;
    EXPECT_LT(at("wanted"), at("x1")) << "it jumped the queue; made:" << made;
}

TEST_F(AheadRendererTest, ANewRateRemakesWhatNobodyHoldsYet) {
    std::atomic<int> made{0};
    for (const char* p : {"kept", "spare"})
        AheadRenderer::Add(p, [&made, p](int rate) {
            ++made;
            return Tiny(p, rate);
        });
    AheadRenderer::SetRate(44100);
    const auto kept = AheadRenderer::Get("kept");
    EXPECT_EQ(kept->frequency(), 44100);
    AheadRenderer::StartAhead();
    // Both clips now exist, but only "kept" has been handed out. The change to 48000 therefore
    // replaces "spare" and leaves "kept" at 44100.
    Until([] { return AheadRenderer::Made().size() == 2u; });
    AheadRenderer::SetRate(48000);
    EXPECT_EQ(AheadRenderer::rate(), 48000);
    const auto spare = AheadRenderer::Get("spare");
    Until([&] { return spare->isReady(); });
    EXPECT_EQ(spare->frequency(), 48000);
    EXPECT_EQ(AheadRenderer::Get("kept"), kept) << "a clip handed out stays what it is";
    EXPECT_EQ(kept->frequency(), 44100);
}

TEST_F(AheadRendererTest, AFailureReachesEveryCallerAndIsNotRetriedSilently) {
    int tries = 0;
    // The return type is spelled out because a body that only throws would be deduced as void.
    AheadRenderer::Add("bad", [&](int) -> std::shared_ptr<engine::AudioClip> {
        ++tries;
        throw std::runtime_error("no tune");
    });
    EXPECT_THROW(AheadRenderer::Get("bad"), std::runtime_error);
    // The second call throws the failure again without running the maker, so tries stays at 1.
    EXPECT_THROW(AheadRenderer::Get("bad"), std::runtime_error);
    EXPECT_EQ(tries, 1);
}

TEST_F(AheadRendererTest, APendingClipWhoseMakingFailsFallsSilentAndLaterAskersHearWhy) {
    std::atomic<bool> release{false};
    AheadRenderer::Add("bad", [&](int) -> std::shared_ptr<engine::AudioClip> {
        while (!release) std::this_thread::yield();
        throw std::runtime_error("no tune");
    });
    AheadRenderer::StartAhead();
    // Get has to come before the release: once the failure is known, it throws instead of handing
    // out a pending clip.
    const auto clip = AheadRenderer::Get("bad");
    release = true;
    // A failed clip still turns ready, so whoever holds it is not left waiting for good.
    Until([&] { return clip->isReady(); });
    EXPECT_EQ(clip->samples(), 0u) << "ready, with nothing to play";
    EXPECT_THROW(AheadRenderer::Get("bad"), std::runtime_error);
}

}  // namespace
}  // namespace loglark_content
