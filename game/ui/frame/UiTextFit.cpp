/*
 * Hands the size limits to the label's own best fit; with no Text, Fit does nothing and fittedSize
 * answers maxSize.
 */
#include "game/ui/frame/UiTextFit.h"

namespace loglark {

void UiTextFit::Fit() {
    Text* text = GetComponent<Text>();
    if (!text) return;
    text->SetResizeTextForBestFit(true);
    if (text->resizeTextMinSize() != minSize || text->resizeTextMaxSize() != maxSize)
        text->SetResizeTextSizes(minSize, maxSize);
}

int UiTextFit::fittedSize() const {
    const Text* text = GetComponent<Text>();
    return text ? text->fittedFontSize() : maxSize;
}

}  // namespace loglark
