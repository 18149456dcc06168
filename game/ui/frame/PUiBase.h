#pragma once
// PUiBase: the base of every window. A window is brought in (activated, registered with the
// back-key chain and the dimming back blind, animated in) and dismissed (animated out,
// unregistered, deactivated). Subclasses change the lifecycle only through the hooks below.
//
//   window->In_BringIn();    // nothing unless hidden or never shown
//   window->In_DissMiss();   // nothing unless shown
//
// Both animations wait on real time, so windows work while the game is paused. A bring-in
// during the dismissal (and the reverse) stops the routine in progress: the interrupted
// routine's end hook does not run.
//
// Creation (Awake) puts the window into its "Initlize" pose, calls On_Awake and hides the
// window. Concrete windows keep a static `ins`, set in On_Awake and cleared in On_Destroy.

#include <string>

#include "game/Common.h"
#include "game/rules/FSM.h"
#include "game/ui/frame/UiAction.h"

namespace loglark {

class PAnimRoot;

class PUiBase : public Component {
public:
    // Null (never shown), BRING_IN (shown or appearing), DISS_MISS (disappearing or hidden).
    FSM mFsm;
    // Counted by PPopupSystem while active.
    bool useIsPopup = true;
    // While shown, the cancel handler is in the back-key chain.
    bool useBackKey = true;
    // While shown, the shared back blind sits right behind the window; a touch on it cancels.
    bool useBackBlind = true;
    // A cancel dismisses the window; when false it only clicks and calls On_BackKeyToDissMiss.
    bool isBackKeyToDissMiss = true;
    // While animating, the window holds a key on the input-blocking super blind.
    bool useSuperBlind = true;
    // The visible body, activated at creation.
    Ref<Transform> m_body;
    // The window's named animations; may be absent.
    Ref<PAnimRoot> animRoot;
    std::string bringInAnimation = "BringIn";
    std::string dissMissAnimName = "DissMiss";

    // The lifecycle, in slot order.
    virtual void In_BringIn();
    virtual void In_DissMiss();
    virtual void On_BringInEnd() {}
    virtual void On_BringInBefore() {}
    virtual void On_DissMissEnd() {}
    virtual void On_DissMissBefore() {}
    virtual void On_Out_BringIn(State next);
    virtual void On_Out_DissMiss(State next);
    virtual void On_Destroy() {}
    virtual void On_BackKeyToDissMiss() {}
    virtual void On_Awake() {}

    // Seconds of the named animation of animRoot; 0 without one.
    float GetAnimLength(const std::string& name) const;
    State state() const { return mFsm.currentState; }
    // Shown or appearing.
    bool isBroughtIn() const { return mFsm.currentState == State::BRING_IN; }

    void Awake() final;
    void OnDestroy() final;

protected:
    // Hidden or never shown: a bring-in may start.
    bool CanBringInState() const;
    // The cancel handler of the back blind and the back-key chain.
    void In_DissMissByCancelSystem();
    UiAction CancelAction();

private:
    Routine Co_BringIn();
    Routine Co_DissMiss();
    // The steps before and after each animation; the starts give the animation's length.
    float BringInStart();
    void BringInFinish();
    float DissMissStart();
    void DissMissFinish();
    // Plays the named animation and gives its length, or 0 when there is none to play.
    float PlayAnim(const std::string& name);

    // Counts the lifecycle's changes, so that a step whose hook brought in or dismissed the
    // window goes no further.
    unsigned mChange = 0;
};

}  // namespace loglark
