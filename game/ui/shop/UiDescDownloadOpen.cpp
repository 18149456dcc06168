/*
 * Fills a panel with the picture and name of the app that a download condition stands for.
 * SetDownloadApp sets those two, while the fixed texts are set through Update_Language each time
 * the panel is brought in.
 */
#include "game/ui/shop/UiDescDownloadOpen.h"

#include "game/data/Msg.h"
#include "game/rules/Const.h"
#include "game/ui/frame/UiBits.h"
#include "game/util/SingleInstance.h"

namespace loglark {

using namespace uibits;

void UiDescDownloadOpen::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiDescDownloadOpen::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiDescDownloadOpen::SetDownloadApp(int condition) {
    std::shared_ptr<Sprite> picture;
    std::string name;
    if (condition == Const::AchievementCode_4_DownloadApp_Condition_Pipplo) {
        picture = stPipplo;
        name = Msg::APP_PIPPLO();
    } else if (condition == Const::AchievementCode_4_DownloadApp_Condition_Zembra) {
        picture = stZembra;
        name = Msg::APP_ZEMBRA();
    } else {
        // Leaves before either field is touched, so an unknown condition keeps the previous
        // picture and name together.
        return;
    }
    if (imgPic) imgPic->SetSprite(std::move(picture));
    SetLabel(lbName, name);
}

void UiDescDownloadOpen::Update_Language() {
    SetLabel(m_lbDesc, Msg::RewardAfterInstall());
    SetLabel(m_lbOpen, Msg::OpenAfterInstall());
}

void UiDescDownloadOpen::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    // Read again on each showing, so a language changed while the panel was away is picked up.
    Update_Language();
}

}  // namespace loglark
