/*
 * Builds the character carousel and handles its buttons. Initlize creates one figure per character
 * and hands the filled list to the base class for placing. OnCentredChanged then picks the button
 * group and the name for whichever figure is centred. The gold, ad and download buttons all end in
 * UnlockButton, which on success recolours the figure, swaps in the select button, starts the spin
 * and shows waiting rewards. Ownership is not stored here: each method asks the Character on the
 * figure again.
 */
#include "game/collection/CharacterScroller.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Animator.h"
#include "game/anim/ColorCatched.h"
#include "game/data/Chart_Achievements.h"
#include "game/data/Chart_Character.h"
#include "game/data/Msg.h"
#include "game/data/MsgFixed.h"
#include "game/progress/AndroidUtil.h"
#include "game/progress/CharAdsOpenHelper.h"
#include "game/progress/Character.h"
#include "game/progress/CharacterManager.h"
#include "game/progress/CoinManager.h"
#include "game/progress/GameSystem.h"
#include "game/progress/SafePay.h"
#include "game/rules/Const.h"
#include "game/rules/PResult.h"
#include "game/services/CommonSystem.h"
#include "game/ui/frame/PUiSuperBlind.h"
#include "game/ui/frame/UiBits.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/results/UiResultRewardBox.h"
#include "game/ui/shop/UiDescDownloadOpen.h"
#include "game/util/Format.h"
#include "game/util/PUtil.h"
#include "game/util/SingleInstance.h"

