/*
 * Assembles the lantern carousel in code: keepers and camera first, then the scroller with its
 * scales and angles, then a HUD whose labels and buttons are stored in the scroller's fields.
 * Select and unlock presses call back into that scroller, while the scene buttons go to ItemScene,
 * which is created last and given the same scroller.
 */
#include "scenes/ItemSelection.h"

#include "engine/core/SceneManager.h"
#include "game/collection/ItemScene.h"
#include "game/collection/ItemScroller.h"
#include "game/collection/ItemSelection_Item_Updater.h"
#include "game/ui/frame/UiBits.h"
#include "scenes/CollectionSceneKit.h"

namespace loglark {

namespace {

using namespace collection_kit;

// Dusk: the lanterns show their light.
const Backdrop kLook{{0.251f, 0.290f, 0.529f, 1.0f},
                     {0.086f, 0.106f, 0.220f, 1.0f},
                     {0.34f, 0.36f, 0.48f, 1.0f},
                     {0.78f, 0.80f, 1.0f, 1.0f},
                     0.55f};

constexpr Vector2 kName{0, -176};
// Shared by the select button, both price buttons and the lock: two of them active together would
// overlap, so the builder leaves all four hidden.
constexpr Vector2 kBar{0, -284};
constexpr Vector2 kAchieve{0, 212};

void BuildItemSelection() {
    BuildKeepers(eScene::ItemSelection);
    BuildCarouselCamera({0.0f, -1.6f, -9.6f}, 5.0f, 34.0f, kLook);

    auto* scroller = GameObject::Create("ItemScroller")->AddComponent<ItemScroller>();
    // The lanterns are small beside the figures: they stand larger on the line.
    scroller->minScale = 2.6f;
    scroller->maxScale = 3.9f;
    // The models face +x: turned 135 degrees they face the camera at three quarters, and
    // the centred one comes towards it (the camera stands on the -z side).
    scroller->modelYaw = 135.0f;
    scroller->originalRotation = {0, 135, 0};
    scroller->moveForwardAmount = -2.0f;
    GameObject::Create("ItemSelection_Item_Updater")->AddComponent<ItemSelection_Item_Updater>();

    Transform* canvas = BuildUiRoot();
    RectTransform* hud = BuildHud(canvas, "ItemHud");
    // ItemScene::ins is read at the press, not here, because ItemScene is created only at the end
    // of this builder.
    BuildSceneButtons(hud, [] {
        if (ItemScene::ins) ItemScene::ins->OnBack();
    });
    BuildArrows(hud, scroller);
    scroller->lbName = BuildNameLabel(hud, kName);
    Text* title = nullptr;
    scroller->achieveTitle = BuildAchieveTitle(hud, kAchieve, &title);
    scroller->textAchievementDesc = title;

    // The press handlers outlive this function, so they hold a Ref and test it before each call.
    Ref<ItemScroller> self(scroller);
    scroller->selectButon = BuildSelectButton(hud, kBar, [self] {
                                if (self) self->Btn_Select();
                            })->gameObject();
    Text* cost = nullptr;
    scroller->unlockButton = BuildPriceButton(hud, "BtnUnlock", kBar, false, &cost, [self] {
                                 if (self) self->Btn_Unlock_GoldItem();
                             })->gameObject();
    scroller->lbCost = cost;
    // The label comes back through &cost, which this call overwrites: the first one must already
    // be stored in lbCost.
    scroller->unlockButtonDisable = BuildPriceButton(hud, "BtnUnlockDisable", kBar, true, &cost, nullptr)->gameObject();
    scroller->lbCostDisable = cost;
    scroller->lockButton = BuildLockButton(hud, kBar)->gameObject();
    for (const Ref<GameObject>* b :
         {&scroller->selectButon, &scroller->unlockButton, &scroller->unlockButtonDisable, &scroller->lockButton})
        (*b)->SetActive(false);
    scroller->achieveTitle->SetActive(false);

    BuildWindows(canvas);
    GameObject::Create("ItemScene")->AddComponent<ItemScene>()->scroller = scroller;
}

}  // namespace

void RegisterItemSelection() { SceneManager::RegisterScene("ItemSelection", BuildItemSelection); }

}  // namespace loglark
