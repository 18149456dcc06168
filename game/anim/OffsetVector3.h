#pragma once
// OffsetVector3: an offset that others read (the runner places its dead effect at its own
// position plus this).

#include "game/Common.h"

namespace loglark {

class OffsetVector3 : public Component {
public:
    Vector3 offset{0.0f, 0.0f, 0.0f};
};

}  // namespace loglark
