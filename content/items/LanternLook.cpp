/*
 * Builds the models of the twelve lanterns and the light each one gives. A lantern's maker fills a
 * Parts with a lit body, a glowing mesh, the place of its light and the size of its halo; MeshesOf
 * bakes that through LookCache, so figures of the same lantern share their meshes. Build hangs
 * those meshes under a root with a halo, a point light and, for beam lanterns, a cone, while
 * BuildForUI makes a lit and a cold version side by side. Prepare asks for the same meshes and
 * materials as Build ahead of time. Ids start at 1, and the tables are read at id - 1.
 */
#include "content/items/LanternLook.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/world/GlowSprite.h"
#include "content/world/LookCache.h"
#include "content/world/LookKit.h"
#include "content/world/MeshBuilder.h"
#include "content/world/Painter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace loglark_content {

using namespace engine;

namespace {

Color H(unsigned rgb) { return LookKit::Hex(rgb); }

struct LanternRow {
    int type;     // 1: glow around the runner, 2: beam ahead
    // LightRange returns this value unchanged, but Build gives the point light only 0.6 of it, or
    // 0.55 for a beam.
    float range;  // of the item table
    // Tints the halo, the point light and the beam. The glow mesh keeps the colours its maker
    // chose.
    unsigned light;
};

// The item table's light type and range for each lantern, and the colour of its light.
constexpr LanternRow kRows[12] = {
    {1, 6.0f, 0xFFB45A},  {1, 7.0f, 0xFFC46E},  {1, 7.5f, 0xC8FF6E},  {1, 8.0f, 0xFF9A62},
    {2, 9.0f, 0xFFE6B0},  {1, 9.5f, 0x6EFFD8},  {1, 10.0f, 0xFFD890}, {1, 11.0f, 0xB8D0FF},
    {2, 11.5f, 0xA8ECFF}, {1, 12.0f, 0xFFF0A0}, {2, 13.0f, 0xFFCC5A}, {1, 14.0f, 0x8AFFC8},
};

// Keeps id - 1 inside the tables. The public methods that take an id call it before anything else,
// so a bad id throws before any object is added to the root.
void CheckId(int id) {
    if (id < 1 || id > 12)
        throw std::invalid_argument("LanternLook: there is no lantern " + std::to_string(id) +
                                    " (lanterns are 1 to 12)");
}

// What a lantern is made of: its lit body, what glows (flame, glass, crystal), where the
// light sits and how big its halo is.
struct Parts {
    MeshBuilder body;
    MeshBuilder glow;
    // In the lantern's own frame; the halo, the beam's start and, for glow lanterns, the light
    // itself are placed here.
    Vector3 heart{0, 0.18f, 0};
    // Scale of the halo sprite. Makers that do not set it keep this default.
    float halo = 0.7f;
};

void Cage(MeshBuilder& b, float r, float y0, float y1, int bars, const Color& c, float thick = 0.012f) {
    b.SetColor(c);
    for (int i = 0; i < bars; ++i) {
        // The half step keeps the front, angle 0, between two bars: six bars stand at 30, 90, 150
        // degrees and so on.
        const float a = (static_cast<float>(i) + 0.5f) * 2.0f * Mathf::PI / static_cast<float>(bars);
        b.Tube({exact::Cos(a) * r, y0, exact::Sin(a) * r}, {exact::Cos(a) * r, y1, exact::Sin(a) * r}, thick, thick, 4);
    }
}

void Handle(MeshBuilder& b, float y, float r, const Color& c) {
    b.SetColor(c);
    // The arc is written lying flat and this quarter turn about x stands it upright, so it spans x
    // from -r to r and its top is r above y.
    b.Push(MeshBuilder::TRS({0, y, 0}, {90, 0, 0}));
    // Half a ring over the top.
    for (int i = 0; i < 8; ++i) {
        const float a0 = Mathf::PI * static_cast<float>(i) / 8.0f, a1 = Mathf::PI * static_cast<float>(i + 1) / 8.0f;
        b.Tube({exact::Cos(a0) * r, 0, -exact::Sin(a0) * r}, {exact::Cos(a1) * r, 0, -exact::Sin(a1) * r}, 0.01f, 0.01f,
               4);
    }
    b.Pop();
}

// `at` is the foot of the flame, and `size` scales the outline, whose outer tip is 0.12 high at
// size 1. Smooth shading and the inner colour stay set on g afterwards, so a caller that draws
// more has to choose its colour again.
void Flame(MeshBuilder& g, const Vector3& at, float size, const Color& outer, const Color& inner) {
    g.SetSmooth(true);
    g.SetColor(outer);
    g.Push(MeshBuilder::TRS(at));
    g.Lathe({{0.0f, 0.0f}, {0.035f * size, 0.02f * size}, {0.03f * size, 0.06f * size}, {0.0f, 0.12f * size}}, 8);
    g.SetColor(inner);
    g.Lathe({{0.0f, 0.005f}, {0.018f * size, 0.02f * size}, {0.0f, 0.07f * size}}, 6);
    g.Pop();
}

void CandleLantern(Parts& p) {
    const Color wood = H(0x6A4428), dark = H(0x3E2818);
    MeshBuilder& b = p.body;
    b.SetColor(wood);
    b.Box({0, 0.02f, 0}, {0.22f, 0.04f, 0.22f});
    b.SetColor(dark);
    b.TaperedBox({0, 0.29f, 0}, {0.24f, 0.05f, 0.24f}, {0.4f, 0.4f});
    for (int i = 0; i < 4; ++i) {
        // The two bits of i choose the corner: 0 is (-x, -z), 1 is (+x, -z), 2 is (-x, +z) and 3
        // is (+x, +z).
        const float x = (i % 2 ? 1.0f : -1.0f) * 0.095f, z = (i / 2 ? 1.0f : -1.0f) * 0.095f;
        b.SetColor(wood);
        b.Box({x, 0.15f, z}, {0.025f, 0.24f, 0.025f});
    }
    Handle(b, 0.32f, 0.06f, dark);
    b.SetColor(H(0xF6EEDC));
    // The candle ends at 0.13, which is also where the flame below starts; the two heights move
    // together.
    b.Tube({0, 0.04f, 0}, {0, 0.13f, 0}, 0.03f, 0.03f, 8);
    Flame(p.glow, {0, 0.13f, 0}, 1.0f, H(0xFFB040), H(0xFFF4C0));
    // Warm glass panes.
    p.glow.SetColor(H(0x8A5A22));
    for (int i = 0; i < 4; ++i) {
        // One pane is drawn four times, turned by 0, 90, 180 and 270 degrees, so its offset along
        // z puts it on each side in turn.
        p.glow.Push(MeshBuilder::TRS({0, 0, 0}, {0, 90.0f * static_cast<float>(i), 0}));
        p.glow.Box({0, 0.15f, 0.094f}, {0.17f, 0.22f, 0.004f});
        p.glow.Pop();
    }
    p.heart = {0, 0.17f, 0};
}

void OilLamp(Parts& p) {
    const Color brass = H(0xC89A3A);
    MeshBuilder& b = p.body;
    b.SetSmooth(true);
    b.SetColor(brass);
    b.Lathe({{0.0f, 0.0f}, {0.1f, 0.0f}, {0.12f, 0.04f}, {0.1f, 0.09f}, {0.04f, 0.11f}, {0.0f, 0.11f}}, 16);
    b.SetColor(H(0x8A6420));
    b.Tube({0, 0.3f, 0}, {0, 0.33f, 0}, 0.05f, 0.035f, 12);
    Handle(b, 0.33f, 0.07f, H(0x8A6420));
    b.SetSmooth(false);
    // The chimney glows with the flame inside.
    p.glow.SetSmooth(true);
    p.glow.SetColor(H(0xFFD890));
    // The glass runs from 0.11, the top of the brass base, to 0.3, the underside of the cap.
    // Changing either brass part means changing these ends too.
    p.glow.Lathe({{0.035f, 0.11f}, {0.075f, 0.17f}, {0.07f, 0.23f}, {0.04f, 0.3f}}, 14);
    Flame(p.glow, {0, 0.13f, 0}, 1.1f, H(0xFFA030), H(0xFFF8D0));
    p.heart = {0, 0.19f, 0};
}

void FireflyJar(Parts& p) {
    MeshBuilder& b = p.body;
    b.SetSmooth(true);
    b.SetColor(H(0x8A6A48));
    b.Tube({0, 0.27f, 0}, {0, 0.31f, 0}, 0.075f, 0.07f, 12);
    b.SetColor(H(0xC8B8A0));
    b.Tube({0, 0.24f, 0}, {0, 0.27f, 0}, 0.08f, 0.08f, 12);
    Handle(b, 0.3f, 0.05f, H(0x5A4A3A));
    // The glass glows faintly green; fireflies dance in it.
    p.glow.SetSmooth(true);
    p.glow.SetColor(H(0x4A7A5E));
    p.glow.Lathe({{0.0f, 0.0f}, {0.09f, 0.0f}, {0.11f, 0.04f}, {0.11f, 0.18f}, {0.085f, 0.24f}, {0.0f, 0.24f}}, 14);
    // Fireflies glowing through the glass, all round the jar.
    p.glow.SetColor(H(0xF0FF8A));
    for (int i = 0; i < 9; ++i) {
        // Steps of 2.4 radians, about 137.5 degrees, scatter the nine flies round the jar without
        // two sharing an angle. The heights come from a hash of the index, not from a random
        // source.
        const float a = static_cast<float>(i) * 2.4f, y = 0.05f + 0.16f * Painter::Hash(i, 1, 3);
        // Centred 0.108 from the axis, just inside the jar's widest 0.11, so half of each fly of
        // radius 0.02 stands out of the wall there and can be seen.
        p.glow.Ellipsoid({exact::Cos(a) * 0.108f, y, exact::Sin(a) * 0.108f}, Vector3(0.02f), 6, 4);
    }
    p.heart = {0, 0.13f, 0};
}

void PaperLantern(Parts& p) {
    MeshBuilder& b = p.body;
    // Lifted so that the tassel hangs above the lantern's foot.
    b.Push(MeshBuilder::TRS({0, 0.08f, 0}));
    // Body and glow are separate builders with separate frames, so the same lift has to be given
    // to both or the paper would slip out of its rings.
    p.glow.Push(MeshBuilder::TRS({0, 0.08f, 0}));
    b.SetSmooth(false);
    b.SetColor(H(0xE8B84A));
    b.Tube({0, 0.0f, 0}, {0, 0.035f, 0}, 0.07f, 0.07f, 12);
    b.Tube({0, 0.29f, 0}, {0, 0.325f, 0}, 0.065f, 0.065f, 12);
    b.SetColor(H(0xD02A2A));
    b.Tube({0, -0.08f, 0}, {0, 0.0f, 0}, 0.012f, 0.025f, 6);  // the tassel
    Handle(b, 0.325f, 0.04f, H(0x3A2A22));
    // The paper itself is the light: a ribbed red globe.
    p.glow.SetSmooth(false);
    std::vector<Vector2> profile;
    for (int i = 0; i <= 8; ++i) {
        const float a = Mathf::PI * static_cast<float>(i) / 8.0f;
        // The radius swells from 0.07 at the ends to 0.15 in the middle, and the height runs from
        // 0.035 to 0.29, exactly between the two gold rings.
        profile.emplace_back(0.07f + 0.08f * exact::Sin(a), 0.035f + 0.255f * static_cast<float>(i) / 8.0f);
    }
    p.glow.SetColor(H(0xFF5A3A));
    p.glow.Lathe(profile, 12);
    p.glow.SetColor(H(0xFFC86A));
    // Slightly wider than the globe's 0.15, so the bright stripe lies on top of the paper and not
    // inside it.
    p.glow.Tube({0, 0.155f, 0}, {0, 0.175f, 0}, 0.152f, 0.152f, 12, false, false);
    // The heart does not pass through the pushed frame, so the lift of 0.08 is included by hand:
    // this is 0.17 in the raised frame, near the middle of the globe.
    p.heart = {0, 0.25f, 0};
    p.halo = 0.9f;
}

void MinersLamp(Parts& p) {
    const Color steel = H(0x6A707A), dark = H(0x3A3E46);
    MeshBuilder& b = p.body;
    b.SetSmooth(true);
    b.SetColor(steel);
    b.Tube({0, 0.0f, 0}, {0, 0.2f, 0}, 0.08f, 0.075f, 14);
    b.SetColor(dark);
    b.Tube({0, 0.2f, 0}, {0, 0.23f, 0}, 0.085f, 0.06f, 14);
    Handle(b, 0.23f, 0.06f, dark);
    // A reflector and a lens looking ahead.
    b.SetColor(H(0xC8CCD4));
    // With y turned to point ahead, the lathe's heights become distances forward, so the reflector
    // opens from x 0.06 to 0.12 and its rim ends at 0.125.
    b.Push(MeshBuilder::AlongY({0.06f, 0.13f, 0}, {1, 0, 0}));
    b.Lathe({{0.03f, 0.0f}, {0.075f, 0.06f}, {0.07f, 0.065f}}, 14);
    b.Pop();
    p.glow.SetColor(H(0xFFF4D0));
    p.glow.Push(MeshBuilder::AlongY({0.12f, 0.13f, 0}, {1, 0, 0}));
    // The lens, 0.068 wide, fits inside the reflector's rim of 0.07 and bulges to x 0.135.
    p.glow.Lathe({{0.0f, 0.0f}, {0.068f, 0.0f}, {0.0f, 0.015f}}, 14);
    p.glow.Pop();
    // Just in front of the lens, so the halo and the beam start outside the lamp's body.
    p.heart = {0.14f, 0.13f, 0};
}

void GlowingMushroom(Parts& p) {
    MeshBuilder& b = p.body;
    b.SetSmooth(true);
    b.SetColor(H(0x6A4A30));
    b.Ellipsoid({0, 0.03f, 0}, {0.14f, 0.04f, 0.12f}, 12, 6);  // a little log
    b.SetColor(H(0x4E8A3A));
    b.Ellipsoid({0.06f, 0.06f, 0.04f}, {0.05f, 0.02f, 0.04f}, 8, 4);
    b.SetColor(H(0xE8E4D0));
    b.Lathe({{0.0f, 0.03f}, {0.04f, 0.03f}, {0.03f, 0.18f}, {0.0f, 0.19f}}, 10);
    p.glow.SetSmooth(true);
    p.glow.SetColor(H(0x3AD8C8));
    p.glow.Lathe({{0.0f, 0.17f}, {0.14f, 0.18f}, {0.12f, 0.24f}, {0.06f, 0.3f}, {0.0f, 0.31f}}, 14);
    p.glow.SetColor(H(0xB8FFF0));
    const Vector3 dots[5] = {{0.08f, 0.25f, 0.04f},
                             {-0.05f, 0.27f, 0.07f},
                             {0.0f, 0.3f, -0.03f},
                             {-0.09f, 0.22f, -0.05f},
                             {0.04f, 0.22f, -0.1f}};
    for (const Vector3& d : dots) p.glow.Ellipsoid(d, Vector3(0.02f), 6, 4);
    p.glow.SetColor(H(0x3AD8C8));
    p.glow.Lathe({{0.0f, 0.07f}, {0.05f, 0.075f}, {0.0f, 0.12f}}, 8);
    // A lathe turns its outline round the y axis, so the second small cap needs a frame moved to
    // its own centre; the first one can use the main axis.
    p.glow.Push(MeshBuilder::TRS({-0.09f, 0, 0.03f}));
    p.glow.Lathe({{0.0f, 0.05f}, {0.045f, 0.055f}, {0.0f, 0.09f}}, 8);
    p.glow.Pop();
    p.heart = {0, 0.22f, 0};
}

void StormLantern(Parts& p) {
    const Color red = H(0xC0302A), dark = H(0x2A2A30);
    MeshBuilder& b = p.body;
    b.SetSmooth(true);
    b.SetColor(red);
    b.Lathe({{0.0f, 0.0f}, {0.11f, 0.0f}, {0.11f, 0.05f}, {0.06f, 0.07f}, {0.0f, 0.07f}}, 16);
    b.Lathe({{0.0f, 0.27f}, {0.09f, 0.27f}, {0.1f, 0.29f}, {0.04f, 0.34f}, {0.0f, 0.35f}}, 16);
    b.SetSmooth(false);
    // The bars run from 0.06 to 0.28, overlapping the base, which ends at 0.07, and the hood,
    // which starts at 0.27, by 0.01 each so that no gap shows.
    Cage(b, 0.095f, 0.06f, 0.28f, 6, dark);
    Handle(b, 0.35f, 0.08f, dark);
    p.glow.SetSmooth(true);
    p.glow.SetColor(H(0xFFC870));
    p.glow.Ellipsoid({0, 0.17f, 0}, {0.07f, 0.1f, 0.07f}, 12, 8);
    Flame(p.glow, {0, 0.1f, 0}, 1.2f, H(0xFFA040), H(0xFFF8D8));
    p.heart = {0, 0.17f, 0};
}

void MoonShard(Parts& p) {
    MeshBuilder& b = p.body;
    b.SetColor(H(0x8A8AA8));
    b.Tube({0, 0.0f, 0}, {0, 0.03f, 0}, 0.08f, 0.06f, 10);
    b.Tube({0, 0.03f, 0}, {0, 0.1f, 0}, 0.015f, 0.015f, 6);
    // A crescent of moonstone standing on its silver stand.
    p.glow.SetColor(H(0xD8E4FF));
    // Holds eleven points of the outer arc from bottom to top at indices 0 to 10, then eleven of
    // the inner arc from top to bottom at 11 to 21.
    std::vector<Vector2> crescent;
    for (int i = 0; i <= 10; ++i) {
        const float a = -1.9f + 3.8f * static_cast<float>(i) / 10.0f;
        crescent.emplace_back(exact::Cos(a) * 0.12f, 0.22f + exact::Sin(a) * 0.12f);
    }
    for (int i = 10; i >= 0; --i) {
        const float a = -1.5f + 3.0f * static_cast<float>(i) / 10.0f;
        crescent.emplace_back(0.05f + exact::Cos(a) * 0.09f, 0.22f + exact::Sin(a) * 0.095f);
    }
    p.glow.Push(MeshBuilder::TRS({0, 0, 0}, {0, 0, 0}));
    // A crescent is not star-shaped about its centre: drawn as thin slices around the arc.
    for (std::size_t i = 0; i + 1 < 11; ++i) {
        const Vector2 o0 = crescent[i], o1 = crescent[i + 1];
        const Vector2 i0 = crescent[21 - 1 - i], i1 = crescent[21 - 2 - i];
        p.glow.Prism({o0, o1, i1, i0}, 0.05f);
    }
    p.glow.Pop();
    p.glow.SetColor(H(0xFFFFFF));
    p.glow.Ellipsoid({0, 0.36f, 0.05f}, Vector3(0.015f), 6, 4);
    p.glow.Ellipsoid({0, 0.12f, -0.09f}, Vector3(0.012f), 6, 4);
    p.heart = {0, 0.22f, 0};
    p.halo = 0.8f;
}

void CrystalLamp(Parts& p) {
    const Color silver = H(0xC8CCD8);
    MeshBuilder& b = p.body;
    b.SetSmooth(true);
    b.SetColor(silver);
    b.Lathe({{0.0f, 0.0f}, {0.08f, 0.0f}, {0.07f, 0.03f}, {0.03f, 0.05f}, {0.06f, 0.09f}, {0.0f, 0.09f}}, 12);
    b.SetSmooth(false);
    // The cage has the same radius, 0.06, as the widest part of the crystal, so the three bars
    // hold it along its edge.
    Cage(b, 0.06f, 0.08f, 0.2f, 3, silver, 0.01f);
    p.glow.SetColor(H(0x9AE8FF));
    p.glow.Lathe({{0.0f, 0.08f}, {0.06f, 0.12f}, {0.06f, 0.24f}, {0.0f, 0.36f}}, 6, 0.3f);
    p.glow.SetColor(H(0xE0FAFF));
    p.glow.Lathe({{0.0f, 0.14f}, {0.03f, 0.16f}, {0.0f, 0.26f}}, 6, 0.8f);
    p.heart = {0, 0.2f, 0};
}

void StarLantern(Parts& p) {
    MeshBuilder& b = p.body;
    b.SetColor(H(0xC89A3A));
    std::vector<Vector2> star, inner;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and goes round in steps of 36 degrees, even corners being tips and
        // odd ones notches. The first point is at (0, 0.35), where the hanging rod above begins.
        const float a = Mathf::PI * 0.5f + static_cast<float>(i) * Mathf::PI / 5.0f;
        star.emplace_back(exact::Cos(a) * (i % 2 ? 0.07f : 0.16f), 0.19f + exact::Sin(a) * (i % 2 ? 0.07f : 0.16f));
        inner.emplace_back(exact::Cos(a) * (i % 2 ? 0.055f : 0.125f),
                           0.19f + exact::Sin(a) * (i % 2 ? 0.055f : 0.125f));
    }
    b.Prism(star, 0.06f);
    b.Tube({0, 0.35f, 0}, {0, 0.4f, 0}, 0.01f, 0.01f, 4);
    b.Tube({0, 0.0f, 0}, {0, 0.04f, 0}, 0.01f, 0.01f, 4);
    p.glow.SetColor(H(0xFFF0A0));
    // The glowing star is smaller than the frame but deeper, 0.08 against 0.06; at equal or lesser
    // depth the solid frame would hide it.
    p.glow.Prism(inner, 0.08f);
    p.heart = {0, 0.19f, 0};
    p.halo = 0.9f;
}

