#include "game/ui/title/UiLoadingBlind.h"

#include "game/util/SingleInstance.h"

namespace loglark {

void UiLoadingBlind::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiLoadingBlind::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiLoadingBlind::In_BringIn(const std::string& animName) {
    bringInAnimation = animName;
    In_BringIn();
}

void UiLoadingBlind::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    const int count = static_cast<int>(backgroundColors.size());
    if (count == 0) return;
    // A list of another length (another scene's blind) may not hold the stored index.
    if (mSelectedColorIndex < 0 || mSelectedColorIndex >= count) mSelectedColorIndex = 0;
    // With one colour there is no other to draw.
    if (mActiveRandomColor && count >= 2) {
        int next = mSelectedColorIndex;
        while (next == mSelectedColorIndex) next = Random::Looks().Range(0, count);
        mSelectedColorIndex = next;
    }
    if (backgroundImage) backgroundImage->SetColor(backgroundColors[static_cast<std::size_t>(mSelectedColorIndex)]);
}

}  // namespace loglark
