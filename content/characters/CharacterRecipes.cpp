/*
 * Shapes and colours every character by filling a FigureKit with geometry, flags and joint
 * positions. Make looks the id up in a table and runs one recipe; most recipes start from Animal,
 * Human or Bird and then add or replace details, while the odder figures are built from bare
 * solids. Order matters: a builder's colour, smoothing and pushed transform hold until changed,
 * pieces placed on the head need its position first, and a limb made by a shared build is cleared
 * before another is made. Figures face +x, with z running from side to side.
 */
#include "content/characters/CharacterRecipes.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/characters/FigureKit.h"
#include "content/world/LookKit.h"

namespace loglark_content {

using namespace engine;

namespace {

Color H(unsigned rgb) { return LookKit::Hex(rgb); }
// These are built through H while the program is still starting, so LookKit::Hex must work before
// main runs.
const Color kInk = H(0x1E1A24);
const Color kWhite = H(0xFFFFFF);
const Color kSkin = H(0xFFD8B8);
const Color kSkinTan = H(0xE8B48A);
const Color kBlush = H(0xFF8A8A);

// ---- Shared builds ----

void Animal(FigureKit& f, const Color& fur, const Color& belly, const Color& paw) {
    // Sets the main colour and the trail outright, so a recipe that wants another trail assigns it
    // after this call, as Panda and SnowHare do.
    f.color = fur;
    f.trail = LookKit::Shade(fur, 0.35f);
    f.Torso(fur);
    f.Belly(belly);
    f.Head(fur);
    f.Eyes();
    f.Cheeks(kBlush);
    f.MakeArm(fur, paw);
    f.MakeLeg(fur, paw);
}

// The shirt is the figure's main colour and also its sleeves, while skin colours the head and the
// hands. Passing false for face leaves out eyes, cheeks and smile, for heads covered by a hood,
// helmet or wrapping; the caller then adds what should show.
void Human(FigureKit& f, const Color& skin, const Color& shirt, const Color& pants, const Color& shoes,
           bool face = true) {
    f.color = shirt;
    f.trail = LookKit::Shade(shirt, 0.3f);
    f.Torso(shirt);
    f.Head(skin, 0.27f);
    if (face) {
        f.Eyes(kInk, 0.9f);
        f.Cheeks(kBlush);
        f.Smile();
    }
    f.MakeArm(shirt, skin);
    f.MakeLeg(pants, shoes);
}

// The leg itself takes the beak's colour and only the foot takes the legs colour, as the two
// colours passed to MakeLeg show. For LittleLark both are the same orange; for BarnOwl they
// differ. The head is moved before anything is put on it.
void Bird(FigureKit& f, const Color& feather, const Color& belly, const Color& beak, const Color& legs) {
    f.color = feather;
    f.trail = LookKit::Shade(feather, 0.35f);
    // A bird is one round body: the head sits low on it.
    f.head = {0.02f, 0.42f, 0.0f};
    f.Torso(feather, 1.12f, 1.05f);
    f.Belly(belly, 1.15f);
    f.Head(feather, 0.29f);
    f.Eyes(kInk, 1.05f);
    f.Cheeks(kBlush);
    f.Beak(beak);
    f.MakeWingArm(feather, LookKit::Shade(feather, -0.2f));
    f.shoulder = {-0.02f, 0.22f, 0.22f};
    f.MakeLeg(beak, legs, 0.22f, 0.55f);
}

// A full beard round the chin and jaw, with a moustache over the mouth.
void Beard(FigureKit& f, const Color& c, float size = 1.0f) {
    // The size factor scales the patch and the chin but not the moustache, so a beard of size 0.9
    // is 0.234 across in the patch's first measure while the moustache stays at 0.11.
    f.FacePatch(-0.62f, Vector2(0.26f, 0.16f) * size, c, 2.0f);
    f.Spot(f.OnHead(0.55f, -0.88f, 0.0f, 0.86f), Vector3(0.1f, 0.09f, 0.17f) * size, c);
    f.Spot(f.OnHead(0.93f, -0.3f, 0.0f, 1.0f), {0.03f, 0.03f, 0.11f}, LookKit::Shade(c, -0.15f));
}

// A hat: a brim (may be 0) and a crown from the brim up, on the head.
void Hat(FigureKit& f, const Color& crown, const Color& brim, float height, float brimRadius, float crownRadius,
         float top = 0.8f, float lift = 0.72f) {
    // Everything is placed from one point, lift head radii above the head's centre: with a radius
    // of 0.27 and a lift of 0.6 that is 0.162 up. The crown's top radius is crownRadius times top,
    // so 0.7 narrows it, 1.0 keeps it straight and 1.2 flares it. The crown starts at the same
    // point as the brim, so height includes the brim's 0.025.
    MeshBuilder& b = f.body;
    const Vector3 at = f.head + Vector3(-0.01f, f.headRadius * lift, 0);
    b.SetSmooth(false);
    if (brimRadius > 0.0f) {
        b.SetColor(brim);
        b.Tube(at, at + Vector3(0, 0.025f, 0), brimRadius, brimRadius * 0.98f, 16);
    }
    b.SetColor(crown);
    b.Tube(at, at + Vector3(0, height, 0), crownRadius, crownRadius * top, 16);
}

// Feathers run front to back along the middle of the head, with k centred on zero. For three
// feathers k is -1, 0 and 1: they start at 0.3, 0.15 and 0 forward, lean back further each time,
// and the outer two stand 0.02 lower than the middle one. The size factor stretches only the main
// height; a count of zero adds nothing.
void Crest(FigureKit& f, const Color& c, int count, float size) {
    f.body.SetSmooth(false);
    f.body.SetColor(c);
    for (int i = 0; i < count; ++i) {
        const float k = static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f;
        const Vector3 base = f.OnHead(0.15f - 0.15f * k, 0.98f, 0.0f, 0.92f);
        f.body.Cone(base, base + Vector3(-0.05f - 0.04f * k, 0.13f * size - 0.02f * std::fabs(k), 0), 0.035f, 5);
    }
}

// Three feathers spread from one root: the middle one in colour a, the outer two in colour b, set
// 0.05 to each side and turned 20 degrees either way. Each has its own Push and Pop, so the turns
// don't add up.
void FanTail(FigureKit& f, const Color& a, const Color& b, float length = 0.2f) {
    f.tail.SetSmooth(true);
    for (int i = -1; i <= 1; ++i) {
        f.tail.SetColor(i == 0 ? a : b);
        f.tail.Push(
            MeshBuilder::TRS({-0.06f, 0.02f, 0.05f * static_cast<float>(i)}, {static_cast<float>(i) * 20.0f, 0, 35}));
        // The half-length is a little more than the distance to the centre, so the feather crosses
        // its root and leaves no gap. For a length of 0.2 it runs from -0.21 to 0.01.
        f.tail.Ellipsoid({-length * 0.5f, 0, 0}, {length * 0.55f, 0.03f, 0.06f}, 8, 5);
        f.tail.Pop();
    }
}

// Knight-style armour pieces.
void Armour(FigureKit& f, const Color& metal, const Color& trim) {
    // Adds shoulder plates and a belt to the body only. The arms are another builder, so an
    // armoured recipe clears and remakes them in metal itself.
    f.body.SetSmooth(true);
    f.body.SetColor(metal);
    for (float side : {-1.0f, 1.0f}) f.body.Ellipsoid({0.0f, 0.27f, side * 0.19f}, {0.09f, 0.06f, 0.08f}, 10, 6);
    f.body.SetColor(trim);
    f.body.Tube({0, -0.02f, 0}, {0, 0.02f, 0}, 0.2f, 0.2f, 16);
}

// ---- The characters ----

void LittleLark(FigureKit& f) {
    Bird(f, H(0xD99A5A), H(0xFFF0D2), H(0xF6A23A), H(0xF6A23A));
    // The crest is placed through OnHead, so it has to follow Bird, which moves the head down.
    Crest(f, H(0xB87840), 3, 1.0f);
    f.Spot(f.OnHead(0.1f, 0.35f, 0.8f), {0.05f, 0.02f, 0.03f}, H(0xB87840));
    f.Spot(f.OnHead(0.1f, 0.35f, -0.8f), {0.05f, 0.02f, 0.03f}, H(0xB87840));
    FanTail(f, H(0xB87840), H(0x9A6434));
}

void RedSquirrel(FigureKit& f) {
    const Color fur = H(0xD8682C);
    Animal(f, fur, H(0xFFE8C8), H(0xC05A24));
    f.Muzzle(H(0xFFE8C8), kInk, 0.8f, 0.9f);
    f.PointedEars(fur, H(0xFFC8A0), 0.9f);
    f.Spot(f.OnHead(0.0f, 1.0f, 0.5f, 1.25f), {0.02f, 0.05f, 0.02f}, H(0xA04018));  // ear tufts
    f.Spot(f.OnHead(0.0f, 1.0f, -0.5f, 1.25f), {0.02f, 0.05f, 0.02f}, H(0xA04018));
    f.BushyTail(fur, H(0xF08A48), 1.05f);
}

void Hedgehog(FigureKit& f) {
    // The darker brown is used for quills and tail only; fur still gives the figure its main
    // colour.
    const Color fur = H(0xC8A47A), spikes = H(0x6A4A30);
    Animal(f, fur, H(0xF2DCC0), H(0x8A6A50));
    f.Muzzle(H(0xF2DCC0), kInk, 1.2f, 0.8f);
    f.RoundEars(fur, H(0xF0B0A0), 0.6f);
    f.body.SetSmooth(false);
    // Quills over the back of the head and the back.
    for (int ring = 0; ring < 4; ++ring)
        for (int k = 0; k < 7; ++k) {
            // Seven quills per ring fan across the back: k from 0 to 6 gives angles from -1.2 to
            // 1.2 radians, so the outermost start about 0.19 to each side.
            const float a = (static_cast<float>(k) / 6.0f - 0.5f) * 2.4f;
            // The four rings lie at 0.62, 0.48, 0.34 and 0.2, from the back of the head down the
            // body. Odd rings start 0.02 further back, which breaks up the rows.
            const float y = 0.62f - 0.14f * static_cast<float>(ring);
            const Vector3 base(-0.14f - 0.02f * static_cast<float>(ring % 2), y, exact::Sin(a) * 0.2f);
            // The upward tilt falls from 0.55 in the top ring to 0.1 in the lowest, so the lower
            // quills point almost straight back. The x part is fixed at -1, so the vector can't
            // have zero length when it is normalised.
            const Vector3 dir =
                glm::normalize(Vector3(-1.0f, 0.55f - 0.15f * static_cast<float>(ring), exact::Sin(a) * 0.9f));
            f.body.SetColor(k % 2 ? spikes : LookKit::Shade(spikes, -0.25f));
            f.body.Cone(base, base + dir * 0.17f, 0.045f, 4);
        }
    f.StubTail(spikes, 0.6f);
}

void TreeFrog(FigureKit& f) {
    // Animal is not used here because it would put eyes on the face; the frog calls the same kit
    // steps itself and sets colour and trail by hand.
    const Color skin = H(0x5CC84A);
    f.color = skin;
    f.trail = H(0xA8F08A);
    f.Torso(skin, 1.05f);
    f.Belly(H(0xF4F0A8));
    f.Head(skin, 0.29f);
    // Eyes on bulbs on top of the head.
    for (float side : {-1.0f, 1.0f}) {
        // Each layer reaches a little further forward than the one under it, or it would be
        // buried: the bulb ends 0.085 in front of its centre, the pupil at 0.095 and the white
        // glint at 0.099.
        const Vector3 bulb = f.OnHead(0.35f, 0.75f, side * 0.55f, 0.9f);
        f.Spot(bulb, Vector3(0.085f), skin);
        f.Spot(bulb + Vector3(0.06f, 0.0f, 0.0f), {0.035f, 0.06f, 0.05f}, kInk);
        f.Spot(bulb + Vector3(0.085f, 0.025f, 0.0f), Vector3(0.014f), kWhite);
    }
    f.Spot(f.OnHead(0.9f, -0.3f, 0.0f, 0.99f), {0.01f, 0.014f, 0.13f}, H(0x2E6A24));  // a wide grin
    f.Cheeks(H(0xFF9A8A));
    f.MakeArm(skin, H(0xF6A23A), 0.18f);
    f.MakeLeg(skin, H(0xF6A23A), 0.2f, 1.1f);
    // Build copies this flag to the rig, whose poses work from it; the recipe itself makes no
    // movement.
    f.hops = true;
}

void Lumberjack(FigureKit& f) {
    Human(f, kSkin, H(0xC8342E), H(0x3A5A9A), H(0x5A3A22));
    // Plaid: dark bands across the shirt.
    f.Spot({0.02f, 0.1f, 0.0f}, {0.192f, 0.03f, 0.202f}, H(0x5A1A18));
    // Both bands are flat ellipsoids through the torso, so only a thin ring shows where they are
    // wider than the shirt.
    f.Spot({0.02f, 0.22f, 0.0f}, {0.18f, 0.025f, 0.19f}, H(0x5A1A18));
    Beard(f, H(0x8A4A22));
    f.HairCap(H(0x7A4220), -0.02f);
    f.Dome(H(0x2E6A3A), 0.3f, 1.1f);  // a knitted cap with a bobble
    f.Band(f.head, f.headRadius * 1.1f, f.headRadius * 0.36f, 0, 0, H(0x24552E), 0.05f);
    // The bobble's centre is 0.03 above the cap's top and its radius is 0.06, so its lower part
    // sinks into the wool instead of hovering over it.
    f.Spot(f.head + Vector3(0, f.headRadius * 1.1f + 0.03f, 0), Vector3(0.06f), H(0xF0E8D0));
}

void BarnOwl(FigureKit& f) {
    Bird(f, H(0xD8A868), H(0xFFF4E4), H(0xE8C8A0), H(0xC8B08A));
    // The heart-shaped face.
    f.FacePatch(0.0f, {0.24f, 0.21f}, H(0xFFF8EE), 1.5f);
    // Bird has already made eyes and a beak, but the pale face now lies over that place, so a
    // second set is made to sit on it.
    f.Eyes(kInk, 1.15f, 1.0f, -0.04f, 1.0f);
    f.Beak(H(0xE8B888), 0.7f);
    f.PointedEars(H(0xB88A50), H(0xD8A868), 0.6f, 0.2f);
    FanTail(f, H(0xC8985A), H(0xB0804A), 0.16f);
}

void Panda(FigureKit& f) {
    Animal(f, kWhite, kWhite, kInk);
    f.Muzzle(kWhite, kInk, 0.8f, 0.9f);
    // The eye patches are as black as the eyes drawn next, so the white glints added after them
    // are what makes the eyes readable.
    for (float side : {-1.0f, 1.0f}) f.Spot(f.OnHead(0.8f, 0.1f, side * 0.45f, 0.93f), {0.05f, 0.085f, 0.07f}, kInk);
    f.Eyes(kInk, 0.8f);
    f.body.SetColor(kWhite);
    for (float side : {-1.0f, 1.0f}) f.Spot(f.OnHead(0.86f, 0.12f, side * 0.44f, 1.02f), Vector3(0.014f), kWhite);
    f.RoundEars(kInk, kInk, 1.1f);
    f.Spot({0.0f, 0.27f, 0.0f}, {0.2f, 0.07f, 0.21f}, kInk);  // shoulders
    // Animal made white limbs from the fur colour. Clearing both builders drops them, and the
    // limbs are made again in black.
    f.arm.Clear();
    f.leg.Clear();
    f.MakeArm(kInk, kInk);
    f.MakeLeg(kInk, kInk);
    f.StubTail(kWhite, 0.7f);
    // Replaces the trail that Animal derived from the white fur.
    f.trail = H(0xB8F0B8);
}

void FoxScout(FigureKit& f) {
    const Color fur = H(0xF07A2A);
    Animal(f, fur, kWhite, H(0x3A2A22));
    f.Muzzle(kWhite, kInk, 1.3f, 0.8f);
    f.PointedEars(fur, H(0x3A2A22), 1.15f);
    f.Spot({0.12f, 0.3f, 0.0f}, {0.08f, 0.06f, 0.16f}, H(0xF6C83A));    // neckerchief
    // The lift of 0.92 sets the brim almost at the top of the head, well above the default 0.72.
    Hat(f, H(0x4E7A3A), H(0x3E6A2E), 0.1f, 0.34f, 0.16f, 0.7f, 0.92f);  // the scout's hat
    f.BushyTail(fur, kWhite, 0.95f);
}

void Raccoon(FigureKit& f) {
    const Color fur = H(0x8A8A94);
    Animal(f, fur, H(0xD8D8DC), H(0x3A3A40));
    f.Muzzle(H(0xF0F0F2), kInk, 1.0f, 0.85f);
    f.FacePatch(0.12f, {0.25f, 0.085f}, H(0x2A2A30));  // the mask
    // The mask covers the eyes Animal made, so a new pair is drawn on top of it.
    f.Eyes(kInk, 1.0f, 1.0f, 0.0f, 1.0f);
    f.RoundEars(fur, H(0x3A3A40), 0.85f);
    f.RingTail(fur, H(0x3A3A40));
}

void Penguin(FigureKit& f) {
    const Color back = H(0x28303E);
    Bird(f, back, kWhite, H(0xF6A23A), H(0xF6A23A));
    f.FacePatch(-0.05f, {0.22f, 0.2f}, kWhite, 2.0f);  // the white face
    f.Eyes(kInk, 1.0f, 1.0f, 0.0f, 1.0f);
    f.Cheeks(H(0xFFA0A8));
    f.Beak(H(0xF6A23A), 1.0f);
    // Drops the orange legs made by Bird, leaving only the dark ones with orange feet made on the
    // next line.
    f.leg.Clear();
    f.MakeLeg(back, H(0xF6A23A), 0.16f, 0.8f);
    f.trail = H(0x9AD8FF);
}

void Koala(FigureKit& f) {
    const Color fur = H(0x9AA0AA);
    Animal(f, fur, H(0xE8E8EC), H(0x6A707A));
    f.RoundEars(fur, kWhite, 1.6f);
    f.Spot(f.OnHead(0.95f, -0.12f, 0.0f, 0.98f), {0.05f, 0.075f, 0.05f}, H(0x2A2A30));  // the big nose
}

void Beaver(FigureKit& f) {
    const Color fur = H(0x9A6238);
    Animal(f, fur, H(0xD8A878), H(0x5A3A22));
    f.Muzzle(H(0xD8A878), kInk, 0.9f, 1.0f);
    f.Spot(f.OnHead(0.95f, -0.45f, 0.0f, 0.96f), {0.02f, 0.045f, 0.045f}, kWhite);  // the teeth
    f.RoundEars(fur, H(0x6A4226), 0.55f);
    f.FlatTail(H(0x5A3A2A));
}

void Explorer(FigureKit& f) {
    Human(f, kSkinTan, H(0xC8B07A), H(0x8A6A42), H(0x5A3A22));
    f.HairCap(H(0x5A3A22), -0.03f);
    Hat(f, H(0xEDE0C0), H(0xD8C8A0), 0.1f, 0.36f, 0.26f, 0.75f, 0.6f);  // the pith helmet
    f.body.SetColor(H(0x8A6A42));
    // The box is given by its centre and full size, so the pack runs from 0.14 to 0.26 behind the
    // body's middle and its front is sunk into the torso.
    f.body.Box({-0.2f, 0.16f, 0.0f}, {0.12f, 0.2f, 0.24f});  // the backpack
    f.Spot({0.0f, 0.2f, 0.0f}, {0.2f, 0.025f, 0.205f}, H(0x6A4A2A));
}

void SnowHare(FigureKit& f) {
    const Color fur = H(0xF6F8FC);
    Animal(f, fur, kWhite, H(0xE0E4EC));
    f.Muzzle(kWhite, H(0xFF8AA0), 0.7f, 0.8f);
    f.LongEars(fur, H(0xFFC0CC));
    f.StubTail(kWhite, 1.0f);
    // The fur is nearly white, so the trail gets a pale blue of its own in place of a shade of the
    // fur.
    f.trail = H(0xC8E8FF);
}

void Ninja(FigureKit& f) {
    const Color suit = H(0x2A2E4A);
    Human(f, kSkin, suit, suit, H(0x1E2034), false);
    f.Dome(suit, -1.0f, 1.04f);  // the hood over everything ...
    // The head radius is enlarged for a moment to match the hood, which was made at 1.04 head
    // radii, so that the eye gap and the eyes land on the cloth and not beneath it. The division
    // below undoes it; a new step that belongs on the hood goes between the two.
    f.headRadius *= 1.04f;
    f.FacePatch(0.12f, {0.2f, 0.075f}, kSkin);  // ... but the eyes
    f.Eyes(kInk, 0.85f, 1.0f, 0.0f, 1.0f);
    f.headRadius /= 1.04f;
    f.Spot({0.0f, 0.02f, 0.0f}, {0.2f, 0.03f, 0.205f}, H(0xC8342E));           // belt
    f.Spot(f.head + Vector3(0, 0.13f, 0), {0.29f, 0.03f, 0.3f}, H(0xC8342E));  // headband
    f.body.SetSmooth(false);
    f.body.SetColor(H(0xC8342E));
    // The two loose ends of the headband. They start inside the band, whose half-length is 0.29,
    // and trail out to about 0.4 behind the head's centre.
    f.body.Box(f.head + Vector3(-0.33f, 0.1f, 0.05f), {0.14f, 0.03f, 0.05f});
    f.body.Box(f.head + Vector3(-0.32f, 0.06f, -0.04f), {0.12f, 0.03f, 0.05f});
    f.trail = H(0x8A9AE8);
}

void PirateCaptain(FigureKit& f) {
    Human(f, kSkin, H(0xB02A2A), H(0x2A2A3A), H(0x1E1A1A));
    Beard(f, H(0x2A1E1A), 0.9f);
    f.Spot(f.OnHead(0.86f, 0.08f, 0.42f, 0.99f), {0.02f, 0.05f, 0.05f}, kInk);  // eye patch
    // The patch's strap: a very flat ellipsoid through the head, of which only the rim shows.
    f.Spot(f.head + Vector3(0, 0.08f, 0), {0.285f, 0.015f, 0.29f}, kInk);
    // The tricorn: a wide flattened hat turned up at three corners.
    f.body.SetSmooth(false);
    f.body.SetColor(H(0x1E1A22));
    // Halves the height of the hat, so its 0.32 profile stands 0.16 tall, and turns it by 30
    // degrees.
    f.body.Push(MeshBuilder::TRS(f.head + Vector3(0, 0.2f, 0), {0, 30, 0}, {1, 0.5f, 1}));
    // The profile is a list of radius and height pairs swept round the y axis. With only three
    // steps round, the sweep gives a triangle, and that makes the three corners.
    f.body.Lathe({{0.0f, 0.0f}, {0.36f, 0.0f}, {0.34f, 0.1f}, {0.2f, 0.3f}, {0.0f, 0.32f}}, 3);
    f.body.Pop();
    f.Spot(f.head + Vector3(0.2f, 0.3f, 0), Vector3(0.035f), kWhite);
    for (float y : {0.07f, 0.15f, 0.23f}) f.Spot({0.19f, y, 0.0f}, Vector3(0.018f), H(0xF6C83A));
}

void Astronaut(FigureKit& f) {
    const Color suit = H(0xF2F4F8);
    Human(f, kSkin, suit, suit, H(0x8A90A0));
    f.Dome(suit, -0.55f, 1.12f);
    // The visor.
    f.body.SetSmooth(true);
    // The visor lies over the face that Human drew, so the eyes and smile stay in the mesh behind
    // it.
    f.Spot(f.OnHead(1.0f, 0.05f, 0.0f, 0.92f), {0.1f, 0.17f, 0.24f}, H(0x2A4A8A));
    f.Spot(f.OnHead(1.0f, 0.25f, 0.3f, 1.07f), {0.02f, 0.03f, 0.05f}, H(0xC8E0FF));
    f.body.SetColor(H(0xD8DCE4));
    // The life-support pack on the back; the two coloured spots that follow are on the chest.
    f.body.Box({-0.2f, 0.16f, 0.0f}, {0.12f, 0.26f, 0.26f});
    f.Spot({0.18f, 0.18f, -0.08f}, {0.02f, 0.04f, 0.05f}, H(0x3A7AE8));
    f.Spot({0.18f, 0.18f, 0.08f}, {0.02f, 0.04f, 0.04f}, H(0xE8483A));
    f.trail = H(0x9AC8FF);
}

void Chef(FigureKit& f) {
    Human(f, kSkin, kWhite, H(0x6A6A72), kInk);
    f.Spot(f.OnHead(0.9f, -0.3f, 0.0f, 1.0f), {0.025f, 0.025f, 0.1f}, H(0x4A2A1A));  // moustache
    f.Spot({0.12f, 0.3f, 0.0f}, {0.08f, 0.05f, 0.16f}, H(0xE03A3A));                 // neckerchief
    for (float y : {0.06f, 0.16f}) f.Spot({0.19f, y, 0.06f}, Vector3(0.016f), H(0x3A3A40));
    // A brim radius of zero leaves the brim out, and the top factor of 1.2 widens the crown from
    // 0.2 to 0.24.
    Hat(f, kWhite, kWhite, 0.16f, 0.0f, 0.2f, 1.2f, 0.7f);
    // The puffed top has the radius of the crown's upper edge, 0.24. It starts from the same 0.7
    // lift as the hat and reaches down to 0.12 above it, while the crown goes up to 0.16, so the
    // two overlap. Change the lift in both places.
    f.Spot(f.head + Vector3(0, f.headRadius * 0.7f + 0.22f, 0), {0.24f, 0.1f, 0.24f}, kWhite);
    f.trail = H(0xFFE8A8);
}

void Viking(FigureKit& f) {
    Human(f, kSkin, H(0x3A5AA8), H(0x6A4A2A), H(0x8A6A4A));
    Beard(f, H(0xE07A2A), 1.15f);
    f.Dome(H(0x9AA0AA), 0.15f, 1.08f);
    // The helmet's rim sits at the same 0.15 head radii that the Dome call uses, so the two
    // numbers belong together.
    f.Spot(f.head + Vector3(0, f.headRadius * 0.15f, 0), {0.3f, 0.03f, 0.31f}, H(0x6A707A));
    f.Horns(H(0xF2E8D0), 0.2f, 0.25f, 0.2f);
    f.Spot({0.0f, 0.02f, 0.0f}, {0.2f, 0.03f, 0.205f}, H(0x5A3A22));
}

void Samurai(FigureKit& f) {
    Human(f, kSkin, H(0xA8282A), H(0x2A2A34), H(0x2A2A34));
    f.Spot(f.OnHead(0.92f, -0.3f, 0.0f, 1.0f), {0.02f, 0.02f, 0.1f}, kInk);
    // The kabuto: a dome with a neck guard and a golden crescent.
    f.Dome(H(0x2A2A34), 0.1f, 1.08f);
    f.body.SetSmooth(false);
    f.body.SetColor(H(0x8A1E22));
    // The neck guard widens from 0.3 at the top to 0.36 at the bottom and slopes backwards.
    f.body.Tube(f.head + Vector3(-0.05f, 0.05f, 0), f.head + Vector3(-0.08f, -0.12f, 0), 0.3f, 0.36f, 8, false, false);
    f.body.SetColor(H(0xF6C83A));
    // The crescent is drawn flat in x and y, so a quarter turn about y makes it face forwards.
    f.body.Push(MeshBuilder::TRS(f.head + Vector3(0.18f, 0.3f, 0), {0, 90, 0}));
    // The last point, at height 0.03, lies below the two tips at 0.12 and hollows out the upper
    // edge, which leaves two horns. The points must stay in order round the outline.
    f.body.Prism({{-0.16f, 0.12f}, {-0.06f, 0.0f}, {0.06f, 0.0f}, {0.16f, 0.12f}, {0.0f, 0.03f}}, 0.02f);
    f.body.Pop();
    f.Spot({0.0f, 0.22f, 0.0f}, {0.205f, 0.04f, 0.21f}, H(0x2A2A34));
    f.Spot({0.0f, 0.06f, 0.0f}, {0.205f, 0.03f, 0.21f}, H(0xF6C83A));
}

void Knight(FigureKit& f) {
    const Color steel = H(0xB8C0CC);
    // Steel is passed as the skin, so the head under the helmet is metal too; the visor slit below
    // stands in for a face.
    Human(f, steel, H(0x3A5AB8), H(0x8A92A0), H(0x6A7280), false);
    f.Dome(steel, -1.0f, 1.02f);
    f.Spot(f.OnHead(1.0f, 0.08f, 0.0f, 0.99f), {0.02f, 0.025f, 0.16f}, H(0x1E1E28));  // the visor slit
    f.Spot(f.OnHead(1.0f, -0.25f, 0.0f, 0.99f), {0.02f, 0.1f, 0.012f}, H(0x8A92A0));
    f.body.SetSmooth(true);
    f.body.SetColor(H(0xE03A3A));
    // Each tuft is 0.06 behind the one before and 0.02 higher. Their half-length of 0.07 is more
    // than that step, so they merge into one plume.
    for (int i = 0; i < 4; ++i)  // the plume
        f.body.Ellipsoid(f.head + Vector3(-0.06f * static_cast<float>(i), 0.3f + 0.02f * static_cast<float>(i), 0),
                         {0.07f, 0.06f, 0.04f}, 8, 5);
    Armour(f, steel, H(0xF6C83A));
    f.Spot({0.18f, 0.14f, 0.0f}, {0.02f, 0.08f, 0.03f}, H(0xF6C83A));
    // Human gave the arms blue sleeves, the shirt's colour, so they are thrown away and remade in
    // steel.
    f.arm.Clear();
    f.MakeArm(steel, H(0x8A92A0));
}

void Wizard(FigureKit& f) {
    const Color robe = H(0x6A3AB0);
    Human(f, kSkin, robe, robe, H(0x4A2A80));
    // Drawn as well as the torso Human made; being larger, it encloses that one.
    f.Torso(robe, 1.08f, 1.2f);                                                // a long robe
    f.Spot(f.OnHead(0.75f, -0.6f, 0.0f, 0.8f), {0.17f, 0.22f, 0.2f}, kWhite);  // a long beard
    f.Spot(f.OnHead(0.85f, -0.75f, 0.0f, 0.9f), {0.1f, 0.15f, 0.12f}, kWhite);
    f.Spot(f.OnHead(0.92f, -0.3f, 0.0f, 1.0f), {0.025f, 0.025f, 0.12f}, H(0xE8E8F0));
    f.Smile();
    f.body.SetSmooth(false);
    f.body.SetColor(robe);
    f.body.Tube(f.head + Vector3(0, 0.16f, 0), f.head + Vector3(0, 0.2f, 0), 0.38f, 0.36f, 14);
    // Pushes a frame whose y axis follows the given direction, so the cone drawn next, from the
    // origin upwards, leans back.
    f.body.Push(MeshBuilder::AlongY(f.head + Vector3(0, 0.19f, 0), {-0.35f, 1.0f, 0}));
    f.body.Lathe({{0.0f, 0.0f}, {0.24f, 0.0f}, {0.12f, 0.25f}, {0.0f, 0.5f}}, 10);
    f.body.Pop();
    for (int i = 0; i < 4; ++i) {  // stars on the hat
        // Steps of 1.6 radians with a rise of 0.06 wind the stars up the hat, at heights 0.27 to
        // 0.45. Odd stars move 0.06 further back, in the direction the hat leans.
        const float a = static_cast<float>(i) * 1.6f;
        f.Spot(f.head + Vector3(exact::Cos(a) * 0.16f - 0.06f * static_cast<float>(i % 2),
                                0.27f + 0.06f * static_cast<float>(i), exact::Sin(a) * 0.16f),
               Vector3(0.028f), H(0xFFE070));
    }
    f.trail = H(0xD0A8FF);
}

void Moai(FigureKit& f) {
    // The figure is cut from boxes and calls neither Torso nor Head, so colour, trail and head
    // position are all set by hand.
    const Color stone = H(0x9A8A7A), dark = H(0x6A5E54);
    f.color = stone;
    f.trail = H(0xE8D8C0);
    f.body.SetSmooth(false);
    f.body.SetColor(stone);
    f.body.TaperedBox({0.0f, 0.1f, 0.0f}, {0.3f, 0.26f, 0.36f}, {0.9f, 0.9f});
    // The great head: long, with a heavy brow, a long nose and a pouting mouth.
    f.body.TaperedBox({0.02f, 0.5f, 0.0f}, {0.42f, 0.56f, 0.44f}, {0.92f, 0.88f});
    f.body.SetColor(dark);
    f.body.Box({0.22f, 0.62f, 0.0f}, {0.06f, 0.07f, 0.4f});
    f.body.SetColor(stone);
    f.body.TaperedBox({0.24f, 0.48f, 0.0f}, {0.08f, 0.26f, 0.11f}, {0.6f, 0.55f});
    f.body.SetColor(dark);
    f.body.Box({0.23f, 0.3f, 0.0f}, {0.04f, 0.04f, 0.16f});
    f.body.Box({0.215f, 0.22f, 0.0f}, {0.04f, 0.06f, 0.2f});
    for (float side : {-1.0f, 1.0f}) {
        f.body.SetColor(dark);
        // The dark sockets reach x = 0.237 and the whites 0.241. That small step keeps the whites
        // visible and stops the two faces from lying in one plane.
        f.body.Box({0.222f, 0.53f, side * 0.12f}, {0.03f, 0.08f, 0.1f});
        f.body.SetColor(kWhite);
        f.body.Box({0.236f, 0.54f, side * 0.12f}, {0.01f, 0.035f, 0.04f});
        f.body.SetColor(stone);
        f.body.Box({0.0f, 0.5f, side * 0.235f}, {0.1f, 0.26f, 0.04f});  // long ears
    }
    f.body.SetColor(H(0xB8543A));
    f.body.Tube({0.0f, 0.78f, 0.0f}, {0.0f, 0.9f, 0.0f}, 0.17f, 0.15f, 8);  // the red topknot
    // Matches the centre of the great head box above; move both together.
    f.head = {0.02f, 0.5f, 0.0f};
    f.MakeArm(stone, dark, 0.16f, 0.9f);
    f.shoulder = {0.0f, 0.14f, 0.19f};
    f.MakeLeg(stone, dark, 0.22f, 1.1f);
}

void Yeti(FigureKit& f) {
    const Color fur = H(0xF2F6FA), face = H(0x8AA8C8);
    Animal(f, fur, kWhite, face);
    // A second, broader torso round the one Animal made, for a heavier build.
    f.Torso(fur, 1.15f, 1.05f);
    // Shaggy tufts all over.
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 0.63 radians come to 6.3, about one full turn, so the tufts ring the body
        // once. Their heights repeat 0.02, 0.05, 0.08.
        const float a = static_cast<float>(i) * 0.63f;
        f.Spot({exact::Cos(a) * 0.15f - 0.03f, 0.02f + 0.03f * static_cast<float>(i % 3), exact::Sin(a) * 0.17f},
               Vector3(0.07f), fur);
    }
    f.FacePatch(-0.1f, {0.2f, 0.17f}, face, 1.5f);
    f.Eyes(kInk, 0.9f, 1.0f, 0.0f, 1.0f);
    f.Smile(H(0x3A4A6A));
    f.Horns(H(0xE8E0D0), 0.12f, 0.22f, 0.0f);
    // The limbs from Animal are dropped and remade larger, so that they suit the broader body.
    f.arm.Clear();
    f.leg.Clear();
    f.MakeArm(fur, face, 0.22f, 1.25f);
    f.MakeLeg(fur, face, 0.2f, 1.25f);
    f.trail = H(0xC8E8FF);
}

void Mummy(FigureKit& f) {
    const Color wrap = H(0xEDE4CC), shadow = H(0xC8BC9A);
    // The wrapping colour serves as skin, shirt and trousers at once, which makes the whole figure
    // one piece of cloth; only the shoes take the darker tone.
    Human(f, wrap, wrap, wrap, shadow, false);
    f.body.SetSmooth(true);
    // Bandage bands round the body and the head, a little askew.
    for (int i = 0; i < 5; ++i)
        f.Spot({0.0f, -0.04f + 0.07f * static_cast<float>(i), 0.0f},
               {0.195f - 0.01f * static_cast<float>(i % 2), 0.012f, 0.205f}, shadow);
    for (int i = 0; i < 4; ++i) {
        // Spot draws through the body builder's pushed transform, so the positions inside are
        // relative to the head. The tilt alternates between -10 and 12 degrees, so neighbouring
        // bands are not parallel.
        f.body.Push(MeshBuilder::TRS(f.head, {0, 0, (i % 2 ? 12.0f : -10.0f)}));
        f.Spot({0, -0.18f + 0.12f * static_cast<float>(i), 0}, {0.285f, 0.012f, 0.29f}, shadow);
        f.body.Pop();
    }
    f.FacePatch(0.12f, {0.19f, 0.05f}, H(0x4A3E30));  // the gap for the eyes
    // Human was told to leave the face out, so these are the mummy's only eyes, set on the dark
    // gap.
    f.Eyes(H(0x2A2A30), 0.75f, 1.0f, 0.0f, 1.0f);
    f.trail = H(0xF0E8B8);
}

void Dragon(FigureKit& f, const Color& scale, const Color& belly, const Color& horn, const Color& wing) {
    // The shape shared by both dragons; the callers choose just the colours. Animal's arms stay,
    // since the wings are separate back wings.
    Animal(f, scale, belly, LookKit::Shade(scale, -0.2f));
    f.Muzzle(scale, LookKit::Shade(scale, -0.4f), 1.3f, 1.0f);
    f.Horns(horn, 0.15f, 0.16f, -0.4f);
    for (int i = 0; i < 3; ++i)
        f.Spot({0.1f, 0.0f + 0.08f * static_cast<float>(i), 0.0f}, {0.1f, 0.015f, 0.12f},
               LookKit::Shade(belly, -0.15f));
    f.body.SetSmooth(false);
    f.body.SetColor(horn);
    for (int i = 0; i < 4; ++i) {  // spines down the back
        // The four bases step down from 0.7 to -0.8 in the second OnHead argument, with the first
        // held at -0.6, so the spines follow the rear of the head.
        const Vector3 base = f.OnHead(-0.6f, 0.7f - 0.5f * static_cast<float>(i), 0.0f, 0.95f);
        f.body.Cone(base, base + Vector3(-0.06f, 0.05f, 0), 0.035f, 4);
    }
    // Fills the wing builder for one side only. The far wing is mirrored from it when the meshes
    // are made.
    f.MakeBackWing(wing, LookKit::Shade(wing, -0.2f), false);
    f.SpikedTail(scale, horn);
}

// Any change of shape belongs in Dragon, where it also reaches IceDragon.
void BabyDragon(FigureKit& f) { Dragon(f, H(0x6AC04A), H(0xF6E08A), H(0xFFF0C0), H(0x9ADA6A)); }

void Robot(FigureKit& f) {
    const Color metal = H(0xB8C4D4), dark = H(0x4A5468), blue = H(0x3A8AE8);
    f.color = metal;
    f.trail = H(0x7AE8FF);
    f.body.SetSmooth(false);
    f.body.SetColor(metal);
    f.body.Box({0.0f, 0.12f, 0.0f}, {0.32f, 0.34f, 0.38f});
    f.body.SetColor(blue);
    f.body.Box({0.165f, 0.12f, 0.0f}, {0.02f, 0.14f, 0.18f});
    f.body.SetColor(metal);
    // Drawn round the kit's own head position, which this recipe leaves as it is; the screen,
    // aerial and lights are all measured from it.
    f.body.Box(f.head, {0.46f, 0.42f, 0.5f});
    f.body.SetColor(dark);
    // The head box is 0.46 deep, so its front is at 0.23. The screen ends at 0.235 and the glowing
    // eyes at 0.242, which keeps each layer just in front of the last.
    f.body.Box(f.head + Vector3(0.225f, -0.01f, 0.0f), {0.02f, 0.26f, 0.38f});  // the screen
    f.body.SetColor(metal);
    f.body.Tube(f.head + Vector3(0, 0.21f, 0), f.head + Vector3(0, 0.33f, 0), 0.015f, 0.015f, 6);
    // The glow builder has its own smoothing and colour, apart from the body's, and both must be
    // set here before its first solid.
    f.glow.SetSmooth(true);
    f.glow.SetColor(H(0xFF5A4A));
    f.glow.Ellipsoid(f.head + Vector3(0, 0.36f, 0), Vector3(0.04f), 8, 6);
    f.glow.SetColor(H(0x7AF0FF));
    for (float side : {-1.0f, 1.0f}) f.glow.Box(f.head + Vector3(0.237f, 0.03f, side * 0.09f), {0.01f, 0.07f, 0.06f});
    f.glow.Box(f.head + Vector3(0.237f, -0.07f, 0.0f), {0.01f, 0.02f, 0.12f});
    for (float side : {-1.0f, 1.0f}) f.body.Box(f.head + Vector3(0, 0, side * 0.26f), {0.12f, 0.12f, 0.03f});
    f.arm.SetSmooth(false);
    f.arm.SetColor(dark);
    // An arm is drawn round its joint: y = 0 is the shoulder and the arm hangs down from it to
    // -0.21. The hand begins at -0.195, so the two boxes overlap. The same mesh serves both sides,
    // so it has to be symmetrical in z.
    f.arm.Box({0.0f, -0.1f, 0.0f}, {0.08f, 0.22f, 0.08f});
    f.arm.SetColor(metal);
    f.arm.Box({0.0f, -0.23f, 0.0f}, {0.1f, 0.07f, 0.1f});
    f.leg.SetSmooth(false);
    f.leg.SetColor(dark);
    f.leg.Box({0.0f, -0.12f, 0.0f}, {0.1f, 0.26f, 0.1f});
    f.leg.SetColor(metal);
    // The foot is shifted 0.03 forward of the hip and overlaps the lower end of the leg, which
    // reaches -0.25.
    f.leg.Box({0.03f, -0.27f, 0.0f}, {0.16f, 0.07f, 0.12f});
}

void Pipplo(FigureKit& f) {
    // A round pink puffball with a sprout: the mascot of the maker's bouncing game.
    const Color fluff = H(0xFF8AB8);
    f.color = fluff;
    f.trail = H(0xFFC8E0);
    // There is no torso: one large head, set low, is the whole body. The position has to be set
    // before Head and the fluff use it.
    f.head = {0.0f, 0.38f, 0.0f};
    f.Head(fluff, 0.4f);
    for (int i = 0; i < 8; ++i) {
        // Eight steps of 0.785 radians, about an eighth of a turn each. The doubled angle in the
        // height makes the ring rise and dip twice, between 0.22 and -0.22, so the tufts spread
        // over the ball and not along one line.
        const float a = static_cast<float>(i) * 0.785f;
        f.Spot(f.head + Vector3(exact::Cos(a) * 0.3f, 0.22f * exact::Sin(a * 2.0f), exact::Sin(a) * 0.31f),
               Vector3(0.13f), fluff);
    }
    f.FacePatch(-0.15f, {0.26f, 0.2f}, H(0xFFE0EE), 1.5f);
    f.Eyes(kInk, 1.45f, 1.0f, 0.05f, 1.0f);
    f.Cheeks(H(0xFF5A8A));
    f.Smile(H(0x8A2A4A));
    f.body.SetSmooth(true);
    f.body.SetColor(H(0x5AB84A));
    f.body.Tube(f.head + Vector3(0, 0.36f, 0), f.head + Vector3(0.02f, 0.5f, 0), 0.018f, 0.014f, 6);
    // Moves the origin to the tip of the stem, so the two leaves are given as plain offsets of
    // 0.06 to each side.
    f.body.Push(MeshBuilder::TRS(f.head + Vector3(0.02f, 0.5f, 0.0f), {0, 0, 0}));
    f.body.Ellipsoid({0.0f, 0.0f, 0.06f}, {0.03f, 0.015f, 0.065f}, 8, 5);
    f.body.Ellipsoid({0.0f, 0.0f, -0.06f}, {0.03f, 0.015f, 0.065f}, 8, 5);
    f.body.Pop();
    // The joints are moved out and in to suit the ball, whose radius is 0.4: the shoulders lie
    // just inside its sides.
    f.shoulder = {0.02f, 0.3f, 0.36f};
    f.MakeArm(fluff, H(0xFFB8D4), 0.1f, 0.9f);
    f.hip = {0.02f, 0.0f, 0.12f};
    f.MakeLeg(fluff, H(0xFF5A8A), 0.1f, 1.0f);
    f.hops = true;
}

void Zembra(FigureKit& f) {
    // A round striped friend with a punky mane: the mascot of the maker's castle game.
    const Color white = H(0xF8F8F4), black = H(0x23232A);
    Animal(f, white, white, black);
    // Four stripes climb the body from -0.1 to 0.11 while their tilt eases from -18 degrees to
    // level.
    for (int i = 0; i < 4; ++i)
        f.Band({0.0f, 0.12f, 0.0f}, 0.2f, -0.1f + 0.07f * static_cast<float>(i), 0.0f,
               -18.0f + 6.0f * static_cast<float>(i), black, 0.035f);
    // The head stripes lie at 0.45, 0.65 and 0.85 of the head's radius, so they follow if its size
    // changes.
    for (int i = 0; i < 3; ++i)
        f.Band(f.head, f.headRadius, f.headRadius * (0.45f + 0.2f * static_cast<float>(i)), 0.0f, 60.0f, black, 0.04f);
    f.Muzzle(H(0x4A4A54), H(0x1A1A20), 1.1f, 1.0f);
    f.PointedEars(white, black, 1.0f, -0.15f);
    f.body.SetSmooth(false);
    for (int i = 0; i < 6; ++i) {  // the mane
        f.body.SetColor(i % 2 ? black : H(0x8A4AE8));
        // The comparison i > 3 counts as 0 or 1, so the first four tufts use a height of 1.0 and
        // the last two 0.9, as the mane passes the crown and starts down the back of the head.
        const Vector3 base =
            f.OnHead(0.35f - 0.22f * static_cast<float>(i), 1.0f - 0.1f * static_cast<float>(i > 3), 0.0f, 0.93f);
        f.body.Cone(base, base + Vector3(-0.04f, 0.13f, 0), 0.05f, 4);
    }
    f.ThinTail(white, black, 0.3f, 0.3f);
    f.trail = H(0xC8A0FF);
}

void LavaGolem(FigureKit& f) {
    const Color rock = H(0x3A2E2C), rockLight = H(0x5A4844);
    f.color = rock;
    f.trail = H(0xFF8A3A);
    f.body.SetSmooth(false);
    f.body.SetColor(rock);
    f.body.TaperedBox({0.0f, 0.14f, 0.0f}, {0.36f, 0.36f, 0.42f}, {1.1f, 1.1f});
    f.body.SetColor(rockLight);
    // The head is a box measured from the kit's head position, not made by Head, so there is no
    // ready-made face; the eyes and mouth are the glowing boxes below.
    f.body.TaperedBox(f.head + Vector3(0, -0.05f, 0), {0.4f, 0.34f, 0.42f}, {0.8f, 0.8f});
    f.body.SetColor(rock);
    f.body.Box(f.head + Vector3(0.17f, 0.08f, 0.0f), {0.08f, 0.06f, 0.36f});
    // The eyes, mouth and seams go into the glow builder because that mesh is drawn unlit and
    // stays bright against the dark rock.
    f.glow.SetSmooth(false);
    f.glow.SetColor(H(0xFFB040));
    for (float side : {-1.0f, 1.0f}) f.glow.Box(f.head + Vector3(0.2f, 0.0f, side * 0.09f), {0.02f, 0.05f, 0.07f});
    f.glow.SetColor(H(0xFF6A1E));
    f.glow.Box(f.head + Vector3(0.2f, -0.12f, 0.0f), {0.02f, 0.03f, 0.14f});
    for (int i = 0; i < 4; ++i) {  // lava seams
        const float y = 0.0f + 0.09f * static_cast<float>(i);
        f.glow.Box({0.185f, y, (i % 2 ? 0.06f : -0.05f)}, {0.01f, 0.02f, 0.14f});
    }
    f.arm.SetSmooth(false);
    f.arm.SetColor(rockLight);
    f.arm.TaperedBox({0.0f, -0.1f, 0.0f}, {0.12f, 0.22f, 0.12f}, {1.2f, 1.2f});
    f.arm.SetColor(rock);
    f.arm.Box({0.0f, -0.25f, 0.0f}, {0.14f, 0.1f, 0.14f});
    f.leg.SetSmooth(false);
    f.leg.SetColor(rock);
    f.leg.Box({0.0f, -0.12f, 0.0f}, {0.13f, 0.24f, 0.13f});
    f.leg.SetColor(rockLight);
    f.leg.Box({0.03f, -0.27f, 0.0f}, {0.18f, 0.07f, 0.15f});
}

void CloudSprite(FigureKit& f) {
    const Color cloud = H(0xFFFFFF), shade = H(0xDDE6F4);
    f.color = cloud;
    f.trail = H(0xA8E0FF);
    f.head = {0.0f, 0.42f, 0.0f};
    f.Head(cloud, 0.3f);
    // These positions are in body space, unlike the offsets from f.head used for the rainbow, so
    // moving the head leaves the puffs where they are.
    const Vector3 puffs[7] = {{-0.05f, 0.2f, 0.2f}, {-0.05f, 0.2f, -0.2f}, {-0.15f, 0.35f, 0.0f},
                              {0.0f, 0.12f, 0.0f},  {-0.08f, 0.6f, 0.14f}, {-0.08f, 0.62f, -0.12f},
                              {0.05f, 0.7f, 0.0f}};
    for (int i = 0; i < 7; ++i)
        f.Spot(puffs[i], Vector3(0.17f - 0.01f * static_cast<float>(i % 3)), i % 2 ? shade : cloud);
    f.Eyes(H(0x3A4A7A), 1.2f);
    f.Cheeks(H(0xFFB0C8));
    f.Smile(H(0x5A6A9A));
    // A little rainbow over its head.
    const unsigned bands[4] = {0xFF6A6A, 0xFFD04A, 0x6AD86A, 0x6AA8FF};
    for (int i = 0; i < 4; ++i) {
        f.body.SetSmooth(true);
        f.body.SetColor(H(bands[i]));
        // The arcs are drawn lying flat, and this quarter turn about x stands them upright over
        // the head.
        f.body.Push(MeshBuilder::TRS(f.head + Vector3(-0.05f, 0.28f, 0.0f), {90, 0, 0}));
        // The arcs have radii 0.2, 0.17, 0.14 and 0.11. Each tube is 0.032 thick, slightly more
        // than the 0.03 between them, so the colours touch with no gap.
        const float r = 0.2f - 0.03f * static_cast<float>(i);
        f.body.Push(MeshBuilder::TRS({0, 0, 0}, {0, 0, 0}, {1, 1, 1}));
        // Eight straight pieces cover half a turn, 22.5 degrees each. Every piece starts at the
        // angle where the last one ended, which keeps the arc closed.
        for (int s = 0; s < 8; ++s) {
            const float a0 = Mathf::PI * static_cast<float>(s) / 8.0f,
                        a1 = Mathf::PI * static_cast<float>(s + 1) / 8.0f;
            f.body.Tube({exact::Cos(a0) * r, 0.0f, -exact::Sin(a0) * r},
                        {exact::Cos(a1) * r, 0.0f, -exact::Sin(a1) * r}, 0.016f, 0.016f, 5);
        }
        f.body.Pop();
        f.body.Pop();
    }
    f.MakeArm(cloud, shade, 0.08f, 1.3f);
    f.shoulder = {0.0f, 0.2f, 0.3f};
    // With this off, no leg mesh is made and Build hangs no legs. The floats flag is passed on to
    // the rig.
    f.legs = false;
    f.floats = true;
}

void FriendlyGhost(FigureKit& f) {
    const Color sheet = H(0xF4F6FF);
    f.color = sheet;
    f.trail = H(0xC8D0FF);
    f.head = {0.0f, 0.5f, 0.0f};
    f.Head(sheet, 0.28f);
    f.body.SetSmooth(true);
    f.body.SetColor(sheet);
    // Radius and height pairs from the top down. The sheet starts at the head's centre with the
    // head's own radius, 0.28, so the join is hidden, flares to 0.32, and ends on the axis to
    // close the underside.
    std::vector<Vector2> skirt = {{0.28f, 0.5f}, {0.3f, 0.3f}, {0.32f, 0.05f}, {0.3f, -0.05f}, {0.0f, -0.03f}};
    f.body.Lathe(skirt, 18);
    // A wavy hem.
    for (int i = 0; i < 6; ++i) {
        // Six lobes, 1.047 radians or a sixth of a turn apart. Each reaches 0.34 from the axis,
        // past the skirt's lower edge at 0.3, and that gives the wave.
        const float a = static_cast<float>(i) * 1.047f;
        f.Spot({exact::Cos(a) * 0.25f, -0.06f, exact::Sin(a) * 0.25f}, {0.09f, 0.07f, 0.09f}, sheet);
    }
    f.Spot(f.OnHead(0.86f, 0.08f, 0.42f, 0.97f), {0.03f, 0.07f, 0.05f}, kInk);
    f.Spot(f.OnHead(0.86f, 0.08f, -0.42f, 0.97f), {0.03f, 0.07f, 0.05f}, kInk);
    f.Cheeks(H(0xFFB0C8));
    f.Spot(f.OnHead(0.95f, -0.3f, 0.0f, 0.99f), {0.02f, 0.04f, 0.035f}, H(0x4A3A5A));  // an "oh" mouth
    f.MakeArm(sheet, sheet, 0.1f, 1.0f);
    f.shoulder = {0.0f, 0.3f, 0.29f};
    f.legs = false;
    f.floats = true;
}

void Lamplighter(FigureKit& f) {
    Human(f, kSkin, H(0x2E5A48), H(0x3A3A44), H(0x1E1A1A));
    f.Spot(f.OnHead(0.92f, -0.3f, 0.0f, 1.0f), {0.025f, 0.03f, 0.13f}, H(0x6A4A2A));
    f.Spot({0.1f, 0.3f, 0.0f}, {0.1f, 0.06f, 0.18f}, H(0xC8A03A));      // a scarf
    Hat(f, H(0x1E1E24), H(0x1E1E24), 0.22f, 0.32f, 0.2f, 1.0f, 0.65f);  // a top hat
    // The hat band uses the same 0.65 lift as the Hat call and is 0.005 wider than the crown, just
    // enough to show round it.
    f.Spot(f.head + Vector3(0, f.headRadius * 0.65f + 0.05f, 0), {0.205f, 0.025f, 0.205f}, H(0x8A2A2A));
    f.glow.SetSmooth(true);
    f.glow.SetColor(H(0xFFD878));
    // The flame fills the space from 0.7 to 0.8, between the base plate below it and the little
    // roof above it.
    f.glow.Ellipsoid({-0.05f, 0.75f, 0.24f}, Vector3(0.05f), 8, 6);  // the little lamp on its pole
    f.body.SetColor(H(0x6A4A2A));
    // The pole belongs to the body mesh, not to the arm, so the lamp keeps its place beside the
    // figure while the arms swing.
    f.body.Tube({-0.2f, -0.1f, 0.2f}, {-0.05f, 0.8f, 0.24f}, 0.015f, 0.015f, 5);
    f.body.SetColor(H(0x2A2A30));
    f.body.Tube({-0.05f, 0.69f, 0.24f}, {-0.05f, 0.71f, 0.24f}, 0.06f, 0.06f, 6);
    f.body.Cone({-0.05f, 0.8f, 0.24f}, {-0.05f, 0.86f, 0.24f}, 0.065f, 6);
    f.trail = H(0xFFE08A);
}

void Sheepdog(FigureKit& f) {
    const Color fur = H(0xE8E8EC), grey = H(0x8A8E9A);
    Animal(f, fur, fur, grey);
    f.Spot({-0.05f, 0.15f, 0.0f}, {0.18f, 0.16f, 0.21f}, grey);  // a grey saddle
    f.Muzzle(kWhite, kInk, 0.9f, 1.0f);
    // Shaggy fringe over the eyes.
    for (int i = -2; i <= 2; ++i)
        f.Spot(f.OnHead(0.8f, 0.3f, 0.2f * static_cast<float>(i), 0.97f), {0.05f, 0.08f, 0.07f}, fur);
    f.Spot(f.OnHead(0.95f, -0.35f, 0.0f, 1.02f), {0.015f, 0.03f, 0.04f}, H(0xFF8AA0));  // tongue
    // The ears are part of the body mesh, so they move with it and are not posed on their own.
    for (float side : {-1.0f, 1.0f})
        f.Spot(f.OnHead(0.0f, 0.3f, side * 0.95f, 1.0f), {0.07f, 0.14f, 0.05f}, grey);  // floppy ears
    f.StubTail(fur, 1.2f);
}

void Tiger(FigureKit& f) {
    const Color fur = H(0xF28A2A);
    Animal(f, fur, kWhite, H(0xF6F2EA));
    f.Muzzle(kWhite, H(0xE86A7A), 0.9f, 1.05f);
    f.RoundEars(fur, kWhite, 0.8f);
    // Laid out like Zembra's stripes, with heights from -0.1 to 0.11, but the tilt runs from -22
    // to 2 degrees.
    for (int i = 0; i < 4; ++i)
        f.Band({0.0f, 0.12f, 0.0f}, 0.2f, -0.1f + 0.07f * static_cast<float>(i), 0.0f,
               -22.0f + 8.0f * static_cast<float>(i), kInk, 0.03f);
    for (int i = 0; i < 3; ++i)
        f.Band(f.head, f.headRadius, f.headRadius * (0.55f + 0.17f * static_cast<float>(i)), 0.0f, 65.0f, kInk, 0.035f);
    f.ThinTail(fur, kInk, 0.38f, 0.5f);
}

void Unicorn(FigureKit& f) {
    const Color coat = H(0xFFF8FC);
    Animal(f, coat, coat, H(0xC8B0E8));
    f.Muzzle(H(0xFFE4F0), H(0xE0A0C0), 1.35f, 0.95f);
    f.PointedEars(coat, H(0xFFC8E0), 0.8f);
    f.body.SetSmooth(false);
    f.body.SetColor(H(0xF6C84A));
    const Vector3 hornBase = f.OnHead(0.45f, 0.85f, 0.0f, 0.95f);
    // The horn is drawn straight up from its own origin; this frame puts that origin on the
    // forehead and tips it forwards.
    f.body.Push(MeshBuilder::AlongY(hornBase, {0.35f, 1.0f, 0.0f}));
    f.body.Lathe({{0.0f, 0.0f}, {0.045f, 0.0f}, {0.0f, 0.24f}}, 8);
    f.body.Pop();
    const unsigned mane[5] = {0xFF8AB8, 0xFFC86A, 0x8AE0A8, 0x8AC8FF, 0xC8A0FF};
    // The tufts run from the top of the head down its back, the second OnHead argument falling
    // from 0.85 to -0.55, one colour each.
    for (int i = 0; i < 5; ++i)
        f.Spot(f.OnHead(-0.3f - 0.12f * static_cast<float>(i), 0.85f - 0.35f * static_cast<float>(i), 0.0f, 1.02f),
               {0.07f, 0.07f, 0.06f}, H(mane[i]));
    f.tail.SetSmooth(true);
    for (int i = 0; i < 4; ++i) {
        // The tail skips the first mane colour and uses entries 1 to 4. A fifth tuft would read
        // past the end of the array, so it would need another colour there.
        f.tail.SetColor(H(mane[i + 1]));
        f.tail.Ellipsoid({-0.06f - 0.05f * static_cast<float>(i), 0.08f - 0.05f * static_cast<float>(i), 0.0f},
                         {0.07f, 0.06f, 0.06f}, 8, 5);
    }
    f.trail = H(0xFFC0F0);
}

void GoldenLark(FigureKit& f) {
    Bird(f, H(0xF6C23A), H(0xFFF2B0), H(0xF08A2A), H(0xF08A2A));
    Crest(f, H(0xFFE27A), 3, 1.2f);
    FanTail(f, H(0xE8A82A), H(0xFFD860));
    f.body.SetSmooth(false);
    f.body.SetColor(H(0xFFE27A));
    // A small crown among the crest feathers.
    f.body.Tube(f.head + Vector3(-0.02f, 0.26f, 0), f.head + Vector3(-0.02f, 0.3f, 0), 0.09f, 0.09f, 8);
    // Five points a fifth of a turn apart. They start at 0.29, just under the ring's top edge at
    // 0.3, so they grow out of the ring.
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 1.2566f;
        const Vector3 base = f.head + Vector3(-0.02f + exact::Cos(a) * 0.08f, 0.29f, exact::Sin(a) * 0.08f);
        f.body.Cone(base, base + Vector3(0, 0.06f, 0), 0.025f, 4);
    }
    f.trail = H(0xFFE27A);
}

