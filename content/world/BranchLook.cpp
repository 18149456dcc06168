/*
 * Builds the branches from code: per map a few variant functions add shapes to a lit and a glowing
 * mesh builder. MeshesOf runs one of them, scales the result to the collider's box, wraps a shell
 * around it for the outline and caches the three meshes. Build checks its arguments, fetches
 * meshes and materials and hangs them under a root; Prepare does the costly part beforehand. The
 * outline materials are shared by all branches of a map, which is how SetDaylight recolours
 * branches already in the scene.
 */
#include "content/world/BranchLook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "content/world/LookCache.h"
#include "content/world/LookKit.h"
#include "content/world/MeshBuilder.h"
#include "content/world/Painter.h"
#include "content/world/WorldAtlas.h"
#include "content/world/WorldMetrics.h"
#include "engine/core/GameObject.h"

namespace loglark_content {

using namespace engine;

namespace {

// Shapes are built along +y from the trunk surface (y = 0; a little below so that the base
// sinks into the round trunk) to the branch's length, within half the collider's thickness
// on x and z.
constexpr float L = WorldMetrics::kBranchLength;
// Negative because y = 0 is the trunk's surface: a stem starting here has its flat end hidden in
// the wood instead of hovering where the round trunk curves away.
constexpr float kSink = -0.1f;

Color H(unsigned rgb) { return LookKit::Hex(rgb); }

// What one variant is made of: the lit part (atlas-textured) and what glows.
struct Parts {
    MeshBuilder lit;
    // Kept apart because it gets another, unlit material. FitToBox and OutlineOf still treat both
    // parts as one shape, so a variant may put most of itself in here, as CavernsCluster does.
    MeshBuilder glow;
};

// Switches the builder to the wood of the atlas (white vertices) or to plain colour.
void WoodUv(MeshBuilder& b) {
    // White leaves the texture's own colours as they are, while Paint does the reverse, a white
    // patch of texture under a vertex colour; so wood and painted shapes can share one mesh and
    // one material. The setting stays until the next switch. Leaf, Foliage and Crystal call Paint
    // themselves, so wood that comes after them needs WoodUv again.
    b.SetUvRect(WorldAtlas::Wood());
    b.SetColor(Color(1, 1, 1, 1));
}
void Paint(MeshBuilder& b, const Color& c) {
    b.SetUvRect(WorldAtlas::White());
    b.SetColor(c);
}

// A bent stick through the points, tapering from r0 to r1, with knuckles at the bends.
void Stick(MeshBuilder& b, const std::vector<Vector3>& points, float r0, float r1, int sides = 6) {
    // Radii go by a point's place in the list, not by length: four points from 0.12 to 0.05 give
    // 0.12, 0.097, 0.073 and 0.05. The loop tests i + 1 < n, so fewer than two points add nothing
    // and n - 1 never divides by zero.
    const std::size_t n = points.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const float ra = r0 + (r1 - r0) * t0, rb = r0 + (r1 - r0) * t1;
        b.Tube(points[i], points[i + 1], ra, rb, sides, i == 0, i + 2 == n);
        // Two tubes meeting at an angle leave a wedge open on the outer side of the bend; a ball
        // of the same radius fills it.
        if (i > 0) b.Ellipsoid(points[i], Vector3(ra), sides, 4);
    }
}

// A leaf: a flattened, pointed blob from `at` along `dir`, `size` long.
void Leaf(MeshBuilder& b, const Vector3& at, const Vector3& dir, float size, float width, const Color& c) {
    Paint(b, c);
    // The outer frame turns +y to dir at the leaf's root, the inner one squashes a unit ball and
    // lifts it by half its length, so the leaf starts at `at` instead of being centred there.
    // width is a radius: size 0.19 and width 0.07 give a leaf 0.19 long, 0.14 broad and about 0.04
    // thick.
    b.Push(MeshBuilder::AlongY(at, dir));
    b.Push(MeshBuilder::TRS({0, size * 0.5f, 0}, {0, 0, 0}, {width, size * 0.5f, width * 0.28f}));
    b.Ellipsoid({0, 0, 0}, {1, 1, 1}, 6, 4);
    b.Pop();
    b.Pop();
}

// A puff of foliage: a few low-poly blobs reaching about r from a centre.
void Foliage(MeshBuilder& b, const Vector3& c, float r, const Color& light, const Color& dark, int seed) {
    for (int i = 0; i < 4; ++i) {
        // Blobs sit 0.3r off the axis, 2.1 radians apart, with radii of 0.58r to 0.68r, so the
        // puff reaches about 0.3 + 0.68 = 0.98r sideways. The seed turns the ring and picks other
        // hashes, which keeps neighbouring puffs on a twig from looking alike.
        const float a = static_cast<float>(i) * 2.1f + static_cast<float>(seed);
        const Vector3 off(exact::Cos(a) * r * 0.3f, (Painter::Hash(i, seed, 3) - 0.5f) * r * 0.8f,
                          exact::Sin(a) * r * 0.3f);
        Paint(b, LerpColor(dark, light, Painter::Hash(i, seed, 5)));
        const float s = r * (0.58f + 0.1f * Painter::Hash(i, seed, 7));
        b.Ellipsoid(c + off, {s, s * 0.9f, s}, 7, 5);
    }
}

// A hexagonal crystal from `base` along `dir` with a pointed tip.
void Crystal(MeshBuilder& b, const Vector3& base, const Vector3& dir, float length, float r, const Color& c) {
    Paint(b, c);
    b.Push(MeshBuilder::AlongY(base, dir));
    // Profile points are radius, then height: from the axis out to r, straight up for 72% of the
    // length, then in to the tip. Six sides make it hexagonal.
    b.Lathe({{0.0f, 0.0f}, {r, 0.0f}, {r, length * 0.72f}, {0.0f, length}}, 6, 0.3f);
    b.Pop();
}

// ---- The maps' branches. Each adds to `p` one variant. ----

void WoodsTwig(Parts& p) {
    MeshBuilder& b = p.lit;
    WoodUv(b);
    Stick(b, {{0, kSink, 0}, {0.02f, 0.45f, 0.01f}, {-0.02f, 0.85f, 0}, {0.01f, 1.05f, 0}}, 0.12f, 0.05f);
    const Color light = H(0x7CB846), dark = H(0x3E7A2A);
    // A sapling's worth of leaves, fullest in the middle.
    Foliage(b, {0.0f, 0.42f, 0}, 0.17f, light, dark, 1);
    Foliage(b, {0.01f, 0.62f, 0.0f}, 0.2f, light, dark, 2);
    Foliage(b, {-0.01f, 0.84f, 0.0f}, 0.2f, light, dark, 3);
    Foliage(b, {0.0f, 1.04f, 0}, 0.16f, light, dark, 4);
}

void WoodsDead(Parts& p) {
    MeshBuilder& b = p.lit;
    WoodUv(b);
    Stick(b, {{0, kSink, 0}, {0.0f, 0.5f, 0.02f}, {0.03f, 0.98f, 0}}, 0.13f, 0.095f, 7);
    // A broken, splintered end.
    for (int i = 0; i < 5; ++i) {
        // Five splinters a fifth of a turn apart. Their bases at 0.96 lie just under the stick's
        // end at 0.98, so no gap shows, and they take the wood texture because Paint has not been
        // called yet.
        const float a = static_cast<float>(i) * 1.256f;
        const Vector3 base(0.03f + exact::Cos(a) * 0.05f, 0.96f, exact::Sin(a) * 0.05f);
        b.Cone(base,
               base + Vector3(exact::Cos(a) * 0.02f, 0.1f + 0.12f * Painter::Hash(i, 1, 2), exact::Sin(a) * 0.02f),
               0.04f, 4);
    }
    // Bracket fungi and a ring of moss.
    for (int i = 0; i < 3; ++i) {
        const float y = 0.3f + 0.22f * static_cast<float>(i);
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        Paint(b, i == 1 ? H(0xF0E0C0) : H(0xE08A3A));
        b.Push(MeshBuilder::TRS({side * 0.1f, y, 0.02f}, {0, 0, side * -12.0f}, {1, 0.32f, 1}));
        b.Ellipsoid({0, 0, 0}, {0.085f, 0.1f, 0.1f}, 8, 4);
        b.Pop();
    }
    Paint(b, H(0x4E7A2A));
    b.Ellipsoid({0, 0.04f, 0}, {0.155f, 0.07f, 0.155f}, 8, 4);
}

void WoodsAcorns(Parts& p) {
    MeshBuilder& b = p.lit;
    WoodUv(b);
    // Both sticks are built before the first leaf, while the builder is still set to wood.
    Stick(b, {{0, kSink, 0}, {-0.01f, 0.5f, 0}, {0.02f, 1.14f, 0}}, 0.11f, 0.04f);
    Stick(b, {{0, 0.45f, 0}, {0.08f, 0.7f, 0.02f}, {0.1f, 0.92f, 0.0f}}, 0.06f, 0.03f);
    const Color leaf = H(0x5E9A36), leafDark = H(0x3A7028);
    for (int i = 0; i < 5; ++i) {
        const float y = 0.55f + 0.12f * static_cast<float>(i);
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        Leaf(b, {0.0f, y, 0}, {side * 0.7f, 0.75f, side * 0.3f}, 0.19f, 0.07f, i % 2 ? leaf : leafDark);
    }
    Leaf(b, {0.1f, 0.92f, 0}, {0.1f, 1.0f, 0}, 0.2f, 0.075f, leaf);
    Leaf(b, {0.02f, 1.1f, 0}, {-0.2f, 1.0f, 0.1f}, 0.12f, 0.06f, leafDark);
    // Two acorns under the fork.
    for (int i = 0; i < 2; ++i) {
        const Vector3 at(0.09f - 0.18f * static_cast<float>(i), 0.72f + 0.05f * static_cast<float>(i), 0.05f);
        Paint(b, H(0xB07A3A));
        b.Ellipsoid(at, {0.05f, 0.065f, 0.05f}, 8, 5);
        Paint(b, H(0x6A4A2A));
        b.Ellipsoid(at + Vector3(0, 0.04f, 0), {0.055f, 0.03f, 0.055f}, 8, 4);
    }
}

// Alternates the sign by index. Several functions have a local variable called side that hides it;
// in IslandFrond the hiding ends with the inner loop, so the call after that loop is to this
// function.
float side(int i) { return i % 2 == 0 ? 1.0f : -1.0f; }

void IslandFrond(Parts& p) {
    MeshBuilder& b = p.lit;
    Paint(b, H(0x7A8A3A));
    Stick(b, {{0, kSink, 0}, {0.02f, 0.5f, 0}, {0.05f, 1.0f, 0}, {0.07f, 1.16f, 0}}, 0.07f, 0.025f, 5);
    // Leaflets like a feather, both sides, sweeping towards the tip.
    for (int i = 0; i < 9; ++i) {
        const float t = static_cast<float>(i) / 8.0f;
        const Vector3 at(0.02f + 0.05f * t * t, 0.2f + 0.9f * t, 0);
        // Longest at t = 0.4 with 0.22, shrinking to about 0.19 at the root and 0.18 at the tip,
        // which gives the frond its feather outline.
        const float len = 0.22f - 0.07f * std::fabs(t - 0.4f);
        for (float side : {-1.0f, 1.0f})
            Leaf(b, at, {0.3f, 0.75f, side * 0.62f}, len, 0.075f, i % 2 ? H(0x3E8A32) : H(0x5EA83A));
        Leaf(b, at, {side(i) * 0.7f, 0.7f, 0.1f}, len * 0.9f, 0.06f, H(0x4E9A36));
    }
}

void IslandCoconuts(Parts& p) {
    MeshBuilder& b = p.lit;
    WoodUv(b);
    Stick(b, {{0, kSink, 0}, {0.0f, 0.5f, 0}, {0.02f, 0.8f, 0}}, 0.08f, 0.06f, 6);
    const Vector3 nuts[3] = {{0.07f, 0.86f, 0.05f}, {-0.07f, 0.88f, 0.03f}, {0.0f, 0.98f, -0.07f}};
    for (const Vector3& n : nuts) {
        Paint(b, H(0x7A5230));
        b.Ellipsoid(n, {0.1f, 0.11f, 0.1f}, 8, 6);
        Paint(b, H(0x4A3420));
        b.Ellipsoid(n + Vector3(0, 0.09f, 0), {0.035f, 0.02f, 0.035f}, 6, 3);
    }
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * 2.094f;
        Leaf(b, {0, 1.0f, 0}, {exact::Cos(a) * 0.35f, 1.0f, exact::Sin(a) * 0.35f}, 0.2f, 0.06f, H(0x4E9A36));
    }
}

