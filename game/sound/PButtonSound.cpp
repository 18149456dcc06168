/*
 * Gives a button its click sound. Awake adds a listener and keeps its id, which OnDestroy uses to
 * remove it; an id of 0 means nothing is wired.
 */
#include "game/sound/PButtonSound.h"

#include "engine/ui/Button.h"
#include "game/sound/PSoundManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/frame/PUi.h"

namespace loglark {

void PButtonSound::Awake() {
    auto* button = GetComponent<Button>();
    if (!button || mListener != 0) return;
    Ref<PButtonSound> self(this);
    mListener = button->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
}

void PButtonSound::OnDestroy() {
    if (mListener == 0) return;
    if (auto* button = GetComponent<Button>()) button->onClick.RemoveListener(mListener);
    mListener = 0;
}

void PButtonSound::OnClick() {
    // Through the scene's window manager when there is one; it plays on the same services.
    if (clipClick) {
        // Without a PSoundManager the window manager is passed over, and Ready makes the service
        // for this click.
        if (PUi::ins && PSoundManager::ins)
            PUi::ins->PlayAudioClick(clipClick);
        else
            PSoundManager::Ready()->PlayUiSound(clipClick);
    } else {
        SoundManager::Click();
    }
}

}  // namespace loglark
