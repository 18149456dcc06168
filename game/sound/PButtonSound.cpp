#include "game/sound/PButtonSound.h"

#include "engine/ui/Button.h"
#include "game/sound/PSoundManager.h"
#include "game/sound/SoundManager.h"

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
    if (clipClick) {
        PSoundManager::Ready()->PlayUiSound(clipClick);
    } else if (SoundManager::Instance) {
        SoundManager::Instance->PlayClick();
    }
}

}  // namespace loglark
