#include "game/ui/run/UiInputCheck.h"

#include "game/util/SingleInstance.h"

namespace loglark {

void UiInputCheck::Awake() {
    TakeInstance(this, ins);
    // Hidden until the game flow connects the runner's input.
    Stop();
}

void UiInputCheck::OnDestroy() { ReleaseInstance(this, ins); }

void UiInputCheck::Play() {
    if (m_inputBox) m_inputBox->SetActive(true);
}

void UiInputCheck::Stop() {
    if (m_inputBox) m_inputBox->SetActive(false);
}

}  // namespace loglark
