/*
 * Shows one pattern per showing and hides the rest. A showing first records what it is for, then
 * ChangePattern runs from the bring-in hook, picks an index, switches the image objects and may
 * tint the chosen one. mLastIndex carries the choice over to the next showing.
 */
#include "game/world/UiPatternBackground.h"

#include "engine/ui/Graphic.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void UiPatternBackground::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiPatternBackground::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiPatternBackground::In_BringIn(GameWord gameWord) {
    if (!CanBringInState()) return;
    // Set before the bring-in starts, because ChangePattern reads it from On_BringInBefore.
    mNextBakcgroundFor = gameWord;
    In_BringIn();
}

void UiPatternBackground::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    ChangePattern();
}

void UiPatternBackground::ChangePattern() {
    const int count = static_cast<int>(items.size());
    if (count == 0) return;
    const bool shop = mNextBakcgroundFor == GameWord::Shop && shopPattern >= 0 && shopPattern < count;
    // A look only: drawn from the looks' stream, so the run's draws do not move.
    RandomStream& random = Random::Looks();
    int index = 0;
    if (shop) {
        index = shopPattern;
    } else if (count == 1) {
        index = 0;  // nothing else to show
    } else if (mLastIndex >= 0 && mLastIndex < count) {
        // Uniform over the other patterns, in one draw.
        index = random.Range(0, count - 1);
        // Steps over the last pattern: with 4 patterns and mLastIndex 1, draws of 0, 1, 2 become
        // 0, 2, 3.
        if (index >= mLastIndex) ++index;
    } else {
        index = random.Range(0, count);
    }
    // The shop's pattern is remembered too, so the next random pick avoids it.
    mLastIndex = index;
    for (int i = 0; i < count; ++i)
        if (items[i].image) items[i].image->gameObject()->SetActive(i == index);

    Graphic* image = items[index].image;
    if (!image) return;
    if (shop)
        image->SetColor(shopColor);
    else if (items[index].changeBgColor && !colors.empty())
        image->SetColor(colors[random.Range(0, static_cast<int>(colors.size()))]);
}

}  // namespace loglark
