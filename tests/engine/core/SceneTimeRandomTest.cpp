/*
 * Checks the engine services that games share as global state: scene loading, text resources, the
 * clock and random numbers. Scene loads are requested first and carried out by the next frame
 * step, so those tests look at the world before and after a step. The clock and random tests use
 * no fixture; they reset or seed the static state themselves before reading it. The random tests
 * pin exact values, which makes the number and order of draws part of what is tested.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using loglark_test::StepCoreFrame;

namespace {

class SceneTest : public loglark_test::EngineTest {};

TEST_F(SceneTest, LoadingReplacesTheSceneAtFrameEndAndKeepsMarkedObjects) {
    int built = 0;
    // The builder holds built by reference, so it may only run while this test's locals are alive.
    SceneManager::RegisterScene("One", [&] {
        ++built;
        GameObject::Create("one-thing");
    });
    SceneManager::RegisterScene("Two", [&] { GameObject::Create("two-thing"); });
    SceneManager::LoadScene("One");
    // LoadScene has only noted the request; the builder runs in the step below.
    EXPECT_EQ(built, 0);
    StepCoreFrame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "One");
    auto* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    auto* child = GameObject::Create("keeper-child");
    // The child is not marked itself. It survives the next load because it hangs under the marked
    // keeper.
    child->transform()->SetParent(keeper->transform());
    Ref<GameObject> one = GameObject::Find("one-thing");
    // Without a live object here, the later check that the reference turned false would prove
    // nothing. A Ref can be asked after its object is gone, where a plain pointer would dangle.
    ASSERT_TRUE(one);

    auto op = SceneManager::LoadSceneAsync("Two");
    EXPECT_FALSE(op->isDone);
    StepCoreFrame();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_FALSE(one);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("keeper-child"), nullptr);
    EXPECT_NE(GameObject::Find("two-thing"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Two");
}

TEST_F(SceneTest, UnknownSceneIsAnErrorNamingIt) {
    try {
        SceneManager::LoadScene("Nowhere");
        // Reached only if the call returned normally. The error comes from LoadScene itself, with
        // no frame stepped.
        FAIL();
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Nowhere"), std::string::npos);
    }
}

TEST_F(SceneTest, TextAssetsComeFromTheDataFolderOrMemory) {
    Resources::RegisterText("Chart/test", "a\tb");
    EXPECT_EQ(Resources::LoadText("Chart/test"), "a\tb");
    // A name that climbs out of the folder yields an empty result here, whereas LoadText below
    // reports a missing asset by throwing.
    EXPECT_FALSE(Resources::TryLoadText("../etc/passwd"));
    try {
        Resources::LoadText("Chart/absent");
        FAIL();
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Chart/absent"), std::string::npos);
    }
}

TEST(TimeTest, ScaleCapAndClocks) {
    Time::Reset();
    Time::SetTimeScale(0.5f);
    Time::BeginFrame(0.02);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
    // The stall is cut to the maximum step even in unscaled time, and the zero scale then makes
    // the game step 0. Time therefore stays at the first frame's 0.02 * 0.5 = 0.01.
    Time::SetTimeScale(0);
    Time::BeginFrame(5.0);  // a stall
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::time(), 0.01, 1e-9);
    Time::SetTimeScale(-1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 2);
    VirtualClock clock(0.25);
    EXPECT_DOUBLE_EQ(clock.Tick(), 0.25);
    // Puts the static clock back for tests that run later in the same process.
    Time::Reset();
}

TEST(RandomTest, SameSeedSameNumbersAndRangesHoldTheirEnds) {
    Random::InitState(42);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(Random::NextUInt());
    Random::InitState(42);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::NextUInt(), first[static_cast<std::size_t>(i)]);
    Random::InitState(43);
    EXPECT_NE(Random::NextUInt(), first[0]);

    // Whole-number ranges leave out the upper end, so Range(0, 4) gives 0 to 3; float ranges may
    // reach it. The seed is fixed, so these 2000 draws are the same on each run.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range gives back its first argument instead of failing.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
}

// Copying the bytes is the well-defined way to read a float's bits. Comparing bits is stricter
// than a float comparison: it even tells -0.0 from 0.0.
std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// The first draws of a known seed, bit for bit: a replay recorded on one build (or phone) plays
// the same run on another only while these hold.
TEST(RandomTest, AKnownSeedGivesTheseDrawsOnEveryCompilerAndTarget) {
    // All the checks below draw from this one stream, so an added, dropped or moved draw shifts
    // every expected value after it.
    Random::InitState(12345);
    const std::uint32_t uints[] = {0x93a0629cu, 0x2649c314u, 0x258ac6beu, 0xdd21c77eu};
    for (std::uint32_t u : uints) EXPECT_EQ(Random::NextUInt(), u);
    const int ints[] = {36, 12, 74, 45, 63, 93, 7, 30};
    for (int v : ints) EXPECT_EQ(Random::Range(0, 100), v);
    const std::uint32_t ranged[] = {0x412f3a4fu, 0x3f9d844au, 0xc0477aaeu, 0x4111f44eu, 0xc02aa452u, 0x4115e8c2u};
    for (std::uint32_t u : ranged) EXPECT_EQ(Bits(Random::Range(-3.7f, 11.3f)), u);
    const std::uint32_t values[] = {0x3d8ffa61u, 0x3e6613d5u, 0x3bd64a81u, 0x3da17721u};
    for (std::uint32_t u : values) EXPECT_EQ(Bits(Random::value()), u);
    // The draws a fused multiply-add rounds differently (g++ with FMA contracts a + (b - a) * v).
    const std::uint32_t fine[] = {0x3e3690a6u, 0x3e3f1e5au, 0x3e8d72dfu, 0x3e90305cu};
    for (std::uint32_t u : fine) EXPECT_EQ(Bits(Random::Range(0.1f, 0.3f)), u);
    std::uint64_t h = 1469598103934665603ULL;
    for (int i = 0; i < 1000000; ++i) {
        // The multiplier is odd, so each step can be undone modulo 2^64, and a single differing
        // draw is bound to change the final number. The type is unsigned because the product is
        // meant to wrap.
        h ^= Bits(Random::Range(-1.3f, 7.9f));
        h *= 1099511628211ULL;
    }
    EXPECT_EQ(h, 0x03af4d2ee515bf21ULL);
}

TEST(RandomTest, DrawingForLooksLeavesTheRulesStreamAlone) {
    Random::InitState(7);
    std::vector<int> plain;
    for (int i = 0; i < 50; ++i) plain.push_back(Random::Range(0, 1000));
    Random::InitState(7);
    std::vector<int> withLooks;
    for (int i = 0; i < 50; ++i) {
        // Makes 0, 1, 2, 3, 0, ... extra draws before each rules draw. With a shared stream the
        // lists would part from the second number on.
        for (int k = 0; k < i % 4; ++k) Random::Looks().Range(0.0f, 1.0f);
        withLooks.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(withLooks, plain);
    // The two streams are not one stream shifted.
    Random::InitState(7);
    std::vector<int> looks;
    for (int i = 0; i < 50; ++i) looks.push_back(Random::Looks().Range(0, 1000));
    EXPECT_NE(looks, plain);
}

}  // namespace
