/*
 * Exercises the PUtil helpers that act on engine components: colliders, particle emission,
 * animators and tweens. Each test builds a small object tree on the engine fixture, calls a
 * helper, and reads the component state straight back without stepping a frame. Tween state is
 * reset after each test, ahead of the fixture's own teardown.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/util/PUtil.h"
#include "tests/support/EngineFixture.h"

using namespace loglark;

namespace {

class PUtilEngineTest : public loglark_test::EngineTest {
protected:
    // Tweens go first, while the objects they move still exist; the base class teardown must still
    // be called afterwards.
    void TearDown() override {
        Tweens::Reset();
        EngineTest::TearDown();
    }
};

// The colliders sit on an inactive child, so a search that skipped inactive objects would leave
// them enabled. Having both kinds on one object shows that each call changes its own kind and
// leaves the other alone.
TEST_F(PUtilEngineTest, EnableColliderReachesInactiveChildrenAndOnlyItsKind) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    child->SetActive(false);
    auto* box = child->AddComponent<BoxCollider>();
    auto* box2d = child->AddComponent<BoxCollider2D>();
    PUtil::EnableCollider(root, false);
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(box2d->enabled());
    PUtil::EnableCollider2D(root, false);
    EXPECT_FALSE(box2d->enabled());
    PUtil::EnableCollider(root, true);
    EXPECT_TRUE(box->enabled());
    PUtil::EnableCollider(nullptr, true);  // nothing to do, no crash
}

TEST_F(PUtilEngineTest, OffAllEmissionSkipsInactiveSystems) {
    auto* root = GameObject::Create("root");
    auto* on = root->AddComponent<ParticleSystem>();
    auto* hidden = GameObject::Create("hidden");
    hidden->transform()->SetParent(root->transform());
    auto* off = hidden->AddComponent<ParticleSystem>();
    // Only the object is switched off; the system's own emission flag stays true, so the last
    // check can tell whether the helper touched it.
    hidden->SetActive(false);
    PUtil::OffAllEmission(root->transform());
    EXPECT_FALSE(on->emission.enabled);
    EXPECT_TRUE(off->emission.enabled);
}

TEST_F(PUtilEngineTest, AnimationLengthAndCurrentState) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", AnimationClip::Create("idle", 1.5f, true));
    controller->AddState("Jump", AnimationClip::Create("jump", 0.75f));
    auto* go = GameObject::Create("a");
    auto* animator = go->AddComponent<Animator>(controller);
    // Length is looked up by clip name, "jump", while Play and IsPlayingAnimator below use the
    // state name, "Jump". An unknown clip and a null animator both give 0.
    EXPECT_FLOAT_EQ(PUtil::GetAnimationLength(animator, "jump"), 0.75f);
    EXPECT_FLOAT_EQ(PUtil::GetAnimationLength(animator, "none"), 0.0f);
    EXPECT_FLOAT_EQ(PUtil::GetAnimationLength(nullptr, "jump"), 0.0f);
    animator->Play("Jump");
    EXPECT_TRUE(PUtil::IsPlayingAnimator(animator, "Jump"));
    EXPECT_FALSE(PUtil::IsPlayingAnimator(animator, "Idle"));
}

TEST_F(PUtilEngineTest, KillTweenKillsWithoutCompletingAndClearsTheHandle) {
    auto* go = GameObject::Create("t");
    bool completed = false;
    // No frame is stepped after this, so the object must still be at x = 0 when the tween is
    // killed. A kill that completed the tween would move it to 10 and set the flag.
    Tween t = Tweens::MoveX(go->transform(), 10.0f, 1.0f).OnComplete([&] { completed = true; });
    ASSERT_TRUE(t.IsActive());
    PUtil::KillTween(t);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 0.0f);
    PUtil::KillTween(t);  // an empty handle is fine
    // A sequence is killed through the same helper while it still holds an appended tween.
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveX(go->transform(), 5.0f, 1.0f));
    PUtil::KillTween(s);
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
