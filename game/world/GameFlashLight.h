#pragma once
// GameFlashLight: the lantern. The item the player chose hangs under a holder that moves with
// the runner; the holder is on in the dark parts of the day while the game is played.

#include "game/Common.h"

namespace loglark {

class GameFlow;

class GameFlashLight : public Component {
public:
    static inline Ref<GameFlashLight> ins;

    Ref<GameObject> target1;   // the lantern item attached now
    Ref<GameObject> itemRoot;  // its holder; active = lantern on
    Ref<GameFlow> m_gm;

    void AttachCurrentLightItem();
    void TurnOn();
    void TurnOff();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace loglark
