#pragma once
// SafePay: what the player pays for (coins, an ad, a shop row) counts only once the store can
// keep it. Before a payment, whatever waits unsaved is written; a store that takes no writes
// refuses the payment, and the caller tells the player Msg::SaveData_NothingSpent() instead of
// spending anything. A coin payment itself is CoinManager::PayWith, which also refuses when its
// own write fails.

namespace loglark {

class SafePay {
public:
    // True when the store takes writes now (what waited has just been saved).
    static bool StoreReady();
};

}  // namespace loglark
