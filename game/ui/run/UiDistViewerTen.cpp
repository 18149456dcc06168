/*
 * Play arms the tick, and Update compares world x positions until the marker arrives. Playing
 * again re-arms it but leaves resetting the colour to the caller.
 */
#include "game/ui/run/UiDistViewerTen.h"

namespace loglark {

void UiDistViewerTen::Play(Transform* tn) {
    imageBox = GetComponent<Image>();
    myTn = transform();
    target = tn;
    mIsPlaying = true;
    mChangedColor = false;
}

void UiDistViewerTen::Update() {
    if (!mIsPlaying || mChangedColor || !target || !myTn) return;
    if (target->position().x >= myTn->position().x) {
        if (imageBox) imageBox->SetColor(Colors::white);
        mChangedColor = true;
    }
}

}  // namespace loglark
