/*
 * Builds a character's parts by adding coloured ellipsoids, tubes, lathed shapes and small
 * surfaces to FigureKit's public meshes. Smoothness and colour are builder settings that stay
 * until changed, so each part sets them before it draws, and a part that pushes a frame pops it
 * again before returning. Parts on the head are placed from the shared head centre and headRadius,
 * so Head has to run before them whenever its radius is not the default. The torso and head parts
 * use the body's frame, while arms, legs, tails and wings are drawn round their own pivot at the
 * origin.
 */
#include "content/characters/FigureKit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace loglark_content {

using namespace engine;

namespace {
constexpr int kSeg = 14;
constexpr int kRings = 10;
}  // namespace

// Only the direction of (x, y, z) counts, because it is normalised; it must not be the zero
// vector. `out` is a distance in head radii, so values below 1 sink a part into the head. The
// surface meant here is a plain sphere, whereas Head draws its ellipsoid 5% lower and 4% wider.
Vector3 FigureKit::OnHead(float x, float y, float z, float out) const {
    return head + glm::normalize(Vector3(x, y, z)) * headRadius * out;
}

void FigureKit::Torso(const Color& c, float width, float height) {
    body.SetSmooth(true);
    body.SetColor(c);
    // The centre rises with the height: at height 1 the torso spans y -0.08 to 0.32, which
    // overlaps the underside of a default head at 0.234, so no neck is needed.
    body.Ellipsoid({0.0f, 0.12f * height, 0.0f}, {0.19f * width, 0.2f * height, 0.2f * width}, kSeg, kRings);
}

void FigureKit::Belly(const Color& c, float size) {
    body.SetSmooth(true);
    body.SetColor(c);
    // The centre is fixed, so only `size` brings the belly forward. At size 1 its front is at x
    // 0.2, just proud of the 0.19 of a torso of width 1; a wider torso needs a larger size or it
    // covers the belly.
    body.Ellipsoid({0.07f, 0.1f, 0.0f}, Vector3(0.13f, 0.15f, 0.15f) * size, kSeg, kRings);
}

void FigureKit::Head(const Color& c, float radius) {
    // Stored before drawing because OnHead and the other head parts read it. A part added before
    // this call keeps the size and place of the old radius.
    headRadius = radius;
    body.SetSmooth(true);
    body.SetColor(c);
    body.Ellipsoid(head, {radius, radius * 0.95f, radius * 1.04f}, kSeg + 4, kRings + 2);
}

void FigureKit::Eyes(const Color& c, float size, float spread, float lift, float out) {
    body.SetSmooth(true);
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 at = OnHead(0.86f, 0.08f + lift, side * 0.42f * spread, out);
        body.SetColor(c);
        body.Ellipsoid(at, Vector3(0.032f, 0.058f, 0.04f) * size, 10, 8);
        body.SetColor(Color(1, 1, 1, 1));
        // The shine sits up and slightly towards the nose. At size 1 it reaches 0.038 forward
        // against the eye's 0.032, so it shows in front; the forward offset does not grow with
        // size.
        body.Ellipsoid(at + Vector3(0.026f, 0.022f * size, side * -0.006f), Vector3(0.012f) * size, 6, 4);
    }
}

