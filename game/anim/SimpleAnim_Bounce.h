#pragma once
// SimpleAnim_Bounce: while enabled, bounces its object's local y up to 20 (out-quad, 0.3 s)
// and back down to 0 (in-quad, 0.3 s), for ever. Disabled or stopped, it halts where it is;
// enabled again, it sets off from there towards 20.

#include "engine/tween/Tweens.h"
#include "game/Common.h"

namespace loglark {

class SimpleAnim_Bounce : public Component {
public:
    static constexpr float kHeight = 20.0f;
    static constexpr float kHalfTime = 0.3f;

    Transform* myTn = nullptr;
    Tween myTweener;

    void OnEnable() override;
    void OnDisable() override;
    void Stop();

private:
    void Up();
    void Down();
};

}  // namespace loglark
