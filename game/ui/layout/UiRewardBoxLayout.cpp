/*
 * Builds the title screen's present box window as a tree of objects: a breathing glow at the back,
 * a sparkle hung on that glow, then the button with its gift picture and remaining-time text. The
 * builder leaves the glow object, the button and the time label in the window's own fields. The
 * tween and the click handler hold Ref handles and test them before each use.
 */
#include "engine/tween/Tweens.h"
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/title/UiRewardBox.h"
#include "game/ui/title/UiRewardBoxBlink.h"

namespace loglark::layout {

GameObject* BuildUiRewardBox() {
    auto* window = MakeWindow<UiRewardBox>("UiRewardBox", {1280, 720}, true);
    AsScreenPart(window);
    CanvasGroup* group = nullptr;
    // At the left of the title screen.
    RectTransform* body = MakeBody(window, {230, 230}, {-470, -30}, &group);
    Ref<UiRewardBox> self(window);

    // The highlight while the present is ready: a glow that breathes behind the box.
    Image* glow = UiLook::Picture("WhiteEffect", body, UiLook::kSpriteGlow, {1, 1, 0.8f, 0.5f}, {330, 330});
    Ref<Image> light(glow);
    // Alpha climbs from 0.35 to 0.9 and Yoyo brings it back, so one full breath takes two legs of
    // 0.9, or 1.8 in all.
    Tweens::Value(0.35f, 0.9f, 0.9f,
                  [light](float a) {
                      if (light) light->SetAlpha(a);
                  })
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(true)
        .SetTarget(glow);
    window->whiteEffect = glow->gameObject();
    // A sparkle over the box's corner, blinking while the present waits.
    Image* sparkle = UiLook::Picture("Sparkle", glow->transform(), "", UiLook::kTextLight, {26, 26}, {78, 78});
    sparkle->transform()->SetLocalEulerAngles({0, 0, 45});
    sparkle->gameObject()->AddComponent<UiRewardBoxBlink>()->image = sparkle;

    Text* label = nullptr;
    Button* box = UiLook::MakeButton(
        "BtnBox", body, UiLook::ButtonColor::Orange, {200, 200}, {0, 0},
        [self] {
            if (self) self->Btn_Click();
        },
        &label);
    // MakeButton hands back a text label; it is switched off because the gift picture takes its
    // place.
    label->gameObject()->SetActive(false);
    UiLook::Picture("Gift", box->transform(), UiLook::kSpriteIconGift, UiLook::kTextLight, {110, 110}, {0, 30});
    window->btnBox = box;
    Text* remain = UiLook::Label("RemainTime", box->transform(), {176, 52}, {0, -60}, 30, UiLook::kTextLight);
    remain->SetFontStyle(FontStyle::Bold);
    window->lbRemainTime = remain;

    PAnimBuilder::WindowPopIn(MakeAnimRoot(window), body, group);
    return window->gameObject();
}

}  // namespace loglark::layout
