/*
 * Builds the common parts of windows as small object trees and hands back the pieces a caller
 * still has to fill or move. A window gets its body first, which carries the fading CanvasGroup,
 * then the content under that body, and an animation root beside it. The price, the offer bar and
 * the icons need no window, just a parent to hang from. BottomCentrePin is the part that goes on
 * working after the build: it works out its element's place again on each LateUpdate.
 */
#include "game/ui/layout/LayoutKit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/AnimatorController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/SafeAreaFitter.h"
#include "game/ui/frame/UiCenterUtil.h"

namespace loglark::layout {

void AsScreenPart(PUiBase* window) {
    window->useIsPopup = false;
    window->useBackBlind = false;
    window->useBackKey = false;
}

// The window keeps the body in m_body, so a second call on the same window replaces the first body
// there. The CanvasGroup is added in any case; pass null for `group` when the caller has no use
// for it.
RectTransform* MakeBody(PUiBase* window, Vector2 size, Vector2 position, CanvasGroup** group) {
    RectTransform* body = UiLook::Rect("Body", window->transform(), size, position);
    CanvasGroup* g = body->gameObject()->AddComponent<CanvasGroup>();
    if (group) *group = g;
    window->m_body = body;
    return body;
}

RectTransform* MakeStretchBody(PUiBase* window, CanvasGroup** group) {
    // The 100 x 100 size is just a start value: stretching to the parent replaces it.
    RectTransform* body = MakeBody(window, {100, 100}, {0, 0}, group);
    body->StretchToParent();
    return body;
}

PAnimRoot* MakeAnimRoot(PUiBase* window) {
    // The holder is a child of the window and not of the body, so moving, scaling or fading the
    // body leaves it alone.
    RectTransform* holder = UiLook::Stretch("Anim", window->transform());
    auto* root = holder->gameObject()->AddComponent<PAnimRoot>();
    window->animRoot = root;
    return root;
}

RectTransform* MakeSafePart(Transform* body) {
    RectTransform* safe = UiLook::Rect("Safe", body);
    safe->gameObject()->AddComponent<SafeAreaFitter>();
    return safe;
}

// Both anchors fall on one point, so the element keeps its own size when the parent's changes.
// With anchor {1, 1} and offset {-20, -20}, its top right corner sits 20 units in from the
// parent's top right corner. The position comes last, so that it is measured from the new anchors
// and pivot.
void Pin(RectTransform* rt, Vector2 anchor, Vector2 offset) {
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(offset);
}

// Without a parent rect or a Canvas above it, the element is left where it is, and the next
// LateUpdate tries again.
void BottomCentrePin::Apply() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    auto* parent = rt ? dynamic_cast<RectTransform*>(rt->parent()) : nullptr;
    const Canvas* canvas = rt ? rt->GetComponentInParent<Canvas>() : nullptr;
    if (!parent || !canvas) return;
    // The safe area's bottom in the parent's units (the parent covers what the canvas covers).
    // The pivot stays in the middle: children at local 0, and animations that move them from
    // there, sit in the middle of the element.
    const Rect area = canvas->coveredRect();
    // An empty area gives no scale, and the next line would divide by zero.
    if (area.height <= 0.0f) return;
    // The ratio turns the canvas's covered units into the parent's. With 1440 covered, a parent
    // 720 high and a safe area starting 60 above the covered bottom, this is 60 * 720 / 1440 = 30.
    // A margin of 10 and an element 100 high then put the centre at 30 + 10 + 50 = 90.
    const float bottom = (SafeArea::rect().y - area.y) * parent->rect().height / area.height;
    const Vector2 at{0.0f, bottom + margin + rt->rect().height / 2};
    if (rt->anchorMin() != Vector2{0.5f, 0.0f} || rt->anchorMax() != Vector2{0.5f, 0.0f}) {
        rt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        rt->SetPivot({0.5f, 0.5f});
    }
    // Compared first because this runs on each LateUpdate, and the place seldom changes.
    if (rt->anchoredPosition() != at) rt->SetAnchoredPosition(at);
}

