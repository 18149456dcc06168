#pragma once
// PUiDepth: a marker on UI objects; it has no data and no behaviour.

#include "game/Common.h"

namespace loglark {

class PUiDepth : public Component {};

}  // namespace loglark
