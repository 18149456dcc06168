#pragma once
// AutokillEffect: a marker on effect objects; it has no behaviour of its own.

#include "game/Common.h"

namespace loglark {

class AutokillEffect : public Component {};

}  // namespace loglark
