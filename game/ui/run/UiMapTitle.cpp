/*
 * Names the map in a banner on each concept change. Play switches the object on, sets the title
 * and starts a coroutine that waits out midnight, shows the banner and switches the object off
 * again. Because the object is inactive between shows, the subscription lasts from Awake to
 * OnDestroy instead of following enable and disable.
 */
#include "game/ui/run/UiMapTitle.h"

#include "game/data/Msg.h"
#include "game/rules/GameMessage.h"
#include "game/util/SingleInstance.h"
#include "game/world/GameDayNight.h"

namespace loglark {

namespace {
// A map number outside 1 to 10 gets the literal title "Null".
std::string TitleOf(int mapId) {
    switch (mapId) {
        case 1: return Msg::MAP_TITLE_01();
        case 2: return Msg::MAP_TITLE_02();
        case 3: return Msg::MAP_TITLE_03();
        case 4: return Msg::MAP_TITLE_04();
        case 5: return Msg::MAP_TITLE_05();
        case 6: return Msg::MAP_TITLE_06();
        case 7: return Msg::MAP_TITLE_07();
        case 8: return Msg::MAP_TITLE_08();
        case 9: return Msg::MAP_TITLE_09();
        case 10: return Msg::MAP_TITLE_10();
        default: return "Null";
    }
}

// False without a day/night clock, so the banner then shows without waiting.
bool AtMidnight() { return GameDayNight::ins && GameDayNight::ins->dayNightState == DayNightState::Midnight; }
}  // namespace

void UiMapTitle::Awake() {
    TakeInstance(this, ins);
    if (anim) anim->SetActive(false);
    gameObject()->SetActive(false);
    AddEvent();
}

void UiMapTitle::OnDestroy() {
    ReleaseInstance(this, ins);
    RevEvent();
}

void UiMapTitle::AddEvent() {
    // The flag lets a repeated call do nothing, so the handler is registered once at most.
    if (mActiveEvent) return;
    mActiveEvent = true;
    GameMessage::onChangedConcept.Add(this, &UiMapTitle::OnConcepChanged);
}

void UiMapTitle::RevEvent() {
    if (!mActiveEvent) return;
    mActiveEvent = false;
    GameMessage::onChangedConcept.Remove(this, &UiMapTitle::OnConcepChanged);
}

void UiMapTitle::Play(int mapId) {
    gameObject()->SetActive(true);
    if (lbTitle) lbTitle->SetText(TitleOf(mapId));
    // Under an inactive parent no routine can run.
    if (gameObject()->activeInHierarchy()) StartCoroutine(Co_Show());
}

Routine UiMapTitle::Co_Show() {
    while (AtMidnight()) co_await NextFrame();
    if (anim) anim->SetActive(true);
    // Real time, so a frozen time scale does not hold the banner up.
    co_await WaitForSecondsRealtime(kShowSeconds);
    if (anim) anim->SetActive(false);
    gameObject()->SetActive(false);
}

}  // namespace loglark
