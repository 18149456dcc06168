#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "content/audio/MusicRenderer.h"
#include "engine/audio/AudioClip.h"

namespace loglark_content {
namespace {

class MusicRendererTest : public testing::Test {
protected:
    void SetUp() override { MusicRenderer::Reset(); }
    void TearDown() override { MusicRenderer::Reset(); }
    static std::shared_ptr<engine::AudioClip> Tiny(const char* name) {
        return engine::AudioClip::Create(name, 8000, 1, std::vector<float>(80, 0.0f));
    }
};

TEST_F(MusicRendererTest, WithoutWorkersTheOneAskingMakesItOnce) {
    int made = 0;
    MusicRenderer::Add("a", [&] {
        ++made;
        return Tiny("a");
    });
    EXPECT_TRUE(MusicRenderer::Has("a"));
    EXPECT_EQ(MusicRenderer::Get("missing"), nullptr);
    const auto first = MusicRenderer::Get("a");
    EXPECT_EQ(first->name(), "a");
    EXPECT_EQ(MusicRenderer::Get("a"), first);
    EXPECT_EQ(made, 1);
}

TEST_F(MusicRendererTest, WorkersMakeEveryTuneAheadAndAskersWaitForTheOneInHand) {
    std::atomic<int> made{0};
    std::atomic<bool> release{false};
    MusicRenderer::Add("slow", [&] {
        while (!release) std::this_thread::yield();
        ++made;
        return Tiny("slow");
    });
    for (const char* p : {"b", "c", "d"})
        MusicRenderer::Add(p, [&made, p] {
            ++made;
            return Tiny(p);
        });
    MusicRenderer::StartAhead();
    // Many askers at once for the tune a worker holds: all get the one clip, made once.
    std::vector<std::thread> askers;
    std::vector<std::shared_ptr<engine::AudioClip>> got(4);
    for (int i = 0; i < 4; ++i) askers.emplace_back([&, i] { got[static_cast<std::size_t>(i)] = MusicRenderer::Get("slow"); });
    release = true;
    for (auto& t : askers) t.join();
    for (const auto& g : got) EXPECT_EQ(g, got[0]);
    for (const char* p : {"b", "c", "d"}) EXPECT_EQ(MusicRenderer::Get(p)->name(), p);
    EXPECT_EQ(made.load(), 4);
    EXPECT_EQ(MusicRenderer::Made().size(), 4u);
}

TEST_F(MusicRendererTest, AFailureReachesEveryCallerAndIsNotRetriedSilently) {
    int tries = 0;
    MusicRenderer::Add("bad", [&]() -> std::shared_ptr<engine::AudioClip> {
        ++tries;
        throw std::runtime_error("no tune");
    });
    EXPECT_THROW(MusicRenderer::Get("bad"), std::runtime_error);
    EXPECT_THROW(MusicRenderer::Get("bad"), std::runtime_error);
    EXPECT_EQ(tries, 1);
}

}  // namespace
}  // namespace loglark_content