void IslandTiki(Parts& p) {
    MeshBuilder& b = p.lit;
    WoodUv(b);
    b.Tube({0, kSink, 0}, {0, 0.55f, 0}, 0.1f, 0.09f, 8);
    // A little carved head: a block with a heavy brow, a long nose and a pursed mouth.
    const Color stone = H(0x8A7A6A), dark = H(0x5A4E44);
    Paint(b, stone);
    // The head runs from 0.54 to 1.14, so it swallows the post's end at 0.55. The face is on the
    // -z side: the head is 0.13 deep from its middle there, and brow, nose, mouth and eyes are
    // centred just beyond that so that they stand out.
    b.TaperedBox({0, 0.84f, 0}, {0.3f, 0.6f, 0.26f}, {0.85f, 0.9f});
    Paint(b, dark);
    b.Box({0.0f, 0.98f, -0.135f}, {0.28f, 0.06f, 0.04f});                       // brow
    b.TaperedBox({0.0f, 0.86f, -0.145f}, {0.07f, 0.18f, 0.05f}, {0.6f, 0.6f});  // nose
    b.Box({0.0f, 0.7f, -0.132f}, {0.12f, 0.03f, 0.03f});                        // mouth
    Paint(b, H(0xE8D8B0));
    b.Box({-0.07f, 0.93f, -0.131f}, {0.05f, 0.03f, 0.02f});
    b.Box({0.07f, 0.93f, -0.131f}, {0.05f, 0.03f, 0.02f});
    Paint(b, H(0xD84A3A));
    b.TaperedBox({0, 1.16f, 0}, {0.26f, 0.08f, 0.22f}, {0.8f, 0.8f});  // a red top knot
}

void DunesCactus(Parts& p) {
    MeshBuilder& b = p.lit;
    Paint(b, H(0x5E9A46));
    b.Lathe({{0.0f, kSink}, {0.13f, kSink}, {0.14f, 0.2f}, {0.135f, 0.85f}, {0.1f, 1.0f}, {0.0f, 1.06f}}, 8);
    // Pale ribs and spines.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * Mathf::PI / 4.0f + 0.2f;
        Paint(b, H(0x8CC466));
        // The ribs run at 0.128 from the axis with a radius near 0.018, so they are partly sunk in
        // the body, which is up to 0.14 wide, and show as raised lines instead of loose rods.
        b.Tube({exact::Cos(a) * 0.128f, 0.05f, exact::Sin(a) * 0.128f},
               {exact::Cos(a) * 0.125f, 0.88f, exact::Sin(a) * 0.125f}, 0.018f, 0.016f, 4);
        Paint(b, H(0xF4ECD0));
        for (int k = 0; k < 3; ++k) {
            const float y = 0.25f + 0.25f * static_cast<float>(k) + 0.04f * static_cast<float>(i % 2);
            const Vector3 at(exact::Cos(a) * 0.14f, y, exact::Sin(a) * 0.14f);
            b.Cone(at, at + Vector3(exact::Cos(a) * 0.04f, 0.015f, exact::Sin(a) * 0.04f), 0.008f, 3);
        }
    }
    // A pink flower on the crown.
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 1.2566f;
        Leaf(b, {0, 1.04f, 0}, {exact::Cos(a), 0.7f, exact::Sin(a)}, 0.1f, 0.05f, H(0xFF6A9A));
    }
    Paint(b, H(0xFFD84A));
    b.Ellipsoid({0, 1.07f, 0}, {0.03f, 0.03f, 0.03f}, 6, 4);
}