void CrystalKnight(FigureKit& f) {
    const Color armour = H(0x7A9AD8);
    Human(f, armour, H(0x4A3A9A), H(0x6A80C0), H(0x4A5A98), false);
    f.Dome(armour, -1.0f, 1.02f);
    f.Spot(f.OnHead(1.0f, 0.08f, 0.0f, 0.99f), {0.02f, 0.025f, 0.16f}, H(0x1E1E38));
    Armour(f, armour, H(0xC8E8FF));
    // Replaces the purple sleeves Human made from the shirt colour with armoured ones.
    f.arm.Clear();
    f.MakeArm(armour, H(0x4A5A98));
    f.glow.SetSmooth(false);
    f.glow.SetColor(H(0x9AE8FF));
    f.glow.Push(MeshBuilder::AlongY(f.head + Vector3(-0.05f, 0.22f, 0), {-0.2f, 1, 0}));
    // A six-sided crystal: it keeps a radius of 0.05 up to 0.12 and then narrows to a point at
    // 0.22.
    f.glow.Lathe({{0.0f, 0.0f}, {0.05f, 0.0f}, {0.05f, 0.12f}, {0.0f, 0.22f}}, 6);
    f.glow.Pop();
    for (float side : {-1.0f, 1.0f}) {
        // The sign of side also tips each shoulder crystal outwards, so the pair is symmetrical.
        f.glow.Push(MeshBuilder::AlongY({0.0f, 0.3f, side * 0.2f}, {0.0f, 1, side * 0.6f}));
        f.glow.Lathe({{0.0f, 0.0f}, {0.035f, 0.0f}, {0.0f, 0.13f}}, 6);
        f.glow.Pop();
    }
    f.glow.SetColor(H(0xD0B0FF));
    f.glow.Box({0.2f, 0.12f, 0.0f}, {0.02f, 0.09f, 0.05f});
    f.trail = H(0x9AE8FF);
}

