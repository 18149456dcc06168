/*
 * Groups the tween steps below each direct child under that child's name, so that callers can
 * play, stop and time them as one animation. The lookups go through Initlize, which fills two maps
 * with the same keys on first use. Play, Has and GetAnimationObject search the object map, while
 * Stop and GetLength go through GetSteps to the step map. AddAnimation works on the hierarchy
 * alone, so it has to run before that first use.
 */
#include "game/anim/PAnimRoot.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "game/anim/PAnim.h"

namespace loglark {

void PAnimRoot::Start() { Initlize(); }

void PAnimRoot::Initlize() {
    if (mInitlized) return;
    mInitlized = true;
    Transform* tn = transform();
    for (int i = 0; i < tn->childCount(); ++i) {
        GameObject* child = tn->GetChild(i)->gameObject();
        const std::string& name = child->name();
        if (mDicGameObject.contains(name)) {
            // Two animations of one name: the first one is kept, as lookups must be unique.
            Log::Error("PAnimRoot '" + gameObject()->name() + "': a second animation named '" + name + "' is ignored");
            continue;
        }
        mDicGameObject.emplace(name, child);
        std::vector<Ref<PAnim>> steps;
        for (PAnim* step : child->GetComponentsInChildren<PAnim>(true)) {
            // The back pointer lets a step reach its root's other animations by name, as PAnimStop
            // does.
            step->animRoot = this;
            steps.emplace_back(step);
        }
        mDicAnim.emplace(name, std::move(steps));
    }
}

bool PAnimRoot::Has(std::string_view name) {
    Initlize();
    return mDicGameObject.contains(name);
}

void PAnimRoot::Play(std::string_view name) {
    Initlize();
    // Both maps get their entries together, so a name found here is also in mDicAnim and the
    // lookup below needs no check.
    const auto object = mDicGameObject.find(name);
    if (object == mDicGameObject.end()) {
        Log::Warning("PAnimRoot '" + gameObject()->name() + "' has no animation '" + std::string(name) + "'");
        return;
    }
    if (GameObject* go = object->second.get()) go->SetActive(true);
    // By index and handle: a step may stop, destroy or deactivate others while it plays.
    const std::vector<Ref<PAnim>>& steps = mDicAnim.find(name)->second;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (PAnim* step = steps[i].get()) step->Play();
}

void PAnimRoot::Stop(std::string_view name) {
    for (const Ref<PAnim>& ref : GetSteps(name))
        if (PAnim* step = ref.get()) step->Stop();
}

// Steps overlap rather than queue, so the longest one counts: totals of 0.5 and 0.8 give 0.8, not
// 1.3. A destroyed step adds nothing.
float PAnimRoot::GetLength(std::string_view name) {
    float length = 0.0f;
    for (const Ref<PAnim>& ref : GetSteps(name))
        if (const PAnim* step = ref.get()) length = std::max(length, step->totalTime());
    return length;
}

GameObject* PAnimRoot::GetAnimationObject(std::string_view name) {
    Initlize();
    const auto it = mDicGameObject.find(name);
    return it == mDicGameObject.end() ? nullptr : it->second.get();
}

// The span views the vector held in the map, so it must not outlive the root.
std::span<const Ref<PAnim>> PAnimRoot::GetSteps(std::string_view name) {
    Initlize();
    const auto it = mDicAnim.find(name);
    if (it == mDicAnim.end()) return {};
    return it->second;
}

GameObject* PAnimRoot::AddAnimation(const std::string& name) {
    if (mInitlized)
        Log::Error("PAnimRoot '" + gameObject()->name() + "': animation '" + name +
                   "' added after the root was read; it will not play");
    Transform* tn = transform();
    for (int i = 0; i < tn->childCount(); ++i)
        if (tn->GetChild(i)->gameObject()->name() == name) return tn->GetChild(i)->gameObject();
    GameObject* child =
        dynamic_cast<RectTransform*>(tn) ? GameObject::CreateWith<RectTransform>(name) : GameObject::Create(name);
    child->transform()->SetParent(tn, false);
    return child;
}

}  // namespace loglark
