#pragma once
// PUiSuperBlind: the input-blocking layer. It is up while at least one owner holds a key on it
// (windows while they animate, game code while it waits for an ad or a sequence of windows).
// While up it is the last child of the UI root, so it covers every window, and it holds a
// back-key entry that does nothing, so back presses are swallowed too.
//
//   PUiSuperBlind::ins->BringIn(this);   // take a key
//   PUiSuperBlind::ins->DissMiss(this);  // give it back
//
// An owner destroyed while it holds a key loses the key at the end of that frame, so a blind
// can never stay up for an owner that is gone.

#include <vector>

#include "game/Common.h"

namespace loglark {

class PUiSuperBlind : public Component {
public:
    static inline Ref<PUiSuperBlind> ins;

    // The blind of the current UI root (resource "PUI/PUiSuperBlind"), made when there is none;
    // null (with a logged error) without a UI root.
    static PUiSuperBlind* Ready();

    // The blocking image, set in the layout.
    Ref<Transform> mBody;
    // Owners, each at most once.
    std::vector<Ref<Component>> mKeys;

    void BringIn(Component* owner);
    void DissMiss(Component* owner);
    bool IsOnwer(const Component* owner) const;
    // The blind's back-key handler: swallows the press.
    void BtnCancel() {}

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Release();
    bool mUsed = false;  // taken a key once: Awake must not hide it then
};

}  // namespace loglark
