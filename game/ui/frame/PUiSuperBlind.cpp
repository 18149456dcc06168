/*
 * Keeps a blocking layer up while at least one owner holds a key on it. BringIn raises the layer
 * and adds the owner's key; DissMiss takes the key away and releases the layer once none are left.
 * LateUpdate does the same for owners destroyed without giving their key back.
 */
#include "game/ui/frame/PUiSuperBlind.h"

#include <algorithm>

#include "game/ui/frame/PBackKey.h"
#include "game/ui/frame/PUiRoot.h"
#include "game/ui/frame/UiAction.h"
#include "game/util/SingleInstance.h"

namespace loglark {

PUiSuperBlind* PUiSuperBlind::Ready() {
    if (ins) return ins.get();
    if (!PUiRoot::Ins) {
        Log::Error("PUiSuperBlind: there is no UI root to put the blind under");
        return nullptr;
    }
    GameObject* go = Instantiate(Resources::LoadPrefab("PUI/PUiSuperBlind"), PUiRoot::Ins->Transform());
    auto* blind = go->GetComponent<PUiSuperBlind>();
    if (!blind) {
        Log::Error("PUiSuperBlind: the resource \"PUI/PUiSuperBlind\" has no PUiSuperBlind");
        Destroy(go);
        return nullptr;
    }
    // Inside a scene build Awake comes only when the build ends: hide it here already.
    TakeInstance(blind, ins);
    if (blind->mBody) blind->mBody->gameObject()->SetActive(true);
    go->SetActive(false);
    return blind;
}

void PUiSuperBlind::Awake() {
    TakeInstance(this, ins);
    // Set by BringIn before it activates the object, so a blind first woken by that call is not
    // hidden again here.
    if (mUsed) return;
    if (mBody) mBody->gameObject()->SetActive(true);
    gameObject()->SetActive(false);
}

void PUiSuperBlind::OnDestroy() { ReleaseInstance(this, ins); }

void PUiSuperBlind::BringIn(Component* owner) {
    if (!gameObject()->activeSelf()) {
        mUsed = true;
        // As the last sibling it lies over the windows, and its handler has the greatest index in
        // the back-key chain.
        transform()->SetAsLastSibling();
        gameObject()->SetActive(true);
        if (PBackKey::Ins) PBackKey::Ins->AddOnClose(transform(), UiAction::Of(this, &PUiSuperBlind::BtnCancel));
    }
    // An owner holds one key however often it calls, so a single DissMiss gives it back. A null
    // owner raises the blind without adding a key.
    if (owner && !IsOnwer(owner)) mKeys.emplace_back(owner);
}

void PUiSuperBlind::DissMiss(Component* owner) {
    if (owner) {
        auto it = std::find_if(mKeys.begin(), mKeys.end(), [owner](const Ref<Component>& k) { return k == owner; });
        if (it != mKeys.end()) mKeys.erase(it);
    }
    std::erase_if(mKeys, [](const Ref<Component>& k) { return !k; });
    if (!mKeys.empty()) return;
    Release();
}

bool PUiSuperBlind::IsOnwer(const Component* owner) const {
    if (!owner) return false;
    return std::any_of(mKeys.begin(), mKeys.end(), [owner](const Ref<Component>& k) { return k.get() == owner; });
}

void PUiSuperBlind::LateUpdate() {
    const auto before = mKeys.size();
    std::erase_if(mKeys, [](const Ref<Component>& k) { return !k; });
    // Releases only when a key was dropped just now; a blind raised without an owner has an empty
    // list too and stays up until DissMiss.
    if (before != mKeys.size() && mKeys.empty()) Release();
}

void PUiSuperBlind::Release() {
    if (PBackKey::Ins) PBackKey::Ins->RemoveOnClose(UiAction::Of(this, &PUiSuperBlind::BtnCancel));
    gameObject()->SetActive(false);
}

}  // namespace loglark
