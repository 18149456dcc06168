#pragma once
// UiTextFit: shrinks a label's font until its text fits its rect, so that the longest of the
// seven languages neither spills over a button nor loses its last line. The size never goes
// above `maxSize` or below `minSize`.
//
// The fit itself is the label's best fit (Text::SetResizeTextForBestFit): it is part of the
// label's layout, so it is worked out with the measurer and the rect the label is drawn with,
// in the very frame the text, the rect or the fonts change.

#include "engine/ui/Text.h"
#include "game/Common.h"

namespace loglark {

class UiTextFit : public Component {
public:
    int maxSize = 40;
    int minSize = 18;

    // Hands the sizes to the label on the same object.
    void Fit();
    // The size the label is drawn at.
    int fittedSize() const;

    void Awake() override { Fit(); }
    void OnEnable() override { Fit(); }
    // Sizes changed since: handed on.
    void LateUpdate() override { Fit(); }
};

}  // namespace loglark