void SunOrb(Parts& p) {
    MeshBuilder& b = p.body;
    b.SetSmooth(true);
    b.SetColor(H(0xC8962E));
    b.Lathe({{0.0f, 0.0f}, {0.07f, 0.0f}, {0.05f, 0.04f}, {0.0f, 0.05f}}, 12);
    // Stands the ring upright round the orb's centre at height 0.19, in the same plane as the rays
    // below.
    b.Push(MeshBuilder::TRS({0, 0.19f, 0}, {90, 0, 0}));
    b.Torus(0.14f, 0.015f, 24, 5);
    b.Pop();
    p.glow.SetSmooth(true);
    p.glow.SetColor(H(0xFFC83A));
    p.glow.Ellipsoid({0, 0.19f, 0}, Vector3(0.1f), 16, 12);
    p.glow.SetColor(H(0xFFF2B0));
    p.glow.Ellipsoid({0.03f, 0.22f, -0.03f}, Vector3(0.05f), 10, 8);
    p.glow.SetSmooth(false);
    p.glow.SetColor(H(0xFFA02A));
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * Mathf::PI / 4.0f;
        // Rays start at 0.105, right outside the orb's radius of 0.1, and end at 0.165, past the
        // ring's outer edge at 0.155.
        const Vector3 base(exact::Cos(a) * 0.105f, 0.19f + exact::Sin(a) * 0.105f, 0);
        p.glow.Cone(base, base + Vector3(exact::Cos(a) * 0.06f, exact::Sin(a) * 0.06f, 0), 0.02f, 4);
    }
    p.heart = {0, 0.19f, 0};
    p.halo = 1.0f;
}

