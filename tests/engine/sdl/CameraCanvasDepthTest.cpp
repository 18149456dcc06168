// A canvas drawn by a camera lies at its plane distance: a model of that camera standing in
// front of it (a reward's figure in a window) shows over the panel behind it; one behind the
// plane stays covered; an overlay canvas covers everything.

#include <gtest/gtest.h>

#include "engine/backend/sdl/gl/GlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/sdl/SdlTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using loglark_test::Frame;

class CameraCanvasDepthTest : public loglark_test::EngineTest {
protected:
    // An orthographic camera at the origin looking along +z, and a red panel covering its canvas.
    Camera* CameraWithPanel(bool overlay) {
        GameObject* camObject = GameObject::Create("UiCamera");
        auto* cam = camObject->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(5.0f);
        cam->SetNearClipPlane(0.3f);
        cam->SetFarClipPlane(100.0f);
        cam->SetClearFlags(CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(Colors::black);
        GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        auto* canvas = canvasObject->AddComponent<Canvas>();
        if (!overlay) {
            canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
            canvas->SetWorldCamera(cam);
            canvas->SetPlaneDistance(50.0f);
        }
        GameObject* panel = GameObject::CreateWith<RectTransform>("Panel");
        panel->transform()->SetParent(canvasObject->transform(), false);
        static_cast<RectTransform*>(panel->transform())->StretchToParent();
        panel->AddComponent<Image>()->SetColor(Colors::red);
        return cam;
    }
    static void Box(const Vector3& at) {
        GameObject* go = GameObject::Create("Model");
        go->transform()->SetPosition(at);
        go->AddComponent<MeshFilter>(Mesh::CreateBox({4, 4, 4}));
        auto material = Material::Create(ShaderKind::Unlit);
        material->SetColor(Colors::green);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
};

TEST_F(CameraCanvasDepthTest, AModelInFrontOfTheCanvasPlaneShowsOverItsPanels) {
    LOGLARK_REQUIRE_GL(backend);
    CameraWithPanel(false);
    Box({0, 0, 20});  // in front of the plane at 50
    Box({6, 0, 80});  // behind it
    const Frame f = loglark_test::RenderFrames(*backend);
    const int cx = f.width / 2, cy = f.height / 2;
    EXPECT_EQ(f.CountDifferent(cx - 5, cy - 5, 10, 10, Colors::green), 0) << "the model before the canvas";
    EXPECT_EQ(f.CountDifferent(cx + f.height * 6 / 10 - 5, cy - 5, 10, 10, Colors::red), 0)
        << "the model behind the canvas is covered";
    EXPECT_EQ(f.CountDifferent(2, 2, 10, 10, Colors::red), 0);
}

TEST_F(CameraCanvasDepthTest, AnOverlayCanvasCoversEveryModel) {
    LOGLARK_REQUIRE_GL(backend);
    CameraWithPanel(true);
    Box({0, 0, 20});
    const Frame f = loglark_test::RenderFrames(*backend);
    EXPECT_EQ(f.CountDifferent(f.width / 2 - 5, f.height / 2 - 5, 10, 10, Colors::red), 0);
}

}  // namespace
