#pragma once
// LoopArrow: an arrow that keeps pointing. Whenever shown it calls myEvent, moves to targetPos
// (out-quad, 0.3 s), back to where it rested when it woke (in-quad, 0.3 s), and again, for
// ever, on real time so it still points while the game is paused.

#include <functional>
#include <vector>

#include "engine/tween/Tweens.h"
#include "game/Common.h"

namespace loglark {

class LoopArrow : public Component {
public:
    static constexpr float kHalfTime = 0.3f;

    Tween mTwn;
    Transform* mTn = nullptr;
    Vector3 original{0.0f, 0.0f, 0.0f};
    Vector3 targetPos{0.0f, 0.0f, 0.0f};
    std::vector<std::function<void()>> myEvent;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Loop();
};

}  // namespace loglark
