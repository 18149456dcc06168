// The shared parts the window lifecycle drives: the back blind's placement and fades, the super
// blind's keys, the back-key chain, the popup counter and the result record.

#include <any>
#include <functional>

#include "engine/core/SceneManager.h"
#include "game/rules/PResult.h"
#include "tests/game/ui/WindowTestSupport.h"

namespace window_test {
namespace {

// Shared helpers for the back blind tests. They drive probe windows through In_BringIn and
// In_DissMiss and read the result from the one blind held in PUiBackBlind::Ins: its sibling index,
// its alpha, its state machine and its list of windows.
class BackBlind : public WindowTest {
protected:
    // The index counts among the children of one parent, so comparing two results means something
    // only for components that share a parent, as the blind and the probe windows do here.
    static int Sibling(Component* c) { return c->transform()->GetSiblingIndex(); }
    static PUiBackBlind* Blind() { return PUiBackBlind::Ins.get(); }
    // A corner of the screen: outside every window's panel.
    static constexpr Vector2 kCorner{60, 60};
};

TEST_F(BackBlind, SitsBehindTheTopWindowAndATouchCancelsOnlyThatOne) {
    ProbeWindow* a = MakeProbe("A");
    ProbeWindow* b = MakeProbe("B");
    // B comes in first although it was made second. Its sibling index is still the greater one, so
    // the checks below tell the two rules apart: a blind that followed the latest bring-in would
    // sit behind A.
    b->In_BringIn();
    a->In_BringIn();
    Run(0.5);
    ASSERT_GT(Sibling(b), Sibling(a));
    EXPECT_EQ(Sibling(Blind()), Sibling(b) - 1) << "directly behind the window with the greater index";
    EXPECT_EQ(Blind()->mLastBlindData->go.get(), b->gameObject());

    // The corner lies outside both panels, so the touch lands on the blind, which passes it to the
    // window it currently sits behind. A must stay as it is, both now and after B's dismissal has
    // run out.
    Tap(kCorner);
    EXPECT_EQ(b->Count("DissMissBefore"), 1);
    EXPECT_EQ(a->state(), State::BRING_IN);
    // The blind moved behind the other window at once, without fading.
    EXPECT_EQ(Sibling(Blind()), Sibling(a) - 1);
    EXPECT_EQ(Blind()->mFsm.currentState, State::BRING_IN);
    // Long enough for B to finish closing. The blind must outlive it at full alpha, because A is
    // still up and needs something behind it.
    Run(0.5);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_TRUE(Blind()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Blind()->mBlindAlpha->alpha(), 1.0f);
    EXPECT_EQ(a->Count("DissMissBefore"), 0);
}

TEST_F(BackBlind, PlacementTakesTheWindowsDepth) {
    ProbeWindow* w = MakeProbe();
    // A z of -30 corresponds to a depth of 30: depth is the negated local z. The blind has to copy
    // it, otherwise it would share a sibling slot with the window but lie at another depth.
    w->transform()->SetLocalPosition({0, 0, -30});
    w->In_BringIn();
    Frame();
    EXPECT_FLOAT_EQ(Blind()->transform()->localPosition().z, -30.0f);
    EXPECT_EQ(PUtil::UGUI_GetDepth(Blind()->transform()), 30);
}

TEST_F(BackBlind, FadesOutWithTheLastWindowAndBackInWhenOneComesDuringTheFade) {
    ProbeWindow* w = MakeProbe();
    w->In_BringIn();
    // Halfway through the fade: 0.2 s of 0.4 s gives an alpha of 0.5. The 0.3 s that follow bring
    // the total to 0.5 s, past the end, so alpha can be compared exactly.
    Run(0.2);
    EXPECT_NEAR(Blind()->mBlindAlpha->alpha(), 0.5f, 0.05f) << "0.4 s fade-in";
    Run(0.3);
    EXPECT_FLOAT_EQ(Blind()->mBlindAlpha->alpha(), 1.0f);

    w->In_DissMiss();
    // Again halfway, 0.1 s of 0.2 s. The tolerance is twice that of the fade-in because this fade
    // runs twice as fast, so one frame more or less moves alpha twice as far.
    Run(0.1);
    EXPECT_NEAR(Blind()->mBlindAlpha->alpha(), 0.5f, 0.1f) << "0.2 s fade-out";
    EXPECT_TRUE(Blind()->gameObject()->activeSelf());

    // The fade-out is cut off in the middle. Alpha jumps from about 0.5 to 0 instead of rising
    // from where it was, which is why the check comes before any frame runs.
    w->In_BringIn();
    EXPECT_EQ(Blind()->mBlindAlpha->alpha(), 0.0f) << "the fade-in starts from 0";
    // This is the moment the old 0.2 s fade-out would have ended. Had its ending still been
    // pending, it would switch the blind off under a window that is up.
    Run(0.1);
    EXPECT_TRUE(Blind()->gameObject()->activeSelf()) << "the killed fade-out does not hide it";
    Run(0.5);
    EXPECT_TRUE(Blind()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Blind()->mBlindAlpha->alpha(), 1.0f);

    w->In_DissMiss();
    Run(0.25);
    EXPECT_FALSE(Blind()->gameObject()->activeSelf());
    EXPECT_EQ(Blind()->mFsm.currentState, State::DISS_MISS);
}

// A touch on an empty list, and a dismissal for a panel the blind does not hold, must change
// neither state nor list. The state is checked as Null first, since a move to DISS_MISS would mean
// a fade-out had begun with nothing to fade. Later the stranger's dismissal must not take the
// shown window's entry away.
TEST_F(BackBlind, TouchWithoutWindowsAndUnknownPanelsAreHarmless) {
    Blind()->BtnClose();
    ProbeWindow* w = MakeProbe();
    Blind()->InDissMiss(w->gameObject());
    EXPECT_EQ(Blind()->mFsm.currentState, State::Null);
    w->In_BringIn();
    ProbeWindow* stranger = MakeProbe("Stranger");
    Blind()->InDissMiss(stranger->gameObject());
    EXPECT_EQ(Blind()->mFsm.currentState, State::BRING_IN);
    EXPECT_EQ(Blind()->mBlindList.size(), 1u);
}

// The super blind stays up as long as some component holds a key to it. The owners made here are
// plain transforms, which shows that a key does not have to belong to a window.
class SuperBlind : public WindowTest {
protected:
    static PUiSuperBlind* Super() { return PUiSuperBlind::ins.get(); }
    Component* MakeOwner(const std::string& name) { return GameObject::Create(name)->transform(); }
};

TEST_F(SuperBlind, StaysUpUntilTheLastKeyComesBack) {
    Component* a = MakeOwner("a");
    Component* b = MakeOwner("b");
    Component* stranger = MakeOwner("stranger");
    Super()->BringIn(a);
    Super()->BringIn(b);
    // A second key for the same owner is not counted: a and b give two keys, not three. One
    // DissMiss(a) therefore gives back all that a holds, however often it asked.
    Super()->BringIn(a);
    EXPECT_EQ(Super()->mKeys.size(), 2u) << "each owner holds one key";
    EXPECT_TRUE(Super()->gameObject()->activeSelf());
    EXPECT_EQ(Super()->transform()->GetSiblingIndex(), Super()->transform()->parent()->childCount() - 1)
        << "it covers every window";

    Super()->DissMiss(a);
    EXPECT_TRUE(Super()->gameObject()->activeSelf());
    Super()->DissMiss(stranger);
    EXPECT_TRUE(Super()->gameObject()->activeSelf()) << "a key it does not hold changes nothing";
    EXPECT_TRUE(Super()->IsOnwer(b));
    EXPECT_FALSE(Super()->IsOnwer(a));
    Super()->DissMiss(b);
    EXPECT_FALSE(Super()->gameObject()->activeSelf());
    // Giving back a key after the last one has gone must leave the blind hidden.
    Super()->DissMiss(stranger);
    EXPECT_FALSE(Super()->gameObject()->activeSelf());
}

TEST_F(SuperBlind, SwallowsTheBackKeyAndTouchesWhileUp) {
    ProbeWindow* w = MakeProbe();
    w->In_BringIn();
    Run(0.5);
    Component* waiter = MakeOwner("waiting for an ad");
    Super()->BringIn(waiter);
    // Without the super blind either input would close the window: the back key through the chain,
    // the tap through the back blind at the screen's corner.
    PressBack();
    Tap({60, 60});
    EXPECT_EQ(w->state(), State::BRING_IN);
    EXPECT_EQ(w->Count("BackKeyToDissMiss"), 0);

    Super()->DissMiss(waiter);
    // The super blind's own handler has to leave the chain together with the blind. Left behind,
    // it could still take the next press, and the window below would not close.
    EXPECT_FALSE(PBackKey::Ins->Contains(UiAction::Of(Super(), &PUiSuperBlind::BtnCancel)));
    PressBack();
    EXPECT_EQ(w->state(), State::DISS_MISS);
}

TEST_F(SuperBlind, AnOwnerThatIsDestroyedLosesItsKey) {
    GameObject* temp = GameObject::Create("temp");
    Super()->BringIn(temp->transform());
    Frame();
    // Nobody calls DissMiss for this owner. The blind has to notice by itself that the key's
    // holder is gone, otherwise input would stay blocked with no one left to release it.
    Destroy(temp);
    Frame();
    Frame();
    EXPECT_TRUE(Super()->mKeys.empty());
    EXPECT_FALSE(Super()->gameObject()->activeSelf());
}

class BackKey : public WindowTest {
protected:
    static PBackKey* Chain() { return PBackKey::Ins.get(); }
    // The action keeps a reference to n, so the counter must live for as long as the chain may
    // still run the handler.
    UiAction Counter(int& n) {
        return UiAction::From([&n] { ++n; });
    }
};

TEST_F(BackKey, WithoutWindowsTheQuitActionRunsAndWithoutOneNothing) {
    PressBack();  // nothing set: nothing happens
    int quits = 0;
    Chain()->SetOnQuit([&quits] { ++quits; });
    PressBack();
    EXPECT_EQ(quits, 1);
    // Clear takes the quit action away too, so the press after it leaves the count at 1.
    Chain()->Clear();
    PressBack();
    EXPECT_EQ(quits, 1);
}

TEST_F(BackKey, IsIgnoredWhileAFingerOrTheMouseIsDown) {
    int quits = 0;
    Chain()->SetOnQuit([&quits] { ++quits; });

    Input::QueueEvent(InputEvent::TouchDown(0, {10, 10}));
    Frame();
    // The press is dropped, not kept for later: the count is still 0 after the finger has gone up
    // and two more frames have passed.
    PressBack();
    Input::QueueEvent(InputEvent::TouchUp(0, {10, 10}));
    Frame();
    Frame();
    EXPECT_EQ(quits, 0) << "finger on the screen";

    Input::QueueEvent(InputEvent::MouseDown({10, 10}));
    Frame();
    PressBack();
    Input::QueueEvent(InputEvent::MouseUp({10, 10}));
    Frame();
    EXPECT_EQ(quits, 0) << "mouse button held";

    // Pressed and released in the back key's own frame.
    Input::QueueEvent(InputEvent::MouseDown({10, 10}));
    // Down and up are both queued before the back key's frame, so the button is no longer held
    // when that frame's events are through. A test of the held state alone would let this press
    // pass; the press within the frame has to count as well.
    Input::QueueEvent(InputEvent::MouseUp({10, 10}));
    PressBack();
    EXPECT_EQ(quits, 0);

    PressBack();
    EXPECT_EQ(quits, 1) << "hands off the screen";
}

TEST_F(BackKey, TheGreatestSiblingIndexWinsAndTheEarliestAmongEquals) {
    Transform* low = GameObject::Create("low")->transform();
    Transform* high = GameObject::Create("high")->transform();
    low->SetParent(root, false);
    high->SetParent(root, false);
    int lowHits = 0, highFirst = 0, highSecond = 0;
    // The two handlers on high share one sibling index, with low's registered between them. That
    // separates the two rules: the index puts high before low, and the order of registration puts
    // highFirst before highSecond.
    Chain()->AddOnClose(high, Counter(highFirst));
    Chain()->AddOnClose(low, Counter(lowHits));
    Chain()->AddOnClose(high, Counter(highSecond));
    PressBack();
    EXPECT_EQ(highFirst, 1);
    EXPECT_EQ(highSecond, 0);
    EXPECT_EQ(lowHits, 0);
    // Moving high to the front of the list gives low the greater index without any new
    // registration. The next press must go to low, so the chain has to compare the indices as they
    // are when the key is pressed.
    high->SetAsFirstSibling();
    PressBack();
    EXPECT_EQ(lowHits, 1);
}

TEST_F(BackKey, AHandlerIsRegisteredOnceAndRemovedCompletely) {
    ProbeWindow* w = MakeProbe();
    const UiAction a = w->Cancel();
    const UiAction b = w->Cancel();
    // Equality of two separately made actions is what registration and removal rest on. The chain
    // sees b as already present, and RemoveOnClose(b) takes out the entry that was added as a. The
    // empty action added in between is refused.
    ASSERT_TRUE(a == b) << "the same window's cancel handler";
    Chain()->AddOnClose(w->transform(), a);
    Chain()->AddOnClose(w->transform(), b);
    Chain()->AddOnClose(w->transform(), UiAction());
    EXPECT_EQ(Chain()->mListOnClose.size(), 1u);
    Chain()->RemoveOnClose(b);
    EXPECT_TRUE(Chain()->mListOnClose.empty());
    Chain()->RemoveOnClose(a);  // not there: nothing
    EXPECT_TRUE(Chain()->mListOnClose.empty());

    ProbeWindow* other = MakeProbe("Other");
    EXPECT_FALSE(w->Cancel() == other->Cancel()) << "another window's handler is another action";
}

TEST_F(BackKey, EachSceneGetsAFreshChain) {
    SceneManager::RegisterScene("next", [] {});
    Chain()->SetOnQuit([] {});
    Chain()->AddOnClose(root, UiAction::From([] {}));
    SceneManager::LoadScene("next");
    Frame();
    // The old chain goes with its scene, so Ins reads null until Ready makes a new one. The new
    // chain carries over neither the quit action nor the handler set above; those belonged to the
    // old scene's objects.
    EXPECT_EQ(PBackKey::Ins.get(), nullptr);
    PBackKey* fresh = PBackKey::Ready();
    EXPECT_TRUE(fresh->mListOnClose.empty());
    EXPECT_FALSE(fresh->mOnQuit);
    EXPECT_EQ(fresh->transform()->parent()->gameObject()->name(), "ETC");
}

class PopupCount : public WindowTest {};

TEST_F(PopupCount, CountsEachPopupOnceWhileItIsEnabled) {
    GameObject* go = GameObject::Create("popup");
    auto* popup = go->AddComponent<PPopupSystem>();
    EXPECT_EQ(PPopupSystem::popupCount(), 1);
    // Switching on what is already on must not count again, so the number stays at 1.
    go->SetActive(true);
    popup->SetEnabled(true);
    EXPECT_EQ(PPopupSystem::popupCount(), 1);
    go->SetActive(false);
    EXPECT_EQ(PPopupSystem::popupCount(), 0);
    EXPECT_FALSE(PPopupSystem::anyPopupActive());
    go->SetActive(true);
    // The object is active here but the component is not, and the count is 0. Both have to be on
    // for a popup to count, and switching off either one takes it out.
    popup->SetEnabled(false);
    EXPECT_EQ(PPopupSystem::popupCount(), 0);
    popup->SetEnabled(true);
    GameObject::Create("second")->AddComponent<PPopupSystem>();
    EXPECT_EQ(PPopupSystem::popupCount(), 2);
    // Of two popups, the one destroyed while enabled has to leave the count as well, so 2 becomes
    // 1. Otherwise anyPopupActive would stay true for an object that is gone.
    DestroyImmediate(go);
    EXPECT_EQ(PPopupSystem::popupCount(), 1);
}

TEST(PResultTest, EachSetterSetsOnlyItsFields) {
    struct Case {
        const char* name;
        std::function<void(PResult&)> set;
        bool isSuccess;
        int code;
        std::string message;
        int extra;  // -1: left as it was (none)
    };
    // In the first, second and fourth rows 7 is the code the record started with, so it shows an
    // untouched field. SetFail with a message alone is different: it puts the code to 0. SetFail
    // with an extra leaves the message at "before".
    const Case cases[] = {
        {"SetSuccess()", [](PResult& r) { r.SetSuccess(); }, true, 7, "success", -1},
        {"SetSuccess(extra)", [](PResult& r) { r.SetSuccess(std::any(5)); }, true, 7, "success", 5},
        {"SetSuccess(code, extra)", [](PResult& r) { r.SetSuccess(3, std::any(5)); }, true, 3, "success", 5},
        {"SetSuccess(message)", [](PResult& r) { r.SetSuccess("done"); }, true, 7, "done", -1},
        {"SetFail(message)", [](PResult& r) { r.SetFail("no ad"); }, false, 0, "no ad", -1},
        {"SetFail(code, message)", [](PResult& r) { r.SetFail(4, std::string("no ad")); }, false, 4, "no ad", -1},
        {"SetFail(code, extra)", [](PResult& r) { r.SetFail(4, std::any(5)); }, false, 4, "before", 5},
    };
    for (const Case& c : cases) {
        PResult r;
        // Starting from the opposite of the expected value makes a setter that forgets the flag
        // fail its row.
        r.isSuccess = !c.isSuccess;
        r.code = 7;
        r.message = "before";
        c.set(r);
        EXPECT_EQ(r.isSuccess, c.isSuccess) << c.name;
        EXPECT_EQ(r.code, c.code) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
        // The any_cast in the other branch throws if the extra is absent or is not an int, so that
        // row fails as well.
        if (c.extra < 0)
            EXPECT_FALSE(r.extraData.has_value()) << c.name;
        else
            EXPECT_EQ(std::any_cast<int>(r.extraData), c.extra) << c.name;
    }
}

TEST(PResultTest, TossCallsOnlyAPresentCallback) {
    PResult r;
    r.SetFail("x");
    PResult::Toss(nullptr, r);
    std::string got;
    PResult::Toss([&got](const PResult& p) { got = p.message; }, r);
    EXPECT_EQ(got, "x");
}

}  // namespace
}  // namespace window_test