void FigureKit::FacePatch(float y, const Vector2& size, const Color& c, float forward) {
    // A patch of the head's own surface lifted a hair off it, round the point of the face at
    // height y (in head radii): it hugs the face and never stands off it at the sides, and the
    // eyes, a little proud of the head, stay on top of it.
    body.SetSmooth(true);
    body.SetColor(c);
    // These proportions repeat the ones in Head and have to change with them, or the patch would
    // sink into the head or stand off it.
    const Vector3 shape(headRadius, headRadius * 0.95f, headRadius * 1.04f);  // as Head draws it
    // The lift is a factor on the head's shape: the default forward of 1 gives 1.014, and each
    // further unit adds 0.4% of the radius.
    const float lift = 1.01f + 0.004f * forward;
    const Vector3 pole = glm::normalize(Vector3(1.0f, y, 0.0f));
    const Vector3 across(0.0f, 0.0f, 1.0f);
    const Vector3 up = glm::normalize(glm::cross(across, pole));
    // Turns a half width into an angle seen from the head's centre: 0.14 on a radius of 0.28 gives
    // asin(0.5), 30 degrees. The limit of 0.95, about 72 degrees, keeps asin in its domain and the
    // tangents below finite for a patch as large as the head.
    const float aw = exact::Asin(std::min(size.x / headRadius, 0.95f));
    const float ah = exact::Asin(std::min(size.y / headRadius, 0.95f));
    constexpr int rings = 6, segments = 24;
    std::vector<Vector3> points, normals;
    for (int i = 0; i <= rings; ++i)
        for (int k = 0; k <= segments; ++k) {
            const float t = static_cast<float>(i) / rings;
            // Both loops include their end, so the last column repeats the first and closes the
            // ring, while at i = 0 the whole row falls together on the pole.
            const float phi = 2.0f * Mathf::PI * static_cast<float>(k) / segments;
            const Vector3 d = glm::normalize(pole + across * exact::Tan(aw * t * exact::Cos(phi)) +
                                             up * exact::Tan(ah * t * exact::Sin(phi)));
            points.push_back(head + d * (shape / headRadius) * headRadius * lift);
            // The normal of an ellipsoid is the direction divided by its radii, not the direction
            // itself; using d alone would shade the patch differently from the head beneath.
            normals.push_back(glm::normalize(d / shape));
        }
    // Surface is told 7 rows of 25 points, which must match the order of the loops above: ring by
    // ring, with the angle running fastest.
    body.Surface(points, normals, rings + 1, segments + 1);
}

void FigureKit::Band(const Vector3& centre, float radius, float y, float tiltX, float tiltZ, const Color& c,
                     float width) {
    body.SetSmooth(true);
    body.SetColor(c);
    body.Push(MeshBuilder::TRS(centre, {tiltX, 0, tiltZ}));
    // The circle a sphere has at height y, made slightly larger so the band clears the surface:
    // radius 0.28 at y 0.1 gives 0.262, then about 0.27. The max stops a negative root when y lies
    // outside the sphere, leaving a tiny ring of 0.004. The frame is already tilted here, so y is
    // measured along the tilted axis.
    const float r = std::sqrt(std::max(radius * radius - y * y, 0.0f)) * 1.015f + 0.004f;
    body.Tube({0, y - width * 0.5f, 0}, {0, y + width * 0.5f, 0}, r, r, 18, false, false);
    body.Pop();
}

void FigureKit::Cheeks(const Color& c) {
    body.SetSmooth(true);
    body.SetColor(c);
    for (float side : {-1.0f, 1.0f})
        body.Ellipsoid(OnHead(0.75f, -0.2f, side * 0.62f, 0.96f), {0.02f, 0.03f, 0.045f}, 8, 6);
}

void FigureKit::Muzzle(const Color& c, const Color& nose, float length, float width) {
    body.SetSmooth(true);
    body.SetColor(c);
    const Vector3 at = OnHead(0.9f, -0.32f, 0.0f, 0.82f);
    body.Ellipsoid(at, {0.1f * length, 0.075f, 0.11f * width}, 12, 8);
    body.SetColor(nose);
    // The nose's offset follows the muzzle's length, 0.095 against a half length of 0.1, so it
    // stays at the tip of a long or short snout. Its own size does not change.
    body.Ellipsoid(at + Vector3(0.095f * length, 0.03f, 0.0f), {0.025f, 0.022f, 0.035f}, 8, 6);
}

void FigureKit::Beak(const Color& c, float length) {
    body.SetSmooth(false);
    body.SetColor(c);
    const Vector3 at = OnHead(1.0f, -0.12f, 0.0f, 0.92f);
    // In this frame y runs along the beak, forwards and slightly down, so the lathe heights are
    // lengths. `length` stretches the beak without widening its base.
    body.Push(MeshBuilder::AlongY(at, {1, -0.15f, 0}));
    body.Lathe({{0.0f, 0.0f}, {0.06f, 0.0f}, {0.0f, 0.12f * length}}, 6);
    body.Pop();
}

void FigureKit::Smile(const Color& c) {
    body.SetSmooth(true);
    body.SetColor(c);
    body.Ellipsoid(OnHead(0.95f, -0.3f, 0.0f, 0.99f), {0.012f, 0.018f, 0.04f}, 8, 4);
}

