#pragma once
// UiSprites: the window look, drawn in code and registered as sprites under "UI/...": rounded
// cream panels and their soft shadow, chunky buttons in four colours, the coin, a glow, and the
// icons of the buttons and offer bars. Textures are drawn at twice the size they show at on the 1280 x 720
// reference (200 pixels per unit), so edges stay smooth on phone screens; the same call always
// gives the same pixels.

#include <memory>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace loglark_content {

class UiSprites {
public:
    UiSprites() = delete;

    // Registers every sprite under its path (again after Resources::Clear); each is drawn on
    // its first load.
    static void Register();

    // A rounded panel, nine-sliced: cream with a warm rim.
    static std::shared_ptr<engine::Sprite> Panel();
    // The panel's shadow: soft dark edges, nine-sliced.
    static std::shared_ptr<engine::Sprite> PanelShadow();
    // A button face from `top` to `bottom` on a darker lip, nine-sliced.
    static std::shared_ptr<engine::Sprite> Button(engine::Color top, engine::Color bottom, engine::Color lip);
    // A gold coin: rim, border, field and a raised star.
    static std::shared_ptr<engine::Sprite> Coin();
    // A white radial glow.
    static std::shared_ptr<engine::Sprite> Glow();
    // White icons for buttons: a play sign in a ring, a gift; and a dark clock for panels.
    static std::shared_ptr<engine::Sprite> IconVideo();
    static std::shared_ptr<engine::Sprite> IconGift();
    static std::shared_ptr<engine::Sprite> IconClock();
    // White icons of the HUD and the windows' buttons, tinted by their images.
    static std::shared_ptr<engine::Sprite> IconClose();
    static std::shared_ptr<engine::Sprite> IconPause();
    static std::shared_ptr<engine::Sprite> IconPlay();
    // Chevrons of a list's page buttons.
    static std::shared_ptr<engine::Sprite> IconNext();
    static std::shared_ptr<engine::Sprite> IconPrev();
    static std::shared_ptr<engine::Sprite> IconPodium();
    static std::shared_ptr<engine::Sprite> IconTrophy();
    static std::shared_ptr<engine::Sprite> IconFigure();
    static std::shared_ptr<engine::Sprite> IconLantern();
    static std::shared_ptr<engine::Sprite> IconGear();
    static std::shared_ptr<engine::Sprite> IconSpeaker();
    static std::shared_ptr<engine::Sprite> IconNote();
    static std::shared_ptr<engine::Sprite> IconStar();
    // A wrapped present in its own colours (the reward boxes).
    static std::shared_ptr<engine::Sprite> GiftBox();

    // The studio's logo for the logo screen: its emblem (a lark singing on a log before a
    // rising sun, in a round badge with a gold rim) over its name, on a clear ground.
    static std::shared_ptr<engine::Sprite> StudioLogo();
    // The game's name as its logo: chunky rounded letters in a warm gradient with a dark
    // outline, a drop of depth beneath and a gloss on top, each letter tilted a little; reads
    // on clouds and on dark skies alike.
    static std::shared_ptr<engine::Sprite> TitleLogo();
};

}  // namespace loglark_content
