#include "game/ui/frame/PBackKey.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "game/util/PETC.h"
#include "game/util/SingleInstance.h"

namespace loglark {

PBackKey* PBackKey::Ready() {
    if (Ins) return Ins.get();
    GameObject* go = GameObject::Create("BackKey");
    go->transform()->SetParent(PETC::Ready()->transform(), false);
    auto* chain = go->AddComponent<PBackKey>();
    TakeInstance(chain, Ins);  // inside a scene build Awake comes later
    return chain;
}

void PBackKey::Awake() { TakeInstance(this, Ins); }

void PBackKey::OnDestroy() { ReleaseInstance(this, Ins); }

void PBackKey::AddOnClose(Transform* tn, const UiAction& onAction) {
    if (!onAction || Contains(onAction)) return;
    mListOnClose.push_back(BackInfo{tn, onAction});
}

void PBackKey::RemoveOnClose(const UiAction& onAction) {
    for (auto it = mListOnClose.rbegin(); it != mListOnClose.rend(); ++it) {
        if (it->action == onAction) {
            mListOnClose.erase(std::next(it).base());
            return;
        }
    }
}

bool PBackKey::Contains(const UiAction& onAction) const {
    return std::any_of(mListOnClose.begin(), mListOnClose.end(),
                       [&](const BackInfo& b) { return b.action == onAction; });
}

void PBackKey::Clear() {
    mOnQuit = nullptr;
    mListOnClose = {};
}

void PBackKey::Update() {
    if (!Input::backKeyDown()) return;
    // A finger or the mouse is busy with the screen: the press is most likely an accident.
    if (Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) return;
    if (Input::touchCount() > 0) return;
    OnBackKey();
}

void PBackKey::OnBackKey() {
    // Handlers of windows destroyed since they registered would point nowhere.
    std::erase_if(mListOnClose, [](const BackInfo& b) { return !b.tn || b.action.expired(); });
    if (mListOnClose.empty()) {
        if (mOnQuit) {
            const std::function<void()> quit = mOnQuit;
            quit();
        }
        return;
    }
    const BackInfo* top = &mListOnClose.front();
    for (const BackInfo& b : mListOnClose)
        if (b.tn->GetSiblingIndex() > top->tn->GetSiblingIndex()) top = &b;
    const UiAction action = top->action;  // the handler may change the list
    action();
}

}  // namespace loglark
