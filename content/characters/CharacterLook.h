#pragma once
// CharacterLook: the 44 runners, low-poly figures made in code: a body (head, face, clothes
// and everything that does not move, one mesh) and the limbs that do (arms, legs, a tail or
// wings), each posed by the animations. Feet at the origin, facing +x, about 1.1 units tall.
//
// The Animator on the root plays the controller's states:
//   "Player"      the run cycle, looping (the default state);
//   "Idle"        standing, breathing and looking about (title screen, carousels);
//   kDieState     the hit death: knocked off the trunk, tumbling; plays once and holds.
// Every part of one figure shares one material of its own (white "_Color", the colours are
// in the vertices), so that tinting the first renderer's shared material tints the figure.

#include <memory>

#include "engine/math/Math.h"

namespace engine {
class AnimationClip;
class AnimatorController;
class GameObject;
}  // namespace engine

namespace loglark_content {

struct CharacterFigure {
    engine::Color color;       // the figure's main colour
    engine::Color trailColor;  // the colour of its dash trail
    std::shared_ptr<engine::AnimatorController> controller;
    std::shared_ptr<engine::AnimationClip> dieClip;
};

class CharacterLook {
public:
    CharacterLook() = delete;

    static constexpr const char* kRunState = "Player";
    static constexpr const char* kIdleState = "Idle";
    static constexpr const char* kDieState = "Die";

    // Characters are 1 .. Count().
    static int Count();
    // Builds character `id` under `root` and adds the Animator. std::invalid_argument for an
    // id outside 1 .. Count().
    static CharacterFigure Build(int id, engine::GameObject* root);
    // Makes the character's meshes now (any thread).
    static void Prepare(int id);
};

}  // namespace loglark_content
