#pragma once
// PSoundBox: a player object of its own (object "PSoundBox"), made by
// PSoundManager::GetSoundBox on the service's effect volume and mute; it can fade out and go.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "game/Common.h"

namespace loglark {

class PSoundBox : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    Ref<AudioSource> mAudioSource;

    void Initlize();
    void SetClip(std::shared_ptr<AudioClip> clip);
    void Play();
    void SetLoop();
    // Fades to silence in 0.5 s of real time, then destroys the box's object.
    void FadeOutAndDestroy();
    bool isDestroyAfterFadeOut() const { return mIsDestroyAfterFadeOut; }

    void OnDestroy() override;

private:
    void OnChangedVolue(float v);
    void FadeOutEnd();

    Tween mTwn;
    bool mIsDestroyAfterFadeOut = false;
};

}  // namespace loglark
