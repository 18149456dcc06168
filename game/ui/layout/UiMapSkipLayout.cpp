/*
 * Builds the panel that offers two ways to pay, by video or by coins, and a way to cancel. Each of
 * the three buttons calls one method on the window through a checked reference, and the texts are
 * kept in the window's fields rather than written here.
 */
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/layout/RunWindowLayouts.h"
#include "game/ui/run/UiMapSkip.h"

namespace loglark::layout {

GameObject* BuildUiMapSkip() {
    auto* window = MakeWindow<UiMapSkip>("UiMapSkip", {1280, 720}, true);
    // The game flow dismisses it when the run starts; the back key only chooses map 1.
    window->isBackKeyToDissMiss = false;
    CanvasGroup* group = nullptr;
    const Vector2 size{880, 620};
    RectTransform* body = MakeBody(window, size, {0, 0}, &group);
    UiLook::Panel("Panel", body, size);
    Ref<UiMapSkip> self(window);

    Text* title = UiLook::Label("Desc1", body, {800, 70}, {0, 250}, 48, UiLook::kTextDark);
    title->SetFontStyle(FontStyle::Bold);
    window->m_lbDesc1 = title;
    window->m_lbDesc2 = UiLook::Label("Desc2", body, {800, 60}, {0, 186}, 30, UiLook::kTextDark);

    const Vector2 barSize{800, 130};
    OfferBar ads = MakeOfferBar(body, "Ads", barSize, {0, 60}, 250, UiLook::ButtonColor::Blue, [self] {
        if (self) self->Btn_ByAds();
    });
    window->m_lbDescAds = ads.desc;
    // The button shows a video icon in place of words, so its own label is switched off.
    ads.buttonLabel->gameObject()->SetActive(false);
    UiLook::Picture("Icon", ads.button->transform(), UiLook::kSpriteIconVideo, UiLook::kTextLight, {70, 70}, {0, 4});

    // Two bars 130 high with centres 148 apart leave 18 between them: the upper one ends at -5,
    // this one starts at -23.
    OfferBar coin = MakeOfferBar(body, "Coin", barSize, {0, -88}, 250, UiLook::ButtonColor::Green, [self] {
        if (self) self->Btn_ByGold();
    });
    window->m_lbDescCoin = coin.desc;
    coin.buttonLabel->gameObject()->SetActive(false);
    window->m_lbCost = CoinPrice(coin.button->transform(), {0, 4}, 42, UiLook::kTextLight);

    // MakeButton fills this in, so it can be stored after that call.
    Text* cancel = nullptr;
    UiLook::MakeButton(
        "BtnCancel", body, UiLook::ButtonColor::Grey, {600, UiLook::kButtonHeight}, {0, -235},
        [self] {
            if (self) self->Btn_Cancel();
        },
        &cancel);
    window->m_lbBtnCancel = cancel;

    PAnimBuilder::WindowPopIn(MakeAnimRoot(window), body, group);
    return window->gameObject();
}

}  // namespace loglark::layout
