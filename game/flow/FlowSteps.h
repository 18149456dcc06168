#pragma once
// The small steps the flow's parts share: a window brought in, sent away or placed (each a no-op
// for a window the scene lacks), the blind over the screen while the windows change, and what
// the run is at.

#include "game/Common.h"
#include "game/progress/ScoreManager.h"
#include "game/ui/frame/PUiSuperBlind.h"
#include "game/world/ConceptManager.h"

namespace loglark::flowsteps {

template <class T>
void BringIn(const Ref<T>& window) {
    if (window) window->In_BringIn();
}
template <class T>
void DissMiss(const Ref<T>& window) {
    if (window) window->In_DissMiss();
}
template <class T>
bool IsActive(const Ref<T>& window) {
    return window && window->gameObject()->activeSelf();
}
template <class T>
void PlaceAt(const Ref<T>& window, float y) {
    if (window) window->transform()->SetLocalPosition({0.0f, y, 0.0f});
}

inline void SuperBlindIn(Component* owner) {
    if (PUiSuperBlind::ins) PUiSuperBlind::ins->BringIn(owner);
}
inline void SuperBlindOut(Component* owner) {
    if (PUiSuperBlind::ins) PUiSuperBlind::ins->DissMiss(owner);
}

inline int CurrentConcept() { return ConceptManager::ins ? ConceptManager::ins->Concept() : 1; }
inline int CurrentScore() { return ScoreManager::Instance ? ScoreManager::Instance->Score() : 0; }

}  // namespace loglark::flowsteps
