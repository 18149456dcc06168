/*
 * Builds the reward panel and wires it to the controller that plays the reward show. The panel
 * component sits on the root, while the dimmed body below it holds the controller and the pieces
 * of the show. The controller gets references to the gift box, sunburst, coins, amount and
 * congratulations, which its coroutine shows, hides and animates. The "Reward" trigger set by that
 * coroutine starts the bounce defined here.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/AnimatorController.h"
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/results/RewardUIController.h"
#include "game/ui/results/UiRewardUI.h"

namespace loglark::layout {

GameObject* BuildUiRewardUI() {
    RectTransform* rt = UiLook::Rect("UiRewardUI", nullptr);
    rt->StretchToParent();
    GameObject* go = rt->gameObject();
    go->SetLayer(LayerMask::kUiLayer);
    auto* panel = go->AddComponent<UiRewardUI>();
    RectTransform* body = UiLook::Stretch("Body", rt);
    panel->body = body;
    // It covers the game while it is up.
    auto* dim = body->gameObject()->AddComponent<Image>();
    dim->SetColor(UiLook::kBlind);
    dim->SetRaycastTarget(true);

    GameObject* controllerObject = UiLook::Stretch("Controller", body)->gameObject();
    auto* controller = controllerObject->AddComponent<RewardUIController>();
    panel->rewardUiController = controller;

    Image* sunburst = UiLook::Picture("Sunburst", body, UiLook::kSpriteGlow, {1, 0.95f, 0.7f, 0.9f}, {560, 560});
    controller->sunburst = sunburst->gameObject();
    Image* gift = UiLook::Picture("GiftBox", body, UiLook::kSpriteGiftBox, UiLook::kGiftOrange, {230, 230});
    controller->animatedGiftBox = gift->transform();

    // Coin and amount share this parent, so one switch shows both and the bounce scales them
    // together.
    RectTransform* reward = UiLook::Rect("Reward", body, {400, 300});
    UiLook::Picture("Coin", reward, UiLook::kSpriteCoin, UiLook::kCoin, {150, 150}, {0, 50});
    Text* amount = UiLook::Label("Amount", reward, {400, 110}, {0, -80}, 80, UiLook::kTextLight);
    amount->SetFontStyle(FontStyle::Bold);
    controller->rewardText = amount;
    controller->reward = reward->gameObject();
    // "Reward": a happy bounce of the coins.
    auto anim = AnimatorController::Create("Reward");
    anim->AddState("Idle", nullptr);
    anim->AddState("Cheer", AnimationClip::Create("Cheer", 0.5f, false, [](GameObject& g, float t) {
                       // Half a sine wave: the scale is 1 at t = 0, 1.25 at t = 0.25 and 1 again
                       // at t = 0.5. The clamp keeps a later t from pushing the scale below 1.
                       const float k = 1.0f + 0.25f * exact::Sin(3.14159265f * std::clamp(t / 0.5f, 0.0f, 1.0f));
                       g.transform()->SetLocalScale({k, k, 1.0f});
                   }));
    // The trigger name must match the one RewardUIController::Co_Reward sets, or the coins will
    // not bounce. The exit transition then returns to Idle, which has no clip.
    anim->AddAnyStateTransition("Cheer", "Reward");
    anim->AddExitTransition("Cheer", "Idle");
    reward->gameObject()->AddComponent<Animator>(anim);

    RectTransform* congrats = UiLook::Rect("Congrats", body, {300, 80}, {0, 210});
    MakeIcon(congrats, Icon::Stars, 80, UiLook::kCoin);
    controller->congratsText = congrats->gameObject();

    Ref<RewardUIController> self(controller);
    IconButton(body, "BtnClose", UiLook::ButtonColor::Grey, {88, 88}, {560, 290}, Icon::Close, [self] {
        if (self) self->Close();
    });
    // The gift box alone stays visible until the show starts; Co_Reward brings up the other three
    // in its own order.
    for (GameObject* g : {sunburst->gameObject(), reward->gameObject(), congrats->gameObject()}) g->SetActive(false);
    return go;
}

}  // namespace loglark::layout
