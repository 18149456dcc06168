#pragma once
// BranchController: a branch starts at half its length and grows to full length a moment
// after a camera first sees it.

#include "game/Common.h"

namespace loglark {

class BranchController : public Component {
public:
    float timeScale = 1.0f;  // seconds of growth
    float timeToWaitToScaleAfterBranchVisible = 0.2f;
    Vector3 startScale{1, 0.5f, 1};
    Vector3 endScale{1, 1, 1};
    bool disableCheck = false;
    Ref<Transform> target;  // what is scaled

    void Stop();

    void Awake() override;
    void OnBecameVisible() override;

private:
    Routine Co_Grow();
    Coroutine mGrow;
};

}  // namespace loglark
