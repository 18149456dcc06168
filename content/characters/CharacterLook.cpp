#include "content/characters/CharacterLook.h"

#include <stdexcept>
#include <string>

#include "content/characters/FigureRig.h"
#include "content/world/LookCache.h"
#include "content/world/LookKit.h"
#include "content/world/MeshBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"

namespace loglark_content {

using namespace engine;

namespace {

constexpr int kCount = 44;

Color MainColor(int id) {
    const float hue = static_cast<float>((id * 37) % 360) / 360.0f;
    const float r = 0.5f + 0.4f * std::cos(2 * Mathf::PI * hue);
    const float g = 0.5f + 0.4f * std::cos(2 * Mathf::PI * (hue - 0.33f));
    const float b = 0.5f + 0.4f * std::cos(2 * Mathf::PI * (hue - 0.66f));
    return {r, g, b, 1};
}

std::shared_ptr<Mesh> BodyMesh(int id) {
    return LookCache::Get<Mesh>("Character/" + LookKit::Two(id) + "/Body", [id] {
        MeshBuilder b;
        b.SetSmooth(true);
        b.SetColor(MainColor(id));
        b.Ellipsoid({0, 0.1f, 0}, {0.2f, 0.24f, 0.19f}, 14, 10);
        b.SetColor(LookKit::Hex(0xFFE2C4));
        b.Ellipsoid({0.02f, 0.5f, 0}, {0.27f, 0.26f, 0.27f}, 16, 12);
        b.SetColor(LookKit::Hex(0x1A1A22));
        b.Ellipsoid({0.25f, 0.53f, 0.09f}, {0.03f, 0.05f, 0.035f}, 8, 6);
        b.Ellipsoid({0.25f, 0.53f, -0.09f}, {0.03f, 0.05f, 0.035f}, 8, 6);
        return b.Build("Character " + LookKit::Two(id));
    });
}

std::shared_ptr<Mesh> LimbMesh(int id, bool arm) {
    return LookCache::Get<Mesh>("Character/" + LookKit::Two(id) + (arm ? "/Arm" : "/Leg"), [id, arm] {
        MeshBuilder b;
        b.SetSmooth(true);
        b.SetColor(arm ? MainColor(id) : LookKit::Shade(MainColor(id), -0.4f));
        const float len = arm ? 0.2f : 0.2f;
        b.Tube({0, 0, 0}, {0, -len, 0}, 0.05f, 0.045f, 8);
        b.SetColor(arm ? LookKit::Hex(0xFFE2C4) : LookKit::Hex(0x3A2A22));
        b.Ellipsoid({arm ? 0.0f : 0.03f, -len, 0}, {arm ? 0.055f : 0.075f, 0.05f, 0.055f}, 8, 6);
        return b.Build(arm ? "Arm" : "Leg");
    });
}

std::shared_ptr<AnimatorController> Controller() {
    return LookCache::Get<AnimatorController>("Character/Controller", [] {
        auto c = AnimatorController::Create("Character");
        auto pose = [](void (FigureRig::*f)(float) const) {
            return [f](GameObject& go, float t) {
                if (const FigureRig* rig = go.GetComponent<FigureRig>()) (rig->*f)(t);
            };
        };
        c->AddState(CharacterLook::kRunState,
                    AnimationClip::Create("Run", FigureRig::kRunLength, true, pose(&FigureRig::PoseRun)));
        c->AddState(CharacterLook::kIdleState,
                    AnimationClip::Create("Idle", FigureRig::kIdleLength, true, pose(&FigureRig::PoseIdle)));
        c->AddState(CharacterLook::kDieState,
                    AnimationClip::Create(CharacterLook::kDieState, FigureRig::kDieLength, false,
                                          pose(&FigureRig::PoseDie)));
        return c;
    });
}

void CheckId(int id) {
    if (id < 1 || id > kCount)
        throw std::invalid_argument("CharacterLook: there is no character " + std::to_string(id) + " (characters are 1 to " +
                                    std::to_string(kCount) + ")");
}

}  // namespace

int CharacterLook::Count() { return kCount; }

void CharacterLook::Prepare(int id) {
    CheckId(id);
    BodyMesh(id);
    LimbMesh(id, true);
    LimbMesh(id, false);
    Controller();
}

CharacterFigure CharacterLook::Build(int id, GameObject* root) {
    CheckId(id);
    auto material = Material::Create(ShaderKind::Lit, "Character " + LookKit::Two(id));
    material->SetFloat("_Glossiness", 0.2f);
    auto* rig = root->AddComponent<FigureRig>();
    GameObject* body = LookKit::AddPart(root, "Body", BodyMesh(id), material, {0, 0.42f, 0});
    rig->parts[FigureRig::Body] = body->transform();
    rig->parts[FigureRig::ArmL] = LookKit::AddPart(body, "Arm L", LimbMesh(id, true), material, {0, 0.18f, -0.2f})->transform();
    rig->parts[FigureRig::ArmR] = LookKit::AddPart(body, "Arm R", LimbMesh(id, true), material, {0, 0.18f, 0.2f})->transform();
    rig->parts[FigureRig::LegL] = LookKit::AddPart(body, "Leg L", LimbMesh(id, false), material, {0, -0.1f, -0.1f})->transform();
    rig->parts[FigureRig::LegR] = LookKit::AddPart(body, "Leg R", LimbMesh(id, false), material, {0, -0.1f, 0.1f})->transform();
    rig->RecordRest();
    auto controller = Controller();
    root->AddComponent<Animator>(controller);
    const Color main = MainColor(id);
    return {main, LookKit::Shade(main, 0.3f), controller, controller->state(controller->FindState(kDieState)).clip};
}

}  // namespace loglark_content
