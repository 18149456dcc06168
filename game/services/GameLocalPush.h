#pragma once
// GameLocalPush: the local notifications of the game (the free present due, the 24- and
// 48-hour reminders). Made once per process.

#include "game/Common.h"

namespace loglark {

class GameLocalPush : public Component {
public:
    static inline Ref<GameLocalPush> ins;

    static GameLocalPush* Ready();
    void Start_LocalPush_Schedule();
    void RegistLocalPush_PresentFreeCoin();

    void OnDestroy() override;
};

}  // namespace loglark
