/*
 * Checks how a camera turns the scene's renderers into an ordered list of draw items, and how a
 * counting renderer totals a frame over several cameras. Building a list drops what the view or
 * the culling mask excludes, makes an item for each material of a mesh, and puts opaque items
 * before blended ones. The fixture's camera looks along +Z from z -10 and the helpers place
 * objects on its axis, so z alone decides their distance. The last test covers the list of lights
 * and the ambient settings.
 */
#include "engine/render/Camera.h"
#include "engine/render/CountingRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class DrawListTest : public loglark_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        cube = Mesh::CreateBox();
    }
    // Every mesh made here shares the fixture's box, so items differ only by position, layer and
    // material. The material may be null, and a test can replace the whole set afterwards.
    MeshRenderer* MakeMesh(const char* name, float z, std::shared_ptr<Material> m, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition({0, 0, z});
        go->AddComponent<MeshFilter>(cube);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(m));
        return r;
    }
    SpriteRenderer* MakeSprite(const char* name, float z, int order) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 0, z});
        auto* s = go->AddComponent<SpriteRenderer>();
        s->SetSprite(Sprite::FromTexture(std::make_shared<Texture>("t", 64, 64)));
        s->SetSortingOrder(order);
        return s;
    }
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> cube;
};

TEST_F(DrawListTest, OpaqueNearFirstThenBlendedBySortingOrderThenFarFirst) {
    auto opaque = Material::Create(ShaderKind::Lit);
    auto glass = Material::Create(ShaderKind::Transparent);
    MeshRenderer* farWall = MakeMesh("FarWall", 30, opaque);
    MeshRenderer* nearWall = MakeMesh("NearWall", 5, opaque);
    MeshRenderer* nearGlass = MakeMesh("NearGlass", 2, glass);
    MeshRenderer* farGlass = MakeMesh("FarGlass", 20, glass);
    SpriteRenderer* back = MakeSprite("Back", 1, -1);
    SpriteRenderer* front = MakeSprite("Front", 40, 5);
    MakeMesh("Behind", -40, opaque);  // culled by the view

    DrawList list;
    list.Build(*camera);
    std::vector<RendererComponent*> order;
    for (const DrawItem& d : list.items()) order.push_back(d.renderer);
    // Distances from the camera are z + 10. The walls go near first, 15 then 40. Among the blended
    // items sorting order counts before distance: the sprite at -1 leads, the glass follows far
    // first, 30 then 12, and the sprite at 5 comes last although it is the farthest at 50.
    const std::vector<RendererComponent*> expected{nearWall, farWall, back, farGlass, nearGlass, front};
    EXPECT_EQ(order, expected);
    // A sprite's item carries the sprite and no mesh, so code walking the list must check which of
    // the two is set.
    EXPECT_EQ(list.items()[2].sprite(), back);
    EXPECT_EQ(list.items()[2].mesh(), nullptr);
}

TEST_F(DrawListTest, CullingMaskAndMaterialsDecideTheItems) {
    auto a = Material::Create(ShaderKind::Lit), b = Material::Create(ShaderKind::Unlit);
    MeshRenderer* two = MakeMesh("TwoMaterials", 5, a);
    two->SetSharedMaterials({a, b});
    MakeMesh("Ui", 5, a, 5);
    MeshRenderer* none = MakeMesh("NoMaterial", 6, nullptr);
    none->SetSharedMaterials({});
    camera->SetCullingMask(1u << 0);
    DrawList list;
    list.Build(*camera);
    ASSERT_EQ(list.items().size(), 3u) << "two for the two materials, one default, none for the UI layer";
    // The first two items come from one renderer at z 5, in the order of its materials, and
    // materialIndex names the slot. The renderer with an empty set is farther, at z 6, so it comes
    // last; it still gets an item, with a null material.
    EXPECT_EQ(list.items()[0].material, a.get());
    EXPECT_EQ(list.items()[1].material, b.get());
    EXPECT_EQ(list.items()[1].materialIndex, 1);
    EXPECT_EQ(list.items()[2].material, nullptr);
}

