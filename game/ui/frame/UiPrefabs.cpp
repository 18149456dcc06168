#include "game/ui/frame/UiPrefabs.h"

#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/anim/PAnimBuilder.h"
#include "game/anim/PAnimRoot.h"
#include "game/ui/frame/PUiBackBlind.h"
#include "game/ui/frame/PUiCam.h"
#include "game/ui/frame/PUiDepth.h"
#include "game/ui/frame/PUiRoot.h"
#include "game/ui/frame/PUiSuperBlind.h"
#include "game/ui/frame/UiLook.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/layout/LayoutKit.h"
#include "game/ui/results/UiSimpleAsk_AdsForContinue.h"
#include "game/ui/results/UiSimpleAsk_CoinForContinue.h"
#include "game/ui/results/UiSimpleAsk_FreeCoin.h"
#include "game/ui/results/UiSimpleAsk_FreePresent.h"
#include "game/ui/results/UiSimpleAsk_FreePresentNext.h"

namespace loglark {

namespace {

constexpr Vector2 kBarSize{680.0f, 120.0f};

using layout::MakeAnimRoot;
using layout::MakeBody;
using layout::MakeWindow;

// A button that keeps the colours its owner gives it when it is switched off (the dialogs grey
// their own images).
void KeepColorsWhenDisabled(Button* button) {
    Selectable::ColorBlock colors = button->colors();
    colors.disabledColor = Colors::white;
    button->SetColors(colors);
}

// ---- the shared parts ----

GameObject* BuildUiRoot() {
    GameObject* ui = GameObject::Create("UI");

    GameObject* camObject = GameObject::Create("UiCamera");
    camObject->transform()->SetParent(ui->transform(), false);
    camObject->SetLayer(LayerMask::kUiLayer);
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(360.0f);
    cam->SetNearClipPlane(0.3f);
    cam->SetFarClipPlane(1000.0f);
    cam->SetClearFlags(CameraClearFlags::Depth);
    cam->SetDepth(10.0f);
    cam->SetCullingMask(1u << LayerMask::kUiLayer);
    // The UI world sits far from the game's, so that neither camera sees the other's objects.
    camObject->transform()->SetPosition({0.0f, -10000.0f, 0.0f});
    auto* uiCam = camObject->AddComponent<PUiCam>();
    uiCam->cam = cam;

    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject->transform()->SetParent(ui->transform(), false);
    canvasObject->SetLayer(LayerMask::kUiLayer);
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    canvas->SetPlaneDistance(100.0f);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280.0f, 720.0f});
    // The whole reference fits on every landscape phone, inside its safe area: long phones get
    // room at the sides, 4:3 tablets above and below, and a window centred on the screen never
    // runs under a notch.
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    scaler->SetFitInSafeArea(true);
    canvasObject->AddComponent<PUiRoot>();
    return ui;
}

GameObject* BuildBackBlind() {
    RectTransform* rt = UiLook::Stretch("PUiBackBlind", nullptr);
    GameObject* go = rt->gameObject();
    go->SetLayer(LayerMask::kUiLayer);
    auto* image = go->AddComponent<Image>();
    image->SetColor(UiLook::kBlind);
    auto* group = go->AddComponent<CanvasGroup>();
    auto* blind = go->AddComponent<PUiBackBlind>();
    blind->mBlindAlpha = group;
    auto* touch = go->AddComponent<Button>();
    touch->SetTransition(Selectable::Transition::None);
    touch->onClick.AddListener([blind = Ref<PUiBackBlind>(blind)] {
        if (blind) blind->BtnClose();
    });
    return go;
}

GameObject* BuildSuperBlind() {
    RectTransform* rt = UiLook::Stretch("PUiSuperBlind", nullptr);
    GameObject* go = rt->gameObject();
    go->SetLayer(LayerMask::kUiLayer);
    RectTransform* body = UiLook::Stretch("Body", rt);
    // Clear, yet it catches every press.
    auto* image = body->gameObject()->AddComponent<Image>();
    image->SetColor(Colors::clear);
    image->SetRaycastTarget(true);
    auto* blind = go->AddComponent<PUiSuperBlind>();
    blind->mBody = body;
    return go;
}

// ---- the message box ----