void AuroraLantern(Parts& p) {
    const Color frame = H(0x3A4A6A);
    MeshBuilder& b = p.body;
    b.SetSmooth(true);
    b.SetColor(frame);
    b.Lathe({{0.0f, 0.0f}, {0.1f, 0.0f}, {0.1f, 0.04f}, {0.0f, 0.04f}}, 8, 0.39f);
    b.Lathe({{0.0f, 0.3f}, {0.1f, 0.3f}, {0.02f, 0.37f}, {0.0f, 0.37f}}, 8, 0.39f);
    b.SetSmooth(false);
    Cage(b, 0.095f, 0.04f, 0.3f, 8, frame, 0.01f);
    Handle(b, 0.37f, 0.05f, frame);
    // Bands of green and violet light, like the northern sky.
    p.glow.SetSmooth(true);
    const unsigned bands[4] = {0x4AFFB0, 0x7AD0FF, 0xB07AFF, 0x4AFFB0};
    for (int i = 0; i < 4; ++i) {
        p.glow.SetColor(H(bands[i]));
        // Four bands of 0.065 fill the space from 0.04 to 0.3 exactly, between the top of the base
        // and the underside of the roof. Another number of bands needs another height for each.
        const float y0 = 0.04f + 0.065f * static_cast<float>(i);
        p.glow.Tube({0, y0, 0}, {0, y0 + 0.065f, 0}, 0.085f, 0.085f, 16, i == 0, i == 3);
    }
    p.heart = {0, 0.17f, 0};
    p.halo = 0.9f;
}

