#pragma once
// UiLoadingBlind: the coloured screen that covers the game while it loads. The logo scene
// picks a new colour each time (SetRandomColor(true)); the main scene turns the choice off so
// that it shows the logo scene's colour again. The choice lives in statics, across scenes.

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/rules/SceneCarry.h"
#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiLoadingBlind : public PUiBase {
public:
    static inline Ref<UiLoadingBlind> ins;
    static inline bool& mActiveRandomColor = SceneCarry::now.activeRandomColor;
    static inline int& mSelectedColorIndex = SceneCarry::now.selectedColorIndex;

    Ref<Image> backgroundImage;
    std::vector<Color> backgroundColors;

    static void SetRandomColor(bool b) { mActiveRandomColor = b; }

    using PUiBase::In_BringIn;
    // Uses `animName` for this and later bring-ins.
    void In_BringIn(const std::string& animName);

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;
};

}  // namespace loglark