void DunesThorn(Parts& p) {
    MeshBuilder& b = p.lit;
    WoodUv(b);
    const std::vector<Vector3> path = {
        {0, kSink, 0}, {0.05f, 0.3f, 0}, {-0.05f, 0.6f, 0.02f}, {0.06f, 0.9f, 0}, {0.0f, 1.15f, 0}};
    Stick(b, path, 0.13f, 0.05f, 5);
    for (int i = 1; i < 9; ++i) {
        // Eight thorns at even steps of height: i = 0 is left out, as it would sit down at kSink
        // inside the trunk. Sides alternate with i % 2 and the lean in z cycles through -1, 0, 1
        // with i % 3, so the pattern repeats after six.
        const float t = static_cast<float>(i) / 9.0f;
        const float y = kSink + (1.15f - kSink) * t;
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const Vector3 at(0.02f * side, y, (i % 3 - 1) * 0.03f);
        Paint(b, H(0xE8DCC0));
        b.Cone(at, at + Vector3(side * 0.1f, 0.06f, (i % 3 - 1) * 0.05f), 0.02f, 4);
    }
    // A sun-dried seed pod.
    Paint(b, H(0xC89A5A));
    b.Ellipsoid({-0.05f, 0.6f, 0.06f}, {0.05f, 0.08f, 0.05f}, 6, 4);
}

void DunesObelisk(Parts& p) {
    MeshBuilder& b = p.lit;
    const Color sand = H(0xD8B070), dark = H(0xA07A44), band = H(0x3A6AA8), gold = H(0xF0C850);
    Paint(b, sand);
    b.TaperedBox({0, 0.4f, 0}, {0.3f, 1.0f, 0.3f}, {0.75f, 0.75f});
    Paint(b, gold);
    // 0.225 is the shaft's top width, 0.3 * 0.75, so the cap continues its edges. It starts at
    // 0.89, a little inside the shaft that ends at 0.9. A change to the shaft's width or taper has
    // to be carried over here.
    b.TaperedBox({0, 1.0f, 0}, {0.225f, 0.22f, 0.225f}, {0.02f, 0.02f});  // a gilded cap
    Paint(b, band);
    b.TaperedBox({0, 0.72f, 0}, {0.25f, 0.05f, 0.25f}, {0.98f, 0.98f});
    Paint(b, dark);
    for (int i = 0; i < 3; ++i) {
        const float y = 0.2f + 0.16f * static_cast<float>(i);
        b.Box({0.0f, y, -0.14f + 0.012f * static_cast<float>(i)}, {0.08f, 0.05f, 0.02f});
        b.Box({-0.14f + 0.012f * static_cast<float>(i), y + 0.07f, 0.0f}, {0.02f, 0.05f, 0.08f});
    }
}

void BambooNodes(MeshBuilder& b, float r, float from, float to, int nodes, const Color& c, const Color& ring) {
    // The span is cut into equal pieces: from -0.1 to 0.95 with three nodes they are 0.35 long. A
    // piece narrows to 96% of r and the next starts at r again; the ring, at 112%, covers that
    // step. The last piece is left uncapped, so the shapes that callers set on top help to close
    // it.
    const float step = (to - from) / static_cast<float>(nodes);
    for (int i = 0; i < nodes; ++i) {
        const float y0 = from + step * static_cast<float>(i), y1 = y0 + step;
        Paint(b, LerpColor(c, H(0xA8C860), 0.15f * static_cast<float>(i % 2)));
        b.Tube({0, y0, 0}, {0, y1, 0}, r, r * 0.96f, 8, i == 0, false);
        Paint(b, ring);
        b.Tube({0, y1 - 0.015f, 0}, {0, y1 + 0.015f, 0}, r * 1.12f, r * 1.12f, 8);
    }
}

void BambooShoot(Parts& p) {
    MeshBuilder& b = p.lit;
    BambooNodes(b, 0.1f, kSink, 0.95f, 3, H(0x6EA83E), H(0xB8D070));
    Paint(b, H(0x6EA83E));
    b.Cone({0, 0.95f, 0}, {0.0f, 1.1f, 0}, 0.09f, 8);
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * 1.57f + 0.4f;
        Leaf(b, {0, 0.85f + 0.06f * static_cast<float>(i % 2), 0}, {exact::Cos(a) * 0.4f, 0.9f, exact::Sin(a) * 0.4f},
             0.28f, 0.05f, i % 2 ? H(0x4E9A3A) : H(0x7ABE4A));
    }
}

void BambooStake(Parts& p) {
    MeshBuilder& b = p.lit;
    BambooNodes(b, 0.13f, kSink, 0.88f, 2, H(0x86B44A), H(0xC8D87A));
    // The slanted cut: a sharpened, hollow tip.
    Paint(b, H(0x86B44A));
    b.Push(MeshBuilder::TRS({0, 0.88f, 0}, {0, 0, 0}, {1, 1, 1}));
    // This profile begins at radius 0.13, not on the axis, so it has no floor of its own; it sits
    // on the stem's last ring at 0.88, whose radius it shares.
    b.Lathe({{0.13f, 0.0f}, {0.09f, 0.18f}, {0.03f, 0.3f}, {0.0f, 0.31f}}, 8);
    b.Pop();
    Paint(b, H(0xF0E8C0));
    b.Ellipsoid({0.06f, 1.02f, 0}, {0.04f, 0.06f, 0.05f}, 6, 4);
}

void BambooSprig(Parts& p) {
    MeshBuilder& b = p.lit;
    BambooNodes(b, 0.07f, kSink, 1.12f, 4, H(0x5E9A36), H(0xA8C860));
    for (int i = 0; i < 10; ++i) {
        const float y = 0.35f + 0.08f * static_cast<float>(i);
        // 2.4 radians is about 137.5 degrees, the golden angle, so leaves following one another up
        // the stem do not line up in rows.
        const float a = static_cast<float>(i) * 2.4f;
        Leaf(b, {0, y, 0}, {exact::Cos(a) * 0.7f, 0.6f, exact::Sin(a) * 0.7f}, 0.17f, 0.045f,
             i % 3 == 0 ? H(0x3E8A32) : (i % 3 == 1 ? H(0x6AB444) : H(0x8CC85A)));
    }
}

