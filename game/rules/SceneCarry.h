#pragma once
// SceneCarry: what the game keeps in statics, which a scene load leaves as it was: the
// generator's last grab branch and preload count, the loading blind's colour, the popups open,
// the shared backdrop scroll, the scenes seen, and the game-wide events with their listeners.
// The values of the layers above live here and their classes name them under their own names
// (`static inline int& mPopupCount = SceneCarry::now.popupCount;`); the rules' own stay where
// they are. ResetAll puts every one of them back to its start, so that a test begins with the
// game as the program starts it:
//
//   void SetUp() override { EngineTest::SetUp(); SceneCarry::ResetAll(); }
//
// A static that belongs here and is not listed survives from one test to the next unnoticed.

#include "game/rules/Enums.h"
#include "game/rules/Multicast.h"

namespace loglark {

// The plain values SceneCarry holds, all set back at once.
struct SceneCarriedValues {
    // GameManager: the branch index the last grab branch took; trunks preloaded so far;
    // the map every run starts on (--start-map; 0: the player's choice).
    int lastIndexForGrabBranch = -1;
    int preLoadingCount = 0;
    int startMapForTesting = 0;
    // GameFlow: whether the main scene was ever loaded.
    bool isVisitedScene = false;
    // PPopupSystem: the popups open now.
    int popupCount = 0;
    // UiLoadingBlind: whether the blind picks a new colour, and the one it shows.
    bool activeRandomColor = false;
    int selectedColorIndex = 0;
    // RawImageScroll: the offset the shared backdrops follow.
    float moveX = 0.0f;
    float moveY = 0.0f;
};

struct SceneCarry {
    static constinit inline SceneCarriedValues now;

    // The events of the layers above (their listeners remove themselves as they go).
    static constinit inline Multicast<State, State> gameStateChanged;
    static constinit inline Multicast<> playerDie;
    static constinit inline Multicast<> pressStart;
    static constinit inline Multicast<bool> muteStatusChanged;
    static constinit inline Multicast<bool> musicStatusChanged;

    // Every value above and every static of the rules (the wallet's, the score's and the
    // messages' events, the continue price, the scenes seen, the lantern prefabs) back to its
    // start.
    static void ResetAll();
};

}  // namespace loglark
