/*
 * Checks the values a material holds and how renderers share or copy materials. The first tests
 * work on a Material alone: named properties, the shortcuts onto them, the render queue and the
 * version. The later ones go through renderers, where sharedMaterial() hands out what is assigned
 * and material() first swaps in a copy belonging to that renderer. Colours are the usual marker:
 * one is changed on one side and then read on the other to see whether the two are still the same
 * object.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class MaterialTest : public loglark_test::RenderTest {};

TEST_F(MaterialTest, NamedPropertiesAndTheColourShortcut) {
    Material m(ShaderKind::Unlit, "Bark");
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_FALSE(m.HasProperty("_EmissionColor")) << "only lit surfaces glow";
    EXPECT_FALSE(m.HasProperty("_Nope"));
    EXPECT_EQ(m.GetColor("_Color"), Colors::white);

    // The named and the short form must reach one stored value, so each is written once and read
    // back through the other.
    m.SetColor("_Color", Colors::red);
    EXPECT_EQ(m.color(), Colors::red);
    m.SetColor(Color(0, 0, 1, 0.5f));
    EXPECT_EQ(m.GetColor("_Color"), Color(0, 0, 1, 0.5f));

    // The shader kind does not bring _TintColor with it. Reading it gives clear black, and it
    // takes a SetColor() to make the property exist.
    EXPECT_EQ(m.GetColor("_TintColor"), Color(0, 0, 0, 0)) << "a missing colour reads clear";
    m.SetColor("_TintColor", Colors::green);
    EXPECT_TRUE(m.HasProperty("_TintColor"));
    EXPECT_EQ(m.GetColor("_TintColor"), Colors::green);

    EXPECT_EQ(m.GetFloat("_Cutoff"), 0.0f);
    m.SetFloat("_Cutoff", 0.25f);
    // A second write replaces the first value.
    m.SetFloat("_Cutoff", 0.5f);
    EXPECT_EQ(m.GetFloat("_Cutoff"), 0.5f);

    auto tex = std::make_shared<Texture>("bark", 4, 4);
    m.SetTexture("_MainTex", tex);
    m.SetTextureOffset("_MainTex", {0.25f, 0});
    m.SetTextureScale("_MainTex", {2, 2});
    EXPECT_EQ(m.mainTexture(), tex);
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0.25f, 0));
    EXPECT_EQ(m.mainTextureScale(), Vector2(2, 2));
    // A texture slot that was never set reads as unscaled, (1, 1) and not (0, 0), which would
    // squeeze the whole texture to one point.
    EXPECT_EQ(m.GetTextureScale("_BumpMap"), Vector2(1, 1));

    Material lit(ShaderKind::Lit);
    EXPECT_TRUE(lit.HasProperty("_EmissionColor"));
    EXPECT_EQ(lit.GetColor("_EmissionColor"), Colors::black);
}

TEST_F(MaterialTest, RenderQueueFollowsTheShaderUnlessSet) {
    struct Case {
        ShaderKind shader;
        int queue;
        bool blended;
    };
    // The two opaque kinds go in the Geometry queue and the two blended kinds in the Transparent
    // one.
    for (const Case& c :
         {Case{ShaderKind::Lit, RenderQueue::Geometry, false}, Case{ShaderKind::Unlit, RenderQueue::Geometry, false},
          Case{ShaderKind::Transparent, RenderQueue::Transparent, true},
          Case{ShaderKind::Additive, RenderQueue::Transparent, true}}) {
        Material m(c.shader);
        EXPECT_EQ(m.renderQueue(), c.queue);
        EXPECT_EQ(m.isBlended(), c.blended);
    }
    Material m(ShaderKind::Lit);
    // 2100 belongs to neither shader's default, so reading it back after the shader change shows
    // that the set value won.
    m.SetRenderQueue(2100);
    m.SetShader(ShaderKind::Transparent);
    EXPECT_EQ(m.renderQueue(), 2100) << "an explicit queue stays";
    // -1 clears the explicit queue. The default that comes back is that of the present shader,
    // Transparent, not of the Lit one the material was made with.
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.renderQueue(), RenderQueue::Transparent);
    const auto before = m.version();
    m.SetColor(Colors::red);
    // Only a rise is asked for, not a step of exactly one.
    EXPECT_GT(m.version(), before);
}

TEST_F(MaterialTest, MaterialMakesAnInstanceOnceAndSharedMaterialNever) {
    auto shared = Material::Create(ShaderKind::Lit, "Leaf");
    shared->SetColor(Colors::green);
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);

    EXPECT_EQ(ra->sharedMaterial(), shared);
    // The first material() call copies the shared material and puts the copy in the renderer's
    // slot, which is why sharedMaterial() returns the copy a few lines down.
    auto own = ra->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Leaf (Instance)");
    EXPECT_EQ(own->color(), Colors::green) << "the copy starts with the shared values";
    EXPECT_EQ(ra->material(), own) << "the second call gives the same copy";
    EXPECT_EQ(ra->sharedMaterial(), own) << "the renderer now draws its own copy";

    own->SetColor("_Color", Colors::red);
    EXPECT_EQ(shared->color(), Colors::green);
    EXPECT_EQ(rb->sharedMaterial()->color(), Colors::green) << "the other renderer is untouched";

    // rb never called material(), so it still holds the shared object and turns blue, while ra
    // keeps the red of its own copy.
    shared->SetColor(Colors::blue);
    EXPECT_EQ(rb->sharedMaterial()->color(), Colors::blue) << "a shared change shows on every sharer";
    EXPECT_EQ(ra->material()->color(), Colors::red);

    // Assigning a shared material again drops the copy; SetMaterial's material is taken as own.
    ra->SetSharedMaterial(shared);
    // The new shared material is copied afresh; the earlier copy, with its red, does not come
    // back.
    EXPECT_NE(ra->material(), own);
    auto given = Material::Create(ShaderKind::Unlit, "Given");
    rb->SetMaterial(given);
    // Getting the same object back shows that no "(Instance)" copy was made of it.
    EXPECT_EQ(rb->material(), given);
}

TEST_F(MaterialTest, EveryMaterialOfARendererCanBeRecolouredAlone) {
    auto bark = Material::Create(ShaderKind::Lit, "Bark");
    auto leaf = Material::Create(ShaderKind::Lit, "Leaf");
    GameObject* go = GameObject::Create("Model");
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({bark, leaf});
    // materials() gives each slot its own copy, so the loop recolours the copies and leaves bark
    // and leaf white.
    for (const auto& m : r->materials()) m->SetColor("_Color", Color(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(bark->color(), Colors::white);
    EXPECT_EQ(leaf->color(), Colors::white);
    // An ASSERT, since the lines below index slot 1.
    ASSERT_EQ(r->materialCount(), 2);
    EXPECT_EQ(r->sharedMaterials()[1]->color(), Color(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(r->sharedMaterials()[1]->name(), "Leaf (Instance)");
}

TEST_F(MaterialTest, RenderersWithoutAMaterialHandOutADefaultOfTheirKind) {
    GameObject* go = GameObject::Create("Bare");
    auto* mesh = go->AddComponent<MeshRenderer>();
    EXPECT_EQ(mesh->sharedMaterial(), nullptr);
    // Asking for a material to edit must give one even though nothing was assigned; the next line
    // dereferences it, hence the ASSERT.
    ASSERT_NE(mesh->material(), nullptr);
    EXPECT_EQ(mesh->material()->shader(), ShaderKind::Lit);

    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    EXPECT_EQ(ps->material()->shader(), ShaderKind::Additive);

    // Sprites start on one shared blended material; recolouring one sprite leaves the rest.
    auto* s1 = GameObject::Create("S1")->AddComponent<SpriteRenderer>();
    auto* s2 = GameObject::Create("S2")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(s1->sharedMaterial(), s2->sharedMaterial());
    EXPECT_EQ(s1->sharedMaterial()->shader(), ShaderKind::Transparent);
    // s1 gets a copy here. Were the common material handed out instead, half-clear white would
    // show on s2 and on sprites made later.
    s1->material()->SetColor("_Color", Color(1, 1, 1, 0.5f));
    EXPECT_EQ(s2->sharedMaterial()->color(), Colors::white);
    EXPECT_EQ(SpriteRenderer::defaultMaterial()->color(), Colors::white);
}

}  // namespace