void FjordIcicles(Parts& p) {
    MeshBuilder& b = p.lit;
    const Color ice = H(0xBFE2F8), deep = H(0x8CC4EC), white = H(0xF2FAFF);
    Paint(b, white);
    b.Ellipsoid({0, 0.02f, 0}, {0.17f, 0.09f, 0.17f}, 8, 4);  // a cap of snow at the root
    Paint(b, ice);
    b.Lathe({{0.0f, kSink}, {0.13f, kSink}, {0.12f, 0.3f}, {0.06f, 0.8f}, {0.0f, 1.18f}}, 7);
    const Vector3 dirs[4] = {{0.2f, 1, 0.04f}, {-0.18f, 1, 0.06f}, {0.04f, 1, -0.14f}, {-0.06f, 1, 0.14f}};
    for (int i = 0; i < 4; ++i) {
        Paint(b, i % 2 ? deep : ice);
        // The foot is moved 0.35 of the lean's sideways part, so the four grow out of the main
        // icicle already spread. Their lengths step up from 0.55 to 0.79.
        b.Push(MeshBuilder::AlongY(Vector3(dirs[i].x, 0, dirs[i].z) * 0.35f, dirs[i]));
        b.Lathe({{0.0f, 0.0f}, {0.055f, 0.0f}, {0.035f, 0.3f}, {0.0f, 0.55f + 0.08f * static_cast<float>(i)}}, 5);
        b.Pop();
    }
}

void FjordSnowBranch(Parts& p) {
    MeshBuilder& b = p.lit;
    WoodUv(b);
    Stick(b, {{0, kSink, 0}, {0.03f, 0.4f, 0}, {-0.03f, 0.8f, 0}, {0.0f, 1.12f, 0}}, 0.13f, 0.05f);
    Stick(b, {{0.02f, 0.55f, 0}, {0.1f, 0.78f, 0.02f}}, 0.045f, 0.025f, 5);
    const Color snow = H(0xF4FAFF), shade = H(0xD0E2F2);
    for (int i = 0; i < 5; ++i) {
        const float y = 0.2f + 0.2f * static_cast<float>(i);
        const float x = (i % 2 ? -0.03f : 0.03f);
        Paint(b, i % 2 ? shade : snow);
        b.Ellipsoid({x, y, -0.03f}, {0.11f - 0.01f * static_cast<float>(i), 0.07f, 0.1f}, 7, 4);
    }
    Paint(b, snow);
    b.Ellipsoid({0.1f, 0.8f, 0.02f}, {0.06f, 0.05f, 0.06f}, 6, 4);
    // Icicles under the twigs.
    Paint(b, H(0xBFE2F8));
    b.Cone({0.0f, 0.52f, 0.06f}, {0.0f, 0.5f, 0.17f}, 0.025f, 4);
    b.Cone({0.0f, 0.82f, 0.05f}, {0.0f, 0.8f, 0.15f}, 0.02f, 4);
}

void FjordCrystal(Parts& p) {
    MeshBuilder& b = p.lit;
    Paint(b, H(0xE8F4FF));
    b.Ellipsoid({0, 0.0f, 0}, {0.17f, 0.08f, 0.17f}, 8, 4);
    Crystal(b, {0, kSink, 0}, {0, 1, 0}, 1.26f, 0.12f, H(0xA8D8F6));
    Crystal(b, {0.05f, 0.0f, 0.02f}, {0.2f, 1, 0.05f}, 0.55f, 0.06f, H(0xD4EEFF));
    Crystal(b, {-0.05f, 0.0f, -0.02f}, {-0.18f, 1, -0.1f}, 0.45f, 0.055f, H(0x8CC4EC));
}

void VolcanoSpike(Parts& p) {
    MeshBuilder& b = p.lit;
    Paint(b, H(0x1E1A22));
    b.Lathe({{0.0f, kSink}, {0.16f, kSink}, {0.13f, 0.3f}, {0.07f, 0.85f}, {0.0f, 1.18f}}, 5, 0.4f);
    Paint(b, H(0x3A3040));
    b.Lathe({{0.0f, kSink}, {0.08f, kSink}, {0.05f, 0.3f}, {0.0f, 0.55f}}, 4, 1.0f);
    // Lava running in its seams, and a white-hot tip.
    MeshBuilder& g = p.glow;
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 1.2566f + 0.4f;
        // The colour alone is set for the glow, with no switch of texture patch, because this part
        // is drawn with the unlit glow material and not with the atlas one.
        g.SetColor(i % 2 ? H(0xFF7A1E) : H(0xFFB040));
        const float r0 = 0.135f, r1 = 0.05f;
        g.Tube({exact::Cos(a) * r0, 0.0f, exact::Sin(a) * r0}, {exact::Cos(a) * r1, 0.9f, exact::Sin(a) * r1}, 0.013f,
               0.008f, 3);
    }
    g.SetColor(H(0xFFE070));
    g.Lathe({{0.0f, 0.98f}, {0.035f, 1.0f}, {0.0f, 1.19f}}, 5, 0.4f);
}

void VolcanoEmber(Parts& p) {
    MeshBuilder& b = p.lit;
    WoodUv(b);
    Stick(b, {{0, kSink, 0}, {0.04f, 0.4f, 0}, {-0.02f, 0.8f, 0}, {0.02f, 1.0f, 0}}, 0.12f, 0.07f);
    Paint(b, H(0x2A2020));
    b.Ellipsoid({0.02f, 1.02f, 0}, {0.07f, 0.06f, 0.07f}, 6, 4);
    MeshBuilder& g = p.glow;
    // Embers at the burnt end and a flame licking up from it.
    g.SetColor(H(0xFF5A14));
    g.Ellipsoid({0.02f, 1.04f, 0}, {0.075f, 0.05f, 0.075f}, 6, 4);
    g.SetColor(H(0xFF9A2A));
    g.Lathe({{0.0f, 1.02f}, {0.08f, 1.06f}, {0.05f, 1.13f}, {0.0f, 1.2f}}, 6);
    g.SetColor(H(0xFFE27A));
    g.Lathe({{0.0f, 1.05f}, {0.04f, 1.08f}, {0.0f, 1.16f}}, 5);
    g.SetColor(H(0xFF6A1E));
    for (int i = 0; i < 4; ++i) {
        const float y = 0.2f + 0.2f * static_cast<float>(i);
        const float a = static_cast<float>(i) * 2.3f;
        g.Ellipsoid({exact::Cos(a) * 0.085f, y, exact::Sin(a) * 0.085f}, {0.025f, 0.05f, 0.025f}, 5, 3);
    }
}

void VolcanoBasalt(Parts& p) {
    MeshBuilder& b = p.lit;
    const Color tops[3] = {H(0x4A4448), H(0x3A3438), H(0x5A5258)};
    const float heights[3] = {1.16f, 0.9f, 0.7f};
    const Vector3 at[3] = {{0.0f, 0, 0.0f}, {0.08f, 0, 0.07f}, {-0.08f, 0, -0.06f}};
    for (int i = 0; i < 3; ++i) {
        Paint(b, tops[i]);
        b.Push(MeshBuilder::TRS(at[i]));
        b.Lathe({{0.0f, kSink}, {0.09f, kSink}, {0.09f, heights[i]}, {0.0f, heights[i]}}, 6,
                0.2f * static_cast<float>(i));
        b.Pop();
    }
    MeshBuilder& g = p.glow;
    g.SetColor(H(0xFF6A1E));
    // Slightly wider than the columns, 0.095 against 0.09, so that the hot seams lie outside the
    // rock and are not swallowed by it. Positions repeat those of the first two columns in `at`,
    // so they have to move together.
    g.Tube({0.0f, 0.45f, 0.0f}, {0.0f, 0.47f, 0.0f}, 0.095f, 0.095f, 6);
    g.Tube({0.08f, 0.35f, 0.07f}, {0.08f, 0.37f, 0.07f}, 0.095f, 0.095f, 6);
    g.SetColor(H(0xFFB040));
    g.Tube({0.0f, 1.16f, 0.0f}, {0.0f, 1.17f, 0.0f}, 0.06f, 0.06f, 6);
}