using Maker = void (*)(Parts&);
// In the same order as kRows. A new lantern needs an entry in both tables, and the limit in
// CheckId and the number in Count have to follow.
constexpr Maker kMakers[12] = {CandleLantern, OilLamp,   FireflyJar,  PaperLantern, MinersLamp, GlowingMushroom,
                               StormLantern,  MoonShard, CrystalLamp, StarLantern,  SunOrb,     AuroraLantern};

// What remains of a Parts once its builders are baked: the meshes to share, and the two values
// Build needs to place the halo and the light.
struct LanternMeshes {
    std::shared_ptr<Mesh> body, glow;
    Vector3 heart;
    float halo = 0.7f;
};

// Does not check the id, so callers run CheckId first; otherwise kMakers would be read out of
// bounds. The two-part cache key keeps one set of meshes per lantern.
std::shared_ptr<LanternMeshes> MeshesOf(int id) {
    return LookCache::Get<LanternMeshes>("Lantern/" + LookKit::Two(id), [id] {
        Parts p;
        kMakers[id - 1](p);
        auto m = std::make_shared<LanternMeshes>();
        m->body = p.body.Build("Lantern " + LookKit::Two(id));
        m->glow = p.glow.Build("Lantern Glow " + LookKit::Two(id));
        m->heart = p.heart;
        m->halo = p.halo;
        return m;
    });
}

