#pragma once
// AnimationClip: a named animation of known length. What it does to an object is a sampler
// written in code: given the object and a time in seconds (0..length), it poses the object.

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

class AnimationClip {
public:
    using Sampler = std::function<void(GameObject&, float time)>;

    AnimationClip(std::string name, float length, bool loop = false, Sampler sampler = {});
    static std::shared_ptr<AnimationClip> Create(std::string name, float length, bool loop = false,
                                                 Sampler sampler = {});

    const std::string& name() const { return mName; }
    // Seconds; never below 0.
    float length() const { return mLength; }
    bool isLooping() const { return mLoop; }
    void SetLooping(bool loop) { mLoop = loop; }
    const Sampler& sampler() const { return mSampler; }
    void SetSampler(Sampler sampler) { mSampler = std::move(sampler); }

    // Poses `target` at `time` seconds: wrapped into the length when looping, held at the
    // ends otherwise. Nothing when the clip has no sampler.
    void SampleAnimation(GameObject& target, float time) const;
    // The clip time that `time` seconds of playing come to (see SampleAnimation).
    float ClipTime(float time) const;

private:
    std::string mName;
    float mLength;
    bool mLoop;
    Sampler mSampler;
};

}  // namespace engine
