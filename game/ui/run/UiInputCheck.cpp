#include "game/ui/run/UiInputCheck.h"

namespace loglark {

void UiInputCheck::Awake() {
    ins = this;
    // Hidden until the game flow connects the runner's input.
    Stop();
}

void UiInputCheck::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void UiInputCheck::Play() {
    if (m_inputBox) m_inputBox->SetActive(true);
}

void UiInputCheck::Stop() {
    if (m_inputBox) m_inputBox->SetActive(false);
}

}  // namespace loglark
