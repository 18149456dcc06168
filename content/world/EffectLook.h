#pragma once
// EffectLook: the runner's and the carrier's small effects.
//
// Carrier: running dust (a particle system, not playing until told), the dash trail (a
// TrailRenderer set up with its material, not emitting until told), and three signs over the
// runner's head: "wet" (sweat drops: the runner is near the left edge), "joy" (hearts and a
// sparkle), and the slow warning (an hourglass with chevrons pointing back, sprites that a fade
// can reach through their colour's alpha). The signs are built under the given root, whose
// placement stays the caller's: their parts pop in when shown and bob while active; the wet
// sign hides itself 0.6 s after it was shown, the joy sign after 1.2 s.
//
// Emotion signs: the direction-change warning (two curved arrows round an exclamation mark)
// has an Animator whose controller takes the trigger "eff_change"; the coin-joy sign and the
// morning greeting share one object and one controller with the triggers "eff_coinget" and
// "eff_morning". Each animation lasts kSignSeconds, then the sign rests hidden (scale 0) until
// the next trigger. The dead sign pops over a fallen runner (dizzy stars and a puff).

#include <memory>

#include "engine/math/Math.h"

namespace engine {
class Animator;
class AnimatorController;
class GameObject;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace loglark_content {

class EffectLook {
public:
    EffectLook() = delete;

    static constexpr float kSignSeconds = 1.0f;

    // A ParticleSystem on `root`: puffs kicked up behind the feet (world space, looping,
    // not playing).
    static engine::ParticleSystem* BuildDust(engine::GameObject* root);
    // A TrailRenderer on `root` (the runner), emitting off, 0.5 s, in `color` fading out.
    static engine::TrailRenderer* BuildDashTrail(engine::GameObject* root, const engine::Color& color);
    // The signs; each builds under `root` and returns it.
    static engine::GameObject* BuildWetSign(engine::GameObject* root);
    static engine::GameObject* BuildJoySign(engine::GameObject* root);
    static engine::GameObject* BuildSlowWarning(engine::GameObject* root);
    static engine::GameObject* BuildDeadSign(engine::GameObject* root);
    // The emotion signs: an Animator on `root` with the controller described above.
    static engine::Animator* BuildChangeSign(engine::GameObject* root);
    static engine::Animator* BuildCoinAndMorningSign(engine::GameObject* root);
    // Paints the sign sprites now (any thread).
    static void Prepare();
};

}  // namespace loglark_content
