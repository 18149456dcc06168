#pragma once
// Sequence: tweens and callbacks laid out on one timeline and driven together.
//
//   Tweens::NewSequence()
//       .Append(Tweens::LocalMoveY(tn, 20, 0.3f).SetEase(Ease::OutQuad))
//       .Append(Tweens::LocalMoveY(tn, 0, 0.3f).SetEase(Ease::InQuad))
//       .SetLoops(-1);
//
// Items are added before the sequence first plays. A nested tween belongs to the sequence
// from then on: its own delay and loops count on the timeline, its update settings do not,
// and it ends with the sequence. Endless loops inside a sequence run once.

#include "engine/tween/TweenControls.h"

namespace engine {

class Sequence final : public TweenControls<Sequence> {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence Append(const TweenHandle& tween) const;
    // At the start, pushing everything else back by its length.
    Sequence Prepend(const TweenHandle& tween) const;
    // At the same time as the last item added (tween, callback or interval).
    Sequence Join(const TweenHandle& tween) const;
    // At `time` seconds from the start of the timeline.
    Sequence Insert(float time, const TweenHandle& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(TweenCallback callback) const;
    Sequence InsertCallback(float time, TweenCallback callback) const;

private:
    friend class Tweens;
    Sequence(std::uint32_t index, std::uint32_t generation) : TweenControls<Sequence>(index, generation) {}
    bool Usable(const char* what) const;
};

}  // namespace engine
