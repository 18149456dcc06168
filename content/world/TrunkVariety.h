#pragma once
// TrunkVariety: turns a trunk's bark about the log's axis by where the trunk lies, so that
// neighbouring logs of one shared mesh do not show the same knots side by side.

#include "engine/core/Component.h"

namespace loglark_content {

class TrunkVariety : public engine::Component {
public:
    // The child whose bark turns (the trunk's body).
    engine::Transform* body = nullptr;

    void Start() override;
    // The turn (degrees about x) and the end-for-end flip for a trunk at world x.
    static float TurnFor(float worldX);
    static bool FlipFor(float worldX);
};

}  // namespace loglark_content