namespace loglark {

using namespace uibits;

namespace {
constexpr const char* kIdleState = "Idle";

Character* CharacterOf(GameObject* model) { return model ? model->GetComponentInChildren<Character>(true) : nullptr; }

// The achievement that opens a character, when it is another game's install.
const ChartData_Achievements* DownloadAchievement(const Character& c) {
    // An id of 0 means the character has no achievement, so the chart is not searched.
    if (c.data.achievement_id == 0) return nullptr;
    const auto* a = Chart_Achievements::dic().Find(c.data.achievement_id);
    // An achievement of another kind gives null as well, so callers treat it like a plain lock.
    return a && a->code == Const::AchievementCode_4_DownloadApp ? a : nullptr;
}

}  // namespace

void CharacterScroller::Awake() { TakeInstance(this, ins); }

void CharacterScroller::OnDestroy() { ReleaseInstance(this, ins); }

// Call once per scene: figures are appended to listCharacter without clearing it, so a second call
// would add every character again.
void CharacterScroller::Initlize() {
    mInitlized = true;
    CharacterManager* manager = CharacterManager::Ready();
    manager->LoadCharacter();
    const int n = manager->countAllCharacter();
    if (n <= 0) return;
    // The saved value is a character id counted from 1, while the list counts from 0. With 5
    // characters, a saved 3 gives position 2, 0 gives -1 and is raised to 0, and 9 gives 8 and is
    // lowered to 4. The return above keeps the upper bound from falling below the lower one, which
    // std::clamp does not allow.
    const int c = std::clamp(CharacterManager::CurrentCharacterIndex() - 1, 0, n - 1);
    for (int i = 0; i < n; ++i) {
        const int id = GameSystem::CharacterIndexToId(i);
        GameObject* model = GameSystem::InstantiateCharacterForUI(id, centerPoint, Euler(originalRotation));
        // The chart row is copied into the figure before IsOwnedModel is asked below. The button
        // code later reads price, open type, achievement and id from this copy.
        if (Character* ch = CharacterOf(model)) {
            if (const auto* row = Chart_Character::dic().Find(id)) ch->data = *row;
        }
        // A figure without an Animator, or whose first layer lacks this state, is left as it was
        // created.
        if (auto* animator = model->GetComponent<Animator>(); animator && animator->HasState(0, kIdleState))
            animator->Play(kIdleState);
        listCharacter.emplace_back(model);
        Recolour(model, IsOwnedModel(model));
    }
    // Runs after the loop because it lays out the whole list, with position c in the middle. With
    // the default settings the centred figure gets scale 1 * 1.5 = 1.5 and the others 1; the line
    // lies at y = -2.
    PlaceModels(c, originalScale, originalScale * maxScale, -2.0f);
}

// A model without a Character counts as locked.
bool CharacterScroller::IsOwnedModel(GameObject* model) const {
    const Character* c = CharacterOf(model);
    return c && c->IsUnlocked();
}

Character* CharacterScroller::CurrentData() const { return CharacterOf(currentCharacter.get()); }

void CharacterScroller::OnCentredChanged(GameObject* model) {
    Character* c = CharacterOf(model);
    if (!c) return;
    Update_Buttons(c);
    Update_CharacterName(c);
}

// ---- looks ----

void CharacterScroller::ChangeMaterialColor_Unlock(RendererComponent* renderer, Color color) {
    if (!renderer) return;
    const ColorCatched* catched = renderer->gameObject()->GetComponent<ColorCatched>();
    // Slot i takes colour i of ColorCatched, and an empty slot is skipped but still counted: with
    // materials A, null, B, the last one gets colour 2. Without ColorCatched every material gets
    // the colour passed in.
    const auto& materials = renderer->sharedMaterials();
    for (std::size_t i = 0; i < materials.size(); ++i)
        if (materials[i]) materials[i]->SetColor("_Color", catched ? catched->GetColor(static_cast<int>(i)) : color);
}

void CharacterScroller::ChangeMaterialColor_Lock(RendererComponent* renderer, Color color) {
    if (!renderer) return;
    for (const auto& m : renderer->sharedMaterials())
        if (m) m->SetColor("_Color", color);
}

void CharacterScroller::Recolour(GameObject* model, bool owned) const {
    if (!model) return;
    for (RendererComponent* r : model->GetComponentsInChildren<RendererComponent>(true)) {
        if (owned)
            ChangeMaterialColor_Unlock(r, Colors::white);
        else
            ChangeMaterialColor_Lock(r, lockColor);
    }
}

// Does not check ownership itself; UnlockButton calls it only once IsUnlocked has answered true.
void CharacterScroller::ChangeBody_UnLock() {
    Recolour(currentCharacter.get(), true);
    Set_Buttons_PlayAble();
}

// Looks the figure up by character id, not by position, so it also reaches one that is not
// centred. An unknown id leaves found null, and Recolour then does nothing.
void CharacterScroller::Unlock_CharBody(int charId) {
    GameObject* found = nullptr;
    for (const Ref<GameObject>& m : listCharacter)
        if (const Character* c = CharacterOf(m.get()); c && c->data.id == charId) found = m.get();
    Recolour(found, true);
}

// ---- buttons ----

void CharacterScroller::Update_Buttons(Character* character) {
    if (!character) return;
    // The other game's page stays for a character it belongs to, and goes for any other.
    const bool download = !character->IsUnlocked() && character->data.openType == CharOpenType::Achievement &&
                          DownloadAchievement(*character);
    // Update_Button_Achievement brings this page in, so it has to be dismissed here when the
    // carousel moves on to a character without a download, or when the character has been
    // unlocked.
    if (!download && UiDescDownloadOpen::ins) UiDescDownloadOpen::ins->In_DissMiss();
    // Comes before the unlocked return, so an owned character still shows the title of its
    // achievement.
    Update_AchieveTitle(character);
    if (character->IsUnlocked()) {
        Set_Buttons_PlayAble();
        return;
    }
    // Hidden once for all locked cases: the gold, ads and achievement methods below do not touch
    // the select button.
    SetShown(selectButon, false);
    switch (character->data.openType) {
        case CharOpenType::Gold:
            // A price nobody set is not a free character: it cannot be bought.
            if (character->data.gold > 0)
                Update_Button_Gold(character);
            else
                Update_Button_Unavailable();
            break;
        case CharOpenType::Ads: Update_Button_Ads(character); break;
        case CharOpenType::Achievement: Update_Button_Achievement(character); break;
        default:
            Update_Button_Unavailable();  // no rule opens it
            break;
    }
}

void CharacterScroller::Update_CharacterName(Character* character) {
    if (character) SetLabel(lbName, character->data.Name());
}

// No achievement and an id the chart does not know end alike: the title object is hidden and the
// old text stays in the label unseen.
void CharacterScroller::Update_AchieveTitle(Character* character) {
    const auto* a = character && character->data.achievement_id != 0
                        ? Chart_Achievements::dic().Find(character->data.achievement_id)
                        : nullptr;
    SetShown(achieveTitle, a != nullptr);
    if (a) SetLabel(textAchievementDesc, a->Title());
}

// The button groups share one place on screen logic: whichever method shows a group must also hide
// the others, so a new button has to be added to each of these lists.
void CharacterScroller::Set_Buttons_PlayAble() {
    for (const Ref<GameObject>* b : {&unlockButton, &lock_download, &lockButton, &adsButton, &unlockButtonDisable})
        SetShown(*b, false);
    SetShown(selectButon, true);
}

void CharacterScroller::Update_Button_Gold(Character* character) {
    SetShown(lockButton, false);
    SetShown(lock_download, false);
    SetShown(adsButton, false);
    // Exactly one of the two buy buttons is shown. Both labels get the price, because the player
    // sees it on the disabled button too when the wallet falls short.
    const bool can = GameSystem::CanOpenCharacter(character->data);
    SetShown(unlockButton, can);
    SetShown(unlockButtonDisable, !can);
    const std::string price = Format(MsgFixed::X_Coin_Btn, PUtil::ToMoney(character->data.gold));
    SetLabel(lbCost, price);
    SetLabel(lbCostDisable, price);
}

void CharacterScroller::Update_Button_Ads(Character* character) {
    for (const Ref<GameObject>* b : {&lockButton, &lock_download, &unlockButton, &unlockButtonDisable})
        SetShown(*b, false);
    SetShown(adsButton, true);
    Update_Button_Ads_Value(character);
}

// Kept apart from Update_Button_Ads so that Co_AdWatched can renew the remaining count without
// switching any buttons.
void CharacterScroller::Update_Button_Ads_Value(Character* character) {
    if (character) SetLabel(lbAdsCondition, CharAdsOpenHelper::DescOpenRemain(character->data.id));
}

void CharacterScroller::Update_Button_Achievement(Character* character) {
    // The character must not be null here; Update_Buttons has checked it. The page is given its
    // app before it comes in, so it does not open with the previous character's.
    if (const ChartData_Achievements* a = DownloadAchievement(*character)) {
        if (UiDescDownloadOpen* page = UiDescDownloadOpen::ins.get()) {
            page->SetDownloadApp(a->condition);
            page->In_BringIn();
        }
        SetShown(lock_download, true);
        SetShown(lockButton, false);
    } else {
        SetShown(lockButton, true);
        SetShown(lock_download, false);
    }
    for (const Ref<GameObject>* b : {&adsButton, &unlockButton, &unlockButtonDisable}) SetShown(*b, false);
}

void CharacterScroller::Update_Button_Unavailable() {
    for (const Ref<GameObject>* b : {&selectButon, &unlockButton, &unlockButtonDisable, &adsButton, &lock_download})
        SetShown(*b, false);
    SetShown(lockButton, true);
}

// ---- actions ----

void CharacterScroller::UnlockButton() {
    // Also called for a character that has just been opened by ads or an achievement. IsUnlocked
    // is then true, so the affordability and store checks are passed over and the method goes on
    // to the recolouring, spin and rewards.
    Character* c = CurrentData();
    if (!c) return;
    // Offered only while affordable; the wallet is asked again so that a stale button cannot
    // take coins the player no longer has.
    if (!c->IsUnlocked() && c->data.openType == CharOpenType::Gold && !GameSystem::CanOpenCharacter(c->data)) {
        RefreshCentred();
        return;
    }
    // A purchase is made only while the store can keep it, and counts once it is on disk.
    const bool buying = !c->IsUnlocked() && c->data.openType == CharOpenType::Gold;
    if (buying && !SafePay::StoreReady()) {
        if (UiMsg::ins) UiMsg::ins->In_BringIn(Msg::SaveData_NothingSpent(), nullptr);
        return;
    }
    // Unlock's outcome is judged by asking IsUnlocked again. The flag buying was taken before this
    // call, so a failed purchase can still be told from a character that no purchase opens; only
    // the former shows the message.
    c->Unlock();
    if (!c->IsUnlocked()) {
        if (buying && UiMsg::ins) UiMsg::ins->In_BringIn(Msg::SaveData_NothingSpent(), nullptr);
        return;  // refused, or no rule opened it
    }
    ChangeBody_UnLock();
    StartRotateCurrentCharacter();
    UiResultRewardBox::ShowWaitingRewards();
}

void CharacterScroller::Btn_CharacterForAds() {
    Character* c = CurrentData();
    if (!c) return;
    // When the condition is already met, the character is opened straight away and no further ad
    // is shown.
    if (GameSystem::CanOpenCharacter(c->data)) {
        GameSystem::UnLockCharacter(c->data);
        UnlockButton();
        return;
    }
    // The answer arrives later, possibly after the scene has been left, so the callback holds a
    // Ref and tests it instead of using a bare this.
    CommonSystem::Ready()->ShowAds([self = Ref<CharacterScroller>(this)](const PResult& r) {
        if (self) self->Btn_CharacterForAds_Result(r);
    });
}

void CharacterScroller::Btn_CharacterForAds_Result(const PResult& r) {
    if (!r.isSuccess) {
        if (UiMsg::ins) UiMsg::ins->In_BringIn(r.message, nullptr);
        return;
    }
    StartCoroutine(Co_AdWatched());
}

Routine CharacterScroller::Co_AdWatched() {
    if (PUiSuperBlind::ins) PUiSuperBlind::ins->BringIn(this);
    co_await WaitForSeconds(0.3f);
    if (PUiSuperBlind::ins) PUiSuperBlind::ins->DissMiss(this);
    // Looked up after the wait, since a pointer taken before it could be out of date by now.
    Character* c = CurrentData();
    if (!c) co_return;
    bool opened = false;
    {
        // The ad counted and the character it opens land together.
        PlayerPrefs::Transaction t;
        // Counted before the check, so that the last ad needed opens the character at once: with 2
        // of 3 watched, this makes 3 and CanOpenCharacter is asked with the new count.
        CharAdsOpenHelper::PlusWatchCountEachCharacter(c->data.id);
        if (GameSystem::CanOpenCharacter(c->data)) opened = GameSystem::UnLockCharacter(c->data);
        t.Commit();
    }
    if (opened) {
        // Runs after the transaction has closed. The character is already open, so this brings
        // only the new look, the select button and the rewards.
        UnlockButton();
    } else {
        // More ads are needed: the buttons stay as they are, and only the count changes.
        Update_Button_Ads_Value(c);
        if (animFocusingAds) animFocusingAds->Play();
    }
}

void CharacterScroller::Btn_DownLoad_Open() {
    Character* c = CurrentData();
    if (!c || c->IsUnlocked()) return;
    const ChartData_Achievements* a = DownloadAchievement(*c);
    if (!a) return;
    // Installed: the achievement completes and hands the character out; otherwise the store.
    if (AndroidUtil::DownLoad_Open(a->id)) UnlockButton();
}

void CharacterScroller::SelectButton() {
    Character* c = CurrentData();
    // Checked again here, so a locked character is never saved as the current one.
    if (!c || !c->IsUnlocked()) return;
    // Saves the id counted from 1, which Initlize turns back into a list position by subtracting
    // 1.
    CharacterManager::SetCurrentCharacterIndex(c->data.id);
    Exit();
}

void CharacterScroller::Exit() {
    Click();
    SceneManager::LoadScene("Main");
}

}  // namespace loglark
