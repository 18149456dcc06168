#pragma once
// Light: a directional light (like the sun: only its rotation matters, it shines along its
// +Z) or a point light (from its position, fading to nothing at `range`).

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    Light() = default;
    explicit Light(LightType type) : mType(type) {}
    ~Light() override;

    // Every enabled Light on an active object, in the order they were enabled.
    static const std::vector<Light*>& all();

    LightType type() const { return mType; }
    void SetType(LightType type) { mType = type; }
    Color color() const { return mColor; }
    void SetColor(const Color& c) { mColor = c; }
    // Brightness multiplier, never below 0.
    float intensity() const { return mIntensity; }
    void SetIntensity(float intensity) { mIntensity = intensity < 0.0f ? 0.0f : intensity; }
    // Reach of a point light in world units, never below 0.
    float range() const { return mRange; }
    void SetRange(float range) { mRange = range < 0.0f ? 0.0f : range; }
    // Layers this light falls on (bit per layer).
    std::uint32_t cullingMask() const { return mCullingMask; }
    void SetCullingMask(std::uint32_t mask) { mCullingMask = mask; }

    // The direction the light travels (a directional light's +Z in the world).
    Vector3 direction() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    LightType mType = LightType::Directional;
    Color mColor{1, 1, 1, 1};
    float mIntensity = 1.0f;
    float mRange = 10.0f;
    std::uint32_t mCullingMask = 0xffffffffu;
};

}  // namespace engine