void FigureKit::RoundEars(const Color& outer, const Color& inner, float size) {
    body.SetSmooth(true);
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 at = OnHead(0.0f, 0.75f, side * 0.62f, 1.0f);
        body.SetColor(outer);
        body.Ellipsoid(at, Vector3(0.05f, 0.085f, 0.085f) * size, 10, 6);
        body.SetColor(inner);
        // Moved forward so the inner ear shows: it reaches 0.055 times size against the outer
        // ear's 0.05. Both scale together, which keeps that margin at any size.
        body.Ellipsoid(at + Vector3(0.03f * size, 0, 0), Vector3(0.025f, 0.055f, 0.055f) * size, 8, 5);
    }
}

void FigureKit::PointedEars(const Color& outer, const Color& inner, float size, float tilt) {
    body.SetSmooth(false);
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 base = OnHead(0.0f, 0.8f, side * 0.55f, 0.9f);
        const Vector3 dir(0.0f, 1.0f, side * (0.35f + tilt));
        body.SetColor(outer);
        body.Push(MeshBuilder::AlongY(base, dir));
        // This flattening is popped before the inner ear is drawn, so the inner ear gets its own
        // squeeze in the ear's frame and not both multiplied. The outer Push stays open until both
        // cones are done.
        body.Push(MeshBuilder::TRS({0, 0, 0}, {0, 0, 0}, {0.55f, 1.0f, 1.0f}));
        body.Lathe({{0.0f, 0.0f}, {0.085f * size, 0.0f}, {0.0f, 0.17f * size}}, 4, 0.785f);
        body.Pop();
        body.SetColor(inner);
        body.Push(MeshBuilder::TRS({0.022f, 0.01f, 0}, {0, 0, 0}, {0.3f, 1.0f, 0.7f}));
        body.Lathe({{0.0f, 0.0f}, {0.07f * size, 0.0f}, {0.0f, 0.13f * size}}, 4, 0.785f);
        body.Pop();
        body.Pop();
    }
}

void FigureKit::LongEars(const Color& outer, const Color& inner) {
    body.SetSmooth(true);
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 base = OnHead(-0.1f, 0.85f, side * 0.4f, 0.9f);
        body.Push(MeshBuilder::AlongY(base, {-0.15f, 1.0f, side * 0.2f}));
        body.SetColor(outer);
        // The ear's centre is 0.16 up with a half height of 0.18, so its lower end goes 0.02 below
        // the base and stays buried in the head.
        body.Ellipsoid({0, 0.16f, 0}, {0.045f, 0.18f, 0.07f}, 10, 8);
        body.SetColor(inner);
        body.Ellipsoid({0.025f, 0.16f, 0}, {0.025f, 0.14f, 0.045f}, 8, 6);
        body.Pop();
    }
}

void FigureKit::HairCap(const Color& c, float low) {
    body.SetSmooth(true);
    body.SetColor(c);
    const float r = headRadius;
    // Over the top and the back; the face stays clear.
    body.Ellipsoid(head + Vector3(-0.035f, 0.045f + low, 0.0f), {r * 1.0f, r * 0.9f, r * 1.08f}, kSeg + 4, kRings);
}

void FigureKit::Dome(const Color& c, float from, float scale) {
    body.SetSmooth(true);
    body.SetColor(c);
    const float r = headRadius * scale;
    std::vector<Vector2> profile;
    // Finds the angle at which the larger dome reaches the height `from`. With from 0.53 and scale
    // 1.06 the ratio is 0.5, so the profile starts at 30 degrees and its rim lies at 0.53 head
    // radii. The clamp covers a start beyond the dome's top or bottom; scale must be above zero.
    const float a0 = exact::Asin(std::clamp(from * headRadius / r, -1.0f, 1.0f));
    for (int i = 0; i <= 6; ++i) {
        const float a = a0 + (Mathf::PI * 0.5f - a0) * static_cast<float>(i) / 6.0f;
        profile.emplace_back(exact::Cos(a) * r, exact::Sin(a) * r);
    }
    // The cosine of a rounded quarter turn is not exactly zero, so the last point is put on the
    // axis to close the top without a pinhole.
    profile.back().x = 0.0f;
    body.Push(MeshBuilder::TRS(head));
    body.Lathe(profile, kSeg + 4);
    body.Pop();
}