// `pair` stays at `position`, while `body` inside it holds the coin and the amount, so that
// centring can shift the two together without losing the requested place.
Text* CoinPrice(Transform* parent, Vector2 position, int fontSize, Color color) {
    const float coinSize = static_cast<float>(fontSize) * 1.4f;
    RectTransform* pair = UiLook::Rect("Price", parent, {10, coinSize}, position);
    RectTransform* body = UiLook::Rect("Body", pair, {10, coinSize});
    Image* coin = UiLook::Picture("Coin", body, UiLook::kSpriteCoin, UiLook::kCoin, {coinSize, coinSize});
    auto* coinRt = static_cast<RectTransform*>(coin->transform());
    coinRt->SetPivot({0.0f, 0.5f});
    // A drawn coin shows at its own size, which is also the width the pair is centred by.
    if (coin->sprite()) coin->SetNativeSize();
    // Read back only now, since SetNativeSize may have changed it: with coinSize instead, the
    // amount could overlap a drawn coin or stand too far from it.
    const float coinWidth = coinRt->sizeDelta().x;
    auto* util = pair->gameObject()->AddComponent<UiCenterUtil>();
    Text* amount = UiLook::Label("Amount", body, {400, coinSize}, {coinWidth + util->space, 0}, fontSize, color,
                                 TextAnchor::MiddleLeft);
    amount->SetFontStyle(FontStyle::Bold);
    // An amount wider than the label's 400 units runs on in one line instead of wrapping.
    amount->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    static_cast<RectTransform*>(amount->transform())->SetPivot({0.0f, 0.5f});
    util->img = coin;
    util->txt = amount;
    util->body = body;
    return amount;
}

OfferBar MakeOfferBar(Transform* parent, const std::string& name, Vector2 size, Vector2 position, float buttonWidth,
                      UiLook::ButtonColor color, std::function<void()> onClick) {
    OfferBar bar;
    bar.rt = UiLook::Rect(name, parent, size, position);
    bar.panel = UiLook::Picture("Inset", bar.rt, UiLook::kSpritePanel, UiLook::kPanelInset, size);
    bar.panel->SetColor(UiLook::kPanelInset);
    bar.panel->SetRaycastTarget(true);
    const float pad = 18.0f;
    // Three pads: left of the text, between text and button, and right of the button. A 680 wide
    // bar with a 200 wide button leaves 680 - 200 - 54 = 426 for the text, which spans -322 to
    // 104; the button spans 122 to 322. A button too wide for the bar would make this negative.
    const float textWidth = size.x - buttonWidth - 3 * pad;
    bar.desc = UiLook::Label("Desc", bar.rt, {textWidth, size.y - 12}, {-size.x / 2 + pad + textWidth / 2, 0},
                             UiLook::kFontSmall, UiLook::kTextDark, TextAnchor::MiddleLeft);
    bar.desc->SetFitGroup(UiLook::FitGroup("OfferBar"));
    // The button leaves 16 units of the bar's height free and stops growing at 96: a bar 120 high
    // gets 96, one 80 high gets 64.
    const Vector2 buttonSize{buttonWidth, std::min(size.y - 16, 96.0f)};
    bar.button = UiLook::MakeButton("Btn", bar.rt, color, buttonSize, {size.x / 2 - pad - buttonWidth / 2, 2},
                                    std::move(onClick), &bar.buttonLabel);
    return bar;
}

namespace {
// A square turned by 45 degrees becomes a diamond about 1.41 times as wide, so 3.4 units span
// about 4.8; leave room for that when placing shapes.
Image* Shape(Transform* parent, const char* name, Vector2 size, Vector2 position, Color color, float angle = 0.0f) {
    Image* image = UiLook::Picture(name, parent, "", color, size, position);
    if (angle != 0.0f) image->transform()->SetLocalEulerAngles({0, 0, angle});
    return image;
}

// A new Icon needs a case here and another in MakeIcon's switch, which draws it when its sprite
// doesn't load.
std::string_view SpriteOf(Icon icon) {
    switch (icon) {
        case Icon::Pause: return UiLook::kSpriteIconPause;
        case Icon::Podium: return UiLook::kSpriteIconPodium;
        case Icon::Trophy: return UiLook::kSpriteIconTrophy;
        case Icon::Figure: return UiLook::kSpriteIconFigure;
        case Icon::Lantern: return UiLook::kSpriteIconLantern;
        case Icon::Menu: return UiLook::kSpriteIconGear;
        case Icon::Speaker: return UiLook::kSpriteIconSpeaker;
        case Icon::Note: return UiLook::kSpriteIconNote;
        case Icon::Stars: return UiLook::kSpriteIconStar;
        case Icon::Close: return UiLook::kSpriteIconClose;
        case Icon::Play: return UiLook::kSpriteIconPlay;
        case Icon::Next: return UiLook::kSpriteIconNext;
        case Icon::Prev: return UiLook::kSpriteIconPrev;
    }
    return {};
}
}  // namespace

