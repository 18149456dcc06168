/*
 * Turns the store's notices and its failing writes into message boxes, shown one at a time. Update
 * asks on each frame whether the moment is calm, and TitleUp asks at once. Only then does
 * TellIfDue take the notices, queue their sentences in mPending and show the first. The open box
 * makes the moment not calm, which holds the rest back until it closes.
 */
#include "game/ui/title/SaveWarning.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/data/Msg.h"
#include "game/rules/GameFlow.h"
#include "game/ui/frame/PUiSuperBlind.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/results/UiResultRewardBox.h"
#include "game/ui/services/UiTestAd.h"
#include "game/ui/title/UiMenuButtons.h"
#include "game/util/Format.h"
#include "game/util/SingleInstance.h"

namespace loglark {

using engine::PlayerPrefs;
using engine::PrefsNotice;

SaveWarning* SaveWarning::Ready() {
    if (ins) return ins.get();
    GameObject* go = GameObject::Create("SaveWarning");
    DontDestroyOnLoad(go);
    auto* warning = go->AddComponent<SaveWarning>();
    TakeInstance(warning, ins);
    return warning;
}

void SaveWarning::OnDestroy() { ReleaseInstance(this, ins); }

void SaveWarning::TitleUp(GameFlow* gm) {
    // Remembers which run's title is up, so a later GameFlow in Prepare is not calm until its own
    // TitleUp.
    mTitleOf = gm;
    if (CalmNow()) TellIfDue();
}

std::string SaveWarning::Describe(const PrefsNotice& notice) {
    // The player sees the bare file name without its folders, or a dash when the notice names no
    // file.
    const std::string kept = notice.damagedFile.empty() ? std::string("-") : notice.damagedFile.filename().string();
    switch (notice.kind) {
        case PrefsNotice::Kind::Unreadable: return Format(Msg::SaveData_Unreadable(), kept);
        case PrefsNotice::Kind::Recovered: return Format(Msg::SaveData_Recovered(), kept);
        case PrefsNotice::Kind::Restored: return Msg::SaveData_Restored();
        case PrefsNotice::Kind::ValueUnreadable: return Format(Msg::SaveData_ValueSetAside(), kept);
    }
    return notice.message;
}

bool SaveWarning::CalmNow() const {
    const UiMsg* box = UiMsg::ins.get();
    // TellIfDue uses UiMsg::ins without a test of its own, so it may be called only after this
    // check has passed.
    if (!box || box->isBroughtIn()) return false;
    if (const UiTestAd* ad = UiTestAd::ins.get(); ad && ad->IsShowing()) return false;
    if (const UiResultRewardBox* rewards = UiResultRewardBox::ins.get(); rewards && rewards->isBroughtIn())
        return false;
    // A sequence of windows is still on its way in.
    if (const PUiSuperBlind* blind = PUiSuperBlind::ins.get(); blind && !blind->mKeys.empty()) return false;
    const GameFlow* gm = GameFlow::current.get();
    if (!gm) return true;  // a collection scene
    switch (gm->GetState()) {
        case State::Prepare: return mTitleOf.get() == gm;
        // The result screen counts as calm only with its menu in, so no message cuts into what
        // comes before it.
        case State::GameOver_Reward: return UiMenuButtons::ins && UiMenuButtons::ins->isBroughtIn();
        default: return false;
    }
}

void SaveWarning::Update() {
    if (CalmNow()) TellIfDue();
}

void SaveWarning::TellIfDue() {
    for (const PrefsNotice& n : PlayerPrefs::TakeNotices()) mPending.push_back(Describe(n));
    // The flag is cleared when writes work again, so one lasting failure gives one message and a
    // later failure gives another.
    if (!PlayerPrefs::writesFailing()) {
        mToldFailing = false;
    } else if (!mToldFailing) {
        mPending.push_back(Msg::SaveData_NotSaved());
        mToldFailing = true;
    }
    // One message a box: the next comes once this one is closed.
    if (mPending.empty()) return;
    UiMsg::ins->In_BringIn(mPending.front(), nullptr);
    // Erased after the call, because the box is given the front element itself.
    mPending.erase(mPending.begin());
}

}  // namespace loglark