void FigureKit::Horns(const Color& c, float length, float spread, float lean) {
    body.SetSmooth(false);
    body.SetColor(c);
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 base = OnHead(0.1f, 0.85f, side * spread * 3.0f, 0.92f);
        // `spread` sets both how far apart the horns stand and how much they splay outwards. A
        // positive `lean` tips them towards the face, a negative one towards the back.
        body.Push(MeshBuilder::AlongY(base, {lean, 1.0f, side * spread * 2.5f}));
        body.Lathe({{0.0f, 0.0f}, {0.04f, 0.0f}, {0.025f, length * 0.6f}, {0.0f, length}}, 6);
        body.Pop();
    }
}

void FigureKit::Spot(const Vector3& at, const Vector3& radii, const Color& c) {
    body.SetSmooth(true);
    body.SetColor(c);
    body.Ellipsoid(at, radii, 10, 6);
}

void FigureKit::MakeArm(const Color& sleeve, const Color& hand, float length, float thickness) {
    arm.SetSmooth(true);
    arm.SetColor(sleeve);
    // A ball round the pivot covers the joint, so the shoulder stays closed however the arm turns.
    arm.Ellipsoid({0, 0, 0}, Vector3(0.06f * thickness), 10, 6);
    arm.Tube({0, 0, 0}, {0.02f, -length, 0}, 0.055f * thickness, 0.05f * thickness, 10);
    arm.SetColor(hand);
    arm.Ellipsoid({0.02f, -length - 0.01f, 0}, Vector3(0.06f, 0.062f, 0.06f) * thickness, 10, 6);
}

void FigureKit::MakeLeg(const Color& c, const Color& foot, float length, float thickness) {
    leg.SetSmooth(true);
    leg.SetColor(c);
    // The hip pivot is at height 0, so the foot's centre hangs at -0.255 and its sole at -0.305,
    // just past the 0.3 of kHipHeight. Thickness leaves the foot's height alone, so a thicker leg
    // still ends at the same level.
    const float drop = kHipHeight - 0.045f;
    (void)length;  // the leg always reaches the foot on the ground
    leg.Tube({0, 0.02f, 0}, {0, -drop + 0.02f, 0}, 0.065f * thickness, 0.06f * thickness, 10);
    leg.SetColor(foot);
    leg.Ellipsoid({0.035f, -drop, 0}, Vector3(0.09f, 0.05f, 0.068f) * Vector3(thickness, 1.0f, thickness), 10, 6);
}

void FigureKit::MakeWingArm(const Color& c, const Color& tip) {
    // The wing goes into the same mesh as an ordinary arm, so this flag is what tells the two
    // apart. MakeArm does not set it back.
    arms = Arms::Wings;
    arm.SetSmooth(true);
    arm.SetColor(c);
    arm.Push(MeshBuilder::TRS({-0.02f, -0.11f, 0.02f}, {0, 0, -10}, {1, 1, 1}));
    arm.Ellipsoid({0, 0, 0}, {0.09f, 0.15f, 0.035f}, 10, 8);
    arm.SetColor(tip);
    arm.Ellipsoid({-0.03f, -0.1f, 0.004f}, {0.06f, 0.08f, 0.03f}, 8, 6);
    arm.Pop();
}

void FigureKit::MakeBackWing(const Color& c, const Color& edge, bool feathered) {
    wing.SetSmooth(!feathered);
    // Spreading back and out from the shoulder blade; the mesh is for the +z side.
    for (int i = 0; i < 3; ++i) {
        // Each layer lies further back, lower and further out, is smaller, and turns by a changed
        // angle. The third is at (-0.13, -0.04, 0.16), turned 4 and -5 degrees, and takes the edge
        // colour.
        const float k = static_cast<float>(i);
        wing.SetColor(i == 2 ? edge : c);
        wing.Push(MeshBuilder::TRS({-0.05f - 0.04f * k, 0.06f - 0.05f * k, 0.12f + 0.02f * k},
                                   {-20.0f + 12.0f * k, 0, 25.0f - 15.0f * k}, {1, 1, 1}));
        wing.Ellipsoid({0, 0, 0}, {0.1f - 0.015f * k, 0.05f, 0.16f - 0.02f * k}, feathered ? 6 : 10, feathered ? 4 : 6);
        wing.Pop();
    }
}

