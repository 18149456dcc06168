/*
 * Steps down from the largest font size to the first one that fits, and remembers the text, rect
 * and maximum used, so that a frame without changes costs only a comparison.
 */
#include "game/ui/UiTextFit.h"

#include "engine/ui/RectTransform.h"

namespace loglark {

void UiTextFit::LateUpdate() {
    Text* text = GetComponent<Text>();
    if (!text || !text->rectTransform()) return;
    if (text->text() == mFittedText && text->rectTransform()->rect() == mFittedRect && mFittedMax == maxSize)
        return;
    Fit();
}

void UiTextFit::Fit() {
    Text* text = GetComponent<Text>();
    if (!text || !text->rectTransform()) return;
    const Rect r = text->rectTransform()->rect();
    const bool wraps = text->horizontalOverflow() == HorizontalWrapMode::Wrap;
    int size = maxSize;
    for (;; --size) {
        text->SetFontSize(size);
        const bool fits = wraps ? text->preferredHeight() <= r.height : text->preferredWidth() <= r.width;
        // At minSize the loop ends even if the text still overflows.
        if (fits || size <= minSize) break;
    }
    mFittedText = text->text();
    mFittedRect = r;
    mFittedMax = maxSize;
}

}  // namespace loglark