void BlackCat(FigureKit& f) {
    const Color fur = H(0x2A2A34);
    Animal(f, fur, H(0x3A3A46), H(0x1E1E26));
    // Empties the body mesh alone: the belly, eyes and cheeks from Animal go, while the arms, legs
    // and main colour stay. Torso and head are then made again, without those details.
    f.body.Clear();
    f.Torso(fur);
    f.Head(fur);
    // Big golden eyes with dark pupils.
    for (float side : {-1.0f, 1.0f}) {
        // The eye is three layers, each standing out further than the last: gold to 0.035, pupil
        // to 0.04 and glint to 0.042 in front of this point.
        const Vector3 at = f.OnHead(0.86f, 0.08f, side * 0.42f, 0.96f);
        f.Spot(at, {0.035f, 0.065f, 0.055f}, H(0xE8D84A));
        f.Spot(at + Vector3(0.018f, 0, 0), {0.022f, 0.055f, 0.015f}, kInk);
        f.Spot(at + Vector3(0.03f, 0.025f, side * -0.01f), Vector3(0.012f), kWhite);
    }
    f.Spot(f.OnHead(0.97f, -0.15f, 0.0f, 0.99f), {0.015f, 0.018f, 0.03f}, H(0xFF8AA8));
    f.Cheeks(H(0x6A4A5A));
    f.PointedEars(fur, H(0xFF9AB8), 1.0f);
    f.ThinTail(fur, fur, 0.42f, 0.75f);
    f.trail = H(0xB88AFF);
}

