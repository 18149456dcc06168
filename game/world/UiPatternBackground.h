#pragma once
// UiPatternBackground: a decorative window backdrop. Each showing picks one of its patterns at
// random (never the one shown last), and may tint it with a random colour; a showing for the
// shop always takes the shop's pattern and tint.
//
//   UiPatternBackground::ins->In_BringIn(GameWord::Shop);

#include <vector>

#include "game/rules/Enums.h"
#include "game/ui/frame/PUiBase.h"

namespace engine {
class Graphic;
}

namespace loglark {

struct UiPatternBackgroundInfo {
    Ref<Graphic> image;          // the pattern's image; its object is switched with it
    bool changeBgColor = false;  // takes a random tint of `colors`
};

class UiPatternBackground : public PUiBase {
public:
    static inline Ref<UiPatternBackground> ins;

    GameWord mNextBakcgroundFor = GameWord::Null;
    std::vector<Color> colors;
    int mLastIndex = -1;
    std::vector<UiPatternBackgroundInfo> items;
    int shopPattern = 0;
    Color shopColor{1, 1, 1, 1};

    using PUiBase::In_BringIn;
    void In_BringIn(GameWord gameWord);
    void ChangePattern();

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;
};

}  // namespace loglark
