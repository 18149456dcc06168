/*
 * Builds the logo scene: a camera that clears to a plain dark colour, the UI root with three
 * windows under its canvas, and the LogoScene component.
 */
#include "scenes/LogoScene.h"

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/Common.h"
#include "game/ui/frame/PUiRoot.h"
#include "game/ui/title/LogoScene.h"
#include "game/util/PUtil.h"

namespace loglark {

namespace {

void BuildLogo() {
    GameObject* camObject = GameObject::Create("MainCamera");
    camObject->SetTag("MainCamera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0.07f, 0.08f, 0.12f, 1.0f});

    GameObject* ui = PUtil::InstanceGameObject("PUI/UiRoot");
    Transform* root = ui->transform()->Find("Canvas");
    // Order matters: later windows lie over earlier ones, so the logo covers the title and the
    // blind.
    for (const char* path : {"PUI/UiLoadingBlind", "PUI/UiTitle", "PUI/UiLogo"}) PUtil::InstanceGameObject(path, root);
    GameObject::Create("LogoScene")->AddComponent<LogoScene>();
}

}  // namespace

void RegisterLogoScene() { SceneManager::RegisterScene("Logo", BuildLogo); }

}  // namespace loglark
