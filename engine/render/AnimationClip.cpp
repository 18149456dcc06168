/*
 * Turns playing time into clip time and hands it to the sampler that poses the object. A length
 * that is negative or not finite is stored as 0, and ClipTime then answers 0.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop, Sampler sampler)
    : mName(std::move(name)),
      mLength(std::isfinite(length) ? std::max(0.0f, length) : 0.0f),
      mLoop(loop),
      mSampler(std::move(sampler)) {}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, bool loop, Sampler sampler) {
    return std::make_shared<AnimationClip>(std::move(name), length, loop, std::move(sampler));
}

float AnimationClip::ClipTime(float time) const {
    if (mLength <= 0.0f) return 0.0f;
    if (mLoop) {
        // fmod keeps the sign of time: with length 2, -0.5 stays -0.5 and becomes 1.5.
        const float t = std::fmod(time, mLength);
        return t < 0.0f ? t + mLength : t;
    }
    return std::clamp(time, 0.0f, mLength);
}

void AnimationClip::SampleAnimation(GameObject& target, float time) const {
    if (mSampler) mSampler(target, ClipTime(time));
}

}  // namespace engine
