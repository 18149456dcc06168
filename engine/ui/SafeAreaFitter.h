#pragma once
// SafeAreaFitter: keeps a RectTransform over the safe part of the screen (SafeArea). It sits on
// a child of an element that covers its root canvas (a full-screen window or its body), and
// anchors itself to the safe fraction of what that canvas covers (the whole screen, or the
// windows' screen above a docked banner), so that what is pinned to its edges clears the notch
// and the banner whatever the screen's shape. It follows changes of the screen and of the
// insets.

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class SafeAreaFitter : public Component {
public:
    // Places the element now.
    void Apply();

    void Awake() override { Apply(); }
    void OnEnable() override { Apply(); }
    void LateUpdate() override;

private:
    std::uint32_t mScreen = ~0u, mInsets = ~0u;
};

}  // namespace engine