void Phoenix(FigureKit& f) {
    Bird(f, H(0xE8402A), H(0xFFC84A), H(0xFFD84A), H(0xF6A23A));
    f.glow.SetSmooth(true);
    // A crest and tail of flame.
    const unsigned flame[3] = {0xFFE27A, 0xFFA030, 0xFF5A1E};
    for (int i = 0; i < 3; ++i) {
        f.glow.SetColor(H(flame[i]));
        const Vector3 base =
            f.OnHead(0.1f - 0.35f * static_cast<float>(i), 0.95f - 0.1f * static_cast<float>(i), 0.0f, 0.95f);
        // Each flame leans back more than the one before, from -0.4 to -1.0 against a rise of 1,
        // and is shorter: 0.2, 0.17, then 0.14.
        f.glow.Push(MeshBuilder::AlongY(base, {-0.4f - 0.3f * static_cast<float>(i), 1.0f, 0}));
        f.glow.Lathe({{0.0f, 0.0f}, {0.045f, 0.03f}, {0.0f, 0.2f - 0.03f * static_cast<float>(i)}}, 6);
        f.glow.Pop();
    }
    f.tail.SetSmooth(true);
    for (int i = -1; i <= 1; ++i) {
        // The tail feathers go into the tail builder, not the glow one, so they can be posed as a
        // tail but are lit like the rest of the body.
        f.tail.SetColor(i == 0 ? H(0xFF8A2A) : H(0xFFC84A));
        f.tail.Push(
            MeshBuilder::TRS({-0.04f, 0.0f, 0.05f * static_cast<float>(i)}, {static_cast<float>(i) * 18.0f, 0, 15}));
        f.tail.Ellipsoid({-0.16f, 0, 0}, {0.18f, 0.03f, 0.05f}, 8, 5);
        f.tail.Pop();
    }
    f.trail = H(0xFF9A3A);
}

