/*
 * Builds small scenes whose pixels can be worked out by hand, renders them through the SDL OpenGL
 * backend and compares the frame with those numbers. Each test starts with LOGLARK_REQUIRE_GL,
 * places cameras, lights and meshes through the helpers below, then calls RenderFrames and reads
 * the returned Frame. Pixel() links the two sides: it projects a world point with the same camera
 * that drew it, so most positions follow the surface size. Where pixels can't show how a frame was
 * made, the tests read the backend's counters after rendering.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/gl/GlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/sdl/SdlTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using loglark_test::Frame;

class RendererTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        loglark_test::EngineTest::SetUp();
        RenderSettings::SetAmbientLight(Color(0.1f, 0.1f, 0.1f, 1));
    }
};

// With zero angles the camera looks along +Z, which is why the tests put it at negative z to see
// the origin. The solid clear makes each pixel without geometry equal to the background, so tests
// can compare empty areas exactly.
Camera* MakeCamera(const Vector3& position, const Vector3& euler, const Color& background = Colors::black) {
    GameObject* go = GameObject::Create("Camera");
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    auto* cam = go->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(background);
    return cam;
}

// The mesh and material are shared, not copied, when a caller passes the same pointers to several
// calls. The instancing test depends on that, and a change to a shared material shows on each
// renderer that uses it.
MeshRenderer* MakeMesh(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, const Vector3& position) {
    GameObject* go = GameObject::Create("Mesh");
    go->transform()->SetPosition(position);
    go->AddComponent<MeshFilter>(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    return r;
}

// Creates a new material on each call, so two meshes coloured this way never affect each other.
// The alpha of the colour counts too: the blending test passes 0.5 and 0.25 through here.
std::shared_ptr<Material> Colored(ShaderKind kind, const Color& c) {
    auto m = Material::Create(kind);
    m->SetColor(c);
    return m;
}

// A directional light shines along its object's forward axis, so only the angles matter and no
// position is set. Zero angles shine towards +Z, and {0, 90, 0} shines towards +X.
Light* MakeSun(const Vector3& euler, const Color& color = Colors::white) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles(euler);
    auto* light = sun->AddComponent<Light>(LightType::Directional);
    light->SetColor(color);
    return light;
}

// Where the camera sees a world point, in frame pixels.
Vector2 Pixel(const Camera& cam, const Vector3& world) {
    // The depth in z is dropped. Screen y grows upwards here and Frame uses the same origin, so
    // callers index the frame with the result without flipping it.
    const Vector3 s = cam.WorldToScreenPoint(world);
    return {s.x, s.y};
}

TEST_F(RendererTest, ClearsToTheCameraBackground) {
    LOGLARK_REQUIRE_GL(backend);
    MakeCamera({0, 0, -10}, {0, 0, 0}, Color(0.2f, 0.4f, 0.6f, 1));
    const Frame f = loglark_test::RenderFrames(*backend);
    ASSERT_EQ(f.width, backend->screenWidth());
    const Color c = f.At(f.width / 2, f.height / 2);
    // The three channels differ from each other, so swapped channels would fail as surely as a
    // wrong clear. The tolerance of 0.01 is about two and a half steps of an 8-bit channel.
    EXPECT_NEAR(c.r, 0.2f, 0.01f);
    EXPECT_NEAR(c.g, 0.4f, 0.01f);
    EXPECT_NEAR(c.b, 0.6f, 0.01f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST_F(RendererTest, WorldAxesLandWhereTheCameraSaysTheyDo) {
    LOGLARK_REQUIRE_GL(backend);
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    auto unlit = [](const Color& c) { return Colored(ShaderKind::Unlit, c); };
    // The boxes are wide enough that the ray through each centre still meets the front face. For x
    // = 2.5 the face lies at distance 9.7 instead of 10, so the ray crosses it at 2.5 x 0.97 =
    // 2.43, inside the face's 2.2 to 2.8.
    MakeMesh(Mesh::CreateBox({0.6f, 0.6f, 0.6f}), unlit(Colors::red), {2.5f, 0, 0});    // right
    MakeMesh(Mesh::CreateBox({0.6f, 0.6f, 0.6f}), unlit(Colors::green), {0, 1.5f, 0});  // up
    MakeMesh(Mesh::CreateBox({0.6f, 0.6f, 0.6f}), unlit(Colors::blue), {-2.5f, -1.5f, 0});
    const Frame f = loglark_test::RenderFrames(*backend);
    const struct {
        Vector3 world;
        Color color;
    } cases[] = {{{2.5f, 0, 0}, Colors::red}, {{0, 1.5f, 0}, Colors::green}, {{-2.5f, -1.5f, 0}, Colors::blue}};
    for (const auto& c : cases) {
        const Vector2 p = Pixel(*cam, c.world);
        // Zero differing pixels means that the whole 5 by 5 square centred on the projected point
        // has the box's colour.
        EXPECT_EQ(f.CountDifferent(static_cast<int>(p.x) - 2, static_cast<int>(p.y) - 2, 5, 5, c.color), 0)
            << "at " << p.x << ", " << p.y;
    }
    // The loop proves only that the camera's projection and the renderer agree, which they would
    // also do if both were mirrored. These two lines pin +X to the right and +Y to the top.
    EXPECT_GT(Pixel(*cam, {2.5f, 0, 0}).x, f.width / 2.0f);
    EXPECT_GT(Pixel(*cam, {0, 1.5f, 0}).y, f.height / 2.0f);
}

TEST_F(RendererTest, OnlyFrontFacesAreDrawn) {
    LOGLARK_REQUIRE_GL(backend);
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    // A quad faces -Z, towards this camera; the same quad turned round shows its back.
    auto front = MakeMesh(Mesh::CreateQuad(1, 1), Colored(ShaderKind::Unlit, Colors::white), {-1, 0, 0});
    auto back = MakeMesh(Mesh::CreateQuad(1, 1), Colored(ShaderKind::Unlit, Colors::white), {1, 0, 0});
    // The turn is about the quad's own centre, so it stays where Pixel() looks for it and only its
    // facing changes. The unturned quad is the control: it shows that the same mesh and material
    // do draw.
    back->transform()->SetEulerAngles({0, 180, 0});
    (void)front;
    const Frame f = loglark_test::RenderFrames(*backend);
    const Vector2 a = Pixel(*cam, {-1, 0, 0}), b = Pixel(*cam, {1, 0, 0});
    EXPECT_GT(f.At(static_cast<int>(a.x), static_cast<int>(a.y)).r, 0.9f);
    EXPECT_LT(f.At(static_cast<int>(b.x), static_cast<int>(b.y)).r, 0.1f);
}

TEST_F(RendererTest, LitBoxIsBrighterOnTheSideFacingTheSun) {
    LOGLARK_REQUIRE_GL(backend);
    MakeCamera({0, 0, -6}, {0, 0, 0});
    MakeSun({0, 90, 0});  // travels towards +X
    auto* box = MakeMesh(Mesh::CreateBox({2, 2, 2}), Material::Create(ShaderKind::Lit), {0, 0, 0});
    // Turned 45 degrees: its -Z face looks left-front (towards the sun), its +X face right-front.
    box->transform()->SetEulerAngles({0, 45, 0});
    const Frame f = loglark_test::RenderFrames(*backend);
    // The box's nearest vertical edge falls on the middle column, so the two samples sit on either
    // side of it, one on each face. The left face's normal is 45 degrees from the direction to the
    // sun, cos 45 = 0.707. The right face points away from the sun, and its negative cosine must
    // count as zero, not darken the ambient.
    const Color left = f.Mean(f.width / 2 - 30, f.height / 2 - 5, 10, 10);
    const Color right = f.Mean(f.width / 2 + 20, f.height / 2 - 5, 10, 10);
    EXPECT_NEAR(left.r, 0.1f + 0.707f, 0.03f) << "ambient plus the sun at 45 degrees";
    EXPECT_NEAR(right.r, 0.1f, 0.02f) << "ambient alone";
}

TEST_F(RendererTest, TheSunsColourAndIntensityReachThePixels) {
    LOGLARK_REQUIRE_GL(backend);
    MakeCamera({0, 0, -6}, {0, 0, 0});
    Light* sun = MakeSun({0, 0, 0});  // straight at the box's face
    MakeMesh(Mesh::CreateBox({2, 2, 2}), Material::Create(ShaderKind::Lit), {0, 0, 0});
    const struct {
        Color color;
        float intensity;
    } cases[] = {{{1, 0, 0, 1}, 1.0f}, {{0, 0, 1, 1}, 1.0f}, {{1, 1, 1, 1}, 0.5f}, {{1, 0.5f, 0, 1}, 0.8f}};
    // The same scene is drawn again for each case with only the light changed, so a renderer that
    // kept old light values would fail from the second case on.
    for (const auto& c : cases) {
        sun->SetColor(c.color);
        sun->SetIntensity(c.intensity);
        const Color p = loglark_test::RenderFrames(*backend).Mean(backend->screenWidth() / 2 - 3,
                                                                  backend->screenHeight() / 2 - 3, 6, 6);
        // Ambient and sun add up and clamp at 1. Full red gives 0.1 + 1.0, clamped to 1, with
        // green and blue left at 0.1. The last case gives 0.9, 0.5 and 0.1, so it also checks a
        // channel between the extremes.
        EXPECT_NEAR(p.r, std::min(1.0f, 0.1f + c.color.r * c.intensity), 0.02f);
        EXPECT_NEAR(p.g, std::min(1.0f, 0.1f + c.color.g * c.intensity), 0.02f);
        EXPECT_NEAR(p.b, std::min(1.0f, 0.1f + c.color.b * c.intensity), 0.02f);
    }
}

TEST_F(RendererTest, PointLightsReachAsFarAsTheirRangeAndOnlyTheirLayers) {
    LOGLARK_REQUIRE_GL(backend);
    // Replaces the fixture's grey, so that any brightness in this test comes from the lantern.
    RenderSettings::SetAmbientLight(Colors::black);
    Camera* cam = MakeCamera({0, 0, -8}, {0, 0, 0});
    auto lit = Material::Create(ShaderKind::Lit);
    MakeMesh(Mesh::CreateQuad(1.5f, 1.5f), lit, {-2, 0, 0});
    MakeMesh(Mesh::CreateQuad(1.5f, 1.5f), lit, {2, 0, 0});
    auto* hidden = MakeMesh(Mesh::CreateQuad(1.5f, 1.5f), lit, {0, 2, 0});
    hidden->gameObject()->SetLayer(5);
    GameObject* lamp = GameObject::Create("Lantern");
    lamp->transform()->SetPosition({-1, 1, -1});
    auto* light = lamp->AddComponent<Light>(LightType::Point);
    light->SetRange(2.5f);
    // Every layer bit except 5, the layer of the hidden quad.
    light->SetCullingMask(~(1u << 5));
    const Frame f = loglark_test::RenderFrames(*backend);
    auto at = [&](const Vector3& w) {
        const Vector2 p = Pixel(*cam, w);
        return f.Mean(static_cast<int>(p.x) - 2, static_cast<int>(p.y) - 2, 4, 4);
    };
    // 1.73 from the light, 55 degrees off the normal: (1 - d²/r²)² x cos = 0.27 x 0.577.
    EXPECT_NEAR(at({-2, 0, 0}).r, 0.156f, 0.02f) << "within range";
    // The distance from (-1, 1, -1) to (2, 0, 0) is the root of 11, about 3.3, past the range of
    // 2.5.
    EXPECT_LT(at({2, 0, 0}).r, 0.02f) << "beyond range";
    // This quad is 1.73 from the light, as near as the lit one, so its darkness can't be put down
    // to the range.
    EXPECT_LT(at({0, 2, 0}).r, 0.02f) << "on a layer the light leaves out";
}

TEST_F(RendererTest, CullingMasksPickWhatEachCameraDraws) {
    LOGLARK_REQUIRE_GL(backend);
    Camera* game = MakeCamera({0, 0, -5}, {0, 0, 0}, Colors::black);
    game->SetCullingMask(1u << 0);
    auto* ui = MakeMesh(Mesh::CreateBox({1, 1, 1}), Colored(ShaderKind::Unlit, Colors::green), {0, 0, 0});
    ui->gameObject()->SetLayer(5);
    const Frame f = loglark_test::RenderFrames(*backend);
    // The box stands in the middle of the view but on layer 5, and the camera's mask holds layer 0
    // alone, so the whole frame stays background.
    EXPECT_EQ(f.CountDifferent(0, 0, f.width, f.height, Colors::black), 0);
    // A second camera on top that sees layer 5 only, clearing depth alone.
    Camera* top = MakeCamera({0, 0, -5}, {0, 0, 0});
    top->SetCullingMask(1u << 5);
    // The higher depth draws this camera after the game camera. Clearing depth alone keeps the
    // colours already drawn, and the rect limits it to the right half, so the origin lands at
    // three quarters of the width.
    top->SetDepth(1);
    top->SetClearFlags(CameraClearFlags::Depth);
    top->SetRect(Rect(0.5f, 0, 0.5f, 1));
    const Frame g = loglark_test::RenderFrames(*backend);
    const Vector2 seen = Pixel(*top, {0, 0, 0});
    EXPECT_GT(seen.x, g.width * 0.5f);
    EXPECT_GT(g.At(static_cast<int>(seen.x), static_cast<int>(seen.y)).g, 0.9f);
    EXPECT_EQ(g.CountDifferent(0, 0, g.width / 2 - 1, g.height, Colors::black), 0)
        << "the game camera's half shows nothing of layer 5";
}

TEST_F(RendererTest, SixtyTrunksAreOneDrawAndKeepTheirOwnColours) {
    LOGLARK_REQUIRE_GL(backend);
    // Looks straight down at the grid. The rows run from z = -6 to 0, so z = -3 is their middle,
    // and the orthographic half-height of 8 leaves room around them.
    Camera* cam = MakeCamera({0, 20, -3}, {90, 0, 0});
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(8);
    auto mesh = Mesh::CreateCylinder(0.3f, 0.5f, 12, true);
    auto shared = Material::Create(ShaderKind::Unlit);
    std::vector<MeshRenderer*> trunks;
    for (int i = 0; i < 60; ++i)
        trunks.push_back(
            MakeMesh(mesh, shared, {static_cast<float>(i % 10) - 4.5f, 0, static_cast<float>(i / 10) * 1.2f - 6}));
    // Per-renderer colours (material instances) still draw as one instanced draw.
    trunks[0]->material()->SetColor(Colors::red);
    // Trunk 59 is the opposite corner of the grid from trunk 0: column 9, row 5, at x = 4.5 and z
    // = 0. With the first and last instances coloured, an offset or mixed-up instance colour
    // shows.
    trunks[59]->material()->SetColor(Colors::blue);
    const Frame f = loglark_test::RenderFrames(*backend);
    // The counters measure different things: one draw call was issued, carrying 60 instances, for
    // 60 mesh renderers.
    EXPECT_EQ(backend->glStats().drawCalls, 1);
    EXPECT_EQ(backend->glStats().instances, 60);
    EXPECT_EQ(backend->stats().meshes, 60);
    const Vector2 first = Pixel(*cam, trunks[0]->transform()->position());
    const Vector2 last = Pixel(*cam, trunks[59]->transform()->position());
    const Vector2 middle = Pixel(*cam, trunks[30]->transform()->position());
    EXPECT_GT(f.At(static_cast<int>(first.x), static_cast<int>(first.y)).r, 0.9f);
    EXPECT_GT(f.At(static_cast<int>(last.x), static_cast<int>(last.y)).b, 0.9f);
    EXPECT_LT(f.At(static_cast<int>(last.x), static_cast<int>(last.y)).r, 0.1f);
    // Trunk 30 keeps the shared material's white. Green tells it apart, since neither red nor blue
    // has any.
    EXPECT_GT(f.At(static_cast<int>(middle.x), static_cast<int>(middle.y)).g, 0.9f);
}

TEST_F(RendererTest, AlphaBlendsTransparentMaterialsSpritesAndFadedSolids) {
    LOGLARK_REQUIRE_GL(backend);
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0}, Colors::black);
    // A half-transparent red quad, a lit-white box faded to a quarter, a sprite at half alpha.
    MakeMesh(Mesh::CreateQuad(1, 1), Colored(ShaderKind::Transparent, Color(1, 0, 0, 0.5f)), {-1.5f, 0, 0});
    // The kind is Unlit, not Transparent, so it is the alpha below 1 that has to bring on
    // blending.
    auto faded = Colored(ShaderKind::Unlit, Color(1, 1, 1, 0.25f));
    MakeMesh(Mesh::CreateBox({1, 1, 1}), faded, {0, 0, 0});
    GameObject* s = GameObject::Create("Sprite");
    s->transform()->SetPosition({1.5f, 0, 0});
    auto tex = std::make_shared<Texture>("white", 100, 100);
    auto* sprite = s->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::FromTexture(tex));
    sprite->SetColor(Color(0, 1, 0, 0.5f));
    const Frame f = loglark_test::RenderFrames(*backend);
    auto at = [&](const Vector3& w) {
        const Vector2 p = Pixel(*cam, w);
        return f.At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Over black, a blended pixel is simply colour times alpha. The box must blend once: a second
    // layer, such as its back face, would give 1 - 0.75 x 0.75 = 0.44 instead of 0.25.
    EXPECT_NEAR(at({-1.5f, 0, 0}).r, 0.5f, 0.02f);
    EXPECT_NEAR(at({0, 0, 0}).g, 0.25f, 0.02f);
    EXPECT_NEAR(at({1.5f, 0, 0}).g, 0.5f, 0.02f);
    EXPECT_NEAR(at({1.5f, 0, 0}).r, 0.0f, 0.02f);
}

TEST_F(RendererTest, ParticlesAddLightAndTrailsFollowTheirObject) {
    LOGLARK_REQUIRE_GL(backend);
    Camera* cam = MakeCamera({0, 0, -6}, {0, 0, 0}, Colors::black);
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform()->SetPosition({-1.5f, 0, 0});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    // With no speed and no shape, both particles stay on the object's position and overlap
    // exactly. The zero emission rate leaves Emit() as the only source, so the count at the end
    // can be exactly 2.
    ps->main.startSpeed = MinMaxFloat(0.0f);
    ps->main.startSize = MinMaxFloat(0.6f);
    ps->main.startLifetime = MinMaxFloat(10.0f);
    ps->main.startColor = MinMaxColor(Color(0.5f, 0.2f, 0.0f, 1));
    ps->emission.rateOverTime = 0;
    ps->shape.enabled = false;  // no material: particles draw added, as their default is
    GameObject* mover = GameObject::Create("Mover");
    mover->transform()->SetPosition({1, -1, 0});
    auto* trail = mover->AddComponent<TrailRenderer>();
    trail->SetStartWidth(0.3f);
    trail->SetEndWidth(0.3f);
    trail->SetTime(10);
    trail->SetStartColor(Colors::white);
    trail->SetEndColor(Colors::white);
    loglark_test::RenderFrames(*backend);
    ps->Emit(2);  // two spots on top of each other add up
    for (int i = 0; i < 10; ++i) {
        // The mover climbs from y = -1 to y = 0.8 in steps of 0.2, so the heights sampled below
        // all lie on its path.
        mover->transform()->SetPosition({1, -1 + 0.2f * static_cast<float>(i), 0});
        loglark_test::RenderFrames(*backend);
    }
    const Frame f = loglark_test::RenderFrames(*backend);
    const Vector2 spot = Pixel(*cam, {-1.5f, 0, 0});
    const Color c = f.At(static_cast<int>(spot.x), static_cast<int>(spot.y));
    // Ordinary alpha blending would leave 0.5 here, as the colour's alpha is 1. Only adding gives
    // 1.0 in red and 0.2 + 0.2 = 0.4 in green.
    EXPECT_NEAR(c.r, 1.0f, 0.03f) << "0.5 + 0.5 at the centre of two soft spots";
    EXPECT_NEAR(c.g, 0.4f, 0.03f);
    for (float y : {-0.8f, 0.0f, 0.6f}) {
        const Vector2 p = Pixel(*cam, {1, y, 0});
        EXPECT_GT(f.At(static_cast<int>(p.x), static_cast<int>(p.y)).r, 0.9f) << "the trail passes " << y;
    }
    const Vector2 off = Pixel(*cam, {1.5f, 0, 0});
    // Half a unit beside the path, while the trail reaches only 0.15 to each side.
    EXPECT_LT(f.At(static_cast<int>(off.x), static_cast<int>(off.y)).r, 0.05f);
    EXPECT_EQ(backend->stats().particles, 2);
}

TEST_F(RendererTest, ChangedTexturesAndMeshesAreSentAgainAndOnlyThen) {
    LOGLARK_REQUIRE_GL(backend);
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    auto tex = std::make_shared<Texture>("t", 4, 4);
    tex->Fill(Colors::red);
    tex->filterMode = FilterMode::Point;
    auto m = Material::Create(ShaderKind::Unlit);
    m->SetMainTexture(tex);
    auto mesh = Mesh::CreateQuad(2, 2);
    MakeMesh(mesh, m, {0, 0, 0});
    loglark_test::RenderFrames(*backend);
    GlRenderer& r = backend->renderer();
    // Read after a first frame, which has already sent the texture and the mesh. From here on, a
    // rise in either count means a repeated upload.
    const auto textureUploads = r.textures().uploads();
    const auto meshUploads = r.meshes().uploads();
    loglark_test::RenderFrames(*backend, 3);
    EXPECT_EQ(r.textures().uploads(), textureUploads);
    EXPECT_EQ(r.meshes().uploads(), meshUploads);
    tex->Fill(Colors::blue);
    // Works on a copy, so the mesh changes only through SetVertices(). Halving takes the quad's
    // edge from x = 1 to x = 0.5, which leaves the point at 0.8 outside it.
    auto vertices = mesh->vertices();
    for (auto& v : vertices) v *= 0.5f;
    mesh->SetVertices(vertices);
    const Frame f = loglark_test::RenderFrames(*backend);
    EXPECT_EQ(r.textures().uploads(), textureUploads + 1);
    EXPECT_EQ(r.meshes().uploads(), meshUploads + 1);
    const Vector2 centre = Pixel(*cam, {0, 0, 0}), edge = Pixel(*cam, {0.8f, 0, 0});
    EXPECT_GT(f.At(static_cast<int>(centre.x), static_cast<int>(centre.y)).b, 0.9f);
    EXPECT_LT(f.At(static_cast<int>(edge.x), static_cast<int>(edge.y)).b, 0.1f) << "the quad shrank";
}

TEST_F(RendererTest, OrthographicCameraMapsUnitsToPixels) {
    LOGLARK_REQUIRE_GL(backend);
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam->SetOrthographic(true);
    // The orthographic size is half the view's height in world units, so half the pixel height
    // makes the scale one to one.
    cam->SetOrthographicSize(backend->screenHeight() / 2.0f);  // one unit, one pixel
    MakeMesh(Mesh::CreateQuad(40, 20), Colored(ShaderKind::Unlit, Colors::white), {0, 0, 0});
    const Frame f = loglark_test::RenderFrames(*backend);
    const int cx = f.width / 2, cy = f.height / 2;
    // The quad reaches 20 pixels to each side of the centre and 10 up and down. This window stays
    // one pixel inside it, and the two below start 2 pixels beyond its top and right edges, so
    // rounding at the border can't decide the result.
    EXPECT_EQ(f.CountDifferent(cx - 19, cy - 9, 38, 18, Colors::white), 0);
    EXPECT_EQ(f.CountDifferent(cx - 30, cy + 12, 60, 5, Colors::black), 0);
    EXPECT_EQ(f.CountDifferent(cx + 22, cy - 9, 5, 18, Colors::black), 0);
}

// Every anti-aliasing level draws the same picture into the frame that screenshots read, the
// edges aside, and the surface is cleared once however the cameras clear.
TEST_F(RendererTest, EachAntiAliasingLevelShowsTheFrameWithOneClear) {
    LOGLARK_REQUIRE_GL(backend);
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, Colors::blue);
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(backend->screenHeight() / 2.0f);
    MakeMesh(Mesh::CreateQuad(40, 20), Colored(ShaderKind::Unlit, Colors::white), {0, 0, 0});
    for (const int level : QualitySettings::kLevels) {
        SCOPED_TRACE("anti-aliasing " + std::to_string(level));
        QualitySettings::SetAntiAliasing(level);
        const Frame f = loglark_test::RenderFrames(*backend, 2);
        // The sample count may be lower than the level asked for, but it must be zero exactly when
        // anti-aliasing is off.
        EXPECT_EQ(backend->samples() > 0, level > 0);
        EXPECT_LE(backend->samples(), level);
        const int cx = f.width / 2, cy = f.height / 2;
        EXPECT_EQ(f.CountDifferent(cx - 19, cy - 9, 38, 18, Colors::white), 0);
        EXPECT_EQ(f.CountDifferent(2, 2, 30, 30, Colors::blue), 0) << "the camera's clear";
        // Two frames were drawn and the count is still 1, so the counter covers a single frame.
        EXPECT_EQ(backend->glStats().clears, 1) << "the first camera clears for the frame";
    }

    // A second camera that clears its depth after the first drew: two clears. A lone camera
    // that clears only depth finds the frame's own clear enough.
    Camera* overlay = MakeCamera({0, 0, -10}, {0, 0, 0});
    overlay->SetClearFlags(CameraClearFlags::Depth);
    overlay->SetOrthographic(true);
    overlay->SetOrthographicSize(backend->screenHeight() / 2.0f);
    // Places the overlay after the first camera, so its depth clear comes when there is already
    // something drawn and can't be merged into the frame's first clear.
    overlay->SetDepth(cam->depth() + 1);
    loglark_test::RenderFrames(*backend);
    EXPECT_EQ(backend->glStats().clears, 2);
    cam->SetEnabled(false);
    const Frame f = loglark_test::RenderFrames(*backend);
    EXPECT_EQ(backend->glStats().clears, 1);
    EXPECT_EQ(f.CountDifferent(2, 2, 30, 30, Colors::black), 0) << "the frame's clear is black";
    // A first camera over part of the surface leaves the frame's clear in place.
    cam->SetEnabled(true);
    // With the overlay off, the second clear counted below can't be its depth clear. It is the
    // camera's own, confined to its rect, on top of the frame's black one.
    overlay->SetEnabled(false);
    cam->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    const Frame half = loglark_test::RenderFrames(*backend);
    EXPECT_EQ(backend->glStats().clears, 2);
    EXPECT_EQ(half.CountDifferent(2, 2, 30, 30, Colors::black), 0);
    // The window ends 2 pixels from the right border, inside the camera's half, and shows its
    // blue, while the left corner keeps the frame's black.
    EXPECT_EQ(half.CountDifferent(half.width - 32, 2, 30, 30, Colors::blue), 0);
}

}  // namespace
