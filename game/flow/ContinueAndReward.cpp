/*
 * Runs what follows a lost run: the offer to continue for an ad or for coins, the return to the
 * run, and the reward screen. The three coroutines play the timed screen changes, and the other
 * methods answer taps, ad results and the shop question. All lasting state sits in the GameManager
 * gm: its state machine, the saved trunk values, the play count and the position of the next box.
 * Each coroutine calls SuperBlindIn first and SuperBlindOut once its screens are up, and an ad
 * does the same around its showing, so an added early exit must keep the pair matched.
 */
#include "game/flow/ContinueAndReward.h"

#include "game/data/Msg.h"
#include "game/flow/FlowSteps.h"
#include "game/flow/GameManager.h"
#include "game/progress/CoinManager.h"
#include "game/progress/ContinueCost.h"
#include "game/progress/DailyRewardController.h"
#include "game/progress/GameSystem.h"
#include "game/progress/RewardEventData.h"
#include "game/progress/SafePay.h"
#include "game/rules/Const.h"
#include "game/rules/PResult.h"
#include "game/runner/CameraController.h"
#include "game/runner/ParentPlayerController.h"
#include "game/services/CommonSystem.h"
#include "game/services/PGameAds.h"
#include "game/sound/SoundManager.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/results/UiContinue.h"
#include "game/ui/results/UiResultRewardBox.h"
#include "game/ui/results/UiSimpleAsk_AdsForContinue.h"
#include "game/ui/results/UiSimpleAsk_CoinForContinue.h"
#include "game/ui/results/UiSimpleAsk_FreeCoin.h"
#include "game/ui/results/UiSimpleAsk_FreePresent.h"
#include "game/ui/results/UiSimpleAsk_FreePresentNext.h"
#include "game/ui/run/UiBtnPause.h"
#include "game/ui/run/UiDistVier.h"
#include "game/ui/title/UiMenuButtons.h"
#include "game/util/Format.h"
#include "game/util/PUtil.h"
#include "game/world/ConceptManager.h"