void FigureKit::BushyTail(const Color& c, const Color& tip, float size) {
    tail.SetSmooth(true);
    tail.SetColor(c);
    // Offsets and radii are both multiplied by size, so the three lumps keep overlapping: at size
    // 1 they span heights -0.04 to 0.28, 0.2 to 0.48 and 0.38 to 0.54.
    tail.Ellipsoid(Vector3(-0.1f, 0.12f, 0.0f) * size, Vector3(0.1f, 0.16f, 0.11f) * size, 12, 8);
    tail.Ellipsoid(Vector3(-0.16f, 0.34f, 0.0f) * size, Vector3(0.13f, 0.14f, 0.12f) * size, 12, 8);
    tail.SetColor(tip);
    tail.Ellipsoid(Vector3(-0.1f, 0.46f, 0.0f) * size, Vector3(0.1f, 0.08f, 0.1f) * size, 10, 6);
}

void FigureKit::ThinTail(const Color& c, const Color& tip, float length, float curl) {
    tail.SetSmooth(true);
    tail.SetColor(c);
    Vector3 last(0, 0, 0);
    const int n = 6;
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // `curl` counts half turns over the whole tail. With the defaults the tip is at 108
        // degrees, about 0.34 behind the root and 0.27 above it.
        const float a = t * curl * Mathf::PI;
        const Vector3 at(-exact::Sin(a) * length * 0.7f - t * length * 0.3f, (1.0f - exact::Cos(a)) * length * 0.6f, 0);
        tail.SetColor(i == n ? tip : c);
        tail.Tube(last, at, 0.032f - 0.012f * t, 0.03f - 0.012f * t, 8, i == 1, false);
        // A ball as thick as the tube's end fills the wedge that opens where two straight pieces
        // meet at an angle.
        tail.Ellipsoid(at, Vector3(0.03f - 0.012f * t), 8, 5);
        last = at;
    }
}

void FigureKit::StubTail(const Color& c, float size) {
    tail.SetSmooth(true);
    tail.SetColor(c);
    tail.Ellipsoid({-0.03f, 0.0f, 0.0f}, Vector3(0.065f) * size, 10, 6);
}

void FigureKit::FlatTail(const Color& c) {
    tail.SetSmooth(false);
    tail.SetColor(c);
    tail.Push(MeshBuilder::TRS({-0.1f, -0.08f, 0.0f}, {0, 0, 35}, {1, 1, 1}));
    tail.Box({0, 0, 0}, {0.2f, 0.04f, 0.14f});
    tail.Pop();
}

void FigureKit::RingTail(const Color& a, const Color& b) {
    tail.SetSmooth(true);
    Vector3 last(0, 0, 0);
    for (int i = 1; i <= 6; ++i) {
        const float t = static_cast<float>(i) / 6.0f;
        const Vector3 at(-0.12f * t - 0.1f * t * t, 0.38f * t, 0);
        // Odd pieces take a and even ones b, so the sixth is b, the same colour as the rounded end
        // added after the loop.
        tail.SetColor(i % 2 ? a : b);
        tail.Tube(last, at, 0.055f, 0.05f, 10, i == 1, i == 6);
        last = at;
    }
    tail.SetColor(b);
    tail.Ellipsoid(last, Vector3(0.05f), 8, 5);
}

void FigureKit::SpikedTail(const Color& c, const Color& spikes) {
    ThinTail(c, c, 0.32f, 0.25f);
    // ThinTail leaves smooth shading on, so it is switched off after that call to give the spikes
    // hard edges.
    tail.SetSmooth(false);
    tail.SetColor(spikes);
    for (int i = 0; i < 3; ++i) {
        const float t = 0.25f + 0.25f * static_cast<float>(i);
        // The spikes follow their own straight line and not ThinTail's curve; another length or
        // curl in the call above needs new numbers here.
        const Vector3 at(-0.28f * t - 0.02f, 0.05f * t + 0.02f, 0.0f);
        tail.Cone(at, at + Vector3(-0.03f, 0.07f, 0.0f), 0.03f, 4);
    }
    tail.Cone({-0.33f, 0.08f, 0}, {-0.42f, 0.1f, 0}, 0.04f, 4);
}

}  // namespace loglark_content