GameObject* BuildUiMsg() {
    auto* msg = MakeWindow<UiMsg>("UiMsg", {1280, 720}, true);
    CanvasGroup* group = nullptr;
    const Vector2 size{820.0f, 460.0f};
    RectTransform* body = MakeBody(msg, size, {0, 8}, &group);
    UiLook::Panel("Panel", body, size);

    // The plain box: the message, OK, and a close button in the corner.
    RectTransform* normal = UiLook::Stretch("BoxNormal", body);
    msg->boxNormal = normal->gameObject();
    msg->lbAsk = UiLook::Label("Message", normal, {700, 250}, {0, 60}, UiLook::kFontBody, UiLook::kTextDark);
    Text* ok = nullptr;
    Ref<UiMsg> self(msg);
    UiLook::MakeButton(
        "BtnOk", normal, UiLook::ButtonColor::Green, {340, UiLook::kButtonHeight}, {0, -150},
        [self] {
            if (self) self->BtnOk();
        },
        &ok);
    msg->m_lbPopup1_ok = ok;
    layout::IconButton(normal, "BtnClose", UiLook::ButtonColor::Grey, {88, 88}, {size.x / 2 - 30, size.y / 2 - 30},
                       layout::Icon::Close, [self] {
                           if (self) self->BtnCancel();
                       });

    // The shop question: a coin, why, and the two answers.
    RectTransform* shop = UiLook::Stretch("BoxShop", body);
    msg->boxShop = shop->gameObject();
    UiLook::Picture("Coin", shop, UiLook::kSpriteCoin, UiLook::kCoin, {120, 120}, {0, 140});
    msg->m_lbPopup2_desc = UiLook::Label("Desc", shop, {720, 170}, {0, 10}, UiLook::kFontBody, UiLook::kTextDark);
    Text* noThanks = nullptr;
    UiLook::MakeButton(
        "BtnNoThanks", shop, UiLook::ButtonColor::Grey, {330, UiLook::kButtonHeight}, {-185, -150},
        [self] {
            if (self) self->BtnCancel();
        },
        &noThanks);
    msg->m_lbPopup2_noThanks = noThanks;
    Text* goShop = nullptr;
    UiLook::MakeButton(
        "BtnGoShop", shop, UiLook::ButtonColor::Orange, {330, UiLook::kButtonHeight}, {185, -150},
        [self] {
            if (self) self->BtnOk();
        },
        &goShop);
    msg->m_lbPopup2_goShop = goShop;
    // The two answers at one size, whichever is longer in the language.
    auto answers = std::make_shared<TextFitGroup>();
    noThanks->SetFitGroup(answers);
    goShop->SetFitGroup(answers);
    shop->gameObject()->SetActive(false);

    PAnimBuilder::WindowPopIn(MakeAnimRoot(msg), body, group);
    return msg->gameObject();
}

// ---- the ask dialogs: bars of text with one button, stacked by the game flow ----
// The bars stand on their lower edge: the game flow's places (continue offers at -353 and
// -215.5, result offers at 24, -106 and -236) then stack them 130 apart within the screen.

// A bar window that is part of a screen: no popup count (the continue count-down runs on), no
// back blind and no back-key entry of its own.
template <class TWindow>
TWindow* MakeBar(const std::string& name, RectTransform** body, Image** box) {
    auto* window = MakeWindow<TWindow>(name, kBarSize, false);
    // The game flow stacks the bars by their local y: it names each bar's lower edge.
    static_cast<RectTransform*>(window->transform())->SetPivot({0.5f, 0.0f});
    window->useIsPopup = false;
    window->useBackBlind = false;
    window->useBackKey = false;
    CanvasGroup* group = nullptr;
    *body = MakeBody(window, kBarSize, {0, 0}, &group);
    (*body)->StretchToParent();
    *box = UiLook::Panel("Panel", *body, kBarSize);
    PAnimBuilder::WindowSlideIn(MakeAnimRoot(window), *body, group, {-140.0f, 0.0f, 0.0f});
    return window;
}

Text* BarText(RectTransform* body, float width) {
    const float left = -kBarSize.x / 2 + 34 + width / 2;
    Text* text = UiLook::Label("Desc", body, {width, kBarSize.y - 16}, {left, 0}, UiLook::kFontSmall, UiLook::kTextDark,
                               TextAnchor::MiddleLeft);
    // The bars shown together read at one size.
    text->SetFitGroup(UiLook::FitGroup("OfferBar"));
    return text;
}

constexpr Vector2 kBarButtonSize{210.0f, 96.0f};
constexpr Vector2 kBarButtonPos{kBarSize.x / 2 - 20 - kBarButtonSize.x / 2, 2.0f};

// A button with an icon in place of a label.
Button* IconButton(RectTransform* body, UiLook::ButtonColor color, std::string_view icon, Color iconFallback,
                   std::function<void()> onClick) {
    Text* label = nullptr;
    Button* button = UiLook::MakeButton("Btn", body, color, kBarButtonSize, kBarButtonPos, std::move(onClick), &label);
    label->gameObject()->SetActive(false);
    UiLook::Picture("Icon", button->transform(), icon, iconFallback, {64, 64}, {0, 4});
    return button;
}

GameObject* BuildAdsForContinue() {
    RectTransform* body = nullptr;
    Image* box = nullptr;
    auto* ask = MakeBar<UiSimpleAsk_AdsForContinue>("UiSimpleAsk_AdsForContinue", &body, &box);
    ask->m_lbAsk = BarText(body, 400);
    Ref<UiSimpleAsk_AdsForContinue> self(ask);
    IconButton(body, UiLook::ButtonColor::Blue, UiLook::kSpriteIconVideo, UiLook::kTextLight, [self] {
        if (self) self->BtnSeeAds();
    });
    return ask->gameObject();
}

