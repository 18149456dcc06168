/*
 * Builds the character selection scene from code: camera, scroller with its models' pose,
 * interface, then the scene's controller. The builder's main work is wiring: each widget it makes
 * is stored in a field of CharacterScroller, and the clicks lead back to that scroller or to
 * CharacterScene. The controller comes last, so it receives a scroller whose fields are already
 * filled.
 */
#include "scenes/CharacterSelection.h"

#include "engine/core/SceneManager.h"
#include "game/collection/CharacterScene.h"
#include "game/collection/CharacterScroller.h"
#include "game/collection/CharacterSelection_Char_Updater.h"
#include "game/ui/frame/UiBits.h"
#include "game/ui/services/ServiceWindowPrefabs.h"
#include "game/ui/shop/UiDescDownloadOpen.h"
#include "game/util/PUtil.h"
#include "scenes/CollectionSceneKit.h"

namespace loglark {

namespace {

using namespace collection_kit;

// A warm afternoon behind the figures.
const Backdrop kLook{{0.992f, 0.847f, 0.624f, 1.0f},
                     {0.357f, 0.580f, 0.667f, 1.0f},
                     {0.62f, 0.64f, 0.70f, 1.0f},
                     {1.0f, 0.96f, 0.88f, 1.0f},
                     1.0f};

constexpr Vector2 kName{0, -176};
// Shared by the six action buttons (select, unlock, its disabled twin, ads, lock, download), which
// lie on top of each other.
constexpr Vector2 kBar{0, -284};
constexpr Vector2 kAchieve{0, 212};

void BuildCharacterSelection() {
    BuildKeepers(eScene::CharacterSelection);
    BuildCarouselCamera({0.0f, -0.55f, -9.6f}, 5.0f, 34.0f, kLook);

    auto* scroller = GameObject::Create("CharacterScroller")->AddComponent<CharacterScroller>();
    // The models face +x: turned 135 degrees they face the camera at three quarters, and
    // the centred one comes towards it (the camera stands on the -z side).
    scroller->modelYaw = 135.0f;
    // The same 135 degrees as modelYaw; change the two together.
    scroller->originalRotation = {0, 135, 0};
    scroller->moveForwardAmount = -2.0f;
    GameObject::Create("CharacterSelection_Char_Updater")->AddComponent<CharacterSelection_Char_Updater>();

    Transform* canvas = BuildUiRoot();
    RectTransform* hud = BuildHud(canvas, "CharacterHud");
    BuildSceneButtons(hud, [] {
        uibits::Click();
        // Looked up at click time because the CharacterScene doesn't exist yet when this handler
        // is made.
        if (CharacterScene::ins) CharacterScene::ins->OnBack();
    });
    BuildArrows(hud, scroller);
    scroller->lbName = BuildNameLabel(hud, kName);
    Text* title = nullptr;
    scroller->achieveTitle = BuildAchieveTitle(hud, kAchieve, &title);
    scroller->textAchievementDesc = title;

    // The handlers keep this Ref by value and test it on each click, since they run long after
    // this function has returned.
    Ref<CharacterScroller> self(scroller);
    scroller->selectButon = BuildSelectButton(hud, kBar, [self] {
                                if (self) self->SelectButton();
                            })->gameObject();
    Text* cost = nullptr;
    scroller->unlockButton = BuildPriceButton(hud, "BtnUnlock", kBar, false, &cost, [self] {
                                 uibits::Click();
                                 if (self) self->UnlockButton();
                             })->gameObject();
    // Must be stored before the next BuildPriceButton call, which writes the disabled button's
    // label into the same variable.
    scroller->lbCost = cost;
    scroller->unlockButtonDisable = BuildPriceButton(hud, "BtnUnlockDisable", kBar, true, &cost, nullptr)->gameObject();
    scroller->lbCostDisable = cost;
    Text* count = nullptr;
    Button* ads = BuildAdsButton(hud, kBar, &count, [self] {
        uibits::Click();
        if (self) self->Btn_CharacterForAds();
    });
    scroller->adsButton = ads->gameObject();
    scroller->lbAdsCondition = count;
    // The animation sits on the ads button and also has that button's transform as its target; the
    // scroller gets a handle to it.
    auto* pulse = ads->gameObject()->AddComponent<SimpleAnim_Focusing>();
    pulse->startWithEnable = false;
    pulse->myTn = ads->transform();
    scroller->animFocusingAds = pulse;
    scroller->lockButton = BuildLockButton(hud, kBar)->gameObject();
    scroller->lock_download = BuildDownloadButton(hud, kBar, [self] {
                                  uibits::Click();
                                  if (self) self->Btn_DownLoad_Open();
                              })->gameObject();
    // Goes over pointers to the scroller's own fields, so it has to come after all six are
    // assigned. Hidden at first, the buttons don't cover each other at kBar; whichever is switched
    // on later takes the spot.
    for (const Ref<GameObject>* b : {&scroller->selectButon, &scroller->unlockButton, &scroller->unlockButtonDisable,
                                     &scroller->adsButton, &scroller->lockButton, &scroller->lock_download})
        (*b)->SetActive(false);
    scroller->achieveTitle->SetActive(false);

    // The other game's page, when the game has it, beside the centred figure.
    RegisterServiceWindowPrefabs();
    // Without the prefab the scene is simply built without this page.
    if (Resources::TryLoadPrefab(UiDescDownloadOpen::kPrefab)) {
        GameObject* page = PUtil::InstanceGameObject(UiDescDownloadOpen::kPrefab, canvas);
        page->transform()->SetLocalPosition({304, 84, 0});
        page->transform()->SetLocalScale({0.66f, 0.66f, 1.0f});
    }
    BuildWindows(canvas);
    GameObject::Create("CharacterScene")->AddComponent<CharacterScene>()->scroller = scroller;
}

}  // namespace

// Hands over the builder without running it, so this has to be called before the scene is loaded
// by that name.
void RegisterCharacterSelection() { SceneManager::RegisterScene("CharacterSelection", BuildCharacterSelection); }

}  // namespace loglark
