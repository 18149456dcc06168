#include "scenes/TitlePerch.h"

#include "content/world/TrunkLook.h"
#include "content/world/WorldMetrics.h"
#include "engine/render/Light.h"

namespace loglark {

TitlePerch* TitlePerch::Build(Transform* runner, const Vector3& home, const Vector3& eye) {
    GameObject* go = GameObject::Create("TitlePerch");
    GameObject* parts = GameObject::Create("Perch Parts");
    parts->transform()->SetParent(go->transform(), false);
    parts->SetActive(false);
    // A log of the first map lying along the run, its top at the runner's feet.
    GameObject* log = GameObject::Create("Perch Log");
    log->transform()->SetParent(parts->transform(), false);
    log->transform()->SetPosition(home - Vector3(0, loglark_content::WorldMetrics::kTrunkRadius, 0));
    loglark_content::TrunkLook::Build(1, log);
    // A warm fill from the camera's side, a third of the way from the runner to the eye.
    GameObject* fill = GameObject::Create("Perch Fill Light");
    fill->transform()->SetParent(parts->transform(), false);
    fill->transform()->SetPosition(home + Vector3(0, 0.6f, 0) + (eye - home) * 0.35f);
    auto* light = fill->AddComponent<Light>(LightType::Point);
    light->SetColor({1.0f, 0.93f, 0.82f, 1.0f});
    light->SetIntensity(1.1f);
    light->SetRange(6.0f);
    auto* perch = go->AddComponent<TitlePerch>();
    perch->runner = runner;
    perch->home = home;
    perch->mParts = parts;
    return perch;
}

void TitlePerch::Update() {
    if (!runner) return;
    const Vector3 d = runner->position() - home;
    const bool atHome = d.x * d.x + d.y * d.y + d.z * d.z <= 0.01f;
    if (atHome && !mArrived) {
        mArrived = true;
        if (mParts) mParts->SetActive(true);
    } else if (!atHome && mArrived) {
        gameObject()->SetActive(false);
    }
}

}  // namespace loglark
