#pragma once
// SimpleAnim_Focusing: one pulse of its object's local scale, up to 1.5 (out-quad, 0.3 s) and
// back to 1 (in-quad, 0.3 s); played whenever enabled when startWithEnable is set.

#include "engine/tween/Tweens.h"
#include "game/Common.h"

namespace loglark {

class SimpleAnim_Focusing : public Component {
public:
    static constexpr float kScale = 1.5f;
    static constexpr float kHalfTime = 0.3f;

    Transform* myTn = nullptr;
    bool startWithEnable = true;
    Tween myTweener;

    void OnEnable() override;
    void OnDisable() override;
    void Play();
    void Stop();
};

}  // namespace loglark