void MarshCattails(Parts& p) {
    MeshBuilder& b = p.lit;
    const Vector3 roots[3] = {{0.0f, kSink, 0.0f}, {0.07f, kSink, 0.05f}, {-0.07f, kSink, -0.04f}};
    const float heights[3] = {1.18f, 0.95f, 0.8f};
    for (int i = 0; i < 3; ++i) {
        // Scaling the root by 1.6 spreads the stalks as they rise, but it scales the root's y as
        // well: the tallest ends at -0.16 + 1.18 = 1.02, not at 1.18. The brown head then starts
        // 0.32 below that end and is 0.26 long, leaving a bit of bare stalk above it.
        const Vector3 top = roots[i] * 1.6f + Vector3(0, heights[i], 0);
        Paint(b, H(0x6A8A3A));
        b.Tube(roots[i], top, 0.04f, 0.025f, 5);
        Paint(b, H(0x6A4424));
        b.Push(MeshBuilder::TRS(top - Vector3(0, 0.32f, 0)));
        b.Lathe({{0.0f, 0.0f}, {0.06f, 0.03f}, {0.06f, 0.22f}, {0.0f, 0.26f}}, 7);
        b.Pop();
    }
    // Leaves spring from the root.
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * 1.6f + 0.3f;
        Leaf(b, {0, 0.0f, 0}, {exact::Cos(a) * 0.3f, 1.0f, exact::Sin(a) * 0.3f}, 0.55f, 0.045f,
             i % 2 ? H(0x4E7A30) : H(0x7A9A44));
    }
}

void MarshRoot(Parts& p) {
    MeshBuilder& b = p.lit;
    WoodUv(b);
    Stick(b, {{0, kSink, 0}, {0.07f, 0.25f, 0.03f}, {-0.06f, 0.55f, -0.03f}, {0.06f, 0.85f, 0.02f}, {-0.02f, 1.12f, 0}},
          0.13f, 0.05f, 6);
    // Hanging moss in strands, and a pale bracket.
    for (int i = 0; i < 6; ++i) {
        const float y = 0.2f + 0.14f * static_cast<float>(i);
        const float a = static_cast<float>(i) * 2.1f;
        const Vector3 at(exact::Cos(a) * 0.06f, y, exact::Sin(a) * 0.06f);
        Paint(b, i % 2 ? H(0x6A8A5A) : H(0x8AA878));
        b.Cone(at, at + Vector3(exact::Cos(a) * 0.06f, -0.18f, exact::Sin(a) * 0.06f), 0.03f, 4);
    }
    Paint(b, H(0xC8C0A0));
    b.Push(MeshBuilder::TRS({0.09f, 0.5f, 0}, {0, 0, -15}, {1, 0.3f, 1}));
    b.Ellipsoid({0, 0, 0}, {0.07f, 0.1f, 0.09f}, 8, 4);
    b.Pop();
}

void MarshToadstool(Parts& p) {
    MeshBuilder& b = p.lit;
    Paint(b, H(0xEDE4CC));
    b.Lathe({{0.0f, kSink}, {0.08f, kSink}, {0.065f, 0.3f}, {0.05f, 0.82f}, {0.0f, 0.84f}}, 8);
    Paint(b, H(0xD8CCB0));
    b.Tube({0, 0.62f, 0}, {0, 0.66f, 0}, 0.09f, 0.06f, 8);  // the ring
    Paint(b, H(0xC8382A));
    b.Lathe({{0.0f, 0.8f}, {0.17f, 0.82f}, {0.16f, 0.92f}, {0.1f, 1.06f}, {0.0f, 1.1f}}, 10);
    Paint(b, H(0xFFF4E0));
    const Vector3 spots[6] = {{0.1f, 0.98f, 0.04f},    {-0.08f, 0.99f, 0.07f}, {0.02f, 1.06f, -0.05f},
                              {-0.05f, 0.95f, -0.11f}, {0.12f, 0.9f, -0.07f},  {-0.13f, 0.9f, 0.0f}};
    for (const Vector3& s : spots) b.Ellipsoid(s, {0.025f, 0.02f, 0.025f}, 6, 3);
    // Two small ones at the foot.
    Paint(b, H(0xE8903A));
    b.Lathe({{0.0f, 0.1f}, {0.07f, 0.11f}, {0.0f, 0.17f}}, 7);
    Paint(b, H(0xEDE4CC));
    b.Tube({0.0f, kSink, 0.0f}, {0.0f, 0.11f, 0.0f}, 0.09f, 0.07f, 7);
}

void TempleCloud(Parts& p) {
    MeshBuilder& b = p.lit;
    Paint(b, H(0xE8B84A));
    b.Tube({0, kSink, 0}, {0, 1.0f, 0}, 0.035f, 0.03f, 6);
    const Color white = H(0xFFFFFF), pink = H(0xFFE4EC), shade = H(0xE4E0F0);
    const Vector3 puffs[7] = {{0.0f, 0.3f, 0.0f},     {0.04f, 0.45f, 0.02f},  {-0.04f, 0.62f, 0.0f},
                              {0.03f, 0.78f, -0.02f}, {-0.03f, 0.93f, 0.03f}, {0.04f, 1.04f, 0.0f},
                              {-0.01f, 1.12f, -0.01f}};
    for (int i = 0; i < 7; ++i) {
        Paint(b, i % 3 == 0 ? white : (i % 3 == 1 ? pink : shade));
        const float r = 0.145f - 0.008f * static_cast<float>(i);
        b.Ellipsoid(puffs[i], {r, r * 0.85f, r}, 8, 5);
    }
    Paint(b, H(0xF6D46A));
    // Added without a frame of its own, so this ring lies at y = 0, around the foot where the
    // branch leaves the trunk.
    b.Torus(0.09f, 0.015f, 10, 4);
}

void TempleBeam(Parts& p) {
    MeshBuilder& b = p.lit;
    Paint(b, H(0xC0382C));
    b.Box({0, 0.45f, 0}, {0.24f, 1.1f, 0.24f});
    Paint(b, H(0xE8B84A));
    b.TaperedBox({0, 1.05f, 0}, {0.3f, 0.16f, 0.3f}, {0.7f, 0.7f});
    b.Box({0, 0.55f, 0}, {0.27f, 0.04f, 0.27f});
    b.Box({0, 0.25f, 0}, {0.27f, 0.04f, 0.27f});
    // A tassel hanging from the gold cap.
    Paint(b, H(0xE8B84A));
    b.Ellipsoid({0.0f, 0.98f, -0.16f}, {0.03f, 0.03f, 0.03f}, 6, 4);
    Paint(b, H(0xD02A3A));
    b.Lathe({{0.0f, 0.72f}, {0.035f, 0.74f}, {0.02f, 0.94f}, {0.0f, 0.96f}}, 6);
}

void TempleFlags(Parts& p) {
    MeshBuilder& b = p.lit;
    Paint(b, H(0xE8B84A));
    b.Tube({0, kSink, 0}, {0, 1.12f, 0}, 0.06f, 0.045f, 6);
    b.Ellipsoid({0, 1.14f, 0}, {0.07f, 0.07f, 0.07f}, 6, 4);
    const unsigned colors[5] = {0x3A8AE0, 0xF6F0E0, 0xE03A3A, 0x3AB86A, 0xF6C83A};
    for (int i = 0; i < 5; ++i) {
        const float y = 0.22f + 0.18f * static_cast<float>(i);
        Paint(b, H(colors[i]));
        // A turn of 72 degrees and 0.18 of height per flag: the five go once around the pole, so
        // some of them show from whichever side it is seen.
        b.Push(MeshBuilder::TRS({0.0f, y, 0.0f}, {0, static_cast<float>(i) * 72.0f, 0}));
        b.Prism({{0.02f, 0.07f}, {0.17f, 0.0f}, {0.02f, -0.07f}}, 0.012f);
        b.Pop();
    }
}