void RoyalLion(FigureKit& f) {
    const Color fur = H(0xE8B050), mane = H(0xB8642A);
    // The mane first, so the face sits in front of it.
    f.head = {0.0f, 0.5f, 0.0f};
    // Set by hand because the mane is placed before Animal calls Head.
    f.headRadius = 0.28f;
    for (int i = 0; i < 12; ++i) {
        // Twelve tufts, a twelfth of a turn apart, ring the head in the plane across the face and
        // 0.06 behind its centre. The two browns alternate.
        const float a = static_cast<float>(i) * 0.5236f;
        f.Spot(f.head + Vector3(-0.06f, exact::Sin(a) * 0.27f, exact::Cos(a) * 0.29f), Vector3(0.11f),
               i % 2 ? mane : LookKit::Shade(mane, -0.15f));
    }
    Animal(f, fur, H(0xFFF0D0), H(0xC88A3A));
    f.Muzzle(H(0xFFF0D0), H(0x5A3A2A), 0.9f, 1.05f);
    f.RoundEars(fur, H(0xC88A3A), 0.7f);
    f.Spot({-0.08f, 0.16f, 0.0f}, {0.15f, 0.2f, 0.22f}, H(0xC8283A));  // a red cape
    f.body.SetSmooth(false);
    f.body.SetColor(H(0xF6D24A));
    // The crown's ring widens slightly upwards, from 0.13 to 0.14, and its five points stand on
    // the top edge.
    f.body.Tube(f.head + Vector3(0, 0.24f, 0), f.head + Vector3(0, 0.3f, 0), 0.13f, 0.14f, 10);
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 1.2566f;
        const Vector3 base = f.head + Vector3(exact::Cos(a) * 0.12f, 0.3f, exact::Sin(a) * 0.12f);
        f.body.Cone(base, base + Vector3(0, 0.09f, 0), 0.035f, 4);
    }
    f.ThinTail(fur, mane, 0.36f, 0.5f);
    f.trail = H(0xFFD86A);
}

