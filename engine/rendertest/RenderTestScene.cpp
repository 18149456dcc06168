/*
 * Builds a fixed demo scene in code: one pass makes the 3D world, a second lays the HUD over it.
 * Both passes use small helpers that create an object, parent it, place it and hand back a pointer
 * for further set-up. Meshes and materials are held by shared pointers, so many objects can draw
 * from one copy. Motion is left to components attached here, which get their speeds and paths from
 * the fields set while building.
 */
#include "engine/rendertest/RenderTestScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/rendertest/ProceduralTextures.h"
#include "engine/rendertest/RenderTestMotion.h"
#include "engine/rendertest/RenderTestSunCycle.h"
#include "engine/rendertest/RenderTestUvScroll.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Position and angles are local: relative to the parent when one is given, otherwise plain world
// values. The returned pointer lets callers go on to scale the object or add components.
GameObject* MeshObject(std::string name, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                       const Vector3& position, const Vector3& euler = {0, 0, 0}, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(std::move(name));
    // The parent is set before the local placement, so the values below are read in the parent's
    // space.
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    go->AddComponent<MeshFilter>(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

// A gloss of 0 writes nothing, so the material keeps its own default for that property instead of
// an explicit zero.
std::shared_ptr<Material> Lit(const std::string& name, const Color& color, float gloss = 0.0f) {
    auto m = Material::Create(ShaderKind::Lit, name);
    m->SetColor(color);
    if (gloss > 0) m->SetFloat("_Glossiness", gloss);
    return m;
}

// Both anchors go to the same point, so the element keeps a fixed size and hangs from that point
// of its parent. A stretching element needs two different anchors and cannot be made here.
RectTransform* UiObject(const std::string& name, Transform* parent, const Vector2& anchor, const Vector2& pivot,
                        const Vector2& position, const Vector2& size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    go->transform()->SetParent(parent, false);
    // The cast is valid because CreateWith<RectTransform> gave the object that kind of transform;
    // with plain Create it would not be.
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// The layout runs along +Z: trunks are centred from z = 0 to 7 * 2.05 = 14.35, the runner stands
// on the first and the coin floats above the fourth. Many positions below are derived from the
// trunk radius of 0.6 and the spacing of 2.05, so change them together.
void BuildWorld() {
    RenderSettings::SetAmbientLight(Color(0.34f, 0.38f, 0.48f, 1));
    RenderSettings::SetAmbientIntensity(1.0f);

    GameObject* cameraObject = GameObject::Create(std::string(RenderTestNames::kCamera));
    cameraObject->SetTag("MainCamera");
    const Vector3 eye{3.4f, 2.7f, -4.6f};
    cameraObject->transform()->SetPosition(eye);
    // LookRotation takes a direction, not a target, hence the subtraction: (-3.6, -2.3, 10.1). The
    // backdrop repeats the same target point further down, so both must change together.
    cameraObject->transform()->SetRotation(LookRotation(Vector3(-0.2f, 0.4f, 5.5f) - eye));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(55.0f);
    // The far plane must stay beyond the backdrop, which stands about 90 units away.
    camera->SetFarClipPlane(200.0f);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.55f, 0.74f, 0.93f, 1));

    GameObject* sun = GameObject::Create(std::string(RenderTestNames::kSun));
    sun->transform()->SetEulerAngles({45.0f, 70.0f, 0.0f});  // from the upper left, behind the camera
    sun->AddComponent<Light>(LightType::Directional);
    // The cycle looks for the Light on its own object and overwrites its colour and intensity, so
    // neither is set here.
    sun->AddComponent<RenderTestSunCycle>();

    // The line of trunks lies along +Z, each trunk a cylinder turned onto its side.
    auto trunkMesh = Mesh::CreateCylinder(0.6f, 2.0f, 28, true);
    auto bark = Material::Create(ShaderKind::Lit, "Bark");
    // One bark material serves all the trunks, so a change to it shows on each of them.
    bark->SetMainTexture(ProceduralTextures::Bark());
    auto branchMesh = Mesh::CreateBox({1.7f, 0.24f, 0.24f});
    auto branchMaterial = Lit("Branch", Color(0.42f, 0.30f, 0.18f, 1));
    auto leafMesh = Mesh::CreateSphere(0.32f, 16, 10);
    auto leafMaterial = Lit("Leaves", Color(0.30f, 0.62f, 0.24f, 1));
    for (int i = 0; i < RenderTestNames::kTrunkCount; ++i) {
        // Trunks are 2.0 long and 2.05 apart, which leaves a gap of 0.05 between neighbours.
        const float z = static_cast<float>(i) * 2.05f;
        MeshObject("Trunk " + std::to_string(i), trunkMesh, bark, {0, 0, z}, {90, 0, 0});
        // Branches on one, two or three sides, as the generator dresses trunks.
        const int sides = i == 2 ? 1 : i == 4 ? 2 : i == 6 ? 3 : 0;
        // Trunk 2 gets a branch towards +X, trunk 4 one each towards +X and -X, trunk 6 those two
        // and one pointing up. The others stay bare.
        for (int s = 0; s < sides; ++s) {
            const float dir = s == 1 ? -1.0f : 1.0f;
            const bool up = s == 2;
            // A branch 1.7 long centred at 1.45 reaches from 0.6, the trunk's surface, to 2.3.
            const Vector3 at = up ? Vector3(0, 1.45f, z) : Vector3(dir * 1.45f, 0, z);
            // The box is long along X, so the upward branch needs a quarter turn about Z, while
            // the -X one needs none because the box is symmetric.
            MeshObject("Branch " + std::to_string(i) + "." + std::to_string(s), branchMesh, branchMaterial, at,
                       up ? Vector3(0, 0, 90) : Vector3(0, 0, 0));
            const Vector3 tip = up ? Vector3(0, 2.35f, z) : Vector3(dir * 2.35f, 0, z);
            // The leaf ball sits at 2.35, just past the branch end at 2.3, and its radius of 0.32
            // hides that end.
            MeshObject("Leaves " + std::to_string(i) + "." + std::to_string(s), leafMesh, leafMaterial, tip);
        }
    }

    // The coin stands on its rim facing the runner and spins.
    GameObject* coin = GameObject::Create(std::string(RenderTestNames::kCoin));
    // z = 6.15 is 3 * 2.05, the middle of trunk 3. This parent only spins; the disc is a child, so
    // its 90 degree tilt stays apart from the turning.
    coin->transform()->SetPosition({0, 1.3f, 6.15f});
    coin->AddComponent<RenderTestMotion>()->spinDegreesPerSecond = 120.0f;
    auto gold = Lit("Gold", Color(1.0f, 0.78f, 0.18f, 1), 0.7f);
    gold->SetColor("_EmissionColor", Color(0.22f, 0.15f, 0.02f, 1));
    MeshObject("Coin Body", Mesh::CreateCylinder(0.38f, 0.09f, 32, true), gold, {0, 0, 0}, {90, 0, 0},
               coin->transform());

    // The emitter is a separate object, not a child of the coin, so it does not turn with it. Its
    // position is a copy of the coin's and has to follow any change there.
    GameObject* sparkles = GameObject::Create("Sparkles");
    sparkles->transform()->SetPosition({0, 1.3f, 6.15f});
    auto* ps = sparkles->AddComponent<ParticleSystem>();
    ps->main.startLifetime = MinMaxFloat(0.6f, 1.2f);
    ps->main.startSpeed = MinMaxFloat(0.2f, 0.7f);
    ps->main.startSize = MinMaxFloat(0.08f, 0.2f);
    ps->main.startColor = MinMaxColor(Color(1.0f, 0.85f, 0.35f, 1), Color(1.0f, 1.0f, 0.8f, 1));
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // At 36 particles a second living at most 1.2 seconds, about 43 are alive at once, so the cap
    // of 64 is not reached.
    ps->main.maxParticles = 64;
    ps->emission.rateOverTime = 36.0f;
    ps->shape.shapeType = ParticleSystemShapeType::Sphere;
    ps->shape.radius = 0.45f;
    ps->colorOverLifetime.enabled = true;
    // Alpha falls to 0 by the end of a particle's life, so sparkles fade out instead of vanishing
    // abruptly.
    ps->colorOverLifetime.end = Color(1, 1, 1, 0);
    ps->SetSharedMaterial(Material::Create(ShaderKind::Additive, "Sparkle"));

    // The runner: a body, a head with eyes, and a lantern that lights the trunk around it.
    GameObject* runner = GameObject::Create(std::string(RenderTestNames::kRunner));
    // y = 0.6 is the top of trunk 0, so the runner's origin lies at its feet; the parts below are
    // placed relative to it.
    runner->transform()->SetPosition({0, 0.6f, 0.9f});
    // With a radius of 0.5 the sphere is one unit wide, so a local scale is directly a diameter:
    // the head at 0.46 is 0.46 across. The eyes, lantern and firefly share this mesh.
    auto sphere = Mesh::CreateSphere(0.5f, 24, 16);
    MeshObject("Body", Mesh::CreateCylinder(0.24f, 0.55f, 20, true), Lit("Shirt", Color(0.95f, 0.45f, 0.15f, 1)),
               {0, 0.3f, 0}, {0, 0, 0}, runner->transform());
    GameObject* head = MeshObject("Head", sphere, Lit("Skin", Color(1.0f, 0.84f, 0.68f, 1), 0.2f), {0, 0.8f, 0},
                                  {0, 0, 0}, runner->transform());
    head->transform()->SetLocalScale({0.46f, 0.46f, 0.46f});
    auto eyeMaterial = Lit("Eye", Color(0.08f, 0.08f, 0.1f, 1), 0.8f);
    // The step of 2 gives side the values -1 and 1, one eye each at x = -0.08 and 0.08. Their
    // centres lie about 0.22 from the head's centre, just inside its radius of 0.23, so they bulge
    // out of the face.
    for (int side = -1; side <= 1; side += 2)
        MeshObject("Eye", sphere, eyeMaterial, {0.08f * static_cast<float>(side), 0.84f, -0.2f}, {0, 0, 0},
                   runner->transform())
            ->transform()
            ->SetLocalScale({0.07f, 0.07f, 0.07f});
    // Unlit, so the ball looks bright whatever the sun does. It casts no light itself; the point
    // light added below does that. The firefly reuses this material.
    auto glow = Material::Create(ShaderKind::Unlit, "Lantern Glow");
    glow->SetColor(Color(1.0f, 0.9f, 0.55f, 1));
    GameObject* lantern = MeshObject("Lantern", sphere, glow, {0.36f, 0.45f, -0.1f}, {0, 0, 0}, runner->transform());
    lantern->transform()->SetLocalScale({0.12f, 0.12f, 0.12f});
    auto* lamp = lantern->AddComponent<Light>(LightType::Point);
    lamp->SetColor(Color(1.0f, 0.72f, 0.38f, 1));
    lamp->SetIntensity(1.4f);
    lamp->SetRange(3.0f);

    // A firefly circles the runner and leaves a ribbon.
    GameObject* firefly = GameObject::Create("Firefly");
    auto* orbit = firefly->AddComponent<RenderTestMotion>();
    orbit->center = {0, 1.55f, 0.9f};
    orbit->radius = 0.8f;
    orbit->orbitDegreesPerSecond = 160.0f;
    orbit->bob = 0.2f;
    // This is the orbit's point for angle 0, where RenderTestMotion starts, so the first update
    // makes no jump for the trail to draw.
    firefly->transform()->SetPosition(orbit->center + Vector3(orbit->radius, 0, 0));
    auto* trail = firefly->AddComponent<TrailRenderer>();
    // At 160 degrees a second, 0.7 seconds of trail covers 112 degrees of the circle.
    trail->SetTime(0.7f);
    trail->SetStartWidth(0.14f);
    trail->SetEndWidth(0.0f);
    trail->SetStartColor(Color(0.55f, 1.0f, 0.85f, 1.0f));
    trail->SetEndColor(Color(0.55f, 1.0f, 0.85f, 0.0f));
    trail->SetMinVertexDistance(0.05f);
    MeshObject("Firefly Glow", sphere, glow, {0, 0, 0}, {0, 0, 0}, firefly->transform())
        ->transform()
        ->SetLocalScale({0.1f, 0.1f, 0.1f});

    // The backdrop stands far down the view, square to it, and fills it.
    GameObject* backdrop = GameObject::Create("Backdrop");
    const Vector3 view = glm::normalize(Vector3(-0.2f, 0.4f, 5.5f) - eye);
    // The offset of 6 is along world up, so the picture sits slightly above the line of sight.
    backdrop->transform()->SetPosition(eye + view * 90.0f + Vector3(0, 6.0f, 0));
    backdrop->transform()->SetRotation(LookRotation(view));
    backdrop->transform()->SetLocalScale({48.0f, 48.0f, 1.0f});
    auto* spriteRenderer = backdrop->AddComponent<SpriteRenderer>();
    spriteRenderer->SetSprite(Sprite::FromTexture(ProceduralTextures::Backdrop()));
}

// Everything hangs under one canvas and is measured in units of a 1280 x 720 reference screen. Y
// points up, so offsets down from a top anchor are negative.
void BuildHud() {
    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("HUD");
    canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1280, 720});
    // Halfway between matching the width and matching the height, so both count equally when the
    // screen has another shape.
    scaler->SetMatchWidthOrHeight(0.5f);
    Transform* root = canvasObject->transform();

    // Seven languages on a dimmed panel at the top-left.
    const float lineHeight = 44.0f;
    // Seven lines give 7 * 44 + 16 = 324; the 16 is a margin of 8 above and 8 below.
    const float panelHeight = lineHeight * static_cast<float>(RenderTestNames::kLines.size()) + 16.0f;
    RectTransform* panel = UiObject("Language Panel", root, {0, 1}, {0, 1}, {20, -20}, {470, panelHeight});
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.95f);
    panel->gameObject()->AddComponent<Image>()->SetColor(Color(0.05f, 0.08f, 0.12f, 0.55f));
    for (std::size_t i = 0; i < RenderTestNames::kLines.size(); ++i) {
        const auto& line = RenderTestNames::kLines[i];
        // Row 0 starts 8 below the panel's top and row 6 at 8 + 6 * 44 = 272, ending at 316 of
        // 324.
        RectTransform* rt = UiObject("Text " + std::string(line.code), panel, {0, 1}, {0, 1},
                                     {16, -8 - lineHeight * static_cast<float>(i)}, {440, lineHeight});
        auto* text = rt->gameObject()->AddComponent<Text>();
        text->SetText(std::string(line.text));
        text->SetFontSize(28);
        text->SetAlignment(TextAnchor::MiddleLeft);
        text->SetColor(Color(1, 1, 1, 1));
    }

    // The coin sign at the top-right: an icon and a rich-text amount.
    RectTransform* sign = UiObject("Coin Sign", root, {1, 1}, {1, 1}, {-20, -20}, {330, 70});
    // The icon holds the sign's left edge and the amount its right: 60 + 260 = 320 of 330 units,
    // so they do not overlap.
    RectTransform* icon = UiObject("Coin Icon", sign, {0, 0.5f}, {0, 0.5f}, {0, 0}, {60, 60});
    icon->gameObject()->AddComponent<Image>()->SetSprite(Sprite::FromTexture(ProceduralTextures::Coin()));
    RectTransform* amount =
        UiObject(std::string(RenderTestNames::kCoinText), sign, {1, 0.5f}, {1, 0.5f}, {0, 0}, {260, 70});
    auto* amountText = amount->gameObject()->AddComponent<Text>();
    // The size tags override the font size of 26 set below, so the number stands larger than the
    // word after it.
    amountText->SetText("<size=44><color=#FFD23FFF><b>12,345</b></color></size> <size=26>coins</size>");
    amountText->SetFontSize(26);
    amountText->SetAlignment(TextAnchor::MiddleRight);

    // Anchor and pivot are both at the top centre, so the score stays in the middle at any width.
    RectTransform* score = UiObject("Score", root, {0.5f, 1}, {0.5f, 1}, {0, -16}, {240, 90});
    auto* scoreText = score->gameObject()->AddComponent<Text>();
    scoreText->SetText("<b>128</b>");
    scoreText->SetFontSize(72);
    scoreText->SetAlignment(TextAnchor::UpperCenter);
    scoreText->SetColor(Color(1, 1, 1, 0.95f));

    // Clouds drift along the bottom edge through a scrolling texture rectangle.
    GameObject* clouds = GameObject::CreateWith<RectTransform>("Clouds");
    clouds->transform()->SetParent(root, false);
    auto* cloudsRect = static_cast<RectTransform*>(clouds->transform());
    // The anchors span the parent's whole width, so the size delta's x of 0 means exactly that
    // width, while y is a fixed height of 90. UiObject sets only one anchor point, so this strip
    // is built by hand.
    cloudsRect->SetAnchors({0, 0}, {1, 0});
    cloudsRect->SetPivot({0.5f, 0});
    cloudsRect->SetSizeDelta({0, 90});
    cloudsRect->SetAnchoredPosition({0, 0});
    auto* raw = clouds->AddComponent<RawImage>();
    raw->SetTexture(ProceduralTextures::Clouds());
    // A width of 3 repeats the texture three times across the strip, which relies on its tiling
    // sideways.
    raw->SetUvRect(Rect(0, 0, 3, 1));
    raw->SetColor(Color(1, 1, 1, 0.85f));
    // At 0.04 a second, one full texture width passes in 25 seconds.
    clouds->AddComponent<RenderTestUvScroll>()->unitsPerSecond = 0.04f;
}

}  // namespace

void BuildRenderTestScene() {
    // The named scope lives until the function returns, so both builders run inside it.
    BuildScope scope;
    BuildWorld();
    BuildHud();
}

// Hands over the builder's address without calling it, so nothing is built at this point.
void RegisterRenderTestScene() { SceneManager::RegisterScene("rendertest", &BuildRenderTestScene); }

}  // namespace engine
