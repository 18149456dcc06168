/*
 * Checks that a canvas group is set when the step acts, then hands the fade to FadeTo with
 * endAlpha and ease.
 */
#include "game/anim/PAnimUiAlpha.h"

namespace loglark {

void PAnimUiAlpha::Play() { StartStep(true); }

void PAnimUiAlpha::Stop() { KillAll(); }

void PAnimUiAlpha::FillTargetByCommonTarget() { FillCanvasGroupTarget(target); }

void PAnimUiAlpha::FillDelayByCommonTarget() { FillDelay(); }

void PAnimUiAlpha::Action() {
    if (!RequireTarget(target != nullptr, "PAnimUiAlpha")) return;
    FadeTo(target, endAlpha, ease);
}

}  // namespace loglark