void StarKeeper(FigureKit& f) {
    const Color robe = H(0x2A3A7A);
    Human(f, kSkin, robe, robe, H(0x1E2A5A));
    // The larger torso makes the robe and encloses the one from Human.
    f.Torso(robe, 1.08f, 1.2f);
    f.HairCap(robe, 0.02f);  // a hood
    f.Band(f.head + Vector3(0.05f, 0, 0), f.headRadius * 1.05f, 0.0f, 0, 90, LookKit::Shade(robe, -0.2f), 0.05f);
    f.body.SetSmooth(false);
    f.body.SetColor(robe);
    // The hood's point leans back strongly, 0.8 for every 1 of rise.
    f.body.Push(MeshBuilder::AlongY(f.head + Vector3(-0.1f, 0.22f, 0), {-0.8f, 1.0f, 0}));
    f.body.Lathe({{0.0f, 0.0f}, {0.12f, 0.0f}, {0.0f, 0.2f}}, 8);
    f.body.Pop();
    for (int i = 0; i < 6; ++i) {
        // Six stars wind once round the robe, since six steps of 1.05 radians are about a full
        // turn, and climb from 0.05 to 0.25.
        const float a = static_cast<float>(i) * 1.05f;
        f.Spot({exact::Cos(a) * 0.17f, 0.05f + 0.04f * static_cast<float>(i), exact::Sin(a) * 0.2f}, Vector3(0.018f),
               H(0xFFE27A));
    }
    // A star floating over the hood.
    f.glow.SetColor(H(0xFFE27A));
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, starting straight up so that one point of the star is at
        // the top.
        const float a = Mathf::PI * 0.5f + static_cast<float>(i) * Mathf::PI / 5.0f;
        // Even corners are the tips at 0.1 and odd ones the notches at 0.045, which gives five
        // points.
        const float r = i % 2 == 0 ? 0.1f : 0.045f;
        star.emplace_back(exact::Cos(a) * r, exact::Sin(a) * r);
    }
    // The outline lies in x and y, so a quarter turn about y shows the star's flat side to the
    // front.
    f.glow.Push(MeshBuilder::TRS(f.head + Vector3(0.05f, 0.48f, 0.0f), {0, 90, 0}));
    f.glow.Prism(star, 0.04f);
    f.glow.Pop();
    f.trail = H(0xFFE27A);
}