// The soft cone a beam lantern casts ahead: bright at the lantern, gone at its end.
std::shared_ptr<Mesh> BeamMesh() {
    return LookCache::Get<Mesh>("Lantern/Beam", [] {
        MeshBuilder b;
        b.SetSmooth(true);
        constexpr int rings = 6;
        for (int i = 0; i < rings; ++i) {
            const float t0 = static_cast<float>(i) / rings, t1 = static_cast<float>(i + 1) / rings;
            // Opacity falls with the square of the distance left. The first ring goes from 0.22 to
            // 0.153 and is drawn at their mean, about 0.186; the last is drawn at about 0.003, so
            // the cone has no visible end.
            const float a0 = 0.22f * (1.0f - t0) * (1.0f - t0), a1 = 0.22f * (1.0f - t1) * (1.0f - t1);
            // White on purpose of sharing: the mesh carries only the fading, and Build gives the
            // beam its lantern's colour.
            b.SetColor(Color(1, 1, 1, (a0 + a1) * 0.5f));
            // Built along +y, 4 long, widening from 0.06 to 1.16. Each ring begins at the radius
            // and height where the one before ended.
            b.Tube({0, t0 * 4.0f, 0}, {0, t1 * 4.0f, 0}, 0.06f + t0 * 1.1f, 0.06f + t1 * 1.1f, 16, false, false);
        }
        return b.Build("Lantern Beam");
    });
}

