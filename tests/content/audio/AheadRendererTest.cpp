#include <gtest/gtest.h>

#include <atomic>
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
    static std::shared_ptr<engine::AudioClip> Tiny(const char* name) {
        return engine::AudioClip::Create(name, 8000, 1, std::vector<float>(80, 0.0f));
    }
};

TEST_F(AheadRendererTest, WithoutWorkersTheOneAskingMakesItOnce) {
    int made = 0;
    AheadRenderer::Add("a", [&] {
        ++made;
        return Tiny("a");
    });
    EXPECT_TRUE(AheadRenderer::Has("a"));
    EXPECT_EQ(AheadRenderer::Get("missing"), nullptr);
    const auto first = AheadRenderer::Get("a");
    EXPECT_EQ(first->name(), "a");
    EXPECT_EQ(AheadRenderer::Get("a"), first);
    EXPECT_EQ(made, 1);
}

TEST_F(AheadRendererTest, WorkersMakeEveryTuneAheadAndAskersWaitForTheOneInHand) {
    std::atomic<int> made{0};
    std::atomic<bool> release{false};
    AheadRenderer::Add("slow", [&] {
        while (!release) std::this_thread::yield();
        ++made;
        return Tiny("slow");
    });
    for (const char* p : {"b", "c", "d"})
        AheadRenderer::Add(p, [&made, p] {
            ++made;
            return Tiny(p);
        });
    AheadRenderer::StartAhead();
    // Many askers at once for the tune a worker holds: all get the one clip, made once.
    std::vector<std::thread> askers;
    std::vector<std::shared_ptr<engine::AudioClip>> got(4);
    for (int i = 0; i < 4; ++i) askers.emplace_back([&, i] { got[static_cast<std::size_t>(i)] = AheadRenderer::Get("slow"); });
    release = true;
    for (auto& t : askers) t.join();
    for (const auto& g : got) EXPECT_EQ(g, got[0]);
    for (const char* p : {"b", "c", "d"}) EXPECT_EQ(AheadRenderer::Get(p)->name(), p);
    EXPECT_EQ(made.load(), 4);
    EXPECT_EQ(AheadRenderer::Made().size(), 4u);
}

TEST_F(AheadRendererTest, AFailureReachesEveryCallerAndIsNotRetriedSilently) {
    int tries = 0;
    AheadRenderer::Add("bad", [&]() -> std::shared_ptr<engine::AudioClip> {
        ++tries;
        throw std::runtime_error("no tune");
    });
    EXPECT_THROW(AheadRenderer::Get("bad"), std::runtime_error);
    EXPECT_THROW(AheadRenderer::Get("bad"), std::runtime_error);
    EXPECT_EQ(tries, 1);
}

}  // namespace
}  // namespace loglark_content
