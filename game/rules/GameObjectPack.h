#pragma once
// GameObjectPack: the branch variants of one map concept.

#include <vector>

#include "game/Common.h"

namespace loglark {

class GameObjectPack : public Component {
public:
    std::vector<Prefab> items;
};

}  // namespace loglark
