/*
 * Assembles the parts that a collection scene calls for one by one: managers, camera with backdrop
 * and light, UI root, HUD, buttons and labels. Control runs in layers: BuildUiRoot gives the
 * canvas, BuildHud puts a holder under it, the other button and label builders hang their parts on
 * that holder, and BuildWindows comes last so that the windows lie over them. Nothing is kept here
 * between calls; results go back through return values and out-pointers, and the caller decides
 * what to show. Clicks reach the scene through the callbacks handed in.
 */
#include "scenes/CollectionSceneKit.h"

#include <cmath>

#include "content/world/Painter.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "game/collection/CarouselScroller.h"
#include "game/collection/UiCharacterSceneButtons.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/CharacterManager.h"
#include "game/progress/CoinManager.h"
#include "game/progress/ItemManager.h"
#include "game/rules/SceneInfo.h"
#include "game/sound/BGM_Player.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundPaths.h"
#include "game/ui/frame/PUiRoot.h"
#include "game/ui/layout/LayoutKit.h"
#include "game/util/PUtil.h"

namespace loglark::collection_kit {

using layout::Pin;

namespace {

// A plain bar of colour, turned by `angle` degrees: the pieces of the drawn icons.
Image* Bar(Transform* parent, Vector2 size, Vector2 position, float angle, Color color = UiLook::kTextLight) {
    // The sprite name is left empty because the bar needs no artwork, just its colour and size. A
    // positive angle leans the top of an upright bar to the left, a negative one to the right.
    Image* bar = UiLook::Picture("Bar", parent, "", color, size, position);
    if (angle != 0.0f) bar->transform()->SetLocalEulerAngles({0, 0, angle});
    return bar;
}

// Icons on a 10 x 10 grid of `s` units.
void CheckIcon(Transform* p, float s) {
    // Sizes and places are written in tenths of the icon, so one drawing fits any button: a holder
    // of 60 units gives u = 6. The lower ends of the two strokes come together near (-0.8u,
    // -2.4u), which makes the corner of the tick.
    const float u = s / 10.0f;
    Bar(p, {1.5f * u, 3.8f * u}, {-1.9f * u, -0.9f * u}, 45.0f);
    Bar(p, {1.5f * u, 7.6f * u}, {1.2f * u, 0.4f * u}, -38.0f);
}

// The body spans -4.4u to 0.6u in height and the posts start at 0.1u, so they sink half a unit
// into it and leave no gap. The top bar is 5.6u wide, which matches the outer edges of the posts
// at 2.2u + 0.6u = 2.8u on either side.
void LockIcon(Transform* p, float s, Color c) {
    const float u = s / 10.0f;
    Bar(p, {6.6f * u, 5.0f * u}, {0, -1.9f * u}, 0.0f, c);
    Bar(p, {1.2f * u, 3.6f * u}, {-2.2f * u, 1.9f * u}, 0.0f, c);
    Bar(p, {1.2f * u, 3.6f * u}, {2.2f * u, 1.9f * u}, 0.0f, c);
    Bar(p, {5.6f * u, 1.2f * u}, {0, 3.6f * u}, 0.0f, c);
}

// The two arms mirror each other about the middle line and meet at about x = -3.5u. The shaft
// begins at -2.6u, inside the head, so the three bars read as one arrow pointing left.
void BackIcon(Transform* p, float s) {
    const float u = s / 10.0f;
    Bar(p, {1.4f * u, 4.4f * u}, {-1.9f * u, 1.4f * u}, -45.0f);
    Bar(p, {1.4f * u, 4.4f * u}, {-1.9f * u, -1.4f * u}, 45.0f);
    Bar(p, {6.4f * u, 1.4f * u}, {0.6f * u, 0}, 0.0f);
}

// One bar is the other with width and height exchanged, both centred, so the arms come out equal.
void PlusIcon(Transform* p, float s) {
    const float u = s / 10.0f;
    Bar(p, {6.4f * u, 1.6f * u}, {0, 0}, 0.0f);
    Bar(p, {1.6f * u, 6.4f * u}, {0, 0}, 0.0f);
}

// The slanted arms meet under the shaft at about y = -1.7u and form the arrowhead. The tray's
// upper edge is at -3.05u, which keeps a gap below the tip.
void DownloadIcon(Transform* p, float s) {
    const float u = s / 10.0f;
    Bar(p, {1.4f * u, 5.0f * u}, {0, 1.6f * u}, 0.0f);
    Bar(p, {1.4f * u, 3.6f * u}, {-1.1f * u, -0.4f * u}, 45.0f);
    Bar(p, {1.4f * u, 3.6f * u}, {1.1f * u, -0.4f * u}, -45.0f);
    Bar(p, {7.0f * u, 1.3f * u}, {0, -3.7f * u}, 0.0f);
}

// A button with its label hidden and room for an icon; the icon's holder is returned.
Button* IconButton(Transform* parent, const std::string& name, UiLook::ButtonColor color, Vector2 size,
                   Vector2 position, std::function<void()> onClick, RectTransform** icon) {
    // MakeButton hands its label back through this pointer, and the label is hidden rather than
    // removed. `icon` is written without a check, so the caller must pass a real address.
    Text* label = nullptr;
    Button* button = UiLook::MakeButton(name, parent, color, size, position, std::move(onClick), &label);
    label->gameObject()->SetActive(false);
    // The shorter side decides, so the square icon fits in either direction: a 104 x 96 button
    // gets 96 * 0.6 = 57.6 units.
    const float s = std::min(size.x, size.y) * 0.6f;
    *icon = UiLook::Rect("Icon", button->transform(), {s, s}, {0, 4});
    return button;
}

}  // namespace

// Run this before the parts that read coins, characters or items, so that a scene started on its
// own finds its managers. The scene id goes into SceneInfo right after that component is added.
void BuildKeepers(eScene scene) {
    GameObject::Create("CoinManager")->AddComponent<CoinManager>();
    GameObject::Create("CharacterManager")->AddComponent<CharacterManager>();
    ItemManager::Ready();
    SoundManager::Place();
    AchievementsManager::Ready();
    GameObject::Create("SceneInfo")->AddComponent<SceneInfo>()->scene = scene;
    auto* music = GameObject::Create("BGM_Player")->AddComponent<BGM_Player>();
    music->shopBGM.clip = Resources::TryLoad<AudioClip>(SoundPaths::shop);
}

// The camera, the sheet and the light share the UI layer: the camera draws nothing else and the
// light reaches nothing else. A model put on another layer would be missing from the carousel.
Camera* BuildCarouselCamera(Vector3 eye, float pitch, float fieldOfView, const Backdrop& look) {
    GameObject* go = GameObject::Create("CarouselCamera");
    go->transform()->SetPosition(eye);
    go->transform()->SetEulerAngles({pitch, 0.0f, 0.0f});
    auto* cam = go->AddComponent<Camera>();
    cam->SetFieldOfView(fieldOfView);
    cam->SetNearClipPlane(0.3f);
    cam->SetFarClipPlane(120.0f);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    // The clear colour equals the lower colour of the painted sheet, so an uncovered strip at the
    // bottom would not stand out.
    cam->SetBackgroundColor(look.bottom);
    cam->SetDepth(0.0f);
    cam->SetCullingMask(1u << LayerMask::kUiLayer);

    // The painted sheet behind the line, on the layer the camera draws.
    constexpr float kDistance = 60.0f;
    // The colour changes only from bottom to top, so 16 pixels of width are enough. The lower 55%
    // stays plain and the blend towards `look.top` fills the rest.
    loglark_content::Painter painter(16, 256);
    painter.VerticalGradient({{0.0f, look.bottom}, {0.55f, look.bottom}, {1.0f, look.top}});
    GameObject* sheet = GameObject::Create("Backdrop");
    sheet->SetLayer(LayerMask::kUiLayer);
    // As a child of the camera the sheet takes over its position and pitch, and so stays square to
    // the view whatever `eye` and `pitch` are.
    sheet->transform()->SetParent(go->transform(), false);
    auto* renderer = sheet->AddComponent<SpriteRenderer>();
    renderer->SetSprite(Sprite::FromTexture(painter.ToTexture("Carousel Backdrop"), 1.0f));
    // Height of the view at the sheet's distance. With a field of view of 30 degrees it is 2 * 60
    // * tan(15), about 32.2 units. At one pixel per unit the sprite measures 16 x 256, hence the
    // divisions in the scale below; the factor 1.05 adds a little overlap above and below.
    const float h = 2.0f * kDistance * exact::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    sheet->transform()->SetLocalPosition({0, 0, kDistance});
    // Wide enough for any phone's shape.
    sheet->transform()->SetLocalScale({h * 2.5f / 16.0f, h * 1.05f / 256.0f, 1});

    // Ambient light is a setting of the whole renderer, not of this camera, so it replaces what
    // was set before.
    RenderSettings::SetAmbientLight(look.ambient);
    RenderSettings::SetAmbientIntensity(1.0f);
    GameObject* sun = GameObject::Create("Light");
    sun->transform()->SetEulerAngles({35.0f, -25.0f, 0.0f});
    auto* light = sun->AddComponent<Light>(LightType::Directional);
    light->SetColor(look.sun);
    light->SetIntensity(look.sunIntensity);
    light->SetCullingMask(1u << LayerMask::kUiLayer);
    return cam;
}

// The coin counter and the coin pop-up go under the canvas first, so whatever the scene adds later
// comes after them in the drawing order.
Transform* BuildUiRoot() {
    GameObject* ui = PUtil::InstanceGameObject("PUI/UiRoot");
    Transform* canvas = ui->transform()->Find("Canvas");
    for (const char* path : {"PUI/UiMainCoin", "PUI/UiCoinGet"}) PUtil::InstanceGameObject(path, canvas);
    return canvas;
}

void BuildWindows(Transform* canvas) {
    for (const char* path : {"PUI/UiMsg", "PUI/UiShop", "PUI/UiResultRewardBox"})
        PUtil::InstanceGameObject(path, canvas);
}

RectTransform* BuildHud(Transform* canvas, const std::string& name) {
    RectTransform* hud = UiLook::Stretch(name, canvas);
    hud->gameObject()->SetLayer(LayerMask::kUiLayer);
    return hud;
}

// The way out is stored in the component on the HUD, and the button reaches it through Btn_Back.
void BuildSceneButtons(RectTransform* hud, std::function<void()> onBack) {
    auto* buttons = hud->gameObject()->AddComponent<UiCharacterSceneButtons>();
    buttons->onBack = std::move(onBack);
    // The click handlers hold this reference and test it, so a click that arrives after the
    // component is gone does nothing.
    Ref<UiCharacterSceneButtons> self(buttons);
    RectTransform* icon = nullptr;
    Button* back = IconButton(
        hud, "BtnBack", UiLook::ButtonColor::Grey, {104, 96}, {0, 0},
        [self] {
            if (self) self->Btn_Back();
        },
        &icon);
    // Pin sets the final place, which is why the buttons are made at {0, 0}. The icon must be
    // drawn before the shop button is made, because that call points `icon` at the new holder.
    Pin(static_cast<RectTransform*>(back->transform()), {0, 1}, {24, -14});
    BackIcon(icon, icon->sizeDelta().x);
    // Beside the coin counter (270 wide, 24 from the right edge).
    Button* shop = IconButton(
        hud, "BtnShop", UiLook::ButtonColor::Green, {96, 96}, {0, 0},
        [self] {
            if (self) self->Btn_OpenShop();
        },
        &icon);
    // The counter ends 24 + 270 = 294 units from the right edge, so 310 leaves a gap of 16.
    Pin(static_cast<RectTransform*>(shop->transform()), {1, 1}, {-310, -14});
    PlusIcon(icon, icon->sizeDelta().x);
}

// One loop makes both arrows, mirrored: the side picks the name, the anchor, the sign of the
// offset and the call on the scroller. The scroller is checked at the click, as it may be gone by
// then.
void BuildArrows(RectTransform* hud, CarouselScroller* scroller) {
    Ref<CarouselScroller> self(scroller);
    for (const bool left : {true, false}) {
        RectTransform* icon = nullptr;
        Button* arrow = IconButton(
            hud, left ? "BtnPrevious" : "BtnNext", UiLook::ButtonColor::Orange, {96, 112}, {0, 0},
            [self, left] {
                if (!self) return;
                if (left)
                    self->Btn_Previous();
                else
                    self->Btn_Next();
            },
            &icon);
        Pin(static_cast<RectTransform*>(arrow->transform()), {left ? 0.0f : 1.0f, 0.5f},
            {left ? 28.0f : -28.0f, 40.0f});
        layout::MakeIcon(icon, left ? layout::Icon::Prev : layout::Icon::Next, icon->sizeDelta().x, UiLook::kTextLight);
    }
}

Text* BuildNameLabel(RectTransform* hud, Vector2 position) {
    // A soft band under the name so that it reads over any backdrop.
    Image* band = UiLook::Picture("NameBand", hud, UiLook::kSpritePanel, {0, 0, 0, 0.3f}, {560, 76}, position);
    // The band is made before the text, so the name is drawn on top of it.
    band->SetColor({0, 0, 0, 0.3f});
    Text* name = UiLook::Label("Name", hud, {520, 70}, position, 46, UiLook::kTextLight);
    name->SetFontStyle(FontStyle::Bold);
    return name;
}

// The returned object is the parent of face, trophy and title, so hiding it hides the three
// together. The trophy covers x from -305 to -265 and the title starts at 22 - 280 = -258, so they
// stay apart.
GameObject* BuildAchieveTitle(RectTransform* hud, Vector2 position, Text** title) {
    RectTransform* pill = UiLook::Rect("AchieveTitle", hud, {640, 60}, position);
    Image* face = UiLook::Picture("Face", pill, UiLook::kSpritePanel, UiLook::kPanel, {640, 60});
    face->SetColor({1.0f, 0.976f, 0.925f, 0.92f});
    layout::MakeIcon(pill, layout::Icon::Trophy, 40, UiLook::kCoin, {-285, 0});
    *title = UiLook::Label("Title", pill, {560, 56}, {22, 0}, UiLook::kFontSmall, UiLook::kTextDark);
    return pill->gameObject();
}

// The caller's action is moved into the button; the tick is drawn afterwards into the holder that
// IconButton returned.
Button* BuildSelectButton(RectTransform* hud, Vector2 position, std::function<void()> onClick) {
    RectTransform* icon = nullptr;
    Button* button =
        IconButton(hud, "BtnSelect", UiLook::ButtonColor::Green, kBarButton, position, std::move(onClick), &icon);
    CheckIcon(icon, icon->sizeDelta().x);
    return button;
}

// The scene writes the amount through `price`, which points to a label of its own, while the
// button's built-in label stays hidden.
Button* BuildPriceButton(RectTransform* hud, const std::string& name, Vector2 position, bool disabled, Text** price,
                         std::function<void()> onClick) {
    Text* label = nullptr;
    Button* button = UiLook::MakeButton(name, hud, disabled ? UiLook::ButtonColor::Grey : UiLook::ButtonColor::Orange,
                                        kBarButton, position, std::move(onClick), &label);
    label->gameObject()->SetActive(false);
    *price = UiLook::Label("Price", button->transform(), {290, 84}, {0, 4}, 56, UiLook::kTextLight);
    (*price)->SetFontStyle(FontStyle::Bold);
    UiLook::DrawCoinSigns(*price);  // the price's "C" shows as the coin
    // The grey variant ignores presses, so its `onClick` does not run.
    if (disabled) button->SetInteractable(false);
    return button;
}

// It has no action and takes no presses; it tells the player that the model is still closed.
Button* BuildLockButton(RectTransform* hud, Vector2 position) {
    RectTransform* icon = nullptr;
    Button* button = IconButton(hud, "BtnLock", UiLook::ButtonColor::Grey, kBarButton, position, nullptr, &icon);
    LockIcon(icon, icon->sizeDelta().x, UiLook::kTextLight);
    button->SetInteractable(false);
    return button;
}

// The picture covers x from -125 to -59 and the count from -51 to 139, so both fit in the 330 wide
// button without touching. The scene fills in the text through `count`.
Button* BuildAdsButton(RectTransform* hud, Vector2 position, Text** count, std::function<void()> onClick) {
    Text* label = nullptr;
    Button* button =
        UiLook::MakeButton("BtnAds", hud, UiLook::ButtonColor::Blue, kBarButton, position, std::move(onClick), &label);
    label->gameObject()->SetActive(false);
    UiLook::Picture("Video", button->transform(), UiLook::kSpriteIconVideo, UiLook::kTextLight, {66, 66}, {-92, 4});
    *count = UiLook::Label("Count", button->transform(), {190, 80}, {44, 4}, 48, UiLook::kTextLight);
    (*count)->SetFontStyle(FontStyle::Bold);
    return button;
}

// Built like the select button, with its own colour and drawing.
Button* BuildDownloadButton(RectTransform* hud, Vector2 position, std::function<void()> onClick) {
    RectTransform* icon = nullptr;
    Button* button =
        IconButton(hud, "BtnDownload", UiLook::ButtonColor::Blue, kBarButton, position, std::move(onClick), &icon);
    DownloadIcon(icon, icon->sizeDelta().x);
    return button;
}

}  // namespace loglark::collection_kit
