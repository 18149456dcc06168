/*
 * Paints the sign pictures and assembles the runner's dust, dash trail and signs from them. Each
 * picture is drawn by IconPainter into a small canvas and cached as a sprite, which AddSprite
 * places on a child object. Two kinds of motion follow: the wet, joy, slow and dead signs move
 * through SignBob components, while the change, coin and morning signs are posed by Animator clips
 * that find their children by name. The names given to AddSprite and to the clip samplers
 * therefore have to match.
 */
#include "content/world/EffectLook.h"

#include <cmath>
#include <functional>
#include <string>

#include "content/world/GlowSprite.h"
#include "content/world/IconPainter.h"
#include "content/world/LookCache.h"
#include "content/world/LookKit.h"
#include "content/world/Painter.h"
#include "content/world/SignBob.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace loglark_content {

using namespace engine;

namespace {

// The pictures below use plain pixel coordinates around a centre near 64, so changing this size
// alone would push them off centre.
constexpr int kPixels = 128;
// Signs are drawn at 256 pixels a unit: half a unit across.
constexpr float kPixelsPerUnit = 256.0f;

Color H(unsigned rgb, float a = 1.0f) { return LookKit::Hex(rgb, a); }
const Color kOutline = H(0xFFFFFF);
const Color kInk = H(0x3A2A2A);

using Paint = std::function<void(Painter&)>;

// `name` is the cache key, so two pictures sharing a name would end up as one sprite. The builder
// holds both arguments by reference and is only usable while this call runs.
std::shared_ptr<Sprite> SignSprite(const std::string& name, const Paint& paint) {
    return LookCache::Get<Sprite>("Sign/" + name, [&] {
        Painter p(kPixels, kPixels);
        paint(p);
        return Sprite::FromTexture(p.ToTexture("Sign " + name), kPixelsPerUnit);
    });
}

// ---- The pictures ----

std::shared_ptr<Sprite> DropSprite() {
    return SignSprite("Drop", [](Painter& p) { IconPainter::Drop(p, 64, 60, 92, H(0x5AB8FF), kOutline, 7); });
}
std::shared_ptr<Sprite> HeartSprite() {
    return SignSprite("Heart", [](Painter& p) { IconPainter::Heart(p, 64, 66, 100, H(0xFF5A8A), kOutline, 7); });
}
std::shared_ptr<Sprite> SparkleSprite() {
    return SignSprite("Sparkle", [](Painter& p) { IconPainter::Sparkle(p, 64, 64, 56, H(0xFFE27A)); });
}
std::shared_ptr<Sprite> StarSprite() {
    return SignSprite("Star", [](Painter& p) { IconPainter::Star(p, 64, 64, 52, 24, H(0xFFD84A), kOutline, 6); });
}
std::shared_ptr<Sprite> ChevronSprite() {
    return SignSprite("Chevron", [](Painter& p) { IconPainter::Chevron(p, 64, 64, 84, 18, H(0xFF9A2A), kOutline, 6); });
}
std::shared_ptr<Sprite> HourglassSprite() {
    return SignSprite("Hourglass", [](Painter& p) {
        // Two discs make a badge with a 7 pixel white rim, which lets the hourglass itself go with
        // a thin outline of 3.
        p.Disc(64, 64, 60, kOutline);
        p.Disc(64, 64, 53, H(0xFF9A2A));
        IconPainter::Hourglass(p, 64, 64, 70, H(0x8A4A1A), H(0xFFE27A), H(0x8A4A1A), 3);
    });
}
std::shared_ptr<Sprite> PuffSprite() {
    return SignSprite("Puff", [](Painter& p) {
        for (int i = 0; i < 6; ++i) {
            // 1.047 radians is 60 degrees, so six overlapping discs go once round a flattened
            // ring. The larger disc drawn last fills the middle.
            const float a = static_cast<float>(i) * 1.047f;
            p.Disc(64 + exact::Cos(a) * 26, 58 + exact::Sin(a) * 18, 26, H(0xF0F0F4, 0.9f), 3);
        }
        p.Disc(64, 62, 30, H(0xFFFFFF, 0.95f), 3);
    });
}
// The direction warning: two arrows chasing round a red badge with "!".
std::shared_ptr<Sprite> ChangeSprite() {
    return SignSprite("Change", [](Painter& p) {
        p.Disc(64, 64, 62, kOutline);
        p.Disc(64, 64, 56, H(0xFF4A3A));
        // The second arrow's angles are the first's plus half a turn (0.5 + 3.14 = 3.64), so the
        // two chase each other. Each head reaches 0.35 radians past its end angle, here to 2.95,
        // which still leaves a gap before the next tail.
        IconPainter::ArcArrow(p, 64, 64, 40, 0.5f, 2.6f, 9, H(0xFFFFFF), H(0xC8281E), 0);
        IconPainter::ArcArrow(p, 64, 64, 40, 3.64f, 5.74f, 9, H(0xFFFFFF), H(0xC8281E), 0);
        IconPainter::Exclamation(p, 64, 64, 46, H(0xFFF2B0), H(0xC8281E), 0);
    });
}
// Coin joy: a beaming gold coin with sparkles.
std::shared_ptr<Sprite> CoinJoySprite() {
    return SignSprite("CoinJoy", [](Painter& p) {
        // Shrinking discs leave a 6 pixel white rim and a 7 pixel darker gold edge. The coin sits
        // a little off centre to leave the corners to the sparkles.
        p.Disc(60, 60, 46, kOutline);
        p.Disc(60, 60, 40, H(0xF6A21E));
        p.Disc(60, 60, 33, H(0xFFD23A));
        IconPainter::Smile(p, 60, 58, 30, H(0x8A4A10));
        IconPainter::Sparkle(p, 106, 104, 18, H(0xFFF6C0));
        IconPainter::Sparkle(p, 18, 100, 12, H(0xFFF6C0));
        IconPainter::Sparkle(p, 108, 28, 10, H(0xFFF6C0));
    });
}
std::shared_ptr<Sprite> SunSprite() {
    return SignSprite("Sun", [](Painter& p) { IconPainter::Sun(p, 64, 64, 34, H(0xFFD23A), kOutline, 5); });
}

GameObject* AddSprite(GameObject* parent, const std::string& name, std::shared_ptr<Sprite> sprite,
                      const Vector3& position = {0, 0, 0}, float scale = 1.0f) {
    GameObject* go = LookKit::AddChild(parent, name, position);
    go->transform()->SetLocalScale({scale, scale, scale});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->SetSortingOrder(10);
    return go;
}

// Hides the sign's root `seconds` after it was shown, without moving it.
void HideAfter(GameObject* root, float seconds) {
    // This component only does the timing: `animate` stays off because the root's placement
    // belongs to the caller. The parts bob through their own components.
    auto* b = root->AddComponent<SignBob>();
    b->animate = false;
    b->hideAfter = seconds;
}

// Returns the component so that a caller can add spin or orbit to it afterwards.
SignBob* Bob(GameObject* go, float height, float seconds, float phase) {
    auto* b = go->AddComponent<SignBob>();
    b->bobHeight = height;
    b->bobSeconds = seconds;
    b->phase = phase;
    return b;
}

// The emotion signs' animation: a pop with a wobble for kSignSeconds, then at rest (scale 0).
void PoseSign(Transform* sign, float t, float spin) {
    // The scale runs through joined pieces of the normalised time k: up to 1.25 at k = 0.15, back
    // to 1 at 0.25, a slight pulse until 0.85, then down to 0. From k = 1 on no branch applies and
    // s keeps its starting 0, so holding the last frame shows nothing.
    const float k = t / EffectLook::kSignSeconds;
    float s = 0.0f;
    if (k < 0.15f)
        s = 1.25f * k / 0.15f;
    else if (k < 0.25f)
        s = 1.25f - 0.25f * (k - 0.15f) / 0.1f;
    else if (k < 0.85f)
        s = 1.0f + 0.04f * exact::Sin((k - 0.25f) * 22.0f);
    else if (k < 1.0f)
        s = 1.0f - (k - 0.85f) / 0.15f;
    sign->SetLocalScale({s, s, s});
    // The sign rises 0.12 during the first quarter and then stays there. This overwrites the
    // child's local position on each sample, so an offset given to AddSprite would be lost.
    sign->SetLocalPosition({0, 0.12f * std::min(k * 4.0f, 1.0f), 0});
    // A non-zero `spin` turns the sign steadily in degrees per second, 40 degrees over a one
    // second clip for a spin of 40. Zero selects a rocking of at most 8 degrees either way.
    sign->SetLocalEulerAngles({0, 0, spin != 0.0f ? spin * t : 8.0f * exact::Sin(k * 14.0f)});
}

// The sampler looks its children up on the object it is handed and keeps no object pointers, which
// lets one cached controller serve many signs. It does keep the raw name pointers, so pass string
// literals or other text that outlives the clip.
AnimationClip::Sampler Show(const char* child, const char* hidden, float spin) {
    return [child, hidden, spin](GameObject& go, float t) {
        if (Transform* c = go.transform()->Find(child)) PoseSign(c, t, spin);
        // A trigger can cut in while the other sign is still showing, so that one is scaled to 0
        // here; otherwise it would stay frozen mid-pose beside the new one.
        if (hidden)
            if (Transform* h = go.transform()->Find(hidden)) h->SetLocalScale({0, 0, 0});
    };
}

// The time is ignored: each sample sets the same zero scale. A name with no matching child is
// skipped.
AnimationClip::Sampler HideAll(std::vector<const char*> children) {
    return [children](GameObject& go, float) {
        for (const char* n : children)
            if (Transform* t = go.transform()->Find(n)) t->SetLocalScale({0, 0, 0});
    };
}

}  // namespace