void ForestGuardian(FigureKit& f) {
    const Color bark = H(0x7A5636), moss = H(0x5E9A3A);
    f.color = bark;
    f.trail = H(0x9AE07A);
    f.Torso(bark, 1.05f, 1.05f);
    f.Head(bark, 0.28f);
    f.Spot({0.05f, 0.05f, 0.0f}, {0.14f, 0.12f, 0.17f}, moss);
    // A leafy crown and twig antlers.
    for (int i = 0; i < 7; ++i) {
        // Seven steps of 0.9 radians make about one full turn. Odd leaves sit 0.03 higher and take
        // the darker moss colour.
        const float a = static_cast<float>(i) * 0.9f;
        f.Spot(f.head + Vector3(-0.04f + exact::Cos(a) * 0.14f, 0.24f + 0.03f * static_cast<float>(i % 2),
                                exact::Sin(a) * 0.16f),
               Vector3(0.1f), i % 2 ? moss : H(0x8AC04A));
    }
    f.body.SetSmooth(false);
    f.body.SetColor(bark);
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 base = f.OnHead(0.1f, 0.8f, side * 0.55f, 0.95f);
        f.body.Tube(base, base + Vector3(0.0f, 0.18f, side * 0.1f), 0.025f, 0.015f, 5);
        // The side twig begins a little over halfway up the main one, close enough to its centre
        // line to start inside the wood.
        f.body.Tube(base + Vector3(0.0f, 0.1f, side * 0.05f), base + Vector3(0.07f, 0.16f, side * 0.1f), 0.015f, 0.01f,
                    4);
    }
    f.glow.SetSmooth(true);
    f.glow.SetColor(H(0xA8FF7A));
    // These glowing eyes take the place of the kit's Eyes, which is not called here.
    for (float side : {-1.0f, 1.0f})
        f.glow.Ellipsoid(f.OnHead(0.86f, 0.08f, side * 0.42f, 0.97f), {0.03f, 0.05f, 0.04f}, 8, 6);
    f.Spot(f.OnHead(0.95f, -0.3f, 0.0f, 0.99f), {0.015f, 0.012f, 0.06f}, H(0x3A2414));
    f.MakeArm(bark, moss, 0.2f, 1.1f);
    f.MakeLeg(bark, H(0x5A3E26), 0.22f, 1.15f);
}

