/*
 * Drives an Animator through a small controller and checks which state it is in, how far the state
 * has run and what pose it gives the object. The fixture's clips write the sampled time to the
 * object's x and their name to a list, so a test can see from outside which clip posed the object
 * and when. Tests step frames of 1/60 second and then read the state info, where normalized time
 * is the elapsed time divided by the clip's length. Triggers are taken when a frame is stepped,
 * while Play shows at once.
 */
#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// The shared controller has a looping one-second Player, a Die of 0.5 s, a Pop of 0.25 s that
// returns to Player by itself, and an Idle without a clip.
class AnimatorTest : public loglark_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Each clip's sampler writes its name and time on the object's x and a log.
        auto clip = [this](const char* name, float length, bool loop) {
            // The sampler keeps its own copy of the name but only a pointer to the fixture, so the
            // clips must not be sampled after the test object is gone. Its `go` parameter hides
            // the member of the same name.
            return AnimationClip::Create(name, length, loop, [this, n = std::string(name)](GameObject& go, float t) {
                samples.push_back(n);
                go.transform()->SetLocalPosition({t, 0, 0});
            });
        };
        controller = AnimatorController::Create("Runner");
        // Added first, and the tests expect the animator to start in it. States come before the
        // transitions, because a transition to an unknown state is refused.
        controller->AddState("Player", clip("run", 1.0f, true));
        controller->AddState("Die", clip("die", 0.5f, false));
        controller->AddState("Pop", clip("pop", 0.25f, false));
        controller->AddState("Idle", nullptr);
        controller->AddAnyStateTransition("Die", "hit");
        controller->AddTransition("Player", "Pop", "pop");
        controller->AddExitTransition("Pop", "Player");
        go = GameObject::Create("Character");
        animator = go->AddComponent<Animator>(controller);
    }
    // Seconds within the clip, not normalized time: at the end of Die it is 0.5, not 1.
    float X() const { return go->transform()->localPosition().x; }

    std::shared_ptr<AnimatorController> controller;
    // Plain pointers that the fixture never deletes.
    GameObject* go = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> samples;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndLoopsItsClip) {
    // 30 frames are 0.5 s, half of the one-second clip. The 60 frames after that make 1.5: one
    // full loop and the same pose again.
    StepFrames(30);
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Player"));
    EXPECT_FALSE(info.IsName("Die"));
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_TRUE(info.loop);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    StepFrames(60);
    info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 1.5f, 1e-4f) << "the whole part counts the loops";
    EXPECT_NEAR(X(), 0.5f, 1e-3f) << "the pose wraps";
}

TEST_F(AnimatorTest, PlaySwitchesStatesAndKeepsAPlayingStateUnlessATimeIsGiven) {
    StepFrames(15);
    animator->Play("Die");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Die")) << "seen at once";
    // 15 frames are 0.25 s, half of Die's 0.5 s.
    StepFrames(15);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    animator->Play("Die");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f) << "already playing: goes on";
    animator->Play("Die", -1, 0.0f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-6f) << "restarted";
    // Starts at 0.8 of 0.5 s, which is 0.4 s. 30 frames later 0.9 s have passed, so normalized
    // time is about 1.8 while x stays at the clip's end, 0.5.
    animator->Play("Die", 0, 0.8f);
    StepFrames(30);
    // A clip that does not loop holds its last pose; normalized time runs on.
    EXPECT_NEAR(X(), 0.5f, 1e-6f);
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    EXPECT_EQ(samples.back(), "die");
}

TEST_F(AnimatorTest, TriggersTakeTheirTransitionOnceAndExitTimesChain) {
    StepFrame();
    animator->SetTrigger("pop");
    EXPECT_TRUE(animator->IsTriggerSet("pop"));
    StepFrame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Pop"));
    EXPECT_FALSE(animator->IsTriggerSet("pop")) << "the transition used it up";
    // Pop lasts 0.25 s (15 frames) then goes back to Player by its exit time.
    StepFrames(13);
    // The frame that took the trigger already counted for Pop, so this is its 14th of 15. Two
    // frames more leave room for rounding at the end, and Player has then run for two frames at
    // most, about 0.033.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Pop"));
    StepFrames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Player"));
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f);

    // A trigger with no transition from here stays set until it can be taken or is reset.
    animator->Play("Die");
    animator->SetTrigger("pop");
    StepFrames(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Die"));
    EXPECT_TRUE(animator->IsTriggerSet("pop"));
    // Player does have a transition for this trigger, so a trigger left set would lead straight to
    // Pop on the next frame.
    animator->ResetTrigger("pop");
    animator->Play("Player");
    StepFrame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Player"));

    // Any-state transitions leave from everywhere, the target itself included.
    animator->SetTrigger("hit");
    StepFrames(10);
    animator->SetTrigger("hit");
    StepFrame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Die"));
    // A restart shows one frame, about 0.033. Had the second hit been ignored, Die would be at 11
    // frames, about 0.37.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, (1.0f / 60.0f) / 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, DisablingStopsPlaybackAndHidingTheObjectRewinds) {
    StepFrames(12);
    animator->SetEnabled(false);
    // 12 frames, about 0.2. Playback later goes on from here.
    const float held = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    const auto before = samples.size();
    StepFrames(30);
    EXPECT_EQ(samples.size(), before) << "a disabled animator does not pose";
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, held);
    animator->SetEnabled(true);
    StepFrame();
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, held);

    animator->Play("Die");
    // Hiding the object, unlike disabling the component, forgets the state: Die was playing, but
    // the animator comes back in Player.
    go->SetActive(false);
    go->SetActive(true);
    StepFrame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Player"));
}