std::shared_ptr<Material> BodyMaterial() { return LookKit::Lit("Lantern", nullptr, 0.45f); }

GameObject* AddHalo(GameObject* parent, const Vector3& at, float size, const Color& c, float alpha) {
    GameObject* halo = LookKit::AddChild(parent, "Halo", at);
    auto* r = halo->AddComponent<SpriteRenderer>();
    r->SetSprite(GlowSprite::Soft());
    // The colour goes on the sprite's renderer, so halos of different tints can use the one halo
    // material. The alpha given here replaces the colour's own.
    r->SetColor(Color(c.r, c.g, c.b, alpha));
    r->SetSharedMaterial(LookKit::Additive("Lantern Halo"));
    halo->transform()->SetLocalScale({size, size, 1.0f});
    return halo;
}

// The light sits on a child of its own, so it can have a place apart from the meshes and goes with
// its parent. It is returned for the caller to adjust.
Light* AddLight(GameObject* parent, const Vector3& at, const Color& c, float intensity, float range) {
    GameObject* go = LookKit::AddChild(parent, "Light", at);
    auto* light = go->AddComponent<Light>(LightType::Point);
    light->SetColor(c);
    light->SetIntensity(intensity);
    light->SetRange(range);
    return light;
}

}  // namespace

int LanternLook::Count() { return 12; }

