#pragma once
// ItemSelection_Item_Updater: while the lantern carousel is open, a lantern that an
// achievement hands out is lit there at once.

#include "game/Common.h"

namespace loglark {

class ItemSelection_Item_Updater : public Component {
public:
    void OnItemGet_InAchieve(int itemId);

    void Start() override;
    void OnDestroy() override;

private:
    bool mSubscribed = false;
};

}  // namespace loglark
