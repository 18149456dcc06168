#pragma once
// UiMsg: the message box. A plain box (a message and an OK button) for information and
// questions, and a shop box that asks whether to go to the shop when coins are lacking. The
// answer reaches the callback after the box has closed.
//
//   UiMsg::ins->In_BringIn(Msg::ASK_EXIT_APP(), [](AskResult r) { if (r == AskResult::Yes) ... });
//   UiMsg::ins->In_BringIn_AskShop([](AskResult r) { if (r == AskResult::Yes) OpenShop(); });
//
// OK and go-shop answer Yes, no-thanks answers No, the back key or a touch on the back blind
// answers Cancel. A message that comes while the box is shown is dropped (its callback never
// runs); the shop question instead takes over a shown box without animating it again.

#include <functional>
#include <string>

#include "engine/ui/Text.h"
#include "game/rules/Enums.h"
#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiMsg : public PUiBase {
public:
    using OnAskResult = std::function<void(AskResult)>;

    static inline Ref<UiMsg> ins;

    Ref<GameObject> boxNormal;
    Ref<GameObject> boxShop;
    AskResult mKeepAskResult = AskResult::Null;
    OnAskResult mOnAskResult;
    Ref<Text> m_lbPopup1_ok;
    Ref<Text> m_lbPopup2_goShop;
    Ref<Text> m_lbPopup2_noThanks;
    Ref<Text> m_lbPopup2_desc;
    Ref<Text> lbAsk;

    using PUiBase::In_BringIn;
    void In_BringIn(const std::string& message, OnAskResult onResult);
    void In_BringIn_AskShop(OnAskResult onResult);
    void Update_Message(const std::string& message);

    void BtnOk();
    void BtnCancel();

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;
    void On_BackKeyToDissMiss() override;
    void On_DissMissEnd() override;
};

}  // namespace loglark
