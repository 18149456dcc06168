#pragma once
// UiTestAd: the local ad networks' full-screen test ad, drawn over everything (its own overlay
// canvas, kept across scene loads, as a phone's ad screen is). A rewarded ad counts down on
// real time, so it runs while the game's time scale is 0; when the count-down has run out the
// reward is earned and the close button appears in the corner. Before that the viewer can only
// skip (no reward). An interstitial has its close button at once.
//
// While the ad is up it also holds a key on the scene's super blind, which swallows the back
// key: nothing of the game underneath answers a press. The bot (--autoplay-accept) watches the
// ad as a finger would: it waits and taps BtnClose once that is shown.
//
// A showing whose window is destroyed (the program ending) is closed as it stands: watched or
// not.

#include <memory>

#include "engine/platform/AdShowing.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Common.h"

namespace loglark {

class UiTestAd : public Component {
public:
    static inline Ref<UiTestAd> ins;

    // Set by the layout.
    Ref<Text> lbTitle;
    Ref<Text> lbNetwork;
    Ref<Text> lbCount;  // the seconds left, in the corner
    Ref<Text> lbHint;   // what happens now
    Ref<GameObject> testMode;
    Ref<GameObject> countBadge;
    Ref<GameObject> btnClose;
    Ref<GameObject> btnSkip;
    Ref<RectTransform> progressFill;
    float progressWidth = 560.0f;

    // The window (built when missing; hidden until an ad comes).
    static UiTestAd* Ready();

    // Puts `showing` on the screen; false while another ad is up.
    bool Present(std::shared_ptr<engine::AdShowing> showing);
    bool IsShowing() const { return static_cast<bool>(mShowing); }
    const engine::AdShowing* showing() const { return mShowing.get(); }
    // Real seconds since the ad came up.
    double elapsed() const { return mElapsed; }
    // The close button is there: the count-down has run out (or there is none).
    bool CanClose() const;

    void BtnClose();
    void BtnSkip();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    void HoldBlind();
    void Finish();

    std::shared_ptr<engine::AdShowing> mShowing;
    double mElapsed = 0.0;
};

}  // namespace loglark
