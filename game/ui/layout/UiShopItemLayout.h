#pragma once
// One slot of the shop's grid: the two backgrounds, the coins the row gives and the two
// buttons, of which the row's kind shows one.

#include "game/Common.h"

namespace loglark {
class UiShopItem;
}

namespace loglark::layout {

UiShopItem* BuildUiShopItem(Transform* grid, Vector2 size, Vector2 position);

}  // namespace loglark::layout
