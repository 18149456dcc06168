#pragma once
// FigureKit: the parts the characters are put together from. A figure is built in its body's
// frame: the origin at the hips (kHipHeight above the feet), facing +x, up +y, its left on
// -z. The body mesh holds the torso, head, face and everything that does not move; the
// limbs are separate meshes hanging from their pivots (arms from the shoulder, legs from the
// hip, a tail from its root, wings from the shoulder blade), shared left and right.

#include <string>

#include "content/world/MeshBuilder.h"
#include "engine/math/Math.h"

namespace loglark_content {

class FigureKit {
public:
    static constexpr float kHipHeight = 0.3f;

    // What the figure's limbs are.
    enum class Arms { Arms, Wings, None };

    MeshBuilder body;
    MeshBuilder arm;
    MeshBuilder leg;
    MeshBuilder tail;
    MeshBuilder wing;  // wings on the back (dragons, fairies), besides arms
    MeshBuilder glow;  // parts that shine by themselves (lava, flames, crystals)
    engine::Color color{1, 1, 1, 1};
    engine::Color trail{1, 1, 1, 1};
    Arms arms = Arms::Arms;
    bool legs = true;
    bool hops = false;
    bool floats = false;
    // Pivots in the body's frame (the +z side; the other side mirrors z).
    engine::Vector3 shoulder{0.0f, 0.27f, 0.21f};
    engine::Vector3 hip{0.0f, 0.0f, 0.09f};
    engine::Vector3 tailRoot{-0.17f, 0.06f, 0.0f};
    engine::Vector3 wingRoot{-0.12f, 0.3f, 0.1f};
    // The head, for the face and everything on it.
    engine::Vector3 head{0.0f, 0.5f, 0.0f};
    float headRadius = 0.28f;

    // ---- Body ----
    void Torso(const engine::Color& c, float width = 1.0f, float height = 1.0f);
    void Belly(const engine::Color& c, float size = 1.0f);
    void Head(const engine::Color& c, float radius = 0.28f);
    // Big shiny eyes on the front of the head.
    void Eyes(const engine::Color& c = {0.08f, 0.07f, 0.1f, 1}, float size = 1.0f, float spread = 1.0f,
              float lift = 0.0f, float out = 0.97f);
    // A patch of colour hugging the front of the face (a mask, a face disc), kept behind the eyes.
    void FacePatch(float y, const engine::Vector2& size, const engine::Color& c, float forward = 1.0f);
    // A band round the head or the body, tilted about x then z (stripes, bandages).
    void Band(const engine::Vector3& centre, float radius, float y, float tiltX, float tiltZ, const engine::Color& c,
              float width = 0.02f);
    void Cheeks(const engine::Color& c = {1.0f, 0.55f, 0.6f, 1});
    // A snout in front of the lower face, with a nose at its tip.
    void Muzzle(const engine::Color& c, const engine::Color& nose, float length = 1.0f, float width = 1.0f);
    void Beak(const engine::Color& c, float length = 1.0f);
    void Smile(const engine::Color& c = {0.35f, 0.12f, 0.12f, 1});
    // Ears: round (bear, panda), pointed (cat, fox), long (hare), tufted (owl).
    void RoundEars(const engine::Color& outer, const engine::Color& inner, float size = 1.0f);
    void PointedEars(const engine::Color& outer, const engine::Color& inner, float size = 1.0f, float tilt = 0.0f);
    void LongEars(const engine::Color& outer, const engine::Color& inner);
    // Hair as a cap over the top and back of the head.
    void HairCap(const engine::Color& c, float low = 0.0f);
    // A dome over the head from `from` (height above the head's centre, in head radii) up.
    void Dome(const engine::Color& c, float from, float scale = 1.06f);
    void Horns(const engine::Color& c, float length = 0.16f, float spread = 0.15f, float lean = 0.0f);
    void Spot(const engine::Vector3& at, const engine::Vector3& radii, const engine::Color& c);
    // A point on the head's surface towards (x, y, z) from its centre.
    engine::Vector3 OnHead(float x, float y, float z, float out = 1.0f) const;

    // ---- Limbs ----
    // An arm hanging from the shoulder with a hand (or paw) at its end.
    void MakeArm(const engine::Color& sleeve, const engine::Color& hand, float length = 0.2f, float thickness = 1.0f);
    // A leg from the hip with a foot (or shoe) forward.
    void MakeLeg(const engine::Color& c, const engine::Color& foot, float length = 0.22f, float thickness = 1.0f);
    void MakeWingArm(const engine::Color& c, const engine::Color& tip);
    void MakeBackWing(const engine::Color& c, const engine::Color& edge, bool feathered);
    // Tails, growing towards -x from the root.
    void BushyTail(const engine::Color& c, const engine::Color& tip, float size = 1.0f);
    void ThinTail(const engine::Color& c, const engine::Color& tip, float length = 0.35f, float curl = 0.6f);
    void StubTail(const engine::Color& c, float size = 1.0f);
    void FlatTail(const engine::Color& c);
    void RingTail(const engine::Color& a, const engine::Color& b);
    void SpikedTail(const engine::Color& c, const engine::Color& spikes);
};

}  // namespace loglark_content