GameObject* BuildCoinForContinue() {
    RectTransform* body = nullptr;
    Image* box = nullptr;
    auto* ask = MakeBar<UiSimpleAsk_CoinForContinue>("UiSimpleAsk_CoinForContinue", &body, &box);
    ask->lbDescCost = BarText(body, 400);
    Ref<UiSimpleAsk_CoinForContinue> self(ask);
    Text* label = nullptr;
    Button* button = UiLook::MakeButton(
        "Btn", body, UiLook::ButtonColor::Green, kBarButtonSize, kBarButtonPos,
        [self] {
            if (self) self->BtnUseCoin();
        },
        &label);
    label->gameObject()->SetActive(false);
    // The drawn coin and the price, centred as a pair.
    ask->lbCost = layout::CoinPrice(button->transform(), {0, 4}, UiLook::kFontButton, UiLook::kTextLight);
    return ask->gameObject();
}

template <class TAsk>
TAsk* BuildGainBar(const std::string& name, UiLook::ButtonColor color, std::string_view icon) {
    RectTransform* body = nullptr;
    Image* box = nullptr;
    auto* ask = MakeBar<TAsk>(name, &body, &box);
    ask->m_lbDesc = BarText(body, 400);
    Ref<TAsk> self(ask);
    Button* button = IconButton(body, color, icon, UiLook::kTextLight, [self] {
        if (self) self->BtnGain();
    });
    KeepColorsWhenDisabled(button);
    ask->gainButton = button;
    ask->imageButton = UiLook::ButtonImage(button);
    ask->imageBox = box;
    return ask;
}

GameObject* BuildFreeCoin() {
    return BuildGainBar<UiSimpleAsk_FreeCoin>("UiSimpleAsk_FreeCoin", UiLook::ButtonColor::Blue,
                                              UiLook::kSpriteIconVideo)
        ->gameObject();
}

GameObject* BuildFreePresent() {
    auto* ask = BuildGainBar<UiSimpleAsk_FreePresent>("UiSimpleAsk_FreePresent", UiLook::ButtonColor::Orange,
                                                      UiLook::kSpriteIconGift);
    // The highlight: a soft light over the button that breathes while the present waits (on
    // real time, so it breathes on while the game is paused).
    Transform* button = ask->gainButton->transform();
    Image* glow = UiLook::Picture("WhiteEffect", button, UiLook::kSpriteGlow, {1, 1, 1, 0.35f},
                                  kBarButtonSize + Vector2{40, 30}, {0, 4});
    glow->SetAlpha(0.15f);
    Ref<Image> light(glow);
    Tweens::Value(0.15f, 0.55f, 0.8f,
                  [light](float a) {
                      if (light) light->SetAlpha(a);
                  })
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(true)
        .SetTarget(glow);
    ask->whiteEffect = glow->gameObject();
    return ask->gameObject();
}

GameObject* BuildFreePresentNext() {
    RectTransform* body = nullptr;
    Image* box = nullptr;
    auto* ask = MakeBar<UiSimpleAsk_FreePresentNext>("UiSimpleAsk_FreePresentNext", &body, &box);
    UiLook::Picture("Clock", body, UiLook::kSpriteIconClock, UiLook::kTextDark, {64, 64}, {-kBarSize.x / 2 + 70, 0});
    ask->lbCountDown = UiLook::Label("CountDown", body, {kBarSize.x - 160, kBarSize.y - 16}, {40, 0},
                                     UiLook::kFontSmall + 2, UiLook::kTextDark);
    return ask->gameObject();
}

}  // namespace

void RegisterUiPrefabs() {
    Resources::RegisterPrefab("PUI/UiRoot", BuildUiRoot);
    Resources::RegisterPrefab("PUI/PUiBackBlind", BuildBackBlind);
    Resources::RegisterPrefab("PUI/PUiSuperBlind", BuildSuperBlind);
    Resources::RegisterPrefab("PUI/UiMsg", BuildUiMsg);
    Resources::RegisterPrefab("PUI/UiSimpleAsk_AdsForContinue", BuildAdsForContinue);
    Resources::RegisterPrefab("PUI/UiSimpleAsk_CoinForContinue", BuildCoinForContinue);
    Resources::RegisterPrefab("PUI/UiSimpleAsk_FreeCoin", BuildFreeCoin);
    Resources::RegisterPrefab("PUI/UiSimpleAsk_FreePresent", BuildFreePresent);
    Resources::RegisterPrefab("PUI/UiSimpleAsk_FreePresentNext", BuildFreePresentNext);
}

}  // namespace loglark
