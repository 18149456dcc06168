#pragma once
// CoinLook: the pick-ups. A coin is a thick gold piece of WorldMetrics::kCoinRadius with a
// raised rim and a star, standing face-on to the game camera (its flat faces along z). The
// dash coin is unmistakably something else: a glowing blue star with a white lightning bolt
// in a ring of light. The coin burst is the sparkle shown where a coin was taken.

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace loglark_content {

class CoinLook {
public:
    CoinLook() = delete;

    // Each adds its parts as children of `root`, centred on its origin.
    static void BuildCoin(engine::GameObject* root);
    static void BuildDashCoin(engine::GameObject* root);
    // Adds a ParticleSystem on `root` itself: one burst of gold sparks and glints about half a
    // second long, in world space, not playing until Play is called.
    static engine::ParticleSystem* BuildCoinBurst(engine::GameObject* root);
    // Makes the shared meshes now (any thread).
    static void Prepare();
};

}  // namespace loglark_content