void CavernsCluster(Parts& p) {
    MeshBuilder& b = p.lit;
    Paint(b, H(0x4A4460));
    b.Ellipsoid({0, 0.0f, 0}, {0.17f, 0.12f, 0.17f}, 7, 4);
    MeshBuilder& g = p.glow;
    // Nearly the whole shape is glow here; the lit part is the lump of rock at the foot. The main
    // crystal starts at kSink, so a length of 1.26 puts its tip at 1.16.
    Crystal(g, {0, kSink, 0}, {0, 1, 0}, 1.26f, 0.1f, H(0xB87AF8));
    Crystal(g, {0.06f, 0.02f, 0.03f}, {0.16f, 1, 0.06f}, 0.62f, 0.06f, H(0x6AD8FF));
    Crystal(g, {-0.06f, 0.02f, -0.03f}, {-0.16f, 1, -0.04f}, 0.52f, 0.055f, H(0xE0A8FF));
    Crystal(g, {0.0f, 0.02f, -0.07f}, {0.02f, 1, -0.18f}, 0.42f, 0.045f, H(0x8AE8FF));
}

void CavernsStalagmite(Parts& p) {
    MeshBuilder& b = p.lit;
    Paint(b, H(0x6A6480));
    b.Lathe({{0.0f, kSink},
             {0.16f, kSink},
             {0.15f, 0.15f},
             {0.12f, 0.2f},
             {0.11f, 0.45f},
             {0.085f, 0.5f},
             {0.07f, 0.78f},
             {0.05f, 0.82f},
             {0.0f, 1.08f}},
            7);
    Paint(b, H(0x8A84A0));
    b.Tube({0, 0.16f, 0}, {0, 0.2f, 0}, 0.155f, 0.13f, 7);
    b.Tube({0, 0.46f, 0}, {0, 0.5f, 0}, 0.12f, 0.095f, 7);
    MeshBuilder& g = p.glow;
    Crystal(g, {0, 0.98f, 0}, {0, 1, 0}, 0.22f, 0.035f, H(0x6AE8FF));
    Crystal(g, {0.08f, 0.32f, 0.0f}, {1, 0.5f, 0.2f}, 0.12f, 0.025f, H(0xC08AFF));
}

void CavernsRock(Parts& p) {
    MeshBuilder& b = p.lit;
    const Color rock = H(0x56506E), light = H(0x7A7494);
    Paint(b, rock);
    b.Ellipsoid({0.0f, 0.12f, 0.0f}, {0.17f, 0.24f, 0.16f}, 6, 4);
    Paint(b, light);
    b.Ellipsoid({0.03f, 0.42f, 0.02f}, {0.13f, 0.18f, 0.13f}, 6, 4);
    Paint(b, rock);
    b.Ellipsoid({-0.02f, 0.66f, -0.01f}, {0.1f, 0.14f, 0.1f}, 5, 4);
    MeshBuilder& g = p.glow;
    Crystal(g, {0.0f, 0.7f, 0.0f}, {0.1f, 1, 0}, 0.52f, 0.07f, H(0x7AF0D8));
    Crystal(g, {0.08f, 0.35f, 0.05f}, {1, 0.8f, 0.2f}, 0.16f, 0.035f, H(0xF08AD8));
}

void RuinsColumn(Parts& p) {
    MeshBuilder& b = p.lit;
    const Color stone = H(0xC4BACE), dark = H(0x8A809A);
    Paint(b, dark);
    b.Box({0, 0.0f, 0}, {0.32f, 0.12f, 0.32f});  // its plinth
    Paint(b, stone);
    // Unlike most profiles this one does not return to the axis, so the shaft is open at the top.
    // The shards below, rooted at 0.86 inside it, and the dark rim cover the opening.
    std::vector<Vector2> profile = {{0.0f, kSink}, {0.13f, kSink}, {0.13f, 0.06f}, {0.12f, 0.1f}, {0.115f, 0.88f}};
    b.Lathe(profile, 12);
    // A jagged break at the top.
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 1.047f;
        const Vector3 base(exact::Cos(a) * 0.075f, 0.86f, exact::Sin(a) * 0.075f);
        b.Cone(base, base + Vector3(0, 0.1f + 0.22f * Painter::Hash(i, 3, 1), 0), 0.06f, 4);
    }
    Paint(b, dark);
    b.Tube({0, 0.86f, 0}, {0, 0.88f, 0}, 0.116f, 0.09f, 12);
    // Ivy climbing it.
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 0.9f;
        const float y = 0.15f + 0.12f * static_cast<float>(i);
        Leaf(b, {exact::Cos(a) * 0.12f, y, exact::Sin(a) * 0.12f}, {exact::Cos(a), 0.6f, exact::Sin(a)}, 0.09f, 0.05f,
             i % 2 ? H(0x4E8A4A) : H(0x6AAA5A));
    }
}

void RuinsStar(Parts& p) {
    MeshBuilder& b = p.lit;
    Paint(b, H(0x8A809A));
    b.Lathe({{0.0f, kSink}, {0.15f, kSink}, {0.13f, 0.12f}, {0.07f, 0.2f}, {0.05f, 0.8f}, {0.0f, 0.82f}}, 6);
    Paint(b, H(0xE8B84A));
    b.Torus(0.06f, 0.015f, 10, 4);
    MeshBuilder& g = p.glow;
    g.SetColor(H(0xFFE27A));
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        // Starting at a quarter turn puts a point straight up. Ten steps of 36 degrees alternate
        // between the outer radius 0.17 and the inner 0.075, which makes a five-pointed star.
        const float a = Mathf::PI * 0.5f + static_cast<float>(i) * Mathf::PI / 5.0f;
        const float r = i % 2 == 0 ? 0.17f : 0.075f;
        star.emplace_back(exact::Cos(a) * r, exact::Sin(a) * r);
    }
    g.Push(MeshBuilder::TRS({0, 0.98f, 0}, {0, 0, 0}));
    g.Prism(star, 0.06f);
    g.Pop();
    g.SetColor(H(0xFFF6C0));
    g.Ellipsoid({0, 0.98f, 0}, {0.05f, 0.05f, 0.05f}, 6, 4);
}

void RuinsVine(Parts& p) {
    MeshBuilder& b = p.lit;
    Paint(b, H(0xB0A6BE));
    b.TaperedBox({0, 0.5f, 0}, {0.22f, 1.2f, 0.22f}, {0.55f, 0.55f});
    Paint(b, H(0x8A809A));
    b.TaperedBox({0, 1.14f, 0}, {0.12f, 0.1f, 0.12f}, {0.1f, 0.1f});
    // A vine spiralling up.
    Paint(b, H(0x3E7A3A));
    Vector3 last(0.12f, 0.0f, 0.0f);
    for (int i = 1; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12.0f;
        // Two full turns in twelve steps, 60 degrees each, while the radius shrinks from 0.12 to
        // 0.07 along with the tapering block. Finer steps would make a rounder vine at the cost of
        // more triangles.
        const float a = t * 4.0f * Mathf::PI;
        const float r = 0.12f - 0.05f * t;
        const Vector3 at(exact::Cos(a) * r, t * 1.05f, exact::Sin(a) * r);
        b.SetColor(H(0x3E7A3A));
        b.Tube(last, at, 0.014f, 0.012f, 4);
        if (i % 2 == 0)
            Leaf(b, at, {exact::Cos(a), 0.5f, exact::Sin(a)}, 0.08f, 0.045f, i % 4 ? H(0x5AA050) : H(0x7AC060));
        // Leaf has switched the colour to its own green; without this the vine's colour would
        // depend on the leaves.
        Paint(b, H(0x3E7A3A));
        last = at;
    }
    MeshBuilder& g = p.glow;
    g.SetColor(H(0xFFE08A));
    for (int i = 0; i < 3; ++i)
        g.Ellipsoid({0.0f, 0.3f + 0.25f * static_cast<float>(i), -0.095f + 0.02f * static_cast<float>(i)},
                    {0.02f, 0.02f, 0.01f}, 5, 3);
}

