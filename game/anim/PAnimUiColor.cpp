/*
 * Tints a UI graphic by tweening its colour to an end colour. FillTargetByCommonTarget looks up
 * the Graphic itself, and a common target without an object clears the target.
 */
#include "game/anim/PAnimUiColor.h"

#include "game/anim/PAnim_CommonTarget.h"

namespace loglark {

void PAnimUiColor::Play() { StartStep(true); }

void PAnimUiColor::Stop() { KillAll(); }

void PAnimUiColor::FillTargetByCommonTarget() {
    if (auto* common = CommonTarget()) target = common->target ? common->target->GetComponent<Graphic>() : nullptr;
}

void PAnimUiColor::FillDelayByCommonTarget() { FillDelay(); }

void PAnimUiColor::Action() {
    if (!RequireTarget(target != nullptr, "PAnimUiColor")) return;
    if (easeTime <= 0.0f) {
        target->SetColor(endColor);
        return;
    }
    Ref<Graphic> graphic = target;
    // The callbacks hold their own handle and test it on each call, since the graphic may be
    // destroyed while the tween runs.
    Run(Tweens::To([graphic] { return graphic ? graphic->color() : Color(1.0f); },
                   [graphic](const Color& c) {
                       if (graphic) graphic->SetColor(c);
                   },
                   endColor, easeTime)
            .SetEase(ease)
            .SetTarget(target));
}

}  // namespace loglark
