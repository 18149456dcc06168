#pragma once
// CoinController: a coin that turns on its own up axis (2 degrees a frame) and bobs half a unit
// up and down (0.5 s each way, game time) until `stop` is set.

#include "game/Common.h"

namespace loglark {

class CoinController : public Component {
public:
    bool bounce = false;
    bool rotate = false;
    bool stop = false;

    void Start() override;

private:
    Routine Co_Rotate();
    Routine Co_Bounce();
};

}  // namespace loglark
