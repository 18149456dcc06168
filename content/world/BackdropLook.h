#pragma once
// BackdropLook: the painted view behind the trunk line, one sprite per map: a sky band, far
// ranges (hills, dunes, ice, cliffs ...), the map's silhouettes (trees, moai, pyramids,
// pagodas, crystals, ruins) and a haze at the foot that meets the trunks.
//
// Size and place: the sprite is kWidth x kHeight world units at scale 1, centred on its
// object, facing -z (towards a camera looking along +z). Put it behind the line, square to
// the game camera and following it (a child of the camera is simplest), then call
// FitToCamera, which sets the position and scale so that the picture covers the whole view
// at that distance (perspective or orthographic) with its horizon a third of the way up.
//
// The backdrop follows the day: a SkyTint on the same object multiplies the sprite's colour
// by the scene's sun and ambient light every frame. The game's cross-fades set the alpha of
// the renderer's material colour "_Color" (each backdrop has its own material).

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace loglark_content {

class BackdropLook {
public:
    BackdropLook() = delete;

    static constexpr float kWidth = 64.0f;
    static constexpr float kHeight = 32.0f;

    // Adds the backdrop of map `conceptId` (1..10) on `root` itself and returns its renderer.
    // std::invalid_argument for a concept outside 1..10.
    static engine::SpriteRenderer* Build(int conceptId, engine::GameObject* root);
    // Places `root` (a child of the camera's object, or at the root with the camera's
    // rotation) `distance` units in front of the camera and scales it to cover the view.
    static void FitToCamera(engine::GameObject* root, const engine::Camera& camera, float distance);
    // Paints the map's picture now (any thread).
    static void Prepare(int conceptId);
};

}  // namespace loglark_content
