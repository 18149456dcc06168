/*
 * Runs a full-screen test ad from Present to Finish, one at a time. Update advances the clock and
 * reports a rewarded ad as watched once its length has passed; Refresh redraws the window from
 * that state. The close and skip buttons, or a simulated viewer who leaves early, end the ad
 * through Finish, which hides the window and closes the showing.
 */
#include "game/ui/services/UiTestAd.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/ui/frame/PUiRoot.h"
#include "game/ui/frame/PUiSuperBlind.h"
#include "game/ui/layout/AdLayouts.h"
#include "game/util/SingleInstance.h"

namespace loglark {

UiTestAd* UiTestAd::Ready() {
    if (ins) return ins.get();
    GameObject* go = layout::BuildUiTestAd();
    DontDestroyOnLoad(go);
    auto* window = go->GetComponent<UiTestAd>();
    TakeInstance(window, ins);
    go->SetActive(false);
    return window;
}

void UiTestAd::Awake() { TakeInstance(this, ins); }

bool UiTestAd::Present(std::shared_ptr<engine::AdShowing> showing) {
    // A refused showing is neither stored nor closed here; the caller learns of it from the false
    // result.
    if (!showing || mShowing) return false;
    mShowing = std::move(showing);
    mElapsed = 0.0;
    gameObject()->SetActive(true);
    HoldBlind();
    Refresh();
    return true;
}

bool UiTestAd::CanClose() const {
    if (!mShowing) return false;
    // An interstitial can be closed at once, a rewarded ad only after Watched has been reported.
    return !mShowing->rewarded() || mShowing->watched();
}

void UiTestAd::HoldBlind() {
    // The blind belongs to the scene: after a scene change the key is taken on the new one.
    PUiSuperBlind* blind = PUiSuperBlind::ins.get();
    if (!blind && PUiRoot::Ins) blind = PUiSuperBlind::Ready();
    // Update comes here each frame, so the ownership test keeps the key from being taken again on
    // the same blind.
    if (blind && !blind->IsOnwer(this)) blind->BringIn(this);
}

void UiTestAd::Update() {
    if (!mShowing) return;
    HoldBlind();
    mElapsed += Time::unscaledDeltaTime();
    const engine::AdShowing::Plan& plan = mShowing->plan();
    if (mShowing->rewarded() && !mShowing->watched()) {
        // Leaving is tested before the end of the ad: if one long frame passes both times, the
        // viewer still leaves without the reward. A leaving time at or past the length is ignored,
        // and the ad plays out.
        if (plan.viewerLeavesAt && mElapsed >= *plan.viewerLeavesAt && *plan.viewerLeavesAt < plan.length) {
            // The simulated viewer has had enough.
            Finish();
            return;
        }
        if (mElapsed >= plan.length) mShowing->Watched();
    }
    Refresh();
}

void UiTestAd::Refresh() {
    if (!mShowing) return;
    const engine::AdShowing::Plan& plan = mShowing->plan();
    const bool rewarded = mShowing->rewarded();
    const bool canClose = CanClose();
    // Keeps the progress division below away from zero when the plan has no length.
    const double length = std::max(plan.length, 0.001);
    const double left = std::max(0.0, plan.length - mElapsed);
    if (lbTitle) lbTitle->SetText(rewarded ? "Test ad" : "Test interstitial");
    if (lbNetwork)
        lbNetwork->SetText(std::string(rewarded ? "A rewarded video" : "An ad between two screens") + " from the " +
                           plan.network);
    if (testMode) testMode->SetActive(plan.testMode);
    // Rounded up, so 4.2 seconds left reads 5, and 0 appears only when the time has run out.
    if (lbCount) lbCount->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    if (countBadge) countBadge->SetActive(!canClose);
    if (btnClose) btnClose->SetActive(canClose);
    if (btnSkip) btnSkip->SetActive(rewarded && !canClose);
    if (lbHint) {
        if (!rewarded)
            lbHint->SetText("Close the ad to go back to the game.");
        else if (canClose)
            lbHint->SetText("Reward earned! Close the ad to collect it.");
        else
            lbHint->SetText("Watch to the end for your reward: " + std::to_string(static_cast<int>(std::ceil(left))) +
                            " s");
    }
    if (progressFill) {
        // At 3 of 5 seconds, a 560 unit bar is filled to 336. The clamp holds it at full width,
        // since the clock runs on until the ad is closed.
        const double part = rewarded ? std::clamp(mElapsed / length, 0.0, 1.0) : 1.0;
        progressFill->SetSizeDelta({static_cast<float>(progressWidth * part), progressFill->sizeDelta().y});
    }
}

void UiTestAd::BtnClose() {
    if (CanClose()) Finish();
}

void UiTestAd::BtnSkip() {
    if (mShowing && mShowing->rewarded() && !mShowing->watched()) Finish();
}

void UiTestAd::Finish() {
    // The showing is moved out and the window hidden before Close is called. If Close leads to
    // another Present, that ad finds the window free and is not switched off by this cleanup.
    std::shared_ptr<engine::AdShowing> showing = std::move(mShowing);
    mShowing = nullptr;
    if (PUiSuperBlind::ins) PUiSuperBlind::ins->DissMiss(this);
    gameObject()->SetActive(false);
    if (showing) showing->Close();
}

void UiTestAd::OnDestroy() {
    // Closes a showing still up, so its owner is told even when the window goes away in the middle
    // of an ad.
    if (std::shared_ptr<engine::AdShowing> showing = std::move(mShowing)) showing->Close();
    ReleaseInstance(this, ins);
}

}  // namespace loglark
