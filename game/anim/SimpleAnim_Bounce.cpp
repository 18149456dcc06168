#include "game/anim/SimpleAnim_Bounce.h"

#include "game/util/PUtil.h"

namespace loglark {

void SimpleAnim_Bounce::OnEnable() {
    myTn = transform();
    Up();
}

void SimpleAnim_Bounce::OnDisable() { Stop(); }

void SimpleAnim_Bounce::Stop() { PUtil::KillTween(myTweener); }

// Each half starts from where the object is, so a bounce resumed mid-air never jumps.
void SimpleAnim_Bounce::Up() {
    myTweener = Tweens::LocalMoveY(myTn, kHeight, kHalfTime).SetEase(Ease::OutQuad).SetTarget(this).OnComplete([this] {
        Down();
    });
}

void SimpleAnim_Bounce::Down() {
    myTweener =
        Tweens::LocalMoveY(myTn, 0.0f, kHalfTime).SetEase(Ease::InQuad).SetTarget(this).OnComplete([this] { Up(); });
}

}  // namespace loglark