// The names have to match those used by the build methods, or a different material would be made
// here. The animator controllers are not included; they are made by the first build that needs
// them.
void EffectLook::Prepare() {
    DropSprite();
    HeartSprite();
    SparkleSprite();
    StarSprite();
    ChevronSprite();
    HourglassSprite();
    PuffSprite();
    ChangeSprite();
    CoinJoySprite();
    SunSprite();
    GlowSprite::Soft();
    LookKit::Transparent("Dust");
    LookKit::Additive("Dash Trail");
}

ParticleSystem* EffectLook::BuildDust(GameObject* root) {
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->main.looping = true;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = MinMaxFloat(0.35f, 0.65f);
    ps->main.startSpeed = MinMaxFloat(0.3f, 0.9f);
    ps->main.startSize = MinMaxFloat(0.1f, 0.22f);
    ps->main.startColor = MinMaxColor(Color(0.86f, 0.8f, 0.68f, 0.55f), Color(0.96f, 0.92f, 0.84f, 0.7f));
    ps->main.gravityModifier = -0.05f;  // puffs drift up a little
    // In world space the puffs stay where they were kicked up while the runner moves on.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main.maxParticles = 48;
    // At 16 a second and at most 0.65 s of life, about 10 puffs are alive at once, well below the
    // limit of 48.
    ps->emission.rateOverTime = 16.0f;
    ps->shape.shapeType = ParticleSystemShapeType::Hemisphere;
    ps->shape.radius = 0.12f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.end = Color(1, 1, 1, 0);
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.end = 2.4f;
    ps->SetSharedMaterial(LookKit::Transparent("Dust"));
    return ps;
}

