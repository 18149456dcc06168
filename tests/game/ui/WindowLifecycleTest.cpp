// The window base: creation, bring-in and dismissal with their hooks, interruptions both ways,
// the cancel handler, and real-time animation under a stopped game clock.

#include "tests/game/ui/WindowTestSupport.h"

namespace window_test {
namespace {

using Calls = std::vector<std::string>;

// The tests drive ProbeWindow, which writes each hook into its call list, and compare that list as
// a whole wherever order matters. The pop-in takes 0.3 s to show and 0.2 s to hide, and the waits
// are chosen to stop just before or well after those moments.
class WindowLifecycle : public WindowTest {};

TEST_F(WindowLifecycle, CreationPutsTheWindowIntoItsStartingPoseAndHidesIt) {
    ProbeWindow* w = MakeProbe();
    EXPECT_EQ(w->calls, Calls{"Awake"});
    EXPECT_FALSE(w->gameObject()->activeSelf());
    EXPECT_EQ(w->state(), State::Null);
    // "Initlize" of the pop-in puts the body at scale 0, ready to grow.
    EXPECT_EQ(w->m_body->localScale(), Vec3::zero);
    EXPECT_TRUE(w->m_body->gameObject()->activeSelf());
    // Counted as a popup only once it is shown.
    ASSERT_NE(w->GetComponent<PPopupSystem>(), nullptr);
    // The popup component exists from creation, but the count must follow what is on screen, not
    // what has been built.
    EXPECT_EQ(PPopupSystem::popupCount(), 0);
}

TEST_F(WindowLifecycle, BringInRegistersThenAnimatesThenEnds) {
    ProbeWindow* w = MakeProbe();
    w->In_BringIn();
    // No frame has run yet. Activation, the first hook, the back-key entry and both blinds must
    // all be in place when In_BringIn returns, or input could slip through before the next frame.
    EXPECT_TRUE(w->gameObject()->activeSelf());
    EXPECT_EQ(w->state(), State::BRING_IN);
    EXPECT_EQ(w->calls, (Calls{"Awake", "BringInBefore"}));
    // Cancel builds a new action on every call. Finding it in the chain works because actions on
    // the same window and operation compare equal.
    EXPECT_TRUE(InChain(w->Cancel()));
    EXPECT_TRUE(PUiSuperBlind::ins->IsOnwer(w));
    EXPECT_TRUE(PUiBackBlind::Ins->gameObject()->activeSelf());
    EXPECT_EQ(PPopupSystem::popupCount(), 1);

    // This is 12 frames, or 0.2 s of the 0.3 s animation. The 9 frames that follow reach 0.35 s,
    // just past its end.
    Run(kBringInTime - 0.1);
    EXPECT_EQ(w->Count("BringInEnd"), 0) << "the end hook waits for the animation";
    EXPECT_TRUE(PUiSuperBlind::ins->gameObject()->activeSelf());
    Run(0.15);
    EXPECT_EQ(w->calls, (Calls{"Awake", "BringInBefore", "BringInEnd"}));
    EXPECT_FALSE(PUiSuperBlind::ins->IsOnwer(w));
    EXPECT_FALSE(PUiSuperBlind::ins->gameObject()->activeSelf());
    EXPECT_NEAR(w->m_body->localScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(InChain(w->Cancel())) << "shown windows stay in the back-key chain";
}

TEST_F(WindowLifecycle, SecondBringInDoesNothing) {
    ProbeWindow* w = MakeProbe();
    w->In_BringIn();
    Run(0.1);
    // This repeat falls inside the animation and the next one comes after it has ended. Both have
    // to be ignored, since a double entry in the chain or the blind's list would outlast a single
    // dismissal.
    w->In_BringIn();
    Run(0.5);
    w->In_BringIn();
    Frame();
    EXPECT_EQ(w->Count("BringInBefore"), 1);
    EXPECT_EQ(w->Count("BringInEnd"), 1);
    EXPECT_EQ(ChainCount(w->Cancel()), 1);
    EXPECT_EQ(PUiBackBlind::Ins->mBlindList.size(), 1u);
    EXPECT_EQ(PPopupSystem::popupCount(), 1);
}

TEST_F(WindowLifecycle, DismissingAWindowThatWasNeverShownDoesNothing) {
    ProbeWindow* w = MakeProbe();
    w->In_DissMiss();
    Run(0.5);
    EXPECT_EQ(w->calls, Calls{"Awake"});
    EXPECT_EQ(w->state(), State::Null);
    EXPECT_TRUE(w->CanBringIn());
}

TEST_F(WindowLifecycle, DismissalReleasesTheBlindFirstAndTheBackKeyLast) {
    ProbeWindow* w = MakeProbe();
    w->In_BringIn();
    Run(0.5);
    w->In_DissMiss();
    EXPECT_EQ(w->state(), State::DISS_MISS);
    EXPECT_EQ(w->calls.back(), "DissMissBefore");
    EXPECT_EQ(PUiBackBlind::Ins->mFsm.currentState, State::DISS_MISS) << "the blind goes at the start";
    EXPECT_TRUE(InChain(w->Cancel())) << "the back key holds the window until its animation ends";
    EXPECT_TRUE(PUiSuperBlind::ins->IsOnwer(w));
    EXPECT_TRUE(w->gameObject()->activeSelf());

    // Six frames cover 0.1 s of the 0.2 s dismissal, and nine more bring it to 0.25 s. The window
    // must still be active at the first stop and gone at the second.
    Run(kDissMissTime - 0.1);
    EXPECT_EQ(w->Count("DissMissEnd"), 0);
    EXPECT_TRUE(w->gameObject()->activeSelf());
    Run(0.15);
    EXPECT_EQ(w->calls, (Calls{"Awake", "BringInBefore", "BringInEnd", "DissMissBefore", "DissMissEnd"}));
    EXPECT_FALSE(w->gameObject()->activeSelf());
    EXPECT_FALSE(InChain(w->Cancel()));
    EXPECT_FALSE(PUiSuperBlind::ins->gameObject()->activeSelf());
    EXPECT_EQ(PPopupSystem::popupCount(), 0);
    EXPECT_TRUE(w->CanBringIn());
}

TEST_F(WindowLifecycle, BringInDuringTheDismissalTakesTheWindowBack) {
    ProbeWindow* w = MakeProbe();
    w->In_BringIn();
    Run(0.5);
    w->In_DissMiss();
    // Halfway through the dismissal the window has left the back blind but is still in the
    // back-key chain. Bringing it in must restore the first without doubling the second.
    Run(0.1);
    w->In_BringIn();
    EXPECT_EQ(w->state(), State::BRING_IN);
    EXPECT_TRUE(w->gameObject()->activeSelf());
    EXPECT_EQ(PUiBackBlind::Ins->mFsm.currentState, State::BRING_IN);
    // Stops the test if the list is empty, since the next line reads its first entry.
    ASSERT_EQ(PUiBackBlind::Ins->mBlindList.size(), 1u);
    EXPECT_EQ(PUiBackBlind::Ins->mBlindList[0]->go.get(), w->gameObject());
    EXPECT_EQ(ChainCount(w->Cancel()), 1);

    // A full second is far longer than the dismissal had left, so an end hook still waiting from
    // it would have shown itself by now and hidden the window.
    Run(1.0);
    EXPECT_EQ(w->Count("DissMissEnd"), 0) << "the interrupted dismissal never ends";
    EXPECT_EQ(w->Count("BringInBefore"), 2);
    EXPECT_EQ(w->Count("BringInEnd"), 2);
    EXPECT_TRUE(w->gameObject()->activeSelf());
    EXPECT_NEAR(w->m_body->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(ChainCount(w->Cancel()), 1);
    EXPECT_FALSE(PUiSuperBlind::ins->gameObject()->activeSelf());
    EXPECT_EQ(PPopupSystem::popupCount(), 1);
}

TEST_F(WindowLifecycle, DismissalDuringTheBringInSkipsItsEnd) {
    ProbeWindow* w = MakeProbe();
    w->In_BringIn();
    // The bring-in is cut off at a third of its length. It has to give up its own end hook and
    // still let the dismissal release the blinds and the chain entry.
    Run(0.1);
    w->In_DissMiss();
    Run(1.0);
    EXPECT_EQ(w->calls, (Calls{"Awake", "BringInBefore", "DissMissBefore", "DissMissEnd"}));
    EXPECT_FALSE(w->gameObject()->activeSelf());
    EXPECT_FALSE(InChain(w->Cancel()));
    EXPECT_FALSE(PUiSuperBlind::ins->IsOnwer(w));
    EXPECT_FALSE(PUiSuperBlind::ins->gameObject()->activeSelf());
    EXPECT_FALSE(PUiBackBlind::Ins->gameObject()->activeSelf());
}

TEST_F(WindowLifecycle, BackKeyCancelsTheWindowWithAClick) {
    SoundManager* sm = MakeSoundManager();
    ProbeWindow* w = MakeProbe();
    w->In_BringIn();
    Run(0.5);
    PressBack();
    // The test clip holds 8000 samples at 8000 Hz, so it plays for one second. The key press takes
    // two frames, which leaves the click still playing when it is counted.
    EXPECT_EQ(sm->button.simultaneousPlayCount, 1) << "the cancel clicks";
    EXPECT_EQ(w->Count("BackKeyToDissMiss"), 1);
    EXPECT_EQ(w->state(), State::DISS_MISS);
    Run(0.5);
    EXPECT_FALSE(w->gameObject()->activeSelf());
}

TEST_F(WindowLifecycle, BackKeyOnAWindowThatKeepsItselfOnlyTellsIt) {
    SoundManager* sm = MakeSoundManager();
    ProbeWindow* w = MakeProbe();
    // The flag is changed after creation, so it has to be looked up when the key is pressed or at
    // bring-in, not fixed at Awake.
    w->isBackKeyToDissMiss = false;
    w->In_BringIn();
    Run(0.5);
    PressBack();
    Run(0.5);
    // The key press and the wait come to 32 frames, about 0.53 s, still within the one-second
    // clip. A longer wait here would let the count fall back to 0.
    EXPECT_EQ(sm->button.simultaneousPlayCount, 1);
    EXPECT_EQ(w->Count("BackKeyToDissMiss"), 1);
    // A window at rest on screen keeps the state BRING_IN, as there is no separate state for
    // shown. This line therefore means that the window was left alone, not that it is still
    // moving.
    EXPECT_EQ(w->state(), State::BRING_IN);
    EXPECT_TRUE(w->gameObject()->activeSelf());
    EXPECT_EQ(w->Count("DissMissBefore"), 0);
}

TEST_F(WindowLifecycle, AnimationsRunOnRealTimeWhileTheGameIsPaused) {
    ProbeWindow* w = MakeProbe();
    Time::SetTimeScale(0.0f);
    const double gameTime = Time::time();
    w->In_BringIn();
    Run(0.4);
    EXPECT_EQ(w->Count("BringInEnd"), 1);
    EXPECT_NEAR(w->m_body->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(PUiBackBlind::Ins->mBlindAlpha->alpha(), 1.0f, 1e-4f) << "the blind fades in on real time";
    w->In_DissMiss();
    Run(0.3);
    EXPECT_EQ(w->Count("DissMissEnd"), 1);
    EXPECT_FALSE(w->gameObject()->activeSelf());
    EXPECT_FALSE(PUiBackBlind::Ins->gameObject()->activeSelf());
    // Exact comparison is right even for a floating-point clock: at time scale 0 each frame adds
    // nothing, so no rounding can creep in.
    EXPECT_EQ(Time::time(), gameTime) << "the game clock did not move";
}

TEST_F(WindowLifecycle, WindowWithoutAnimationsSwitchesAtOnce) {
    ProbeWindow* w = MakeProbe("Plain", false);
    w->In_BringIn();
    // Without an animation root there is nothing to wait for, so both hooks run inside the call.
    // No frame is run anywhere in this test, which would expose an end put off to the next one.
    EXPECT_EQ(w->calls, (Calls{"Awake", "BringInBefore", "BringInEnd"}));
    EXPECT_FALSE(PUiSuperBlind::ins->gameObject()->activeSelf());
    w->In_DissMiss();
    EXPECT_EQ(w->calls.back(), "DissMissEnd");
    EXPECT_FALSE(w->gameObject()->activeSelf());
    EXPECT_FALSE(InChain(w->Cancel()));
}

TEST_F(WindowLifecycle, FlagsKeepTheWindowOutOfTheSharedParts) {
    ProbeWindow* w = MakeProbe();
    // The flags are set after the window was built and before it is shown, so they must be read at
    // bring-in.
    w->useBackKey = false;
    w->useBackBlind = false;
    w->useSuperBlind = false;
    w->In_BringIn();
    Frame();
    EXPECT_FALSE(InChain(w->Cancel()));
    EXPECT_FALSE(PUiBackBlind::Ins->gameObject()->activeSelf());
    EXPECT_FALSE(PUiSuperBlind::ins->gameObject()->activeSelf());
    Run(0.5);
    // The end hook depends on the animation alone. It must arrive even though no blind or chain
    // entry takes part.
    EXPECT_EQ(w->Count("BringInEnd"), 1);
}

TEST_F(WindowLifecycle, WindowWithoutPopupFlagIsNotCounted) {
    ProbeWindow* counted = MakeProbe("Counted");
    ProbeWindow* quiet = nullptr;
    {
        // The window is built by hand because MakeProbe closes its build scope before returning.
        // The popup flag has to be off before that scope ends, when the window would otherwise get
        // its popup component.
        BuildScope build;
        RectTransform* rt = UiLook::Stretch("Quiet", root);
        quiet = rt->gameObject()->AddComponent<ProbeWindow>();
        quiet->useIsPopup = false;
    }
    EXPECT_EQ(quiet->GetComponent<PPopupSystem>(), nullptr);
    quiet->In_BringIn();
    counted->In_BringIn();
    Run(0.5);
    // Both windows are on screen, so the single count can only come from the one with the flag.
    EXPECT_EQ(PPopupSystem::popupCount(), 1);
    EXPECT_TRUE(PPopupSystem::anyPopupActive());
}

// A window that changes its mind inside a hook: the interrupted step goes no further.
class SelfDismissing : public ProbeWindow {
public:
    void On_BringInBefore() override {
        ProbeWindow::On_BringInBefore();
        // The dismissal starts while In_BringIn is still on the stack. When the hook returns, the
        // outer call must see that the state has changed and stop, or it would start the bring-in
        // animation over the dismissal.
        In_DissMiss();
    }
};

TEST_F(WindowLifecycle, DismissalFromTheBringInHookWins) {
    SelfDismissing* w = nullptr;
    {
        BuildScope build;
        RectTransform* rt = UiLook::Stretch("Fickle", root);
        w = rt->gameObject()->AddComponent<SelfDismissing>();
        RectTransform* body = UiLook::Rect("Body", rt, {400, 300});
        w->m_body = body;
        auto* anim = UiLook::Stretch("Anim", rt)->gameObject()->AddComponent<PAnimRoot>();
        w->animRoot = anim;
        // The last argument is the canvas group that MakeProbe passes for its windows. This one
        // has none, so only its body's scale shows which animation played.
        PAnimBuilder::WindowPopIn(anim, body, nullptr);
    }
    w->In_BringIn();
    Run(1.0);
    EXPECT_EQ(w->Count("BringInEnd"), 0);
    // The dismissal has to run to its end exactly once although the bring-in it cancels never got
    // past its first hook.
    EXPECT_EQ(w->Count("DissMissEnd"), 1);
    EXPECT_FALSE(w->gameObject()->activeSelf());
    EXPECT_EQ(w->m_body->localScale(), Vec3::zero) << "the bring-in animation never played";
    EXPECT_FALSE(PUiSuperBlind::ins->gameObject()->activeSelf());
    EXPECT_FALSE(InChain(w->Cancel()));
}

TEST_F(WindowLifecycle, DestroyingAShownWindowLeavesNothingBehind) {
    ProbeWindow* w = MakeProbe();
    // The action is taken now because the window pointer can't be used after the destruction. It
    // still serves as the key to search the chain with.
    const UiAction cancel = w->Cancel();
    w->In_BringIn();
    Run(0.1);
    DestroyImmediate(w->gameObject());
    EXPECT_FALSE(InChain(cancel));
    EXPECT_FALSE(PUiSuperBlind::ins->gameObject()->activeSelf());
    // The window vanishes in mid-animation with no dismissal of its own, so its destruction must
    // release everything it held. The super blind goes at once, while the back blind begins its
    // normal fade and is hidden only after the wait below.
    EXPECT_EQ(PUiBackBlind::Ins->mFsm.currentState, State::DISS_MISS);
    EXPECT_EQ(PPopupSystem::popupCount(), 0);
    Run(0.5);
    EXPECT_FALSE(PUiBackBlind::Ins->gameObject()->activeSelf());
}

}  // namespace
}  // namespace window_test
