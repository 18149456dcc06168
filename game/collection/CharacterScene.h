#pragma once
// CharacterScene: the start of the scene "CharacterSelection": the window manager and the back
// key, the coin counter, the carousel; the back key goes back to "Main".

#include "game/Common.h"

namespace loglark {

class CharacterScroller;

class CharacterScene : public Component {
public:
    static inline Ref<CharacterScene> ins;

    Ref<CharacterScroller> scroller;

    void OnBack();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace loglark
