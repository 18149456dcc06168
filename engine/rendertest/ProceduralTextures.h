#pragma once
// ProceduralTextures: the pictures of the render-test scene, made from patterns in code (bark,
// a coin face, a backdrop of hills, clouds). The same call always gives the same pixels.

#include <memory>

#include "engine/render/Texture.h"

namespace engine {

class ProceduralTextures {
public:
    // Grooved brown bark that repeats around and along a trunk.
    static std::shared_ptr<Texture> Bark(int width = 128, int height = 256);
    // A golden coin face with a rim, transparent outside the disc.
    static std::shared_ptr<Texture> Coin(int size = 64);
    // A sky from deep blue to haze with two rows of hills.
    static std::shared_ptr<Texture> Backdrop(int width = 512, int height = 256);
    // Soft white clouds on transparency that tile sideways.
    static std::shared_ptr<Texture> Clouds(int width = 256, int height = 64);

    // Smooth value noise in 0..1 that repeats every `period` cells along x (0: never).
    static float Noise(float x, float y, int period = 0);
};

}  // namespace engine