TrailRenderer* EffectLook::BuildDashTrail(GameObject* root, const Color& color) {
    auto* trail = root->AddComponent<TrailRenderer>();
    trail->SetTime(0.5f);
    trail->SetStartWidth(0.55f);
    trail->SetEndWidth(0.05f);
    // Only the red, green and blue of `color` are used; its alpha is replaced by 0.85 at the
    // runner and 0 at the tail. Keeping the same hue at both ends makes the trail fade without
    // shifting colour.
    trail->SetStartColor(Color(color.r, color.g, color.b, 0.85f));
    trail->SetEndColor(Color(color.r, color.g, color.b, 0.0f));
    trail->SetMinVertexDistance(0.08f);
    // 96 points at least 0.08 apart span 7.6 units or more, which a runner covers within the 0.5 s
    // trail time at about 15 units a second.
    trail->SetMaxPoints(96);
    trail->SetEmitting(false);
    trail->SetSharedMaterial(LookKit::Additive("Dash Trail"));
    return trail;
}

GameObject* EffectLook::BuildWetSign(GameObject* root) {
    // Sweat drops flying off the head, a beat apart.
    const Vector3 at[3] = {{-0.18f, 0.05f, 0}, {0.0f, 0.18f, 0}, {0.2f, 0.04f, 0}};
    // The drops lean -30, 0 and 30 degrees to fan out, with the middle one larger. Their phases
    // step by about a third so they do not bob together.
    for (int i = 0; i < 3; ++i) {
        GameObject* d = AddSprite(root, "Drop", DropSprite(), at[i], i == 1 ? 0.9f : 0.65f);
        d->transform()->SetLocalEulerAngles({0, 0, -30.0f + 30.0f * static_cast<float>(i)});
        Bob(d, 0.05f, 0.5f, 0.33f * static_cast<float>(i));
    }
    // The timer sits on the root rather than on the drops, so the whole sign goes at once and the
    // caller can show it again through the same object.
    HideAfter(root, 0.6f);
    return root;
}

GameObject* EffectLook::BuildJoySign(GameObject* root) {
    // The three parts have different periods (0.8, 0.7 and 0.6 s) and phases, which keeps them
    // from moving in step.
    Bob(AddSprite(root, "Heart", HeartSprite(), {0, 0.08f, 0}, 0.85f), 0.04f, 0.8f, 0.0f);
    Bob(AddSprite(root, "Heart Small", HeartSprite(), {-0.26f, -0.04f, 0}, 0.45f), 0.05f, 0.7f, 0.3f);
    Bob(AddSprite(root, "Sparkle", SparkleSprite(), {0.25f, 0.16f, 0}, 0.6f), 0.04f, 0.6f, 0.6f)->spinDegreesPerSecond =
        90.0f;
    HideAfter(root, 1.2f);
    return root;
}

