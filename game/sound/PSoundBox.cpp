/*
 * Wraps one AudioSource on the box's own object. Initlize must come first, since the other calls
 * skip a missing source, and the clip, loop and play calls then act on it until FadeOutAndDestroy
 * ends the object.
 */
#include "game/sound/PSoundBox.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "game/sound/PSoundManager.h"

namespace loglark {

void PSoundBox::Initlize() {
    if (mAudioSource) return;
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    // Volume and mute are copied once here; this class does not follow later changes.
    if (PSoundManager::ins) {
        source->SetVolume(PSoundManager::ins->volumeEffect());
        source->SetMute(PSoundManager::ins->muteEffect());
    }
    mAudioSource = source;
}

void PSoundBox::SetClip(std::shared_ptr<AudioClip> clip_) {
    clip = std::move(clip_);
    if (mAudioSource) mAudioSource->SetClip(clip);
}

void PSoundBox::Play() {
    if (mAudioSource) mAudioSource->Play();
}

void PSoundBox::SetLoop() {
    if (mAudioSource) mAudioSource->SetLoop(true);
}

void PSoundBox::FadeOutAndDestroy() {
    mTwn.Kill();
    mIsDestroyAfterFadeOut = true;
    // Without a source the fade runs from 0 to 0, and the object still goes when it ends.
    const float from = mAudioSource ? mAudioSource->volume() : 0.0f;
    mTwn = Tweens::Value(from, 0.0f, 0.5f, [this](float v) { OnChangedVolue(v); })
               .SetUpdate(true)
               .OnComplete([this] { FadeOutEnd(); })
               .SetTarget(this);
}

void PSoundBox::OnChangedVolue(float v) {
    // Never louder than it is: a volume lowered meanwhile stays lowered.
    if (mAudioSource) mAudioSource->SetVolume(std::min(mAudioSource->volume(), v));
}

void PSoundBox::FadeOutEnd() { Destroy(gameObject()); }

// The tween's callbacks hold a plain this, so it must not outlive the box.
void PSoundBox::OnDestroy() { mTwn.Kill(); }

}  // namespace loglark