using Maker = void (*)(Parts&);
// Rows go by conceptId - 1 and the place within a row is the variant number, which is also part of
// the cache keys. New variants can be added at a row's end and VariantCount follows; putting one
// in front renumbers the others. The id is not checked here, so callers have to run CheckConcept
// or CheckVariant first.
const std::vector<Maker>& VariantsOf(int conceptId) {
    static const std::vector<Maker> all[WorldMetrics::kConceptCount] = {
        {WoodsTwig, WoodsDead, WoodsAcorns},
        {IslandFrond, IslandCoconuts, IslandTiki},
        {DunesCactus, DunesThorn, DunesObelisk},
        {BambooShoot, BambooStake, BambooSprig},
        {FjordIcicles, FjordSnowBranch, FjordCrystal},
        {VolcanoSpike, VolcanoEmber, VolcanoBasalt},
        {MarshCattails, MarshRoot, MarshToadstool},
        {TempleCloud, TempleBeam, TempleFlags},
        {CavernsCluster, CavernsStalagmite, CavernsRock},
        {RuinsColumn, RuinsStar, RuinsVine},
    };
    return all[conceptId - 1];
}

struct BranchMeshes {
    std::shared_ptr<Mesh> lit;
    // Glowing parts are optional, so test this before adding a part for it, as Build does.
    std::shared_ptr<Mesh> glow;     // null when nothing glows
    std::shared_ptr<Mesh> outline;  // the shell drawn around both
};

// How far the outline stands off the surface: about 2-3 pixels near the runner.
constexpr float kOutline = 0.032f;
// The collider's half thickness, measured from the branch's axis. MeshesOf takes the outline's
// width off it before scaling a shape.
constexpr float kHalf = WorldMetrics::kBranchThickness * 0.5f;

// Fits the shape to the collider's box with its outline: across, to fill the box's width (thin
// poles grow thicker, wide leaf masses a little narrower, so the silhouette is what hits);
// along, so that the tip's outline ends at the box's end. `y` is along, centred on the middle.
void FitToBox(Mesh& mesh, float across, float along) {
    // The glow mesh of a variant without glow is empty and comes through here too.
    if (mesh.vertexCount() == 0) return;
    std::vector<Vector3> v = mesh.vertices();
    std::vector<Vector3> n = mesh.normals();
    for (Vector3& p : v) {
        p.x *= across;
        p.z *= across;
        // The mesh is centred on the branch's middle, so L / 2 is added to get the height over the
        // trunk, which is scaled, and then taken off again. That keeps the trunk surface in place:
        // a point there has height 0 before and after, and the tip alone moves in.
        p.y = (p.y + L * 0.5f) * along - L * 0.5f;
    }
    // Normals are divided by the scale, not multiplied, or they would no longer stand square to a
    // surface stretched unevenly. Halving the width turns a normal along (1, 1) into one along (2,
    // 1), leaning outwards as the steeper side requires. Both factors must be above zero.
    for (Vector3& m : n) m = glm::normalize(Vector3(m.x / across, m.y / along, m.z / across));
    mesh.SetVertices(std::move(v));
    mesh.SetNormals(std::move(n));
}

// A shell around the meshes' surfaces, `width` out along the normals averaged where faces
// meet (so that it does not crack at flat-shaded edges), wound inwards: drawn unlit behind the
// shape, only its rim shows, a line around the silhouette from any side.
std::shared_ptr<Mesh> OutlineOf(const std::vector<const Mesh*>& meshes, float width, const std::string& name) {
    std::vector<Vector3> positions;
    std::vector<std::uint32_t> triangles;
    for (const Mesh* m : meshes) {
        const auto base = static_cast<std::uint32_t>(positions.size());
        positions.insert(positions.end(), m->vertices().begin(), m->vertices().end());
        // Indices of the second mesh have to be shifted by the vertices already taken from the
        // first.
        for (std::uint32_t t : m->triangles()) triangles.push_back(base + t);
    }
    // Vertices at one place share one normal.
    std::map<std::tuple<long, long, long>, std::uint32_t> places;
    std::vector<std::uint32_t> placeOf(positions.size());
    std::vector<Vector3> normalOf;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vector3& p = positions[i];
        // Rounding to 1/2000 of a unit makes copies of a corner, split for flat shading, fall on
        // one key despite tiny differences. emplace keeps an entry that is already there, so
        // `fresh` is true once per place, and the index stored is that of the zero normal added
        // next.
        const auto key =
            std::make_tuple(std::lround(p.x * 2000.0f), std::lround(p.y * 2000.0f), std::lround(p.z * 2000.0f));
        auto [it, fresh] = places.emplace(key, static_cast<std::uint32_t>(normalOf.size()));
        if (fresh) normalOf.emplace_back(0, 0, 0);
        placeOf[i] = it->second;
    }
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vector3 &a = positions[triangles[t]], &b = positions[triangles[t + 1]], &c = positions[triangles[t + 2]];
        // The cross product's length is twice the triangle's area, so adding it up without
        // normalising lets large faces count for more than slivers.
        const Vector3 face = glm::cross(b - a, c - a);  // area-weighted, out of the front face
        for (int k = 0; k < 3; ++k) normalOf[placeOf[triangles[t + static_cast<std::size_t>(k)]]] += face;
    }
    std::vector<Vector3> shell(positions.size()), normals(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vector3 n = normalOf[placeOf[i]];
        const float len = glm::length(n);
        // Where the faces around a place cancel out, or no triangle uses it, there is no direction
        // to go in. Such a vertex stays where it is; dividing would give NaN.
        const Vector3 out = len > 1e-9f ? n / len : Vector3(0, 0, 0);
        shell[i] = positions[i] + out * width;
        normals[i] = -out;
    }
    // Swapping two corners turns the triangle round, to match the reversed normals above. It has
    // to come after the sums, which need the original winding.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) std::swap(triangles[t + 1], triangles[t + 2]);
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(std::move(shell));
    mesh->SetNormals(std::move(normals));
    // White, so that the material's colour decides the outline's look and SetDaylight can change
    // it without touching the mesh.
    mesh->SetColors(std::vector<Color>(positions.size(), Color(1, 1, 1, 1)));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

