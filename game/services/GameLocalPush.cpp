#include "game/services/GameLocalPush.h"

#include <chrono>
#include <exception>

#include "engine/platform/LocalNotifications.h"
#include "game/data/Chart_Lng.h"
#include "game/data/Msg.h"
#include "game/progress/DailyRewardController.h"
#include "game/progress/ServiceHooks.h"
#include "game/util/SingleInstance.h"

namespace loglark {

using engine::LocalNotifications;

GameLocalPush* GameLocalPush::Ready() {
    if (ins) return ins.get();
    GameObject* go = GameObject::Create("GameLocalPush");
    DontDestroyOnLoad(go);
    auto* push = go->AddComponent<GameLocalPush>();
    TakeInstance(push, ins);
    return push;
}

void GameLocalPush::Awake() { mRandom.InitState(Random::seed() ^ 0x4c6f63616c507368ULL); }

void GameLocalPush::Start_LocalPush_Schedule() {
    if (m_isScheduleing) return;
    m_isScheduleing = true;
    StartCoroutine(Co_LocalPush_Schedule());
}

Routine GameLocalPush::Co_LocalPush_Schedule() {
    while (true) {
        RegistLocalPush_PresentFreeCoin();
        RegistLocalPush_24Hour();
        RegistLocalPush_48Hour();
        co_await WaitForSecondsRealtime(schedulePeriod);
    }
}

std::string GameLocalPush::GetLocalPushDesc() {
    return Chart_Lng::GetText(Msg::LocalPush_Desc_First + mRandom.Range(0, 6));
}

void GameLocalPush::Regist(int id, WallClock::duration delay) {
    std::string title;
    std::string text;
    try {
        title = GetLocalPushDesc();
        text = Msg::LocalPush_Title();
    } catch (const std::exception& e) {
        // A notice is never worth the present it announces: without its texts it is left out.
        // What the id held would come at the old time: it goes too.
        Log::Warning("notice " + std::to_string(id) + " not scheduled: " + e.what());
        LocalNotifications::Cancel(id);
        return;
    }
    // Scheduling under the id replaces what it held: at most one notice per id is pending.
    LocalNotifications::Schedule(id, std::move(title), std::move(text), kSmallIcon, delay);
}

void GameLocalPush::RegistLocalPush_PresentFreeCoin() {
    DailyRewardController* reward =
        DailyRewardController::Instance ? DailyRewardController::Instance.get() : DailyRewardController::Ready();
    Regist(LOCALPUSH_ID_FREE_PRESENT, reward->TimeUntilReward());
}

void GameLocalPush::RegistLocalPush_24Hour() { Regist(LOCALPUSH_ID_24HOUR, std::chrono::hours(24)); }

void GameLocalPush::RegistLocalPush_48Hour() { Regist(LOCALPUSH_ID_48HOUR, std::chrono::hours(48)); }

void GameLocalPush::ClearAllPush() { LocalNotifications::CancelAll(); }

void GameLocalPush::Update() {
    // A notice that comes due while the game runs is shown now.
    LocalNotifications::Pump();
}

void GameLocalPush::OnDisable() { m_isScheduleing = false; }

void GameLocalPush::OnDestroy() { ReleaseInstance(this, ins); }

// The free present asks for its notice through here.
[[maybe_unused]] const bool kPresentNotice = [] {
    ServiceHooks::registPresentNotice = [] { GameLocalPush::Ready()->RegistLocalPush_PresentFreeCoin(); };
    return true;
}();

}  // namespace loglark
