/*
 * Moves a transform back and forth by two tweens whose completion callbacks start each other.
 * Forth and Back each set their start position first, so every leg begins at an exact end.
 */
#include "game/anim/PAnim_LocalMove_Looping.h"

namespace loglark {

void PAnim_LocalMove_Looping::Play() { StartStep(true); }

void PAnim_LocalMove_Looping::Stop() { KillAll(); }

void PAnim_LocalMove_Looping::FillTargetByCommonTarget() { FillTransformTarget(target); }

void PAnim_LocalMove_Looping::FillDelayByCommonTarget() { FillDelay(); }

void PAnim_LocalMove_Looping::Action() { Forth(); }

void PAnim_LocalMove_Looping::Forth() {
    if (!RequireTarget(target != nullptr, "PAnim_LocalMove_Looping")) return;
    target->SetLocalPosition(startPos);
    Run(Tweens::LocalMove(target, endPos, timeStart).SetEase(easeStart).OnComplete(Guard([this] { Back(); })));
}

void PAnim_LocalMove_Looping::Back() {
    // A target destroyed on the way out ends the loop here.
    if (!target) return;
    target->SetLocalPosition(endPos);
    Run(Tweens::LocalMove(target, startPos, timeEnd).SetEase(easeEnd).OnComplete(Guard([this] { Forth(); })));
}

}  // namespace loglark
