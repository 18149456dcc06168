#pragma once
// GameMessage: the static event hub. A part of the game where something happens raises the
// event; the parts that care subscribe without knowing where it comes from.
//
//   GameMessage::onChangedConcept.Add(this, &SoundManager::OnChangedConcept);   // OnEnable
//   GameMessage::onChangedConcept.Remove(this, &SoundManager::OnChangedConcept);  // OnDisable
//   GameMessage::Event_ChangedConcept(3);
//
// Every list starts with one handler that does nothing, so raising needs no check. The lists
// live for the whole process (across scene loads): subscribers remove themselves when they
// are disabled or destroyed. Main thread only.

#include "game/rules/Enums.h"
#include "game/rules/Multicast.h"

namespace loglark {

class GameMessage {
public:
    GameMessage() = delete;

    // The run's score after a point was added.
    static constinit inline Multicast<int> onChangedPlayerDist;
    // The new map concept, 1 to 10.
    static constinit inline Multicast<int> onChangedConcept;
    // The uncapped map count of the run.
    static constinit inline Multicast<int> onChangedConceptReal;
    // A character bought with coins.
    static constinit inline Multicast<int> onPurchaseChar;
    // The achievement of another game of the maker that was installed.
    static constinit inline Multicast<int> onAppInstalled_achieveId;
    static constinit inline Multicast<> onContinueGame;
    // The shop row that was granted.
    static constinit inline Multicast<int> onPurchaseInapp;
    // The day/night phase just entered.
    static constinit inline Multicast<DayNightState> onChangedDayNightState;
    // A lantern item just owned.
    static constinit inline Multicast<int> onLightItemAdded;
    // An achievement just completed.
    static constinit inline Multicast<int> onAchievementComplete;
    // A character granted as an achievement reward.
    static constinit inline Multicast<int> onCharGetInAchieve;
    // A lantern item granted as an achievement reward.
    static constinit inline Multicast<int> onItemGet_InAchieve;

    static void Event_ChangedPlayerDist(int n) { onChangedPlayerDist.Raise(n); }
    static void Event_ChangedConcept(int _n) { onChangedConcept.Raise(_n); }
    static void Event_ChangedConceptReal(int _n) { onChangedConceptReal.Raise(_n); }
    static void Event_PurchaseChar(int _n) { onPurchaseChar.Raise(_n); }
    static void Event_AppInstalled_AchieveId(int _achieveId) { onAppInstalled_achieveId.Raise(_achieveId); }
    static void Event_ContinueGame() { onContinueGame.Raise(); }
    static void Event_PurchaseInapp(int _inappChartId) { onPurchaseInapp.Raise(_inappChartId); }
    static void Event_ChangedDayNightState(DayNightState _state) { onChangedDayNightState.Raise(_state); }
    static void Event_LightItemAdded(int _id) { onLightItemAdded.Raise(_id); }
    static void Event_AchievementComplete(int _achieveId) { onAchievementComplete.Raise(_achieveId); }
    static void Event_CharGetInAchieve(int _charId) { onCharGetInAchieve.Raise(_charId); }
    static void Event_ItemGet_InAchieve(int _itemId) { onItemGet_InAchieve.Raise(_itemId); }

    // Every list back to its empty handler alone (tests, tools; never during a run).
    static void ResetAll();
};

}  // namespace loglark
