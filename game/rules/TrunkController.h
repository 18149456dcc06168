#pragma once
// TrunkController: marks a trunk of the line.

#include "game/Common.h"

namespace loglark {

class TrunkController : public Component {
public:
    bool isMoved = false;
};

}  // namespace loglark
