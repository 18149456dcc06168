#pragma once
// PAnim_LocalMove_Looping: moves the target from startPos to endPos over timeStart and back over
// timeEnd, for ever, until stopped. Its easeTime only counts for the length of its animation.

#include "game/anim/PAnim.h"

namespace loglark {

class PAnim_LocalMove_Looping : public PAnim {
public:
    Ref<Transform> target;
    Vector3 startPos{0.0f, 0.0f, 0.0f};
    Vector3 endPos{0.0f, 0.0f, 0.0f};
    float timeStart = 0.5f;
    float timeEnd = 0.5f;
    Ease easeStart = Ease::OutQuad;
    Ease easeEnd = Ease::OutQuad;

    void Play() override;
    void Stop() override;
    void FillTargetByCommonTarget() override;
    void FillDelayByCommonTarget() override;

protected:
    void Action() override;

private:
    void Forth();
    void Back();
};

}  // namespace loglark
