/*
 * Hands a sound clip to the sound manager when the step acts; if either is missing, the step
 * passes in silence.
 */
#include "game/anim/PAnim_SoundPlay.h"

#include "game/sound/PSoundManager.h"

namespace loglark {

void PAnim_SoundPlay::Play() { StartStep(true); }

void PAnim_SoundPlay::Stop() { KillAll(); }

void PAnim_SoundPlay::FillTargetByCommonTarget() {}

void PAnim_SoundPlay::FillDelayByCommonTarget() { FillDelay(); }

void PAnim_SoundPlay::Action() {
    if (clip && PSoundManager::ins) PSoundManager::ins->PlayOneShot(clip);
}

}  // namespace loglark
