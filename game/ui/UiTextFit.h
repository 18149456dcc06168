#pragma once
// UiTextFit: shrinks a label's font until its text fits its rect, so that the longest of the
// seven languages neither spills over a button nor loses its last line. A label that does not
// wrap must fit its width; a wrapping one must fit its height. The size never goes above
// `maxSize` or below `minSize`; it is worked out again whenever the text or the rect changes.

#include <string>

#include "engine/ui/Text.h"
#include "game/Common.h"

namespace loglark {

class UiTextFit : public Component {
public:
    int maxSize = 40;
    int minSize = 18;

    // Fits the label on the same object now.
    void Fit();

    void OnEnable() override { Fit(); }
    void LateUpdate() override;

private:
    std::string mFittedText;
    Rect mFittedRect;
    int mFittedMax = -1;
};

}  // namespace loglark
