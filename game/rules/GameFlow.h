#pragma once
// GameFlow: the game's flow as the windows, the runner and the world see it. The flow itself
// (GameManager) sits above them and shows their windows; they ask it only for its state, the few
// commands their buttons give, and how the world root they turn turns. It raises GameStateChanged
// on entering Prepare, GameSkipAsk, GameReady and PLAY: (new state, previous).
//
//   if (GameFlow* flow = GameFlow::current) flow->OnPuaseGame();
//   GameFlow::GameStateChanged.Add(this, &Me::OnStateChanged);      // OnEnable
//
// `current` is the flow of the scene loaded now, null in the collection scenes.

#include "game/Common.h"
#include "game/rules/Enums.h"
#include "game/rules/Multicast.h"
#include "game/rules/SceneCarry.h"

namespace loglark {

class GameFlow : public Component {
public:
    static inline Ref<GameFlow> current;
    // Whether the main scene was ever loaded: the collections return to it.
    static inline bool& isVisitedScene = SceneCarry::now.isVisitedScene;
    static inline Multicast<State, State>& GameStateChanged = SceneCarry::gameStateChanged;

    // The world root's turn: degrees a second, and every how many points of the score the
    // direction of the turns changes (from map concept 2 on; 0: never).
    float trunkRotatingSpeed = 500.0f;
    int changeRotateDirectionScore = 20;

    virtual State GetState() const = 0;
    virtual bool CanLanternUse() const = 0;
    virtual void In_GameReady(int _mapJump) = 0;
    virtual void In_GameOver() = 0;
    virtual void RestartGame(float delay) = 0;
    virtual void OnPuaseGame() = 0;
    virtual void BtnPlayGame() = 0;
};

}  // namespace loglark
