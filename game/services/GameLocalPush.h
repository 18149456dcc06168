#pragma once
// GameLocalPush: the game's local notifications: the notice that the next free present is due
// (id 1) and the reminders after 24 and 48 hours without the game (ids 2 and 3). Made once per
// process; while it runs it schedules all three again every hour, so the reminders fire only
// after a day or two away, and id 1 again whenever a free present is taken.
//
// Each notice's text is LocalPush_Title and its title one of LocalPush_Desc_0..5, drawn anew
// each time, in the player's language; times come from the one wall clock. Scheduling an id
// replaces what it held (engine::LocalNotifications). The draws come from a stream of the seed
// of their own: the texts never move the run's numbers.

#include <string>

#include "engine/core/Random.h"
#include "engine/platform/WallClock.h"
#include "game/Common.h"

namespace loglark {

class GameLocalPush : public Component {
public:
    static inline Ref<GameLocalPush> ins;

    static constexpr int LOCALPUSH_ID_FREE_PRESENT = 1;
    static constexpr int LOCALPUSH_ID_24HOUR = 2;
    static constexpr int LOCALPUSH_ID_48HOUR = 3;
    static constexpr const char* kSmallIcon = "isn_icon";

    // Real seconds between two passes of the schedule.
    float schedulePeriod = 3600.0f;
    // While set, Start_LocalPush_Schedule starts nothing; cleared when the notifier is disabled.
    bool m_isScheduleing = false;

    static GameLocalPush* Ready();
    void Start_LocalPush_Schedule();
    void RegistLocalPush_PresentFreeCoin();
    void RegistLocalPush_24Hour();
    void RegistLocalPush_48Hour();
    std::string GetLocalPushDesc();
    // kept: part of the game's interface; nothing calls it yet.
    void ClearAllPush();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine Co_LocalPush_Schedule();
    void Regist(int id, WallClock::duration delay);

    RandomStream mRandom;
};

}  // namespace loglark
