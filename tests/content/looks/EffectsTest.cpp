/*
 * Builds the effect looks on bare objects and drives them by hand, advancing animators and
 * particles by fixed times instead of waiting on a clock. The emotion signs are judged by the
 * scale of their visible sprites before, during and after a trigger. Dust and trail must stay idle
 * until started, and the carrier signs must be made of sprites of limited width. The look cache is
 * emptied around each test, so no look comes from an earlier one.
 */
#include <gtest/gtest.h>

#include "content/world/EffectLook.h"
#include "content/world/LookCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/EngineFixture.h"

namespace loglark_content {
namespace {

using namespace engine;

class EffectsTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LookCache::Reset();
    }
    void TearDown() override {
        LookCache::Reset();
        EngineTest::TearDown();
    }
    // The largest scale among the sprites under `root` (0: all hidden).
    static float Shown(GameObject* root) {
        float most = 0.0f;
        for (SpriteRenderer* s : root->GetComponentsInChildren<SpriteRenderer>()) {
            const Vector3 scale = s->transform()->lossyScale();
            // A sprite that is inactive or fully transparent counts as hidden whatever its scale.
            // Only x is read, so a sign that grew in y alone would go unnoticed.
            if (s->gameObject()->activeInHierarchy() && s->color().a > 0.0f) most = std::max(most, scale.x);
        }
        return most;
    }
};

// Each emotion sign rests hidden, shows for about a second when its trigger is set, and hides
// again by itself.
TEST_F(EffectsTest, EmotionSignsShowOnTheirTriggersForASecond) {
    struct Case {
        const char* trigger;
        bool coinSign;
    };
    for (const Case c : {Case{"eff_change", false}, Case{"eff_coinget", true}, Case{"eff_morning", true}}) {
        SCOPED_TRACE(c.trigger);
        GameObject* root = GameObject::Create("Sign");
        // The coin and morning triggers belong to one builder, so the flag picks the builder and
        // the trigger picks the sign.
        Animator* a = c.coinSign ? EffectLook::BuildCoinAndMorningSign(root) : EffectLook::BuildChangeSign(root);
        ASSERT_NE(a, nullptr);
        ASSERT_GE(a->controller()->FindTrigger(c.trigger), 0);
        // Half a second with no trigger set: the sign must not start by itself.
        a->Advance(0.5f);
        EXPECT_EQ(Shown(root), 0.0f);
        a->SetTrigger(c.trigger);
        // A short step first lets the animator take the trigger; the longer one then moves into
        // the sign. That makes 0.47 s since the trigger, and the 0.7 s further down makes 1.17 s,
        // past the end of the sign.
        a->Advance(0.02f);
        a->Advance(0.45f);
        EXPECT_GT(Shown(root), 0.5f);
        a->Advance(0.7f);
        EXPECT_EQ(Shown(root), 0.0f);
        // Again on the next trigger.
        a->SetTrigger(c.trigger);
        a->Advance(0.02f);
        a->Advance(0.4f);
        EXPECT_GT(Shown(root), 0.5f);
    }
}

TEST_F(EffectsTest, CoinAndMorningShareOneControllerButShowDifferentSigns) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Animator* coin = EffectLook::BuildCoinAndMorningSign(a);
    Animator* morning = EffectLook::BuildCoinAndMorningSign(b);
    // The controller is the same object for both, so a trigger kept there instead of in each
    // animator would raise both signs on both roots.
    EXPECT_EQ(coin->controller(), morning->controller());
    coin->SetTrigger("eff_coinget");
    morning->SetTrigger("eff_morning");
    coin->Advance(0.02f);
    morning->Advance(0.02f);
    coin->Advance(0.4f);
    morning->Advance(0.4f);
    auto scaleOf = [](GameObject* root, const char* name) {
        Transform* t = root->transform()->Find(name);
        // A missing child gives -1, which fails the checks for shown and for hidden alike, so a
        // renamed part can't pass as a hidden one.
        return t ? t->localScale().x : -1.0f;
    };
    EXPECT_GT(scaleOf(a, "Coin"), 0.5f);
    EXPECT_EQ(scaleOf(a, "Morning"), 0.0f);
    EXPECT_GT(scaleOf(b, "Morning"), 0.5f);
    EXPECT_EQ(scaleOf(b, "Coin"), 0.0f);
}

TEST_F(EffectsTest, DustAndTrailWaitToBeStarted) {
    GameObject* go = GameObject::Create("Carrier");
    ParticleSystem* dust = EffectLook::BuildDust(go);
    TrailRenderer* trail = EffectLook::BuildDashTrail(go, Color(0.2f, 0.6f, 1.0f, 1));
    // Two engine frames and then half a simulated second give the dust every chance to start
    // unasked.
    loglark_test::StepCoreFrames(2);
    dust->Simulate(0.5f);
    EXPECT_EQ(dust->particleCount(), 0);
    EXPECT_FALSE(trail->emitting());
    EXPECT_FLOAT_EQ(trail->time(), 0.5f);
    // The tail end is nearly transparent while the start keeps the blue of 1.0 passed in, so the
    // trail fades out along its length.
    EXPECT_LT(trail->endColor().a, 0.05f);
    EXPECT_NEAR(trail->startColor().b, 1.0f, 1e-5f);
    dust->Play();
    dust->Simulate(0.5f);
    EXPECT_GT(dust->particleCount(), 0);
    EXPECT_EQ(dust->main.simulationSpace, ParticleSystemSimulationSpace::World);
}

TEST_F(EffectsTest, CarrierSignsAreSpritesTheFadesCanReach) {
    // The list is deduced as plain function pointers, so the four builders must keep one
    // signature.
    for (auto build : {&EffectLook::BuildWetSign, &EffectLook::BuildJoySign, &EffectLook::BuildSlowWarning,
                       &EffectLook::BuildDeadSign}) {
        GameObject* root = GameObject::Create("Sign");
        EXPECT_EQ(build(root), root);
        const auto sprites = root->GetComponentsInChildren<SpriteRenderer>(true);
        ASSERT_FALSE(sprites.empty());
        for (SpriteRenderer* s : sprites) {
            ASSERT_NE(s->sprite(), nullptr);
            // Bounds are in the sprite's own space; multiplied by the world scale they give the
            // width as seen, at most 1.6.
            EXPECT_LE(s->localBounds().size().x * s->transform()->lossyScale().x, 1.6f);
        }
    }
}

}  // namespace
}  // namespace loglark_content
