#pragma once
// ColorCatch: a colour kept on an object for others to read.

#include "game/Common.h"

namespace loglark {

class ColorCatch : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace loglark