TEST_F(AnimatorTest, SpeedAndUnscaledTime) {
    animator->SetSpeed(2.0f);
    // 15 frames at double speed cover 0.5 s.
    StepFrames(15);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    animator->SetSpeed(1.0f);
    Time::SetTimeScale(0.0f);
    StepFrames(15);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f) << "paused with the game";
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    // The time scale is still 0, yet these 15 frames add 0.25 in this mode.
    StepFrames(15);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-4f);
}

TEST_F(AnimatorTest, ClipsAndStatesCanBeLookedUpForTheirLength) {
    const auto& clips = animator->runtimeAnimatorController()->animationClips();
    // Four states but three clips, as Idle has none. They come in the order the states were added,
    // so die is at index 1.
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[1]->name(), "die");
    EXPECT_FLOAT_EQ(controller->GetClipLength("die"), 0.5f);
    EXPECT_FLOAT_EQ(controller->GetClipLength("none"), 0.0f);
    EXPECT_TRUE(animator->HasState(0, "Idle"));
    EXPECT_FALSE(animator->HasState(1, "Idle"));
    // A state without a clip has no length and counts as done.
    animator->Play("Idle");
    StepFrame();
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.0f);
    // Time divided by a length of 0 would have no meaning, so a state without a clip reads as 1,
    // complete.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, MistakesAreLoggedAndChangeNothing) {
    loglark_test::LogCapture log;
    StepFrames(6);
    animator->Play("Jump");
    animator->Play("Die", 2);
    animator->SetTrigger("jump");
    // The calls above name an unknown state, layer and trigger. Each is logged, and Player goes
    // on.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Player"));
    EXPECT_TRUE(log.Contains("no state \"Jump\""));
    EXPECT_TRUE(log.Contains("no layer 2"));
    EXPECT_TRUE(log.Contains("no trigger \"jump\""));

    EXPECT_FALSE(controller->AddTransition("Player", "Nowhere", "t"));
    EXPECT_FALSE(controller->AddAnyStateTransition("Die", ""));
    // Adding a name twice gives back the state that is already there, not a second one.
    EXPECT_EQ(controller->AddState("Die", nullptr), controller->FindState("Die"));
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_TRUE(log.Contains("is there already"));

    // No controller at all: queries give an empty state.
    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    StepFrame();
    EXPECT_TRUE(bare->GetCurrentAnimatorStateInfo(0).name.empty());
    // Even though the name is empty, asking for an empty name does not match, so "no state" cannot
    // pass for a state.
    EXPECT_FALSE(bare->GetCurrentAnimatorStateInfo(0).IsName(""));
    bare->Play("Player");
    EXPECT_TRUE(log.Contains("no controller"));
}

TEST_F(AnimatorTest, AZeroExitTimeLoopCannotHangTheFrame) {
    auto c = AnimatorController::Create("Spin");
    c->AddState("A", AnimationClip::Create("a", 0.0f));
    c->AddState("B", AnimationClip::Create("b", 0.0f));
    // Both clips have no length and both exits are due at time 0, so A leads to B and B to A
    // without using up any time. Following every exit that is due would never finish the frame.
    c->AddExitTransition("A", "B", 0.0f);
    c->AddExitTransition("B", "A", 0.0f);
    auto* a = GameObject::Create("Spinner")->AddComponent<Animator>(c);
    StepFrames(3);
    const auto info = a->GetCurrentAnimatorStateInfo(0);
    // Either state will do; what counts is that the three frames came to an end.
    EXPECT_TRUE(info.IsName("A") || info.IsName("B"));
}

}  // namespace
