#pragma once
// The enumerations whose numbers travel between parts of the game, are stored in data tables
// or in the preference store. The numbers are fixed: stored data relies on them.

#include <cstdint>

namespace loglark {

// States of the game flow, of every window and of the second ad network's wrapper.
// (The "no state" member is called Null: NULL is taken by the C library.)
enum class State : std::int32_t {
    Null = 0,
    PLAY = 1,
    STOP = 2,
    INITLIZE = 3,
    Prepare = 4,
    GameOver = 5,
    GameReady = 6,
    GameContinue = 7,
    GameOver_Continue = 8,
    GameOver_Reward = 9,
    GameSkipAsk = 10,
    WAITING = 11,
    BRING_IN = 100,
    DISS_MISS = 101,
};

// The state's name as the game's texts and traces write it ("NULL", "PLAY", "Prepare" ...).
constexpr const char* StateName(State s) {
    switch (s) {
        case State::Null: return "NULL";
        case State::PLAY: return "PLAY";
        case State::STOP: return "STOP";
        case State::INITLIZE: return "INITLIZE";
        case State::Prepare: return "Prepare";
        case State::GameOver: return "GameOver";
        case State::GameReady: return "GameReady";
        case State::GameContinue: return "GameContinue";
        case State::GameOver_Continue: return "GameOver_Continue";
        case State::GameOver_Reward: return "GameOver_Reward";
        case State::GameSkipAsk: return "GameSkipAsk";
        case State::WAITING: return "WAITING";
        case State::BRING_IN: return "BRING_IN";
        case State::DISS_MISS: return "DISS_MISS";
    }
    return "?";
}

enum class GameEvent : std::int32_t { Start = 0, Paused = 1, GameOver = 2 };

// Kind of a reward. A stored number outside 1..3 reads as Null.
enum class ItemType : std::int32_t { Null = 0, Character = 1, Gold = 2, Item = 3 };

// How a character or lantern item is unlocked. A stored number outside 1..4 reads as Null.
enum class CharOpenType : std::int32_t { Null = 0, Gold = 1, Inapp = 2, Ads = 3, Achievement = 4 };

// Origin of a reward shown in the result reward box.
enum class RewardFromType : std::int32_t { FreePresent = 0, Achievements = 1 };

// Words passed between windows and their owners.
enum class GameWord : std::int32_t {
    Null = 0,
    Shop = 1,
    Opened = 2,
    Closed = 3,
    CallClose = 4,
    CallOpen = 5,
    Resume = 6,
    ToMain = 7,
    Cancel = 8,
    AskMsg = 100,
    AskShop = 101,
};

// Answer of an ask dialog.
enum class AskResult : std::int32_t { Null = 0, Yes = 1, No = 2, Cancel = 3 };

enum class UiState : std::int32_t { Null = 0, BringInStart = 1, BringInEnd = 2, DissMissStart = 3, DissMissEnd = 4 };

// The scenes.
enum class eScene : std::int32_t { Null = 0, Main = 1, CharacterSelection = 2, Logo = 3, ItemSelection = 4 };

// Phase of the day/night clock.
enum class DayNightState : std::int32_t { Null = 0, Dawn = 1, Day = 2, Dinner = 3, Night = 4, Midnight = 5 };

constexpr const char* DayNightStateName(DayNightState s) {
    switch (s) {
        case DayNightState::Null: return "Null";
        case DayNightState::Dawn: return "Dawn";
        case DayNightState::Day: return "Day";
        case DayNightState::Dinner: return "Dinner";
        case DayNightState::Night: return "Night";
        case DayNightState::Midnight: return "Midnight";
    }
    return "?";
}

// Stored numbers to enumerations: anything outside the listed range becomes Null.
inline ItemType ToItemType(int v) { return v >= 1 && v <= 3 ? static_cast<ItemType>(v) : ItemType::Null; }
inline CharOpenType ToCharOpenType(int v) {
    return v >= 1 && v <= 4 ? static_cast<CharOpenType>(v) : CharOpenType::Null;
}

}  // namespace loglark
