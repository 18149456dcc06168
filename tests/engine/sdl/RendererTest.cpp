#include <gtest/gtest.h>

#include "engine/backend/sdl/GlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/sdl/SdlTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using loglark_test::Frame;

class RendererTest : public loglark_test::EngineTest {};

Camera* MakeCamera(const Vector3& position, const Vector3& euler, const Color& background) {
    GameObject* go = GameObject::Create("Camera");
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    auto* cam = go->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(background);
    return cam;
}

MeshRenderer* MakeMesh(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, const Vector3& position) {
    GameObject* go = GameObject::Create("Mesh");
    go->transform()->SetPosition(position);
    go->AddComponent<MeshFilter>(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    return r;
}

TEST_F(RendererTest, ClearsToTheCameraBackground) {
    LOGLARK_REQUIRE_GL(backend);
    MakeCamera({0, 0, -10}, {0, 0, 0}, Color(0.2f, 0.4f, 0.6f, 1));
    const Frame f = loglark_test::RenderFrames(*backend);
    ASSERT_GT(f.width, 0);
    const Color c = f.At(f.width / 2, f.height / 2);
    EXPECT_NEAR(c.r, 0.2f, 0.01f);
    EXPECT_NEAR(c.g, 0.4f, 0.01f);
    EXPECT_NEAR(c.b, 0.6f, 0.01f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST_F(RendererTest, LitBoxIsBrighterOnTheSideFacingTheSun) {
    LOGLARK_REQUIRE_GL(backend);
    RenderSettings::SetAmbientLight(Color(0.1f, 0.1f, 0.1f, 1));
    MakeCamera({0, 0, -6}, {0, 0, 0}, Colors::black);
    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>(LightType::Directional);
    // Travelling towards +X: the box's -X face is lit.
    sun->transform()->SetEulerAngles({0, 90, 0});
    light->SetColor(Colors::white);
    auto material = Material::Create(ShaderKind::Lit);
    auto* box = MakeMesh(Mesh::CreateBox({2, 2, 2}), material, {0, 0, 0});
    box->transform()->SetEulerAngles({0, 45, 0});  // shows its -X and -Z faces
    const Frame f = loglark_test::RenderFrames(*backend);
    const Color left = f.Mean(f.width / 2 - 30, f.height / 2 - 5, 10, 10);
    const Color right = f.Mean(f.width / 2 + 20, f.height / 2 - 5, 10, 10);
    EXPECT_GT(left.r, right.r + 0.3f) << "left " << left.r << " right " << right.r;
    EXPECT_GT(right.r, 0.05f);  // ambient only
}

}  // namespace