RectTransform* MakeIcon(Transform* parent, Icon icon, float s, Color c, Vector2 position) {
    RectTransform* rt = UiLook::Rect("Icon", parent, {s, s}, position);
    // Either way the caller gets `rt`, with the size `s`, so AddSlash works alike on drawn icons
    // and on shapes.
    if (UiLook::LoadSprite(SpriteOf(icon))) {
        Image* drawn = UiLook::Picture("Drawn", rt, SpriteOf(icon), c, {s, s});
        drawn->SetColor(c);
        return rt;
    }
    // At s = 50, u is 5: the pause bars are 12 x 35 with centres at -10 and 10, which leaves a gap
    // of 8 between them.
    const float u = s / 10.0f;  // the icons are drawn on a 10 x 10 grid
    switch (icon) {
        case Icon::Pause:
            Shape(rt, "Left", {2.4f * u, 7 * u}, {-2 * u, 0}, c);
            Shape(rt, "Right", {2.4f * u, 7 * u}, {2 * u, 0}, c);
            break;
        case Icon::Podium:
            // Each centre is half the bar's height above -4.5, so the three steps share one ground
            // line: -2.25 - 2.25, -1 - 3.5 and -3 - 1.5.
            Shape(rt, "Second", {2.6f * u, 4.5f * u}, {-3 * u, -2.25f * u}, c);
            Shape(rt, "First", {2.6f * u, 7 * u}, {0, -1 * u}, c);
            Shape(rt, "Third", {2.6f * u, 3 * u}, {3 * u, -3 * u}, c);
            break;
        case Icon::Trophy:
            Shape(rt, "Cup", {6 * u, 4.5f * u}, {0, 1.8f * u}, c);
            Shape(rt, "HandleL", {1.2f * u, 2.6f * u}, {-3.6f * u, 2.2f * u}, c);
            Shape(rt, "HandleR", {1.2f * u, 2.6f * u}, {3.6f * u, 2.2f * u}, c);
            Shape(rt, "Stem", {1.4f * u, 2.4f * u}, {0, -1.6f * u}, c);
            Shape(rt, "Base", {5 * u, 1.4f * u}, {0, -3.4f * u}, c);
            break;
        case Icon::Figure:
            Shape(rt, "Head", {3.4f * u, 3.4f * u}, {0, 2.4f * u}, c, 45.0f);
            Shape(rt, "Body", {6 * u, 3.6f * u}, {0, -2.6f * u}, c);
            break;
        case Icon::Lantern:
            Shape(rt, "Top", {4 * u, 1.2f * u}, {0, 3 * u}, c);
            Shape(rt, "Glass", {4.8f * u, 5 * u}, {0, -0.4f * u}, c);
            // The flame keeps its own colour, as in `c` it would vanish against the glass.
            Shape(rt, "Flame", {1.8f * u, 1.8f * u}, {0, -0.4f * u}, UiLook::kCoin, 45.0f);
            Shape(rt, "Base", {5.4f * u, 1.2f * u}, {0, -3.5f * u}, c);
            Shape(rt, "Ring", {1.2f * u, 1.4f * u}, {0, 4.2f * u}, c);
            break;
        case Icon::Menu:
            for (int i = 0; i < 3; ++i) Shape(rt, "Line", {7 * u, 1.3f * u}, {0, (2.6f - 2.6f * i) * u}, c);
            break;
        case Icon::Speaker:
            Shape(rt, "Box", {2.4f * u, 3.4f * u}, {-2.8f * u, 0}, c);
            Shape(rt, "Cone", {3.6f * u, 6.4f * u}, {-0.4f * u, 0}, c);
            Shape(rt, "Wave", {0.9f * u, 3.6f * u}, {2.6f * u, 0}, c);
            Shape(rt, "Wave2", {0.9f * u, 5.6f * u}, {4.1f * u, 0}, c);
            break;
        case Icon::Note:
            Shape(rt, "Stem", {1.1f * u, 6.5f * u}, {1 * u, 0.6f * u}, c);
            Shape(rt, "Flag", {2.8f * u, 1.3f * u}, {2.2f * u, 3.3f * u}, c);
            Shape(rt, "Head", {3 * u, 2.4f * u}, {-0.9f * u, -2.7f * u}, c, -20.0f);
            break;
        case Icon::Stars:
            for (int i = 0; i < 3; ++i) Shape(rt, "Star", {2.2f * u, 2.2f * u}, {(-3.4f + 3.4f * i) * u, 0}, c, 45.0f);
            break;
        case Icon::Close:
            Shape(rt, "A", {1.4f * u, 8 * u}, {0, 0}, c, 45.0f);
            Shape(rt, "B", {1.4f * u, 8 * u}, {0, 0}, c, -45.0f);
            break;
        case Icon::Play: Shape(rt, "Sign", {5 * u, 5 * u}, {-0.8f * u, 0}, c, 45.0f); break;
        case Icon::Next:
        case Icon::Prev: {
            // Two bars meet at the middle height to form the arrowhead; changing the sign of both
            // angles mirrors it.
            const float side = icon == Icon::Next ? 1.0f : -1.0f;
            Shape(rt, "Upper", {1.4f * u, 4.6f * u}, {0, 1.6f * u}, c, side * 45.0f);
            Shape(rt, "Lower", {1.4f * u, 4.6f * u}, {0, -1.6f * u}, c, side * -45.0f);
            break;
        }
    }
    return rt;
}

