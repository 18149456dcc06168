#pragma once
// Simple_PAnimPlayer: plays the named animation of a PAnimRoot whenever its object is shown.
// With startWithInactive the object hides itself when it wakes, to be shown later.

#include <string>

#include "game/Common.h"
#include "game/anim/PAnimRoot.h"

namespace loglark {

class Simple_PAnimPlayer : public Component {
public:
    Ref<PAnimRoot> animRoot;
    std::string animName;
    bool startWithInactive = false;

    void Awake() override;
    void OnEnable() override;
};

}  // namespace loglark
