#pragma once
// LanternLook: the twelve lanterns the runner carries at night, each with its light:
//   light type 1, a warm glow all round the runner (a point light at the lantern);
//   light type 2, a beam ahead (a point light a few units ahead along +x, and a soft cone of
//   light drawn from the lantern towards it).
// The lantern stands on its origin, about 0.4 units tall; put it beside the runner's hand.
//
// The carousel model (BuildForUI) is the same lantern at display size with two children the
// owned / locked switch can use: "Lit" (flame, halo and light) and "Unlit" (a cold wick).

#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Light;
}  // namespace engine

namespace loglark_content {

class LanternLook {
public:
    LanternLook() = delete;

    // Lanterns are 1 .. Count().
    static int Count();
    // 1: glow around the runner, 2: beam ahead.
    static int LightType(int id);
    // The reach of its light in world units.
    static float LightRange(int id);

    // The lantern carried in the run, with its light (a child named "Light"); returns it.
    // std::invalid_argument for an id outside 1 .. Count().
    static engine::Light* Build(int id, engine::GameObject* root);
    // The display model for the carousel, lit; returns its light.
    static engine::Light* BuildForUI(int id, engine::GameObject* root);
    // Makes the lantern's meshes now (any thread).
    static void Prepare(int id);
};

}  // namespace loglark_content
