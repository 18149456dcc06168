#pragma once
// UiMapSkip: the offer before a run, once the player has reached map 2: start from map 1, from
// map 2 for a rewarded ad, or from the best map reached for coins (a price that grows with that
// map). Every choice ends in GameManager::In_GameReady; the game flow dismisses the window when
// the run starts. The back key starts from map 1.

#include "engine/ui/Text.h"
#include "game/rules/Enums.h"
#include "game/ui/frame/PUiBase.h"

namespace loglark {

class PResult;

class UiMapSkip : public PUiBase {
public:
    static inline Ref<UiMapSkip> ins;

    Ref<Text> m_lbDesc1;
    Ref<Text> m_lbDesc2;
    Ref<Text> m_lbDescAds;
    Ref<Text> m_lbDescCoin;
    Ref<Text> m_lbBtnCancel;
    Ref<Text> m_lbCost;

    // 100 for maps 0 and 1, then 110 more a map up to 1090 at map 10; 1090 outside 0..10.
    static int GetMapSkipCost(int map);

    void Btn_Cancel();
    void Btn_ByAds();
    void Result_WatchedAds(const PResult& result);
    void Btn_ByGold();
    void Result_GoShop(AskResult result);

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;
    void On_BackKeyToDissMiss() override;
};

}  // namespace loglark