GameObject* EffectLook::BuildSlowWarning(GameObject* root) {
    // An hourglass with chevrons pointing back: the dash is running out.
    Bob(AddSprite(root, "Hourglass", HourglassSprite(), {0, 0, 0}, 0.8f), 0.03f, 0.5f, 0.0f);
    // The chevrons sit at x = -0.3 and -0.45, behind the hourglass. Their bob height is 0 and a
    // tiny orbit moves them instead, a quarter phase apart. No hide timer is added, so this sign
    // stays until the caller hides it.
    for (int i = 0; i < 2; ++i)
        Bob(AddSprite(root, "Chevron", ChevronSprite(), {-0.3f - 0.15f * static_cast<float>(i), 0, 0}, 0.5f), 0.0f,
            0.5f, 0.25f * static_cast<float>(i))
            ->orbitRadius = 0.02f;
    return root;
}

GameObject* EffectLook::BuildDeadSign(GameObject* root) {
    AddSprite(root, "Puff", PuffSprite(), {0, 0, 0.02f}, 1.2f);
    // The stars start from one spot and differ only in phase, 0, 1/3 and 2/3, so it is the phase
    // that keeps them apart. Bob height is 0 because the orbit provides the movement.
    for (int i = 0; i < 3; ++i) {
        SignBob* b =
            Bob(AddSprite(root, "Star", StarSprite(), {0, 0.25f, 0}, 0.45f), 0.0f, 1.0f, static_cast<float>(i) / 3.0f);
        b->orbitRadius = 0.3f;
        b->orbitSeconds = 0.9f;
        b->spinDegreesPerSecond = 180.0f;
    }
    return root;
}

Animator* EffectLook::BuildChangeSign(GameObject* root) {
    // Scale 0 keeps the sign hidden from the moment it is built, before a clip has posed it.
    AddSprite(root, "Change", ChangeSprite(), {0, 0, 0}, 1.0f)->transform()->SetLocalScale({0, 0, 0});
    // The controller is cached and shared between signs; this works because its samplers find the
    // child "Change" under whichever object is being animated.
    auto controller = LookCache::Get<AnimatorController>("Sign/ChangeController", [] {
        auto c = AnimatorController::Create("Change Sign");
        c->AddState("Rest", AnimationClip::Create("Rest", 0.1f, false, HideAll({"Change"})));
        c->AddState("Change", AnimationClip::Create("eff_change", kSignSeconds, false, Show("Change", nullptr, 0.0f)));
        // The transition leaves from any state, so the trigger works both at rest and during a
        // running sign. The exit transition below then leads back to "Rest", which keeps the child
        // at scale 0.
        c->AddAnyStateTransition("Change", "eff_change");
        c->AddExitTransition("Change", "Rest");
        return c;
    });
    return root->AddComponent<Animator>(controller);
}

Animator* EffectLook::BuildCoinAndMorningSign(GameObject* root) {
    // Both pictures sit on the same spot under one root, so only one may be visible at a time; the
    // clips see to that by hiding the other child.
    AddSprite(root, "Coin", CoinJoySprite(), {0, 0, 0}, 1.0f)->transform()->SetLocalScale({0, 0, 0});
    AddSprite(root, "Morning", SunSprite(), {0, 0, 0}, 1.1f)->transform()->SetLocalScale({0, 0, 0});
    auto controller = LookCache::Get<AnimatorController>("Sign/CoinController", [] {
        auto c = AnimatorController::Create("Coin And Morning Sign");
        c->AddState("Rest", AnimationClip::Create("Rest", 0.1f, false, HideAll({"Coin", "Morning"})));
        c->AddState("CoinGet",
                    AnimationClip::Create("eff_coinget", kSignSeconds, false, Show("Coin", "Morning", 0.0f)));
        // The sun turns steadily at 40 degrees a second, while the coin, with spin 0, rocks so
        // that its face stays upright.
        c->AddState("Morning",
                    AnimationClip::Create("eff_morning", kSignSeconds, false, Show("Morning", "Coin", 40.0f)));
        c->AddAnyStateTransition("CoinGet", "eff_coinget");
        c->AddAnyStateTransition("Morning", "eff_morning");
        c->AddExitTransition("CoinGet", "Rest");
        c->AddExitTransition("Morning", "Rest");
        return c;
    });
    return root->AddComponent<Animator>(controller);
}

}  // namespace loglark_content
