#pragma once
// PCameraScissor: fits an orthographic camera to the screen's shape so that the visible width
// stays that of a basedWidth x basedHeight screen at basedOrthographicSize, whatever the
// aspect ratio (a narrower screen sees as wide, and taller). Follows the screen when it is
// resized.

#include <cstdint>

#include "game/Common.h"

namespace engine {
class Camera;
}

namespace loglark {

class PCameraScissor : public Component {
public:
    Ref<Camera> cam;  // the camera on this object when not set
    float basedWidth = 1280.0f;
    float basedHeight = 720.0f;
    float basedOrthographicSize = 5.0f;
    float basedRate = 0.0f;

    void AdjustSize();
    void CalculateBasedRate();
    // Half the visible width at the current size.
    float sizeX() const;

    void Awake() override;
    void Update() override;

private:
    std::uint32_t mScreenVersion = 0;
};

}  // namespace loglark
