#pragma once
// UiMainScore: the score panel: the run's score (shown by UIManager from the first PLAY on)
// and the best score. UIManager writes both texts every frame.

#include "engine/ui/Text.h"
#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiMainScore : public PUiBase {
public:
    static inline Ref<UiMainScore> ins;

    // The two texts, for the scene to hand to UIManager (its `score` and `bestScore`).
    Ref<Text> lbScore;
    Ref<Text> lbBestScore;

    void On_Awake() override;
    void On_Destroy() override;
};

}  // namespace loglark
