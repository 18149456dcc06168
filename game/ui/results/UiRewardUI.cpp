#include "game/ui/results/UiRewardUI.h"

#include "game/ui/results/RewardUIController.h"

namespace loglark {

void UiRewardUI::Awake() {
    ins = this;
    gameObject()->SetActive(false);
    if (body) body->gameObject()->SetActive(true);
}

void UiRewardUI::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void UiRewardUI::BringIn(int n) {
    gameObject()->SetActive(true);
    if (rewardUiController) rewardUiController->Reward(n);
}

void UiRewardUI::DissMiss() { gameObject()->SetActive(false); }

}  // namespace loglark