// Measured from sizeDelta, so the icon needs a fixed size, as MakeIcon gives it: 50 makes a bar 7
// x 55.
void AddSlash(RectTransform* icon, Color color) {
    const float s = icon->sizeDelta().x;
    Shape(icon, "Slash", {s * 0.14f, s * 1.1f}, {0, 0}, color, 45.0f);
}

Button* IconButton(Transform* parent, const std::string& name, UiLook::ButtonColor color, Vector2 size,
                   Vector2 position, Icon icon, std::function<void()> onClick) {
    Text* label = nullptr;
    Button* button = UiLook::MakeButton(name, parent, color, size, position, std::move(onClick), &label);
    // MakeButton makes a label in any case; it is switched off so that only the icon shows.
    label->gameObject()->SetActive(false);
    // The shorter side sets the icon's size, so a 120 x 80 button gets one of 80 * 0.62 = 49.6.
    MakeIcon(button->transform(), icon, std::min(size.x, size.y) * 0.62f, UiLook::kTextLight, {0, 4});
    return button;
}

std::shared_ptr<Sprite> DiscSprite(const std::string& name, Color color, int pixels) {
    auto tex = std::make_shared<Texture>(name, pixels, pixels);
    const float r = static_cast<float>(pixels) * 0.5f;
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            // Distances are taken from pixel centres, hence the half, which keeps the disc
            // symmetrical.
            const float dx = static_cast<float>(x) + 0.5f - r;
            const float dy = static_cast<float>(y) + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy);
            // The edge fades over one pixel and ends one short of the border. For 64 pixels r is
            // 32: the disc is opaque up to a distance of 30 and gone at 31.
            const float cover = std::clamp(r - 1.0f - d, 0.0f, 1.0f);
            // A lighter face inside a rim of the colour.
            const float face = std::clamp(r * 0.78f - d, 0.0f, 1.0f);
            Color c = color;
            // The face moves each channel a quarter of the way to white, so 0.2 becomes 0.4. The
            // alpha is the coverage alone; the alpha of `color` is dropped.
            c.r = c.r + (1.0f - c.r) * 0.25f * face;
            c.g = c.g + (1.0f - c.g) * 0.25f * face;
            c.b = c.b + (1.0f - c.b) * 0.25f * face;
            c.a = cover;
            tex->SetPixel(x, y, c);
        }
    return Sprite::FromTexture(std::move(tex), 100.0f);
}

Animator* AddOneShotAnimator(GameObject* object, const std::string& state, float length,
                             std::function<void(GameObject&, float)> sampler) {
    auto controller = AnimatorController::Create(state);
    // Idle has no clip, so the object is left alone until Play(state); the exit transition brings
    // it back here afterwards.
    controller->AddState("Idle", nullptr);
    controller->AddState(state, AnimationClip::Create(state, length, false, std::move(sampler)));
    controller->AddExitTransition(state, "Idle");
    return object->AddComponent<Animator>(controller);
}

}  // namespace loglark::layout
