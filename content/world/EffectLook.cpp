#include "content/world/EffectLook.h"

#include <cmath>

#include "content/world/LookCache.h"
#include "content/world/LookKit.h"
#include "content/world/Painter.h"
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

std::shared_ptr<Sprite> SignSprite(const std::string& name, unsigned color) {
    auto tex = LookCache::Get<Texture>("Sign/" + name, [&] {
        Painter p(128, 128);
        p.Disc(64, 64, 56, LookKit::Hex(0xFFFFFF));
        p.Disc(64, 64, 48, LookKit::Hex(color));
        return p.ToTexture("Sign " + name);
    });
    return Sprite::FromTexture(tex, 256.0f);
}

GameObject* AddSprite(GameObject* parent, const std::string& name, std::shared_ptr<Sprite> sprite,
                      const Vector3& position = {0, 0, 0}) {
    GameObject* go = LookKit::AddChild(parent, name, position);
    go->AddComponent<SpriteRenderer>()->SetSprite(std::move(sprite));
    return go;
}

// A sign that pops in and wobbles for kSignSeconds, then rests at scale 0.
AnimationClip::Sampler Pop(const char* child) {
    return [child](GameObject& go, float t) {
        Transform* c = go.transform()->Find(child);
        if (!c) return;
        const float k = t / EffectLook::kSignSeconds;
        float s = 0.0f;
        if (k < 0.15f)
            s = 1.25f * k / 0.15f;
        else if (k < 0.25f)
            s = 1.25f - 0.25f * (k - 0.15f) / 0.1f;
        else if (k < 0.85f)
            s = 1.0f + 0.05f * std::sin((k - 0.25f) * 20.0f);
        else if (k < 1.0f)
            s = 1.0f - (k - 0.85f) / 0.15f;
        c->SetLocalScale({s, s, s});
    };
}

}  // namespace

void EffectLook::Prepare() {
    SignSprite("Change", 0xFF5A3A);
    SignSprite("Coin", 0xFFC83A);
    SignSprite("Morning", 0xFFE070);
}

ParticleSystem* EffectLook::BuildDust(GameObject* root) {
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->main.looping = true;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = MinMaxFloat(0.35f, 0.6f);
    ps->main.startSpeed = MinMaxFloat(0.3f, 0.8f);
    ps->main.startSize = MinMaxFloat(0.12f, 0.24f);
    ps->main.startColor = MinMaxColor(Color(0.85f, 0.78f, 0.65f, 0.6f), Color(0.95f, 0.9f, 0.8f, 0.7f));
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main.maxParticles = 48;
    ps->emission.rateOverTime = 18.0f;
    ps->shape.shapeType = ParticleSystemShapeType::Hemisphere;
    ps->shape.radius = 0.12f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.end = Color(1, 1, 1, 0);
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.end = 2.0f;
    ps->SetSharedMaterial(LookKit::Transparent("Dust"));
    return ps;
}

TrailRenderer* EffectLook::BuildDashTrail(GameObject* root, const Color& color) {
    auto* trail = root->AddComponent<TrailRenderer>();
    trail->SetTime(0.5f);
    trail->SetStartWidth(0.5f);
    trail->SetEndWidth(0.0f);
    trail->SetStartColor(Color(color.r, color.g, color.b, 0.8f));
    trail->SetEndColor(Color(color.r, color.g, color.b, 0.0f));
    trail->SetMinVertexDistance(0.1f);
    trail->SetEmitting(false);
    trail->SetSharedMaterial(LookKit::Additive("Dash Trail"));
    return trail;
}

GameObject* EffectLook::BuildWetSign(GameObject* root) {
    AddSprite(root, "Drop", SignSprite("Wet", 0x6AC8FF));
    return root;
}

GameObject* EffectLook::BuildJoySign(GameObject* root) {
    AddSprite(root, "Heart", SignSprite("Joy", 0xFF6A8A));
    return root;
}

GameObject* EffectLook::BuildSlowWarning(GameObject* root) {
    AddSprite(root, "Chevron", SignSprite("Slow", 0xFFB03A));
    return root;
}

GameObject* EffectLook::BuildDeadSign(GameObject* root) {
    AddSprite(root, "Stars", SignSprite("Dead", 0xB0B0C8));
    return root;
}

Animator* EffectLook::BuildChangeSign(GameObject* root) {
    AddSprite(root, "Change", SignSprite("Change", 0xFF5A3A))->transform()->SetLocalScale({0, 0, 0});
    auto controller = LookCache::Get<AnimatorController>("Sign/ChangeController", [] {
        auto c = AnimatorController::Create("Change Sign");
        c->AddState("Rest", AnimationClip::Create("Rest", 0.1f, false, [](GameObject& go, float) {
                        if (Transform* t = go.transform()->Find("Change")) t->SetLocalScale({0, 0, 0});
                    }));
        c->AddState("Change", AnimationClip::Create("eff_change", kSignSeconds, false, Pop("Change")));
        c->AddAnyStateTransition("Change", "eff_change");
        c->AddExitTransition("Change", "Rest");
        return c;
    });
    return root->AddComponent<Animator>(controller);
}

Animator* EffectLook::BuildCoinAndMorningSign(GameObject* root) {
    AddSprite(root, "Coin", SignSprite("Coin", 0xFFC83A))->transform()->SetLocalScale({0, 0, 0});
    AddSprite(root, "Morning", SignSprite("Morning", 0xFFE070))->transform()->SetLocalScale({0, 0, 0});
    auto controller = LookCache::Get<AnimatorController>("Sign/CoinController", [] {
        auto c = AnimatorController::Create("Coin And Morning Sign");
        auto both = [](GameObject& go, float) {
            for (const char* n : {"Coin", "Morning"})
                if (Transform* t = go.transform()->Find(n)) t->SetLocalScale({0, 0, 0});
        };
        c->AddState("Rest", AnimationClip::Create("Rest", 0.1f, false, both));
        c->AddState("CoinGet", AnimationClip::Create("eff_coinget", kSignSeconds, false, Pop("Coin")));
        c->AddState("Morning", AnimationClip::Create("eff_morning", kSignSeconds, false, Pop("Morning")));
        c->AddAnyStateTransition("CoinGet", "eff_coinget");
        c->AddAnyStateTransition("Morning", "eff_morning");
        c->AddExitTransition("CoinGet", "Rest");
        c->AddExitTransition("Morning", "Rest");
        return c;
    });
    return root->AddComponent<Animator>(controller);
}

}  // namespace loglark_content
