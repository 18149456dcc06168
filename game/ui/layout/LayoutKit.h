#pragma once
// The pieces the run windows' layouts are made of, one piece each: the window object with its
// body and animation root, the coin price (a coin and its amount, centred as a pair), the
// offer bar (a text and a button on a panel), plain-shape icons for the buttons, and small
// animation helpers. Built on the house look (UiLook).

#include <functional>
#include <memory>
#include <string>

#include "engine/physics/LayerMask.h"
#include "engine/render/Animator.h"
#include "engine/render/Texture.h"
#include "game/Common.h"
#include "game/anim/PAnimBuilder.h"
#include "game/anim/PAnimRoot.h"
#include "game/ui/frame/PUiBase.h"
#include "game/ui/frame/PUiDepth.h"
#include "game/ui/frame/UiLook.h"

namespace loglark::layout {

// The window object: centred, of the given size (covering its parent when `fullScreen`).
template <class TWindow>
TWindow* MakeWindow(const std::string& name, Vector2 size, bool fullScreen) {
    RectTransform* rt = UiLook::Rect(name, nullptr, size);
    if (fullScreen) rt->StretchToParent();
    rt->gameObject()->SetLayer(LayerMask::kUiLayer);
    rt->gameObject()->AddComponent<PUiDepth>();
    return rt->gameObject()->AddComponent<TWindow>();
}

// The part of a screen that comes and goes with it (HUD pieces, the continue screen): no
// popup count, no back blind, no back-key entry.
void AsScreenPart(PUiBase* window);

// The body that animates, with the group that fades it.
RectTransform* MakeBody(PUiBase* window, Vector2 size, Vector2 position, CanvasGroup** group);
// The body covering the window.
RectTransform* MakeStretchBody(PUiBase* window, CanvasGroup** group);
PAnimRoot* MakeAnimRoot(PUiBase* window);

// The safe part of a full-screen body (clear of a phone's notch): HUD pieces pin to it, while
// backgrounds and dimming stay on the body, edge to edge.
RectTransform* MakeSafePart(Transform* body);

// Places `rt` at a point of its parent (anchor 0..1 on each axis) with its own pivot there,
// `offset` units away.
void Pin(RectTransform* rt, Vector2 anchor, Vector2 offset);

// Keeps its element's lower edge `margin` units above the safe area's bottom and its centre on
// the screen's middle (not the safe area's, which a notch on one side moves off the middle, away
// from the windows centred above). It sits on an element whose parent covers the screen.
class BottomCentrePin : public Component {
public:
    float margin = 0.0f;
    void Apply();
    void Awake() override { Apply(); }
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

// The coin price: a coin, then the amount, kept centred as a pair around `position`. The
// amount's label is returned.
Text* CoinPrice(Transform* parent, Vector2 position, int fontSize, Color color);

// The offer bar: a panel with a text on the left and a button on the right. Every offer bar's
// text takes one size (UiLook::FitGroup("OfferBar")), so bars shown together match.
struct OfferBar {
    RectTransform* rt = nullptr;
    Image* panel = nullptr;
    Text* desc = nullptr;
    Button* button = nullptr;
    Text* buttonLabel = nullptr;
};
OfferBar MakeOfferBar(Transform* parent, const std::string& name, Vector2 size, Vector2 position, float buttonWidth,
                      UiLook::ButtonColor color, std::function<void()> onClick);

// Icons: the content's drawn ones (white, tinted `color`); plain shapes where the content has
// none (tests, tools). Menu opens the settings: a gear.
enum class Icon { Pause, Podium, Trophy, Figure, Lantern, Menu, Speaker, Note, Stars, Close, Play, Next, Prev };
RectTransform* MakeIcon(Transform* parent, Icon icon, float size, Color color, Vector2 position = {0, 0});
// A diagonal bar across an icon: "off".
void AddSlash(RectTransform* icon, Color color);
// A button showing an icon instead of a label.
Button* IconButton(Transform* parent, const std::string& name, UiLook::ButtonColor color, Vector2 size,
                   Vector2 position, Icon icon, std::function<void()> onClick);

// Keeps `follower` shown exactly while `leader` is (a shade behind a text that others show and
// hide). It sits on an object that stays active.
class ShownWith : public Component {
public:
    Ref<GameObject> leader;
    Ref<GameObject> follower;
    void LateUpdate() override {
        if (leader && follower && follower->activeSelf() != leader->activeSelf())
            follower->SetActive(leader->activeSelf());
    }
};

// A round sprite of one colour with a lighter centre, `pixels` wide (map icons).
std::shared_ptr<Sprite> DiscSprite(const std::string& name, Color color, int pixels);

// An animator that plays `clip` on `state` (from an empty default state and back), so that
// Play(state) runs it once.
Animator* AddOneShotAnimator(GameObject* object, const std::string& state, float length,
                             std::function<void(GameObject&, float)> sampler);

}  // namespace loglark::layout
