/*
 * Plays the game through queued touch events. Each Pump notes a change of game state, lets an open
 * dialog go first, then gives the frame to the run or to the menus. In a run the world is read
 * into a view, the brain decides on it and the hand picks the frame to tap; in the menus, buttons
 * are looked up under the windows that are up. Either way a raycast must find the target on top
 * before a tap goes out. mNextMenuTap spaces the menu taps but not the roll taps.
 */
#include "play/AutoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/runner/ParentPlayerController.h"
#include "game/runner/PlayerController.h"
#include "game/ui/frame/PUiBase.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/results/UiContinue.h"
#include "game/ui/results/UiResultRewardBox.h"
#include "game/ui/results/UiSimpleAsk_AdsForContinue.h"
#include "game/ui/results/UiSimpleAsk_CoinForContinue.h"
#include "game/ui/results/UiSimpleAsk_FreeCoin.h"
#include "game/ui/results/UiSimpleAsk_FreePresent.h"
#include "game/ui/run/UiInputCheck.h"
#include "game/ui/run/UiMapSkip.h"
#include "game/ui/services/UiTestAd.h"
#include "game/ui/title/UiMenuButtons.h"
#include "game/ui/title/UiRewardBox.h"

namespace loglark_play {

using namespace engine;
using loglark::State;

namespace {

// Between two taps on windows: long enough for a window to answer the first.
constexpr double kMenuTapGap = 0.3;
// While the continue offer counts down, a tap skips one number.
constexpr double kHurryTapGap = 0.12;
// After taking an offer: time for what it opens (an ad, a message) to come up first.
constexpr double kOfferTapGap = 1.0;

// The offers, one bit each, so that each is tried once per visit of a screen.
enum Offer : unsigned {
    kSkipByAds = 1u << 0,
    kSkipByCoin = 1u << 1,
    kContinueByAds = 1u << 2,
    kContinueByCoin = 1u << 3,
    kFreePresent = 1u << 4,
    kFreeCoin = 1u << 5,
    kTitlePresent = 1u << 6,
};

// Accepts null, so a window whose `ins` is not set simply counts as not up.
bool Up(const loglark::PUiBase* window) {
    return window && window->gameObject()->activeInHierarchy() && window->isBroughtIn();
}

}  // namespace

AutoPlayer::AutoPlayer(const Settings& settings) : mSettings(settings), mHand(settings.seed, settings.skill) {
    mHits.reserve(16);
}

// Depth first, a parent before its children. An inactive object ends the search of its whole
// branch, so a hidden element never hides an active one of the same name further on. A null root
// gives null, which lets callers chain lookups.
GameObject* AutoPlayer::FindNamed(GameObject* root, std::string_view name) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    if (root->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (GameObject* found = FindNamed(root->child(i), name)) return found;
    return nullptr;
}

bool AutoPlayer::ScreenCentre(const GameObject& element, Vector2& point) {
    const auto* rt = dynamic_cast<const RectTransform*>(element.transform());
    const Canvas* canvas = element.GetComponentInParent<Canvas>();
    if (!rt || !canvas) return false;
    const auto corners = rt->GetWorldCorners();
    // Corners 0 and 2 are opposite, so their midpoint is the centre even when the element is
    // rotated or scaled.
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const Camera* cam = canvas->rootCanvas()->drawingCamera();
    // Without a drawing camera the canvas's world coordinates are used as screen coordinates
    // directly.
    const Vector3 screen = cam ? cam->WorldToScreenPoint(centre) : centre;
    point = {screen.x, screen.y};
    return true;
}

bool AutoPlayer::Reaches(Vector2 point, const GameObject& target) {
    EventSystem* events = EventSystem::current();
    if (!events) return false;
    events->RaycastAll(point, mHits);
    if (mHits.empty() || !mHits.front().gameObject) return false;
    const GameObject* top = mHits.front().gameObject;
    // The topmost hit may be a label or icon inside the button, so a descendant of the target
    // counts as the target.
    return top == &target || top->transform()->IsChildOf(target.transform());
}

void AutoPlayer::Tap(Vector2 point) {
    Input::QueueEvent(InputEvent::TouchDown(0, point));
    Input::QueueEvent(InputEvent::TouchUp(0, point));
    ++mTaps;
}

// Returns true only when a tap was really queued, and only then starts the menu gap. Callers rely
// on this to try another button, or the same one again next frame, after a false.
bool AutoPlayer::TapButtonObject(GameObject* go) {
    if (!go) return false;
    const Button* button = go->GetComponent<Button>();
    if (!button || !button->IsInteractable()) return false;
    Vector2 p;
    if (!ScreenCentre(*go, p) || !Reaches(p, *go)) return false;
    Tap(p);
    mNextMenuTap = Time::unscaledTime() + kMenuTapGap;
    return true;
}

bool AutoPlayer::TapButton(GameObject* root, std::string_view name) { return TapButtonObject(FindNamed(root, name)); }

bool AutoPlayer::TapInputBox() {
    const loglark::UiInputCheck* check = loglark::UiInputCheck::ins;
    GameObject* box = check ? check->m_inputBox.get() : nullptr;
    if (!box || !box->activeInHierarchy()) return false;
    // The last good spot is tested again before each use, since something may have come up over
    // it; only then are the other spots searched.
    if (mHasBoxPoint && Reaches(mBoxPoint, *box)) {
        Tap(mBoxPoint);
        return true;
    }
    // Somewhere on the box that no button or label of the HUD covers.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Fractions of the screen's width and height, tried in order: on a 1000 by 2000 screen the
    // first is (500, 800).
    static constexpr float kSpots[][2] = {{0.5f, 0.4f}, {0.5f, 0.25f}, {0.3f, 0.4f},
                                          {0.7f, 0.4f}, {0.5f, 0.6f},  {0.2f, 0.2f}};
    for (const auto& s : kSpots) {
        const Vector2 p{w * s[0], h * s[1]};
        if (Reaches(p, *box)) {
            mBoxPoint = p;
            mHasBoxPoint = true;
            Tap(p);
            return true;
        }
    }
    return false;
}

// True means the frame is used up and Pump does nothing more in it. A message or reward box that
// is up but has no button to press yet gives false, so the frame goes on to the state's own taps.
bool AutoPlayer::CloseDialogs() {
    // A test ad is watched to its end: its close button shows only then. Nothing else is
    // tapped while it is up.
    if (loglark::UiTestAd* ad = loglark::UiTestAd::ins; ad && ad->IsShowing()) {
        TapButton(ad->gameObject(), "BtnClose");
        return true;
    }
    // A message (an ad not ready, too few coins for the shop) is answered "no" or "OK".
    if (loglark::UiMsg* msg = loglark::UiMsg::ins; Up(msg)) {
        GameObject* root = msg->gameObject();
        // The order decides the answer: the refusal is tried first, and the chain stops at the
        // first button that takes a tap.
        return TapButton(root, "BtnNoThanks") || TapButton(root, "BtnOk") || TapButton(root, "BtnClose");
    }
    if (loglark::UiResultRewardBox* box = loglark::UiResultRewardBox::ins; Up(box)) {
        GameObject* root = box->gameObject();
        return TapButton(root, "BtnOpen") || TapButton(root, "BtnOk");
    }
    return false;
}

// `bar` names a part of the window to search in, for a window with several offers whose buttons
// share a name; empty searches the whole window.
bool AutoPlayer::TakeOffer(loglark::PUiBase* window, std::string_view bar, int offer, std::string_view button) {
    if (!mSettings.acceptOffers || (mOffersTried & static_cast<unsigned>(offer)) || !Up(window)) return false;
    GameObject* root = window->gameObject();
    if (!bar.empty()) root = FindNamed(root, bar);
    if (!TapButton(root, button)) return false;
    // Marked only after the tap went out, so an offer whose button cannot be pressed yet is tried
    // again in later frames.
    mOffersTried |= static_cast<unsigned>(offer);
    // Replaces the shorter gap that TapButtonObject has just set, so it must come after the tap.
    mNextMenuTap = Time::unscaledTime() + kOfferTapGap;
    return true;
}

void AutoPlayer::MenuFrame(loglark::GameManager& gm) {
    using namespace loglark;
    switch (gm.GetState()) {
        case State::Prepare:
            // The title's free-coin box opens the present when it is due (else it only clicks).
            if (TakeOffer(UiRewardBox::ins, "", kTitlePresent, "BtnBox")) break;
            if (Up(UiMenuButtons::ins)) TapButton(UiMenuButtons::ins->gameObject(), "BtnPlay");
            break;
        case State::GameSkipAsk:
            if (!Up(UiMapSkip::ins)) break;
            // The ad is tried before the coins. Cancel is reached only in a frame where neither
            // offer was tapped: at once without acceptOffers, else once the offers are used up or
            // cannot be pressed.
            if (TakeOffer(UiMapSkip::ins, "Ads", kSkipByAds) || TakeOffer(UiMapSkip::ins, "Coin", kSkipByCoin)) break;
            TapButton(UiMapSkip::ins->gameObject(), "BtnCancel");
            break;
        case State::GameOver_Continue:
            if (TakeOffer(UiSimpleAsk_AdsForContinue::ins, "", kContinueByAds) ||
                TakeOffer(UiSimpleAsk_CoinForContinue::ins, "", kContinueByCoin))
                break;
            // Nothing taken: hurry the count-down along, a number a tap.
            if (UiContinue* cont = UiContinue::ins; Up(cont)) {
                if (Button* skip = cont->gameObject()->GetComponentInChildren<Button>();
                    skip && TapButtonObject(skip->gameObject()))
                    mNextMenuTap = Time::unscaledTime() + kHurryTapGap;
            }
            break;
        case State::GameOver_Reward:
            if (TakeOffer(UiSimpleAsk_FreePresent::ins, "", kFreePresent) ||
                TakeOffer(UiSimpleAsk_FreeCoin::ins, "", kFreeCoin))
                break;
            if (Up(UiMenuButtons::ins)) TapButton(UiMenuButtons::ins->gameObject(), "BtnPlay");
            break;
        default: break;
    }
}

// The order matters: the view is filled first, the decision is made from it, and the hand then
// judges that decision in the same frame. Roll timing runs on game time, whereas the menu gaps use
// unscaled time and so run on while game time is stopped.
void AutoPlayer::PlayFrame(loglark::GameManager& gm) {
    loglark::PlayerController* runner = gm.playerController.get();
    if (!runner) return;
    mReader.Read(gm, *runner, loglark::ParentPlayerController::ins.get(), mView);
    mDecision = BotBrain::Decide(mView);
    // While the runner cannot take a tap, the hand returns early and keeps its plan.
    const bool canTap = runner->isPlayerRunning && !runner->touchDisable && !runner->isRotatingTrunk;
    // TapInputBox runs only when the hand comes down, and only a tap that found the box free is
    // counted. If it is covered, the hand has already dropped its plan and makes a new one in a
    // later frame.
    if (mHand.Update(mDecision, canTap, Time::time()) && TapInputBox()) ++mRollTaps;
}

void AutoPlayer::Pump() {
    loglark::GameManager* gm = loglark::GameManager::Instance.get();
    if (!gm) return;
    const int state = static_cast<int>(gm->GetState());
    if (state != mLastState) {
        // A new state brings other windows and perhaps another run: offers may be tried again, the
        // hand's plan is dropped and the spot on the input box is looked for afresh.
        mLastState = state;
        mOffersTried = 0;
        mHand.Reset();
        mHasBoxPoint = false;
    }
    // A message left over the game (an offer's answer) is closed first, whatever the state.
    if (Time::unscaledTime() < mNextMenuTap) {
        // During the gap a run goes on without looking at dialogs, while the menus wait: an offer
        // taken at 10.0 seconds holds them until 11.0.
        if (gm->GetState() != State::PLAY) return;
    } else if (CloseDialogs()) {
        return;
    }
    if (gm->GetState() == State::PLAY) {
        PlayFrame(*gm);
    } else {
        MenuFrame(*gm);
    }
}

}  // namespace loglark_play
