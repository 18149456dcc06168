#include "content/world/BackdropLook.h"

#include <cmath>

#include "content/world/LookCache.h"
#include "content/world/LookKit.h"
#include "content/world/Painter.h"
#include "content/world/SkyLook.h"
#include "content/world/SkyTint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace loglark_content {

using namespace engine;

namespace {

constexpr int kTexWidth = 1024;
constexpr int kTexHeight = 512;

std::shared_ptr<Texture> Picture(int conceptId) {
    return LookCache::Get<Texture>("Backdrop/" + LookKit::Two(conceptId), [conceptId] {
        const SkyColors sky = SkyLook::ForConcept(conceptId);
        Painter p(kTexWidth, kTexHeight);
        p.VerticalGradient({{0.0f, sky.fog}, {0.35f, sky.fog}, {1.0f, sky.sky}});
        const Color hill = LerpColor(sky.fog, LookKit::Hex(0x3A6A48), 0.5f);
        p.FillBelow([&](float x) { return 150.0f + 60.0f * Painter::Fbm(x / 120.0f, 1.0f, 3, 0, conceptId); },
                    [&](float, float) { return hill; });
        return p.ToTexture("Backdrop " + LookKit::Two(conceptId));
    });
}

}  // namespace

void BackdropLook::Prepare(int conceptId) {
    LookKit::CheckConcept(conceptId, "BackdropLook");
    Picture(conceptId);
}

SpriteRenderer* BackdropLook::Build(int conceptId, GameObject* root) {
    LookKit::CheckConcept(conceptId, "BackdropLook");
    auto sprite = Sprite::FromTexture(Picture(conceptId), static_cast<float>(kTexWidth) / kWidth);
    auto* r = root->AddComponent<SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    // A material of its own: each backdrop fades alone.
    auto material = Material::Create(ShaderKind::Transparent, "Backdrop " + LookKit::Two(conceptId));
    r->SetMaterial(material);
    r->SetSortingOrder(-100);
    root->AddComponent<SkyTint>()->sprite = r;
    return r;
}

void BackdropLook::FitToCamera(GameObject* root, const Camera& camera, float distance) {
    float viewHeight;
    if (camera.orthographic())
        viewHeight = camera.orthographicSize() * 2.0f;
    else
        viewHeight = 2.0f * distance * std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
    const float viewWidth = viewHeight * camera.aspect();
    // Cover the view with a little to spare; the horizon (a third of the way up the picture)
    // lands a little below the middle of the view.
    const float scale = std::max(viewWidth / kWidth, viewHeight / kHeight) * 1.08f;
    Transform* t = root->transform();
    const Vector3 local(0, (kHeight * scale - viewHeight) * 0.35f, distance);
    if (t->parent() == camera.transform()) {
        t->SetLocalPosition(local);
        t->SetLocalRotation(QuaternionIdentity());
    } else {
        t->SetPosition(camera.transform()->TransformPoint(local));
        t->SetRotation(camera.transform()->rotation());
    }
    t->SetLocalScale({scale, scale, 1.0f});
}

}  // namespace loglark_content
