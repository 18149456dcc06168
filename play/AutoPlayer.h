#pragma once
// AutoPlayer: the bot (--autoplay). An input source like a finger: each frame it looks at the
// game (the windows that are up, the trunks ahead of the runner) and taps the screen where a
// player would: the play button on the title, cancel on the map-skip offer, the count-down of
// the continue offer to hurry it (or the offers themselves with acceptOffers), the play button
// of the result screen, and the full-screen input box during a run, when the brain (BotBrain)
// wants a roll and the hand (BotHand) gets there.
//
// Every tap lands where the button is drawn, found through the camera its canvas draws with,
// and only when that button is what a finger there would press (nothing drawn over it, it is
// interactable, its window fully in). Taps are a finger's: down and up in one frame.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/math/Math.h"
#include "engine/ui/EventSystem.h"
#include "play/BotHand.h"
#include "play/BotWorldReader.h"

namespace engine {
class GameObject;
}

namespace loglark {
class GameManager;
class PUiBase;
}  // namespace loglark

namespace loglark_play {

class AutoPlayer final : public engine::InputSource {
public:
    struct Settings {
        std::uint64_t seed = 0;
        // Take every offer it can: continue by ad, then by coins, free coins, the map skip.
        bool acceptOffers = false;
        BotSkill skill;
    };

    explicit AutoPlayer(const Settings& settings);

    void Pump() override;

    long taps() const { return mTaps; }
    long rollTaps() const { return mRollTaps; }
    const BotDecision& lastDecision() const { return mDecision; }

    // The screen point at the centre of a UI element (through the camera its canvas draws
    // with); false when the element has no canvas.
    static bool ScreenCentre(const engine::GameObject& element, engine::Vector2& point);
    // The first active object named `name` at or below `root`.
    static engine::GameObject* FindNamed(engine::GameObject* root, std::string_view name);

private:
    void PlayFrame(loglark::GameManager& gm);
    void MenuFrame(loglark::GameManager& gm);
    bool CloseDialogs();
    bool TakeOffer(loglark::PUiBase* window, std::string_view bar, int offer, std::string_view button = "Btn");
    // Taps the button at or below `root` named `name` if a finger could press it now.
    bool TapButton(engine::GameObject* root, std::string_view name);
    bool TapButtonObject(engine::GameObject* button);
    bool Reaches(engine::Vector2 point, const engine::GameObject& target);
    bool TapInputBox();
    void Tap(engine::Vector2 point);

    Settings mSettings;
    BotWorldReader mReader;
    BotHand mHand;
    BotView mView;
    BotDecision mDecision;
    std::vector<engine::RaycastResult> mHits;
    engine::Vector2 mBoxPoint{0, 0};
    bool mHasBoxPoint = false;
    double mNextMenuTap = 0;  // unscaled time
    int mLastState = -1;
    unsigned mOffersTried = 0;  // bits: offers taken since the state last changed
    long mTaps = 0;
    long mRollTaps = 0;
};

}  // namespace loglark_play
