/*
 * Turns a character id into a jointed, animated figure under a game object. A recipe fills a
 * FigureKit, MeshesOf bakes its builders into meshes cached by id, and Build hangs those meshes as
 * parts, enters the moving ones in a FigureRig and adds an Animator. Meshes and controller are
 * shared by every figure, so they must not be changed per figure; the materials and the rig are
 * new for each Build. Prepare fills the same two caches ahead of time, so a later Build of that id
 * finds them ready.
 */
#include "content/characters/CharacterLook.h"

#include <stdexcept>
#include <string>

#include "content/characters/CharacterRecipes.h"
#include "content/characters/FigureKit.h"
#include "content/characters/FigureRig.h"
#include "content/world/LookCache.h"
#include "content/world/LookKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"

namespace loglark_content {

using namespace engine;

namespace {

// One character's meshes, made once and shared by every copy of the figure.
struct FigureMeshes {
    // A null arm, leg, tail, wing or glow means the figure has no such part, and Build skips it.
    // wingMirrored is set whenever wing is.
    std::shared_ptr<Mesh> body, arm, leg, tail, wing, wingMirrored, glow;
    FigureKit::Arms arms = FigureKit::Arms::Arms;
    bool legs = true, hops = false, floats = false;
    // Joint positions in the body's space, given for the +z side; Build flips z for the paired
    // limbs on the other side.
    Vector3 shoulder, hip, tailRoot, wingRoot;
    Color color, trail;
};

std::shared_ptr<Mesh> MeshOf(const MeshBuilder& b, const std::string& name) {
    return b.empty() ? nullptr : b.Build(name);
}

std::shared_ptr<FigureMeshes> MeshesOf(int id) {
    return LookCache::Get<FigureMeshes>("Character/" + LookKit::Two(id), [id] {
        FigureKit f;
        CharacterRecipes::Make(id, f);
        auto m = std::make_shared<FigureMeshes>();
        const std::string n = "Character " + LookKit::Two(id);
        m->body = MeshOf(f.body, n);
        m->arm = MeshOf(f.arm, n + " Arm");
        // With legs switched off the mesh stays null whatever the leg builder holds, and Build
        // tests only the mesh.
        m->leg = f.legs ? MeshOf(f.leg, n + " Leg") : nullptr;
        m->tail = MeshOf(f.tail, n + " Tail");
        m->wing = MeshOf(f.wing, n + " Wing");
        if (m->wing) {
            // The far wing is the near one mirrored (the builder keeps its faces outwards).
            MeshBuilder mirrored;
            mirrored.Push(MeshBuilder::TRS({0, 0, 0}, {0, 0, 0}, {1, 1, -1}));
            mirrored.Add(*m->wing);
            m->wingMirrored = mirrored.Build(n + " Wing Far");
        }
        m->glow = MeshOf(f.glow, n + " Glow");
        m->arms = f.arms;
        m->legs = f.legs;
        m->hops = f.hops;
        m->floats = f.floats;
        m->shoulder = f.shoulder;
        m->hip = f.hip;
        m->tailRoot = f.tailRoot;
        m->wingRoot = f.wingRoot;
        m->color = f.color;
        m->trail = f.trail;
        return m;
    });
}

std::shared_ptr<AnimatorController> Controller() {
    return LookCache::Get<AnimatorController>("Character/Controller", [] {
        auto c = AnimatorController::Create("Character");
        // The clips are shared, so they hold no figure: each call looks up the FigureRig on the
        // object being animated and does nothing if there is none.
        auto pose = [](void (FigureRig::*f)(float) const) {
            return [f](GameObject& go, float t) {
                if (const FigureRig* rig = go.GetComponent<FigureRig>()) (rig->*f)(t);
            };
        };
        c->AddState(CharacterLook::kRunState,
                    AnimationClip::Create("Run", FigureRig::kRunLength, true, pose(&FigureRig::PoseRun)));
        c->AddState(CharacterLook::kIdleState,
                    AnimationClip::Create("Idle", FigureRig::kIdleLength, true, pose(&FigureRig::PoseIdle)));
        c->AddState(CharacterLook::kDieState, AnimationClip::Create(CharacterLook::kDieState, FigureRig::kDieLength,
                                                                    false, pose(&FigureRig::PoseDie)));
        return c;
    });
}

void CheckId(int id) {
    if (id < 1 || id > CharacterRecipes::kCount)
        throw std::invalid_argument("CharacterLook: there is no character " + std::to_string(id) +
                                    " (characters are 1 to " + std::to_string(CharacterRecipes::kCount) + ")");
}

Vector3 Mirror(const Vector3& v) { return {v.x, v.y, -v.z}; }

}  // namespace

int CharacterLook::Count() { return CharacterRecipes::kCount; }

void CharacterLook::Prepare(int id) {
    CheckId(id);
    MeshesOf(id);
    Controller();
}

CharacterFigure CharacterLook::Build(int id, GameObject* root) {
    CheckId(id);
    const auto m = MeshesOf(id);
    const auto controller = Controller();
    // One material for every part of this figure (and only this one).
    auto material = Material::Create(ShaderKind::Lit, "Character " + LookKit::Two(id));
    material->SetFloat("_Glossiness", 0.2f);

    auto* rig = root->AddComponent<FigureRig>();
    rig->hops = m->hops;
    rig->floats = m->floats;
    // The body hangs at hip height and the other parts are its children, so y = 0 in a recipe's
    // body coordinates is the hip line, not the ground.
    GameObject* body = LookKit::AddPart(root, "Body", m->body, material, {0, FigureKit::kHipHeight, 0});
    rig->parts[FigureRig::Body] = body->transform();
    if (m->arm) {
        // Arms that are wings take the rig's wing slots, which back wings fill too. A recipe
        // should use one kind or the other, since the later pair would replace the first in the
        // rig.
        const bool wings = m->arms == FigureKit::Arms::Wings;
        rig->parts[wings ? FigureRig::WingL : FigureRig::ArmL] =
            LookKit::AddPart(body, "Arm L", m->arm, material, Mirror(m->shoulder))->transform();
        rig->parts[wings ? FigureRig::WingR : FigureRig::ArmR] =
            LookKit::AddPart(body, "Arm R", m->arm, material, m->shoulder)->transform();
    }
    if (m->leg) {
        rig->parts[FigureRig::LegL] = LookKit::AddPart(body, "Leg L", m->leg, material, Mirror(m->hip))->transform();
        rig->parts[FigureRig::LegR] = LookKit::AddPart(body, "Leg R", m->leg, material, m->hip)->transform();
    }
    if (m->tail)
        rig->parts[FigureRig::Tail] = LookKit::AddPart(body, "Tail", m->tail, material, m->tailRoot)->transform();
    if (m->wing) {
        rig->parts[FigureRig::WingL] =
            LookKit::AddPart(body, "Wing L", m->wingMirrored, material, Mirror(m->wingRoot))->transform();
        rig->parts[FigureRig::WingR] = LookKit::AddPart(body, "Wing R", m->wing, material, m->wingRoot)->transform();
    }
    if (m->glow) {
        // Glowing pieces get an unlit material of their own, so tinting the figure's main material
        // leaves them alone. They sit at the body's origin and share its coordinates.
        auto glow = Material::Create(ShaderKind::Unlit, "Character Glow " + LookKit::Two(id));
        LookKit::AddPart(body, "Glow", m->glow, glow);
    }
    // Comes after the last part is hung and before the Animator is added, so that the rest pose
    // covers the whole figure.
    rig->RecordRest();
    root->AddComponent<Animator>(controller);
    const int die = controller->FindState(kDieState);
    return {m->color, m->trail, controller, controller->state(die).clip};
}

}  // namespace loglark_content
