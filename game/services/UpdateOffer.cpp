/*
 * Offers a waiting update at a calm moment on the title. TitleUp remembers whose title is up and
 * tries at once, and Update tries again each frame until the question has been put. Both go
 * through AskIfDue, which sets mAsked before the box opens, so whatever the answer, no later try
 * gets through.
 */
#include "game/services/UpdateOffer.h"

#include "engine/platform/AppUpdate.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/Msg.h"
#include "game/rules/GameFlow.h"
#include "game/ui/frame/PUiSuperBlind.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/services/UiTestAd.h"
#include "game/util/SingleInstance.h"

namespace loglark {

using engine::AppUpdate;

UpdateOffer* UpdateOffer::Ready() {
    if (ins) return ins.get();
    GameObject* go = GameObject::Create("UpdateOffer");
    DontDestroyOnLoad(go);
    auto* offer = go->AddComponent<UpdateOffer>();
    TakeInstance(offer, ins);
    return offer;
}

void UpdateOffer::OnDestroy() { ReleaseInstance(this, ins); }

void UpdateOffer::TitleUp(GameFlow* gm) {
    mTitleOf = gm;
    AskIfDue();
}

bool UpdateOffer::CalmNow() const {
    const GameFlow* gm = GameFlow::current.get();
    // The current flow must be the one that called TitleUp and still be in Prepare; another flow
    // counts only after its own TitleUp.
    if (!gm || gm != mTitleOf.get() || gm->GetState() != State::Prepare) return false;
    const UiMsg* box = UiMsg::ins.get();
    // AskIfDue uses UiMsg::ins unchecked and relies on this test for it.
    if (!box || box->isBroughtIn()) return false;
    if (const UiTestAd* ad = UiTestAd::ins.get(); ad && ad->IsShowing()) return false;
    // A window on its way in or out (the title's, a collection scene's) holds the input.
    if (const PUiSuperBlind* blind = PUiSuperBlind::ins.get(); blind && !blind->mKeys.empty()) return false;
    return true;
}

void UpdateOffer::Update() {
    if (!mAsked && AppUpdate::ready()) AskIfDue();
}

void UpdateOffer::AskIfDue() {
    if (mAsked || !AppUpdate::ready() || !CalmNow()) return;
    mAsked = true;
    UiMsg::ins->In_BringIn(Msg::Update_Ready(), [](AskResult r) {
        if (r != AskResult::Yes) return;
        // Everything the player has is in the store before the page goes.
        engine::PlayerPrefs::Save();
        AppUpdate::Start();
    });
}

}  // namespace loglark