BranchMeshes MeshesOf(int conceptId, int variant) {
    const std::string key = LookKit::Two(conceptId) + "/" + std::to_string(variant);
    // The three meshes come from one build; the glow and the outline are cached beside the
    // lit part.
    auto lit = LookCache::Get<Mesh>("Branch/" + key, [&] {
        Parts p;
        // Built about the branch's middle, where it spins when blown away.
        p.lit.Push(MeshBuilder::TRS({0, -L * 0.5f, 0}));
        p.glow.Push(MeshBuilder::TRS({0, -L * 0.5f, 0}));
        VariantsOf(conceptId)[static_cast<std::size_t>(variant)](p);
        auto litMesh = p.lit.Build("Branch " + key);
        // An empty mesh takes the place of a missing glow so that something can be cached and
        // measured alike; it is turned into null at the end.
        auto glow = p.glow.empty() ? std::make_shared<Mesh>("No Glow") : p.glow.Build("Branch Glow " + key);
        Bounds box = litMesh->bounds();
        if (glow->vertexCount() > 0) box.Encapsulate(glow->bounds());
        // The furthest reach from the axis on any of the four sides, not half the box's width,
        // because the scaling is about the axis. A shape from -0.1 to 0.17 counts as 0.17, and its
        // nearer side does not fill the box.
        const float wide = std::max({box.max().x, -box.min().x, box.max().z, -box.min().z});
        // Room is left for the outline, which adds kOutline again. With a half thickness of 0.25,
        // say, and a reach of 0.17 this would be (0.25 - 0.032) / 0.17 = 1.28. The lower bound of
        // 0.01 guards against a division by zero.
        const float across = (kHalf - kOutline) / std::max(wide, 0.01f);
        const float top = box.max().y + L * 0.5f;
        // Capped at 1, so a long shape is shortened to fit while a short one keeps its length. For
        // an L of 1.2 and a top at 1.18 the factor would be 1.168 / 1.18 = 0.99.
        const float along = std::min(1.0f, (L - kOutline) / std::max(top, 0.01f));
        FitToBox(*litMesh, across, along);
        // The same two factors as the lit part, so that flames and crystals stay where they were
        // built on it.
        FitToBox(*glow, across, along);
        // Made after the fitting: a shell built earlier would be stretched with the shape, and its
        // line would come out thicker in one direction than in another.
        auto outline = OutlineOf({litMesh.get(), glow.get()}, kOutline, "Branch Outline " + key);
        // These calls happen while the outer Get is still making the lit mesh, so LookCache has to
        // allow a Get from inside a maker.
        LookCache::Get<Mesh>("BranchGlow/" + key, [&] { return glow; });
        LookCache::Get<Mesh>("BranchOutline/" + key, [&] { return outline; });
        return litMesh;
    });
    // Must stay after the lit mesh, whose maker files the real glow and outline under these keys.
    // Asked for earlier, the empty meshes made here would be filed instead, and the branch would
    // have neither.
    auto glow = LookCache::Get<Mesh>("BranchGlow/" + key, [] { return std::make_shared<Mesh>("No Glow"); });
    auto outline = LookCache::Get<Mesh>("BranchOutline/" + key, [] { return std::make_shared<Mesh>("No Outline"); });
    return {lit, glow->vertexCount() > 0 ? glow : nullptr, outline};
}

// The outline's colour by day (dark ink against a light sky, light where the map is dark)
// and by night (a pale, moonlit rim: drawn unlit, it stays when the light goes).
struct OutlineInk {
    unsigned day, night;
};
// Rows go by conceptId - 1 as in VariantsOf. Caverns and ruins have the same ink twice, so
// daylight does not change their outline.
constexpr OutlineInk kInks[WorldMetrics::kConceptCount] = {
    {0x0E1408, 0xC8E8A8},  // woods
    {0x061A16, 0xB0F0E8},  // island
    {0x200E02, 0xFFE2A8},  // dunes
    {0x06160A, 0xC8F8B8},  // bamboo
    {0x040A1C, 0xD8F4FF},  // fjord
    {0xFFB04A, 0xFFA040},  // volcano: glowing edges on black rock and a dark red sky
    {0x0A120C, 0xD0ECC0},  // marsh
    {0x240412, 0xFFE4F2},  // temple
    {0x8AF0FF, 0x8AF0FF},  // caverns: cyan on the purples
    {0xFFE08A, 0xFFE08A},  // ruins: gold on the dark sky
};

std::shared_ptr<Material> OutlineMaterial(int conceptId) {
    // Made once, so that the daylight can recolour them every frame without a look-up.
    static const std::array<std::shared_ptr<Material>, WorldMetrics::kConceptCount> materials = [] {
        std::array<std::shared_ptr<Material>, WorldMetrics::kConceptCount> all;
        for (int c = 1; c <= WorldMetrics::kConceptCount; ++c) {
            all[static_cast<std::size_t>(c - 1)] = LookKit::Unlit("Branch Outline " + LookKit::Two(c));
            // The day ink holds until the first SetDaylight. The array is built on the first call
            // for any map and covers all maps at once.
            all[static_cast<std::size_t>(c - 1)]->SetColor(H(kInks[c - 1].day));
        }
        return all;
    }();
    return materials[static_cast<std::size_t>(conceptId - 1)];
}

void CheckVariant(int conceptId, int variant) {
    // The id has to pass before VariantsOf is used below, since that indexes its table without a
    // check.
    LookKit::CheckConcept(conceptId, "BranchLook");
    if (variant < 0 || variant >= static_cast<int>(VariantsOf(conceptId).size()))
        throw std::invalid_argument("BranchLook: map " + std::to_string(conceptId) + " has no branch variant " +
                                    std::to_string(variant) + " (it has " +
                                    std::to_string(VariantsOf(conceptId).size()) + ")");
}

std::shared_ptr<Material> BodyMaterial(int conceptId) {
    // Ice shines, and glows a little from within so that it stays paler than the fjord's haze
    // even on its shaded underside; the rest hardly shines.
    const bool ice = conceptId == 5;
    return LookKit::Lit("Branch " + LookKit::Two(conceptId), WorldAtlas::ForConcept(conceptId), ice ? 0.5f : 0.1f,
                        ice ? H(0x4A6A80) : Color(0, 0, 0, 1));
}

}  // namespace

int BranchLook::VariantCount(int conceptId) {
    LookKit::CheckConcept(conceptId, "BranchLook");
    return static_cast<int>(VariantsOf(conceptId).size());
}

void BranchLook::Prepare(int conceptId) {
    // VariantCount checks the id in the loop's first test, so a bad one throws before MeshesOf is
    // reached. The meshes are not kept here; Build finds them in LookCache.
    for (int v = 0; v < VariantCount(conceptId); ++v) MeshesOf(conceptId, v);
    BodyMaterial(conceptId);
    LookKit::Unlit("Branch Glow");
    OutlineMaterial(conceptId);
}

Color BranchLook::OutlineColor(int conceptId, float daylight) {
    LookKit::CheckConcept(conceptId, "BranchLook");
    const OutlineInk& ink = kInks[conceptId - 1];
    // 0 gives the night ink and 1 the day ink; values outside are held to that range. At 0.25 the
    // result is three quarters night.
    return LerpColor(H(ink.night), H(ink.day), Mathf::Clamp01(daylight));
}

void BranchLook::SetDaylight(float daylight) {
    for (int c = 1; c <= WorldMetrics::kConceptCount; ++c) {
        const Color want = OutlineColor(c, daylight);
        const auto& m = OutlineMaterial(c);
        // Meant to be cheap when called often: while the light stands still the colours compare
        // equal and no material is touched. A new colour reaches every branch of that map, as they
        // share the material.
        if (m->color() != want) m->SetColor(want);
    }
}

BranchParts BranchLook::Build(int conceptId, int variant, GameObject* root) {
    CheckVariant(conceptId, variant);
    const BranchMeshes m = MeshesOf(conceptId, variant);
    // +y of the grown part runs along the branch (+z of the root).
    GameObject* grow = LookKit::AddChild(root, "Branch Grow", {0, 0, 0}, {90, 0, 0});
    // Half a length along the branch undoes the shift made in MeshesOf, so the trunk surface of
    // the shape lands on the root's origin while the body's own pivot stays in the branch's
    // middle.
    GameObject* body = LookKit::AddPart(grow, "Branch Body", m.lit, BodyMaterial(conceptId), {0, L * 0.5f, 0});
    // Glow and outline hang under the body with no offset, so whatever turns or moves the body
    // takes them along.
    if (m.glow) LookKit::AddPart(body, "Branch Glow", m.glow, LookKit::Unlit("Branch Glow"));
    LookKit::AddPart(body, "Branch Outline", m.outline, OutlineMaterial(conceptId));
    // Two handles with different pivots: the first sits at the trunk surface, so scaling it along
    // y makes the branch grow out of the trunk; the second turns it about its middle.
    return {grow->transform(), body->transform()};
}

}  // namespace loglark_content
