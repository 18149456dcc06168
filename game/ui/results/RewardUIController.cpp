/*
 * Plays the reward show as one coroutine: shake, burst, count, payout, cheer. The isRewarding flag
 * spans the whole run, so Reward and Close both return early until the last wait is over. The
 * coroutine resets the visible pieces at its start, which lets the same panel be used again.
 */
#include "game/ui/results/RewardUIController.h"

#include "engine/render/Animator.h"
#include "game/progress/CoinManager.h"
#include "game/ui/frame/UiBits.h"
#include "game/ui/results/UiRewardUI.h"

namespace loglark {

using namespace uibits;

void RewardUIController::Reward(int rewardValue) {
    if (isRewarding) return;
    // Set at once: a second request in the same frame finds the show running.
    isRewarding = true;
    StartCoroutine(Co_Reward(rewardValue));
}

void RewardUIController::Close() {
    if (isRewarding) return;
    if (UiRewardUI::ins) UiRewardUI::ins->DissMiss();
}

Routine RewardUIController::Co_Reward(int rewardValue) {
    isRewarding = true;
    SetShown(congratsText, false);
    SetShown(reward, false);
    SetShown(sunburst, false);
    Transform* box = animatedGiftBox.get();
    if (box) box->gameObject()->SetActive(true);

    // The shake: a new tilt and squash every step, for two seconds from the start.
    RandomStream& looks = Random::Looks();
    const double shakeStart = Time::time();
    // Measured against the clock and not by counting steps, so slow frames do not lengthen the
    // shake. At 0.07 a step, that is at most 29 poses.
    while (Time::time() - shakeStart < kShakeSeconds) {
        if (box) {
            box->SetLocalEulerAngles({0.0f, 0.0f, looks.Range(-10.0f, 10.0f)});
            box->SetLocalScale({looks.Range(0.9f, 1.3f), looks.Range(0.9f, 1.3f), looks.Range(0.9f, 1.3f)});
        }
        co_await WaitForSeconds(kShakeStep);
    }

    // The burst: towards a large scale, three quarters of the way.
    const double burstStart = Time::time();
    // Starts from the last random squash, so the box does not jump when the burst begins.
    const Vector3 from = box ? box->localScale() : Vector3{1, 1, 1};
    const Vector3 to{20.0f, 20.0f, 20.0f};
    while (Time::time() - burstStart < 0.15) {
        // Dividing by 0.2 while the loop ends at 0.15 keeps f below 0.75: from a scale of 1 the
        // box stays under 1 + 19 x 0.75 = 15.25.
        const float f = static_cast<float>((Time::time() - burstStart) / 0.2);
        if (box) box->SetLocalScale(from + (to - from) * f);
        co_await NextFrame();
    }
    // The box is hidden at its burst scale; the next show's first shake step sets a new scale and
    // tilt before its first wait.
    if (box) box->gameObject()->SetActive(false);
    SetShown(reward, true);

    // Each coin takes at least 0.03 seconds, so 100 coins count for 3 seconds or more. A value
    // below 1 skips the loop.
    for (int i = 1; i <= rewardValue; ++i) {
        SetLabel(rewardText, std::to_string(i));
        if (SoundManager::Instance) SoundManager::Instance->PlaySound(SoundManager::Instance->tick);
        co_await WaitForSeconds(kTickSeconds);
    }
    // The whole sum goes in with one call after the count; the ticks change only the label.
    if (CoinManager::Instance) CoinManager::Instance->AddCoins(rewardValue);
    co_await WaitForSeconds(0.2f);

    if (SoundManager::Instance) SoundManager::Instance->PlaySound(SoundManager::Instance->rewarded);
    SetShown(congratsText, true);
    SetShown(sunburst, true);
    if (reward) {
        if (auto* animator = reward->GetComponent<Animator>()) animator->SetTrigger("Reward");
    }
    co_await WaitForSeconds(kCheerSeconds);
    isRewarding = false;
}

}  // namespace loglark
