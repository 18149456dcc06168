#pragma once
// RewardEventData: one reward as the result reward box shows it: where it comes from, the
// achievement (0 for the free present), what it is and how much (a character id, a number of
// coins or a lantern-item id).

#include <cstdint>

#include "game/rules/Enums.h"

namespace loglark {

struct RewardEventData {
    RewardFromType rewardFrom = RewardFromType::FreePresent;
    std::int32_t id = 0;
    ItemType itemType = ItemType::Null;
    std::int32_t value = 0;

    friend bool operator==(const RewardEventData&, const RewardEventData&) = default;
};

}  // namespace loglark