int LanternLook::LightType(int id) {
    CheckId(id);
    return kRows[id - 1].type;
}

float LanternLook::LightRange(int id) {
    CheckId(id);
    return kRows[id - 1].range;
}

// Has to name what Build uses, with the same keys; something added there but not here would first
// be made when the lantern is built.
void LanternLook::Prepare(int id) {
    CheckId(id);
    MeshesOf(id);
    if (kRows[id - 1].type == 2) BeamMesh();
    BodyMaterial();
    LookKit::Unlit("Lantern Glow");
    LookKit::Additive("Lantern Halo");
    LookKit::Transparent("Lantern Beam");
    GlowSprite::Soft();
}

Light* LanternLook::Build(int id, GameObject* root) {
    CheckId(id);
    const auto m = MeshesOf(id);
    const LanternRow& row = kRows[id - 1];
    const Color light = H(row.light);
    LookKit::AddPart(root, "Lantern Body", m->body, BodyMaterial());
    LookKit::AddPart(root, "Lantern Glow", m->glow, LookKit::Unlit("Lantern Glow"));
    AddHalo(root, m->heart, m->halo, light, 0.55f);
    // The cone starts at the heart and is turned -90 degrees about z, which takes the mesh's +y to
    // the figure's forward +x.
    if (row.type == 2) {
        // A beam: the light falls a few units ahead, along a soft cone drawn from the lamp.
        GameObject* beam =
            LookKit::AddPart(root, "Beam", BeamMesh(), LookKit::Transparent("Lantern Beam"), m->heart, {0, 0, -90});
        // Alpha stays 1 so that the fading comes from the mesh's own vertex colours.
        beam->GetComponent<MeshRenderer>()->material()->SetColor(Color(light.r, light.g, light.b, 1.0f));
        // The point light stands 3.2 ahead and a little low, so it brightens the ground in front
        // and not the runner. Lantern 5, with range 9, gets a light range of 4.95.
        return AddLight(root, Vector3(3.2f, -0.2f, 0.0f), light, 1.9f, row.range * 0.55f);
    }
    // A glow lantern is lit from its own heart: lantern 1, with range 6, gets a light range of
    // 3.6.
    return AddLight(root, m->heart, light, 1.5f, row.range * 0.6f);
}