void IceDragon(FigureKit& f) { Dragon(f, H(0x8AD0F6), H(0xF0FAFF), H(0xE0F4FF), H(0xB8E4FF)); }

using Recipe = void (*)(FigureKit&);
// The position in the table is the character's id less one: id 1 is LittleLark and id 44
// IceDragon. Reordering changes which figure an id gives. Too many entries won't compile, but too
// few leave null pointers at the end that Make would call, so kCount and this list must change
// together.
constexpr Recipe kRecipes[CharacterRecipes::kCount] = {
    LittleLark, RedSquirrel,   Hedgehog,  TreeFrog,    Lumberjack,    BarnOwl,     Panda,          FoxScout,   Raccoon,
    Penguin,    Koala,         Beaver,    Explorer,    SnowHare,      Ninja,       PirateCaptain,  Astronaut,  Chef,
    Viking,     Samurai,       Knight,    Wizard,      Moai,          Yeti,        Mummy,          BabyDragon, Robot,
    Pipplo,     Zembra,        LavaGolem, CloudSprite, FriendlyGhost, Lamplighter, Sheepdog,       Tiger,      Unicorn,
    GoldenLark, CrystalKnight, BlackCat,  Phoenix,     RoyalLion,     StarKeeper,  ForestGuardian, IceDragon,
};

}  // namespace

// Expects a fresh kit, as MeshesOf gives it, because the recipes add to the builders and most
// leave earlier contents in place. The range check comes before the lookup, so a bad id throws and
// never indexes outside the table.
void CharacterRecipes::Make(int id, FigureKit& f) {
    if (id < 1 || id > kCount)
        throw std::invalid_argument("CharacterRecipes: there is no character " + std::to_string(id));
    kRecipes[id - 1](f);
}

}  // namespace loglark_content
