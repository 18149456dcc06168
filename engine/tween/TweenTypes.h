#pragma once
// The small vocabulary shared by tweens and sequences.

#include <functional>

namespace engine {

// Which pass of the frame drives a tween: Normal after routines and physics, Late after the
// components' LateUpdate (for tweens that must win over values set in Update).
enum class UpdateType { Normal, Late };

// How a tween repeats. Restart jumps back to the start value; Yoyo plays backwards every
// second loop; Incremental starts each loop where the last one ended.
enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation shortcut reaches its target.
//   Fast           the shortest way (never more than 180 degrees), by spherical interpolation
//   FastBeyond360  the Euler angles are interpolated as given, so (0, 720, 0) turns twice
//   LocalAxisAdd   the angles are added about the object's own axes (always relative)
//   WorldAxisAdd   the angles are added about the world axes (always relative)
enum class RotateMode { Fast, FastBeyond360, LocalAxisAdd, WorldAxisAdd };

using TweenCallback = std::function<void()>;

}  // namespace engine
