#pragma once
// ItemScene: the start of the scene "ItemSelection". Opened before the main scene was ever
// shown in this process, it goes straight to "Main"; otherwise the window manager and the back
// key, the coin counter and the carousel. The back key clicks and goes back to "Main".

#include "game/Common.h"

namespace loglark {

class ItemScroller;

class ItemScene : public Component {
public:
    static inline Ref<ItemScene> ins;

    Ref<ItemScroller> scroller;

    void Exit();
    void OnBack() { Exit(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace loglark