TEST_F(DrawListTest, CamerasDrawInDepthOrderAndTheCounterSeesEverything) {
    GameObject* uiGo = GameObject::Create("UiCam");
    auto* ui = uiGo->AddComponent<Camera>();
    ui->SetDepth(10);
    ui->SetCullingMask(1u << 5);
    camera->SetDepth(-1);
    GameObject* bgGo = GameObject::Create("Backdrop");
    auto* bg = bgGo->AddComponent<Camera>();
    bg->SetDepth(-1);
    // An empty mask sees no layer, yet the camera still takes its place in the order and is
    // counted among the three below.
    bg->SetCullingMask(0);
    std::vector<Camera*> cams;
    DrawList::CamerasInDrawOrder(cams);
    EXPECT_EQ(cams, (std::vector<Camera*>{camera, bg, ui})) << "equal depths keep their enable order";

    // These objects stay on layer 0, which only the fixture's camera sees: one other camera is
    // masked to layer 5 and the last to nothing. That is why each is counted once although three
    // cameras render.
    MakeMesh("Cube", 5, Material::Create());
    MakeSprite("Sprite", 5, 0);
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    ps->transform()->SetPosition({0, 0, 5});
    auto* trailGo = GameObject::Create("Trail");
    trailGo->transform()->SetPosition({0, 0, 5});
    trailGo->AddComponent<TrailRenderer>();
    // Particles appear over time, so frames must pass before there is anything to count. The
    // assertion that follows keeps the particle comparison from passing on zero against zero.
    StepFrames(30);
    ASSERT_GT(ps->particleCount(), 0);

    CountingRenderer counter;
    counter.RenderFrame();
    EXPECT_EQ(counter.stats().cameras, 3);
    EXPECT_EQ(counter.stats().meshes, 1);
    EXPECT_EQ(counter.stats().sprites, 1);
    EXPECT_EQ(counter.stats().particleSystems, 1);
    EXPECT_EQ(counter.stats().particles, ps->particleCount());
    EXPECT_EQ(counter.stats().trails, 1);
    // One item each for the mesh, the sprite, the particle system and the trail. Single particles
    // are totalled separately and add no items.
    EXPECT_EQ(counter.stats().drawItems, 4);
    EXPECT_EQ(counter.frames(), 1);
}

TEST_F(DrawListTest, LightsAndAmbientSettings) {
    GameObject* sunGo = GameObject::Create("Sun");
    sunGo->transform()->SetEulerAngles({90, 0, 0});
    auto* sun = sunGo->AddComponent<Light>(LightType::Directional);
    auto* lamp = GameObject::Create("Lamp")->AddComponent<Light>(LightType::Point);
    EXPECT_EQ(Light::all(), (std::vector<Light*>{sun, lamp}));
    EXPECT_NEAR(sun->direction().y, -1.0f, 1e-5f) << "pitched 90 the sun shines straight down";
    sun->SetIntensity(-2);
    // A negative intensity is held at zero, so a light cannot take brightness away.
    EXPECT_EQ(sun->intensity(), 0.0f);
    lamp->SetEnabled(false);
    EXPECT_EQ(Light::all(), (std::vector<Light*>{sun}));

    RenderSettings::SetAmbientLight(Color(0.5f, 0.4f, 0.2f, 1));
    RenderSettings::SetAmbientIntensity(2);
    // Intensity multiplies red, green and blue but leaves alpha alone: 0.5, 0.4 and 0.2 become
    // 1.0, 0.8 and 0.4. Doubling a float is exact, so comparing for equality works here.
    EXPECT_EQ(RenderSettings::ambient(), Color(1.0f, 0.8f, 0.4f, 1));
    RenderSystem::Reset();
    EXPECT_EQ(RenderSettings::ambientIntensity(), 1.0f);
}

}  // namespace