Light* LanternLook::BuildForUI(int id, GameObject* root) {
    CheckId(id);
    const auto m = MeshesOf(id);
    const Color light = H(kRows[id - 1].light);
    LookKit::AddPart(root, "Lantern Body", m->body, BodyMaterial());
    // Owned: the glow, its halo and its light; locked: the same parts cold and dark.
    GameObject* lit = LookKit::AddChild(root, "Lit");
    LookKit::AddPart(lit, "Lantern Glow", m->glow, LookKit::Unlit("Lantern Glow"));
    AddHalo(lit, m->heart, m->halo * 1.2f, light, 0.6f);
    GameObject* unlit = LookKit::AddChild(root, "Unlit");
    // The same glow mesh in the same place, but with a lit material, so it no longer shines by
    // itself. As the two versions overlap exactly, only one of them should be active at a time.
    LookKit::AddPart(unlit, "Lantern Glass", m->glow, LookKit::Lit("Lantern Cold", nullptr, 0.6f));
    unlit->GetComponentInChildren<MeshRenderer>()->material()->SetColor(Color(0.35f, 0.38f, 0.45f, 1));
    // The lantern starts in its owned look; showing it locked means switching Lit off and this one
    // on.
    unlit->SetActive(false);
    // Placed off the lantern along -z so it falls on that side of the model, with a fixed range
    // that does not depend on the item table. Being a child of Lit, it goes out together with the
    // glow.
    return AddLight(lit, m->heart + Vector3(0.0f, 0.0f, -0.35f), light, 1.2f, 2.5f);
}

}  // namespace loglark_content
