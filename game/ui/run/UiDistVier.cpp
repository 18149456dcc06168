/*
 * Resets the bar before it comes in and runs it once it is in. The first step picks the icon, puts
 * the marker back at the start and blackens the ticks; the second arms the ticks and only then
 * slides the marker, so that none is passed unwatched.
 */
#include "game/ui/run/UiDistVier.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "game/ui/run/UiDistViewerTen.h"
#include "game/util/SingleInstance.h"
#include "game/world/ConceptManager.h"

namespace loglark {

namespace {
std::vector<UiDistViewerTen*> Ticks(const Component* window) {
    std::vector<UiDistViewerTen*> ticks;
    // Every tick below the window, inactive ones included.
    std::vector<Transform*> stack{window->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (auto* tick = t->GetComponent<UiDistViewerTen>()) ticks.push_back(tick);
        // Children are pushed last to first, so they pop in sibling order.
        for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
    }
    return ticks;
}
}  // namespace

void UiDistVier::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiDistVier::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiDistVier::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    if (ConceptManager::ins && imageMap) {
        // Map numbers start at 1, so map 3 takes iconMap[2]; a number outside the list or an empty
        // slot leaves the sprite as it was.
        const int index = ConceptManager::ins->Concept() - 1;
        if (index >= 0 && index < static_cast<int>(iconMap.size()) && iconMap[static_cast<std::size_t>(index)]) {
            imageMap->SetSprite(iconMap[static_cast<std::size_t>(index)]);
            imageMap->SetNativeSize();
        }
    }
    if (runner && startTransform) {
        Vector3 p = runner->localPosition();
        p.x = startTransform->localPosition().x;
        runner->SetLocalPosition(p);
    }
    for (UiDistViewerTen* tick : Ticks(this)) {
        if (auto* image = tick->GetComponent<Image>()) image->SetColor(Colors::black);
    }
}

void UiDistVier::On_BringInEnd() {
    PUiBase::On_BringInEnd();
    if (!runner) return;
    for (UiDistViewerTen* tick : Ticks(this)) tick->Play(runner.get());
    if (!startTransform || !endTransform) return;
    // Clamped to keep the marker on the bar: from -200 to 200, progress 0.25 ends at -200 + 400 *
    // 0.25 = -100.
    const float p = std::clamp(ConceptManager::ins ? ConceptManager::ins->RemainNextConcept() : 0.0f, 0.0f, 1.0f);
    const float start = startTransform->localPosition().x;
    const float end = endTransform->localPosition().x;
    Tweens::LocalMoveX(runner.get(), start + (end - start) * p, kMoveSeconds);
}

}  // namespace loglark
