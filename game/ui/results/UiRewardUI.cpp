/*
 * Shows the reward panel by switching its object on and handing the amount to the controller, and
 * hides it by switching the object off.
 */
#include "game/ui/results/UiRewardUI.h"

#include "game/ui/results/RewardUIController.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void UiRewardUI::Awake() {
    TakeInstance(this, ins);
    gameObject()->SetActive(false);
    if (body) body->gameObject()->SetActive(true);
}

void UiRewardUI::OnDestroy() { ReleaseInstance(this, ins); }

void UiRewardUI::BringIn(int n) {
    gameObject()->SetActive(true);
    if (rewardUiController) rewardUiController->Reward(n);
}

void UiRewardUI::DissMiss() { gameObject()->SetActive(false); }

}  // namespace loglark
