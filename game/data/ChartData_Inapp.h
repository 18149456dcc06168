#pragma once
// One row of the coin shop.

namespace loglark {

struct ChartData_Inapp {
    int id = 0;
    // Coins the row grants.
    int value = 0;
    // True: granted after a rewarded ad; false: granted when pressed.
    bool is_ads = false;
};

}  // namespace loglark
