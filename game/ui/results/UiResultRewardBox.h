#pragma once
// UiResultRewardBox: every reward outside a run, one gift box each: the player opens a box,
// it shows the character, lantern item or coins it holds, and the next button moves to the
// next box or closes the window after the last. A coin reward's coins are already in the
// wallet as hidden coins; opening its box reveals them to the counter, once.
//
//   UiResultRewardBox::ins->In_BringIn(GameSystem::GetRewardEventData(...));
//   UiResultRewardBox::ins->In_BringIn(AchievementsManager::ins->PopShowEventList());
//
// The window's animations "ReadyBoxOpen" and "BoxOpen" drive the buttons and the reveal
// (SetButton_*, Call_ShowCoinGetEffect) from the layout.

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/progress/RewardEventData.h"
#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiResultRewardBox : public PUiBase {
public:
    static inline Ref<UiResultRewardBox> ins;

    int mGainIndex = 0;
    std::vector<RewardEventData> mRewardShowList;
    Ref<GameObject> btnOpen;
    Ref<GameObject> btnOk;
    Ref<Text> lbRemainPresent;
    Ref<GameObject> box;
    Ref<GameObject> character;
    Ref<GameObject> itemHolder;
    Ref<GameObject> coin;
    Ref<Transform> boxIcon;
    Ref<Transform> boxIconShake;
    Ref<Text> lbCharacterName;
    Ref<Text> lbCoin;
    Ref<Text> lbRewardFromDesc;
    bool mHasCoinGetEffect = false;
    int mCoinGetForShowEvent = 0;
    Ref<GameObject> effectCircle;
    std::vector<Ref<ParticleSystem>> effectColorPaper;
    Ref<GameObject> characterHolder;
    Ref<GameObject> characterModel;
    Ref<GameObject> lightItemRoot;
    Ref<GameObject> lightItemModel;
    Ref<GameObject> nextBtnPlay;
    Ref<GameObject> nextBtnPresent;

    using PUiBase::In_BringIn;
    void In_BringIn(const RewardEventData& data);
    void In_BringIn(const std::vector<RewardEventData>& list);

    // The box of this scene when achievements have rewards waiting to be shown, else null (then
    // the rewards keep waiting for the next box).
    static UiResultRewardBox* ForWaitingRewards();
    // Brings the box in with the achievements' waiting rewards; false when there is no box or
    // nothing waits.
    static bool ShowWaitingRewards();

    void Btn_OpenBox();
    void StartOpenBox();
    void Btn_Next();
    void Call_ShowCoinGetEffect();
    void SetButton_GainMode();
    void SetButton_NextMode();
    void SetButton_Hide();
    void SetInfo_CoinGetValue(int n) { mCoinGetForShowEvent = n; }
    bool HasNextItem() const { return mGainIndex < static_cast<int>(mRewardShowList.size()); }
    int GetCount_RemainPresentShow() const { return static_cast<int>(mRewardShowList.size()) - mGainIndex; }
    std::string GetDesc_RemainPresentShow() const;
    void ReadyOpenBox();

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;
    void On_DissMissEnd() override;

private:
    Routine Co_OpenBox();
};

}  // namespace loglark
