#pragma once
// OnOffGameObject: switches between two objects set in the layout, one shown and the other
// hidden: the owned and the locked looks of a lantern item on its carousel.

#include "game/Common.h"

namespace loglark {

class OnOffGameObject : public Component {
public:
    Ref<GameObject> onObject;
    Ref<GameObject> offObject;

    // onObject shown, offObject hidden.
    void GameObject_On() {
        if (onObject) onObject->SetActive(true);
        if (offObject) offObject->SetActive(false);
    }
    // The reverse.
    void GameObject_Off() {
        if (onObject) onObject->SetActive(false);
        if (offObject) offObject->SetActive(true);
    }
};

}  // namespace loglark
