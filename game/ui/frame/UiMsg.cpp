/*
 * Each opening call picks a box, resets the answer and stores the callback before the base
 * In_BringIn starts the window. The buttons and the back key only record an answer and start the
 * closing; On_DissMissEnd then hands that answer to the callback.
 */
#include "game/ui/frame/UiMsg.h"

#include "game/data/Msg.h"
#include "game/sound/SoundManager.h"
#include "game/util/SingleInstance.h"

namespace loglark {

namespace {
void SetText(const Ref<Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}
void Click() { SoundManager::Click(); }
void Show(const Ref<GameObject>& box, bool on) {
    if (box) box->SetActive(on);
}
}  // namespace

void UiMsg::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiMsg::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiMsg::In_BringIn(const std::string& message, OnAskResult onResult) {
    // Checked before anything is stored, so a refused message leaves the current text, answer and
    // callback alone.
    if (!CanBringInState()) return;
    Show(boxNormal, true);
    Show(boxShop, false);
    mKeepAskResult = AskResult::Null;
    SetText(lbAsk, message);
    mOnAskResult = std::move(onResult);
    In_BringIn();
}

void UiMsg::In_BringIn_AskShop(OnAskResult onResult) {
    Show(boxNormal, false);
    Show(boxShop, true);
    mKeepAskResult = AskResult::Null;
    // With no state check above, this replaces the callback of a box still shown, which then gets
    // no answer.
    mOnAskResult = std::move(onResult);
    In_BringIn();
}

void UiMsg::Update_Message(const std::string& message) { SetText(lbAsk, message); }

void UiMsg::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    SetText(m_lbPopup1_ok, Msg::YES2());
    SetText(m_lbPopup2_goShop, Msg::GO_SHOP());
    SetText(m_lbPopup2_noThanks, Msg::NoThanks());
    SetText(m_lbPopup2_desc, Msg::CoinLack_Desc());
}

void UiMsg::BtnOk() {
    Click();
    // Stored before In_DissMiss, because On_DissMissEnd passes on whatever answer it finds.
    mKeepAskResult = AskResult::Yes;
    In_DissMiss();
}

void UiMsg::BtnCancel() {
    Click();
    mKeepAskResult = AskResult::No;
    In_DissMiss();
}

void UiMsg::On_BackKeyToDissMiss() {
    PUiBase::On_BackKeyToDissMiss();
    mKeepAskResult = AskResult::Cancel;
    In_DissMiss();
}

void UiMsg::On_DissMissEnd() {
    PUiBase::On_DissMissEnd();
    // Through a copy: the callback may show the box again and store a new one.
    const OnAskResult callback = mOnAskResult;
    // An empty callback is allowed: the box just closes.
    if (callback) callback(mKeepAskResult);
}

}  // namespace loglark
