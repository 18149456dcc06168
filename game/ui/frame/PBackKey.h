#pragma once
// PBackKey: the back-key chain. On the back key (Escape) it calls the cancel handler of the
// top-most registered window (greatest sibling index; the earliest among equals), or the
// scene's quit action when no window is registered. A back press while a pointer button or a
// finger is down does nothing.
//
//   PBackKey::Ready();                                   // at the start of every scene
//   PBackKey::Ins->SetOnQuit([] { ... });
//   PBackKey::Ins->AddOnClose(window->transform(), UiAction::Of(window, &MyWindow::Close));
//
// One per scene, under the scene's PETC holder; gone with the scene.

#include <functional>
#include <vector>

#include "game/Common.h"
#include "game/ui/frame/BackInfo.h"
#include "game/ui/frame/UiAction.h"

namespace loglark {

class PBackKey : public Component {
public:
    static inline Ref<PBackKey> Ins;

    // The chain of the current scene (object "BackKey" under PETC), made when there is none.
    static PBackKey* Ready();

    std::vector<BackInfo> mListOnClose;
    std::function<void()> mOnQuit;

    void SetOnQuit(std::function<void()> onQuite) { mOnQuit = std::move(onQuite); }
    // Registers a handler; an empty one, or one equal to a registered one, is ignored.
    void AddOnClose(Transform* tn, const UiAction& onAction);
    // Removes the last entry with an equal action; nothing when there is none.
    void RemoveOnClose(const UiAction& onAction);
    // Drops the quit action and every handler.
    void Clear();
    bool Contains(const UiAction& onAction) const;

    // Carries out a back press as the per-frame check does when it sees one.
    void OnBackKey();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace loglark
