#pragma once
// DashCoinCounter: counts the dash coins alive, so that the generator never places a second.

#include "game/Common.h"

namespace loglark {

class DashCoinCounter : public Component {
public:
    static inline int count = 0;

    void Awake() override { ++count; }
    void OnDestroy() override { --count; }
};

}  // namespace loglark