namespace loglark {

using namespace flowsteps;

// Keeps the two trunk values that Co_GameContinue puts back. There is one set of backups, so a
// later save replaces the earlier one, and a save has to come before any restore.
void ContinueAndReward::SavePlayData_ForContinue() {
    gm.mBackupTruckExistTime = gm.trunkExistTime;
    gm.mBackupMaxNumberOfTruck = gm.maxNumberOfTrunk;
}

void ContinueAndReward::RestorePlayData_ForContinue() {
    gm.trunkExistTime = gm.mBackupTruckExistTime;
    gm.maxNumberOfTrunk = gm.mBackupMaxNumberOfTruck;
}

Routine ContinueAndReward::Co_GameOver_Continue() {
    SuperBlindIn(&gm);
    DissMiss(UiBtnPause::ins);
    co_await WaitForSecondsRealtime(1.5f);
    BringIn(UiDistVier::ins);
    co_await WaitForSecondsRealtime(2.0f);
    if (UiContinue::ins) UiContinue::ins->In_BringIn([this] { gm.GameOver_CountDownEnd(); });
    co_await WaitForSecondsRealtime(0.2f);
    // The ad offer appears only while the play count is 1. It then takes the place at -215.5 and
    // the coin offer goes to -353; otherwise the coin offer moves into -215.5, so no gap is left.
    if (gm.mPlayCount == 1) {
        PlaceAt(UiSimpleAsk_AdsForContinue::ins, -215.5f);
        if (UiSimpleAsk_AdsForContinue::ins) UiSimpleAsk_AdsForContinue::ins->In_BringIn([this] { Continue_Ads(); });
        co_await WaitForSecondsRealtime(0.2f);
        PlaceAt(UiSimpleAsk_CoinForContinue::ins, -353.0f);
    } else {
        PlaceAt(UiSimpleAsk_CoinForContinue::ins, -215.5f);
    }
    if (UiSimpleAsk_CoinForContinue::ins) UiSimpleAsk_CoinForContinue::ins->In_BringIn([this] { Continue_Coin(); });
    co_await WaitForSecondsRealtime(0.4f);
    SuperBlindOut(&gm);
}

void ContinueAndReward::Continue_Ads() {
    // A tap can land after the game has left this state, for instance when the count-down has run
    // out; it must not start an ad then.
    if (gm.mFsm.currentState != State::GameOver_Continue) return;
    if (!SafePay::StoreReady()) {
        // Watched for nothing otherwise: the continue could not be kept.
        if (UiMsg::ins) UiMsg::ins->In_BringIn(Msg::SaveData_NothingSpent(), nullptr);
        return;
    }
    // Co_GameOver_Continue brings in this offer without asking whether an ad is loaded, so that is
    // decided here.
    if (PGameAds::ins && PGameAds::ins->IsReady()) {
        SuperBlindIn(&gm);
        // The count is held while the ad is on screen, so that it does not end the offer
        // meanwhile. Continue_Ads_Result resumes it.
        if (UiContinue::ins) UiContinue::ins->PauseCount();
        // The answer may come after this scene has gone.
        PGameAds::ins->Show([self = Ref<GameManager>(&gm)](const PResult& r) {
            if (self) self->Continue_Ads_Result(r);
        });
    } else if (UiMsg::ins) {
        UiMsg::ins->In_BringIn(Msg::ADS_NOT_READY(), nullptr);
    }
}

// Undoes the pause and the SuperBlindIn first, for success and failure alike. After a failure the
// offers are still up and the count goes on, so the player can choose again.
void ContinueAndReward::Continue_Ads_Result(const PResult& r) {
    if (UiContinue::ins) UiContinue::ins->ResumeCount();
    SuperBlindOut(&gm);
    if (r.isSuccess)
        gm.In_GameContinue();
    else if (UiMsg::ins)
        UiMsg::ins->In_BringIn(r.message, nullptr);
}

void ContinueAndReward::Continue_Coin() {
    // Paid only when the continue happens: a tap that lands after the count-down ran out pays
    // nothing.
    if (gm.mFsm.currentState != State::GameOver_Continue) return;
    // Read once, so that the price and the step to the next cost below work from the same score.
    const int score = CurrentScore();
    const int price = ContinueCost::GetContinueCost(score);
    // Too few coins leads to the shop question; a store that cannot save leads to the "nothing
    // spent" message. StoreReady is tested first, so PayWith is not even tried when it fails.
    if (CoinManager::Instance && CoinManager::Instance->HasCoin(price)) {
        // Paid only once the store has the payment; otherwise nothing is spent and the offer stays.
        if (!SafePay::StoreReady() || !CoinManager::Instance->PayWith(price, nullptr)) {
            if (UiMsg::ins) UiMsg::ins->In_BringIn(Msg::SaveData_NothingSpent(), nullptr);
            return;
        }
        // Reached only after a successful payment, so a refused one does not move the cost on.
        ContinueCost::CalNextContinueCoin(score);
        gm.In_GameContinue();
    } else if (UiMsg::ins) {
        UiMsg::ins->In_BringIn_AskShop([this](AskResult r) { gm.Continue_Coin_Result(r); });
    }
}

// Yes only opens the shop. Nothing is paid here, so the player has to tap the coin offer again
// afterwards.
void ContinueAndReward::Continue_Coin_Result(AskResult _result) {
    if (_result == AskResult::Yes) CommonSystem::OpenShop();
}

// Takes the continue screens away in about 1.1 seconds, then rebuilds the run and hands over to
// play.
Routine ContinueAndReward::Co_GameContinue() {
    SuperBlindIn(&gm);
    DissMiss(UiDistVier::ins);
    co_await WaitForSecondsRealtime(0.2f);
    if (UiContinue::ins) {
        // Stopped before it is dismissed, so that the count cannot run out and end the game during
        // the continue.
        UiContinue::ins->StopCountDown();
        UiContinue::ins->In_DissMiss();
    }
    co_await WaitForSecondsRealtime(0.2f);
    DissMiss(UiSimpleAsk_AdsForContinue::ins);
    co_await WaitForSecondsRealtime(0.2f);
    DissMiss(UiSimpleAsk_CoinForContinue::ins);
    co_await WaitForSecondsRealtime(0.5f);

    // The trunk values have to be back before the first blocks are made and play begins.
    RestorePlayData_ForContinue();
    if (CameraController::ins) CameraController::ins->ResetPosition();
    if (SoundManager::Instance) SoundManager::Instance->PlayBGM();
    if (ParentPlayerController::ins) ParentPlayerController::ins->RunAgain();
    BringIn(UiBtnPause::ins);
    // Awaited, so that In_Play does not start before the blocks are finished.
    co_await gm.MakeFirstBlocks();
    SuperBlindOut(&gm);
    // Without a ConceptManager, play goes on with concept 1.
    gm.In_Play(ConceptManager::ins ? ConceptManager::ins->conceptReal() : 1);
}

Routine ContinueAndReward::Co_GameOver_Reward() {
    SuperBlindIn(&gm);
    if (!IsActive(UiDistVier::ins)) {
        co_await WaitForSecondsRealtime(1.5f);
        BringIn(UiDistVier::ins);
        co_await WaitForSecondsRealtime(2.0f);
    }
    if (IsActive(UiContinue::ins)) {
        UiContinue::ins->StopCountDown();
        UiContinue::ins->In_DissMiss();
        co_await WaitForSecondsRealtime(0.2f);
    }
    if (IsActive(UiSimpleAsk_AdsForContinue::ins)) {
        UiSimpleAsk_AdsForContinue::ins->In_DissMiss();
        co_await WaitForSecondsRealtime(0.2f);
    }
    if (IsActive(UiSimpleAsk_CoinForContinue::ins)) {
        UiSimpleAsk_CoinForContinue::ins->In_DissMiss();
        co_await WaitForSecondsRealtime(0.2f);
    }
    // Boxes are stacked from a fresh start: each one shown first moves the position on, so a box
    // that is left out leaves no gap.
    gm.ResetSimpleUiPosition();
    DailyRewardController* present = DailyRewardController::Ready();
    if (present->CanRewardNow()) {
        gm.MoveSimpleUiPosition();
        PlaceAt(UiSimpleAsk_FreePresent::ins, gm.mSimpleUiPositionY);
        if (UiSimpleAsk_FreePresent::ins)
            UiSimpleAsk_FreePresent::ins->In_BringIn([this] { GameOver_Reward_FreePresent(); });
        co_await WaitForSecondsRealtime(0.2f);
    }
    if (PGameAds::ins && PGameAds::ins->IsReady()) {
        gm.MoveSimpleUiPosition();
        PlaceAt(UiSimpleAsk_FreeCoin::ins, gm.mSimpleUiPositionY);
        if (UiSimpleAsk_FreeCoin::ins) UiSimpleAsk_FreeCoin::ins->In_BringIn([this] { GameOver_Reward_AdsGain(); });
        co_await WaitForSecondsRealtime(0.2f);
    }
    if (!present->CanRewardNow()) {
        gm.MoveSimpleUiPosition();
        PlaceAt(UiSimpleAsk_FreePresentNext::ins, gm.mSimpleUiPositionY);
        BringIn(UiSimpleAsk_FreePresentNext::ins);
        co_await WaitForSecondsRealtime(0.2f);
    }
    if (UiMenuButtons::ins) UiMenuButtons::ins->In_BringIn(State::GameOver_Reward);
    co_await WaitForSecondsRealtime(0.5f);
    // The achievements completed during the run show their rewards.
    UiResultRewardBox::ShowWaitingRewards();
    SuperBlindOut(&gm);
}

void ContinueAndReward::GameOver_Reward_FreePresent() {
    DailyRewardController* present = DailyRewardController::Ready();
    // Asked again at the tap, because the box may have been on screen for a while.
    if (!present->CanRewardNow()) return;
    present->GainReward();
    if (UiSimpleAsk_FreePresent::ins) UiSimpleAsk_FreePresent::ins->DisableBtn();
    // Goes on from the position Co_GameOver_Reward left. With the present and the ad box both
    // shown, that is two moves, so this box takes the third place.
    gm.MoveSimpleUiPosition();
    PlaceAt(UiSimpleAsk_FreePresentNext::ins, gm.mSimpleUiPositionY);
    BringIn(UiSimpleAsk_FreePresentNext::ins);
    // lastGainReward is read after GainReward, so the reward box shows the amount just given.
    if (UiResultRewardBox::ins)
        UiResultRewardBox::ins->In_BringIn(GameSystem::GetRewardEventData(RewardFromType::FreePresent, Const::NULL_ID,
                                                                          ItemType::Gold, present->lastGainReward));
}

void ContinueAndReward::GameOver_Reward_AdsGain() {
    // Checked before the ad, so that nobody watches one for coins that could not be saved.
    if (!SafePay::StoreReady()) {
        if (UiMsg::ins) UiMsg::ins->In_BringIn(Msg::SaveData_NothingSpent(), nullptr);
        return;
    }
    if (PGameAds::ins && PGameAds::ins->IsReady()) {
        SuperBlindIn(&gm);
        PGameAds::ins->Show([self = Ref<GameManager>(&gm)](const PResult& r) {
            if (self) self->GameOver_Reward_AdsGain_Result(r);
        });
        if (UiSimpleAsk_FreeCoin::ins) UiSimpleAsk_FreeCoin::ins->DisableBtn();
    } else if (UiMsg::ins) {
        UiMsg::ins->In_BringIn(Msg::ADS_NOT_READY(), nullptr);
    }
}

void ContinueAndReward::GameOver_Reward_AdsGain_Result(const PResult& r) {
    SuperBlindOut(&gm);
    if (!r.isSuccess) {
        if (UiMsg::ins) UiMsg::ins->In_BringIn(r.message, nullptr);
        return;
    }
    // Coins are given only after a successful ad, and the message shows the amount GiveAdsCoin
    // returns, grouped by ToMoney.
    const int amount = DailyRewardController::Ready()->GiveAdsCoin();
    if (UiMsg::ins) UiMsg::ins->In_BringIn(Format(Msg::GAIN_COIN_X(), PUtil::ToMoney(amount)), nullptr);
}

}  // namespace loglark
