#pragma once
// What the two collection scenes ("CharacterSelection", "ItemSelection") are both made of: the
// keepers of the player's numbers (in case the scene is the first one started), the carousel's
// camera with its painted backdrop and light, the UI root with the coin counter, the scene's
// own buttons and the windows a carousel opens (message box, shop, reward box), and the parts
// of its button bar.

#include <functional>
#include <string>

#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Common.h"
#include "game/rules/Enums.h"
#include "game/ui/frame/UiLook.h"

namespace loglark {

class CarouselScroller;

namespace collection_kit {

struct Backdrop {
    Color top;
    Color bottom;
    Color ambient;
    Color sun;
    float sunIntensity = 1.0f;
};

// The managers the carousels lean on; those that exist already stay and their copies go.
void BuildKeepers(eScene scene);

// The camera that draws the carousel (the UI layer, below the windows), looking along +z from
// `eye`, with its backdrop and the light of the scene.
Camera* BuildCarouselCamera(Vector3 eye, float pitch, float fieldOfView, const Backdrop& look);

// The UI root with the coin counter and the pop-up of revealed coins; returns the canvas the
// scene's own parts go under, before the windows (BuildWindows).
Transform* BuildUiRoot();
// The windows, over the scene's parts: message box, shop, reward box.
void BuildWindows(Transform* canvas);

// The full-screen holder of the scene's own parts (takes no presses itself).
RectTransform* BuildHud(Transform* canvas, const std::string& name);
// Back (top left) and shop (beside the coin counter) buttons; `onBack` is the scene's way out.
void BuildSceneButtons(RectTransform* hud, std::function<void()> onBack);
// The arrows at the sides, gliding the carousel one model over.
void BuildArrows(RectTransform* hud, CarouselScroller* scroller);

// The name of the centred model.
Text* BuildNameLabel(RectTransform* hud, Vector2 position);
// The achievement that opens it: a trophy and its title.
GameObject* BuildAchieveTitle(RectTransform* hud, Vector2 position, Text** title);

// The button bar's parts, all at the same place (one shows at a time).
inline constexpr Vector2 kBarButton{330, 104};
Button* BuildSelectButton(RectTransform* hud, Vector2 position, std::function<void()> onClick);
// A coin price button; `disabled` draws the one shown while the wallet is short.
Button* BuildPriceButton(RectTransform* hud, const std::string& name, Vector2 position, bool disabled, Text** price,
                         std::function<void()> onClick);
Button* BuildLockButton(RectTransform* hud, Vector2 position);
Button* BuildAdsButton(RectTransform* hud, Vector2 position, Text** count, std::function<void()> onClick);
Button* BuildDownloadButton(RectTransform* hud, Vector2 position, std::function<void()> onClick);

}  // namespace collection_kit
}  // namespace loglark
