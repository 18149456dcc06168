/*
 * Shows a canvas group's object and fades it from a set start alpha, so a group that was switched
 * off can be brought back.
 */
#include "game/anim/PAnimUiAlpha3.h"

namespace loglark {

void PAnimUiAlpha3::Play() { StartStep(false); }

void PAnimUiAlpha3::Stop() { KillAll(); }

void PAnimUiAlpha3::FillTargetByCommonTarget() { FillCanvasGroupTarget(target); }

void PAnimUiAlpha3::FillDelayByCommonTarget() { FillDelay(); }

void PAnimUiAlpha3::Action() {
    if (!RequireTarget(target != nullptr, "PAnimUiAlpha3")) return;
    target->gameObject()->SetActive(true);
    if (easeTime > 0.0f) target->SetAlpha(startAlpha);
    FadeTo(target, endAlpha, ease);
}

}  // namespace loglark
