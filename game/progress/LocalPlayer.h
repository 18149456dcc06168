#pragma once
// LocalPlayer: the highest map the player has reached, on the preference store. Made on demand
// on an object that survives scene loads.

#include "game/Common.h"

namespace loglark {

class LocalPlayer : public Component {
public:
    static inline Ref<LocalPlayer> ins;
    int BestMap = 1;

    static LocalPlayer* Ready();
    void Load();
    void UpdateBestMap(int n);
    bool IsClearMap(int n) const { return BestMap >= n; }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace loglark
