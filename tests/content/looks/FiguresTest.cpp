/*
 * Drives CharacterLook and LanternLook through their builders, then inspects the object tree each
 * one leaves: size through DrawnBounds, shape through Fingerprint, animator and light by lookup.
 * Character and lantern ids both count from 1, and numbers just outside their ranges must throw.
 * LookCache is emptied around each test, so no look made in one test is reused by the next. The
 * light test also leans on the item table, which has to be pointed at the source data and read
 * before a row is fetched.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>

#include "content/characters/CharacterLook.h"
#include "content/characters/FigureRig.h"
#include "content/items/LanternLook.h"
#include "content/world/LookCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/Chart_Item.h"
#include "tests/content/looks/LookTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SourceTree.h"

namespace loglark_content {
namespace {

using namespace engine;
using test::DrawnBounds;

class FiguresTest : public loglark_test::EngineTest {
protected:
    // The engine comes up first and the cache is emptied after it, so each test builds its looks
    // afresh.
    void SetUp() override {
        EngineTest::SetUp();
        LookCache::Reset();
    }
    // The reverse order of SetUp: cached looks are let go while the engine is still up.
    void TearDown() override {
        LookCache::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(FiguresTest, EveryCharacterStandsOnItsFeetWithTheThreeStates) {
    // The count is pinned here, as 44 distinct prints in the next test, and as 45 among the
    // refused ids, so adding a character means changing all three.
    ASSERT_EQ(CharacterLook::Count(), 44);
    for (int id = 1; id <= CharacterLook::Count(); ++id) {
        SCOPED_TRACE("character " + std::to_string(id));
        GameObject* root = GameObject::Create("Character");
        const CharacterFigure f = CharacterLook::Build(id, root);
        auto* animator = root->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_EQ(animator->controller(), f.controller);
        EXPECT_TRUE(animator->HasState(0, CharacterLook::kRunState));
        EXPECT_TRUE(animator->HasState(0, CharacterLook::kIdleState));
        ASSERT_NE(f.dieClip, nullptr);
        // The runner plays the die state by the clip's name and waits on its length.
        EXPECT_TRUE(animator->HasState(0, f.dieClip->name()));
        EXPECT_GE(f.dieClip->length(), 0.4f);
        EXPECT_LE(f.dieClip->length(), 0.8f);
        EXPECT_FALSE(f.dieClip->isLooping());
        // The index found by name does two jobs: it must be the default state, so that a new
        // figure runs without a Play call, and it picks the state whose clip has to loop.
        const int run = f.controller->FindState(CharacterLook::kRunState);
        EXPECT_EQ(f.controller->defaultState(), run);
        EXPECT_TRUE(f.controller->state(run).clip->isLooping());

        const Bounds b = DrawnBounds(*root);
        // The bounds are in root's space, so y = 0 is the height of the figure's origin. A
        // floating figure may hang up to 0.35 above it but never dip below; the others get 0.05
        // either way.
        if (root->GetComponent<FigureRig>()->floats) {
            EXPECT_GE(b.min().y, 0.0f);  // hovering a little over the trunk
            EXPECT_LE(b.min().y, 0.35f);
        } else {
            EXPECT_NEAR(b.min().y, 0.0f, 0.05f);  // feet on the ground
        }
        // This limits where the top is, not how tall the figure is: a floater reaching from 0.3 to
        // 1.2 passes while being 0.9 tall.
        EXPECT_GE(b.max().y, 0.85f);
        EXPECT_LE(b.max().y, 1.5f);
        // Small enough to stand on a trunk of radius 0.5 among branches.
        EXPECT_LE(b.extents.x, 0.6f);
        // Extents are half sizes, so 0.6 lets a figure be 1.2 deep.
        EXPECT_LE(b.extents.z, 0.6f);
        EXPECT_GT(f.color.a, 0.0f);
        EXPECT_GT(f.trailColor.a, 0.0f);
    }
}

TEST_F(FiguresTest, FiguresAreDistinctAndFewDraws) {
    std::set<std::uint64_t> prints;
    for (int id = 1; id <= CharacterLook::Count(); ++id) {
        GameObject* root = GameObject::Create("Character");
        CharacterLook::Build(id, root);
        prints.insert(test::Fingerprint(*root));
        EXPECT_LE(test::MeshCount(*root), 9) << id;
    }
    // The set drops repeats, so two figures with the same fingerprint would leave 43.
    EXPECT_EQ(prints.size(), 44u);
}

TEST_F(FiguresTest, AFiguresPartsShareOneMaterialOfItsOwn) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // The same id is used twice on purpose: a material shared by id would pass the check within
    // one figure and fail the one between the two.
    CharacterLook::Build(2, a);
    CharacterLook::Build(2, b);
    const auto parts = a->GetComponentsInChildren<MeshRenderer>();
    ASSERT_GE(parts.size(), 2u);
    for (auto* r : parts) EXPECT_EQ(r->sharedMaterial(), parts.front()->sharedMaterial());
    EXPECT_NE(b->GetComponentInChildren<MeshRenderer>()->sharedMaterial(), parts.front()->sharedMaterial());
    // Tinting that material (as a locked carousel model is shown) tints the whole figure.
    parts.front()->sharedMaterial()->SetColor(Color(0, 0, 0, 1));
    for (auto* r : parts) EXPECT_EQ(r->sharedMaterial()->color(), Color(0, 0, 0, 1));
}

TEST_F(FiguresTest, RunIdleAndDieMoveTheLimbsAndDieEndsFallen) {
    GameObject* root = GameObject::Create("Character");
    CharacterLook::Build(1, root);
    auto* rig = root->GetComponent<FigureRig>();
    auto* animator = root->GetComponent<Animator>();
    ASSERT_TRUE(rig && animator);
    Transform* leg = rig->parts[FigureRig::LegL];
    Transform* body = rig->parts[FigureRig::Body];
    ASSERT_TRUE(leg && body);
    // Read before the animator is advanced, so the later checks measure from the pose as built.
    const Vector3 restBody = body->localPosition();

    animator->Play(CharacterLook::kRunState, -1, 0.0f);
    // The leg is sampled at 0.25 and then at 0.25 + 0.5 = 0.75 of the run cycle, half a cycle
    // apart.
    animator->Advance(FigureRig::kRunLength * 0.25f);
    const Quaternion stepA = leg->localRotation();
    animator->Advance(FigureRig::kRunLength * 0.5f);
    const Quaternion stepB = leg->localRotation();
    EXPECT_GT(QuaternionAngle(stepA, stepB), 40.0f);  // the leg swings from front to back

    animator->Play(CharacterLook::kDieState, -1, 0.0f);
    // Two seconds outlast the longest die clip allowed above, 0.8, so the body is read in its
    // final pose.
    animator->Advance(2.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(CharacterLook::kDieState));
    EXPECT_LT(body->localPosition().y, restBody.y - 0.3f);  // knocked off, below the trunk's top
    const Vector3 held = body->localPosition();
    animator->Advance(1.0f);
    EXPECT_EQ(body->localPosition(), held);  // plays once and holds

    // Idle has to undo the fall: a body still in the die pose would be over 0.3 from its rest
    // place, well outside the 0.1 allowed.
    animator->Play(CharacterLook::kIdleState, -1, 0.0f);
    animator->Advance(0.3f);
    EXPECT_LT(glm::length(body->localPosition() - restBody), 0.1f);
}

TEST_F(FiguresTest, OutOfRangeCharactersAndLanternsAreRefused) {
    GameObject* root = GameObject::Create("Root");
    // 0 and 45 are the nearest ids on either side of 1 to 44.
    for (int bad : {0, 45, -3}) EXPECT_THROW(CharacterLook::Build(bad, root), std::invalid_argument);
    for (int bad : {0, 13}) {
        EXPECT_THROW(LanternLook::Build(bad, root), std::invalid_argument);
        EXPECT_THROW(LanternLook::BuildForUI(bad, root), std::invalid_argument);
        EXPECT_THROW(LanternLook::LightType(bad), std::invalid_argument);
    }
    // Each refused call was given this same root, so a builder that added a child before checking
    // its id would show here.
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(root->GetComponent<Animator>(), nullptr);
}

// The lanterns' lights follow the item table: type 1 glows round the runner, type 2 shines
// ahead of it.
TEST_F(FiguresTest, LanternsCarryTheLightOfTheirTableRow) {
    // The data folder must be set before Read, and Clear comes first so that the count below is of
    // freshly read rows only.
    Resources::SetDataDir(loglark_test::SourceDataDir());
    loglark::Chart_Item::Clear();
    loglark::Chart_Item::Read();
    ASSERT_EQ(loglark::Chart_Item::Count(), LanternLook::Count());
    for (int id = 1; id <= LanternLook::Count(); ++id) {
        SCOPED_TRACE("lantern " + std::to_string(id));
        const auto& row = loglark::Chart_Item::Get(id);
        EXPECT_EQ(LanternLook::LightType(id), row.light_type);
        EXPECT_FLOAT_EQ(LanternLook::LightRange(id), row.light_range);

        GameObject* root = GameObject::Create("Lantern");
        Light* light = LanternLook::Build(id, root);
        ASSERT_NE(light, nullptr);
        EXPECT_TRUE(light->transform()->IsChildOf(root->transform()));
        EXPECT_EQ(light->type(), LightType::Point);
        EXPECT_GT(light->intensity(), 0.0f);
        EXPECT_GT(light->range(), 2.0f);
        const Vector3 at = light->transform()->localPosition();
        if (row.light_type == 2) {
            EXPECT_GT(at.x, 1.5f);  // ahead, along the run
        } else {
            EXPECT_LT(glm::length(at), 0.6f);  // at the lantern
        }
        // The lantern itself (its beam aside) stands on its origin, small enough to carry.
        Transform* body = root->transform()->Find("Lantern Body");
        ASSERT_NE(body, nullptr);
        // Measured in the body's own space, so the light's place and the beam do not enter into
        // it.
        const Bounds b = DrawnBounds(*body->gameObject());
        EXPECT_GE(b.min().y, -0.02f);
        EXPECT_LE(b.max().y, 0.6f);
        EXPECT_LE(b.extents.x, 0.3f);

        GameObject* ui = GameObject::Create("Lantern UI");
        Light* uiLight = LanternLook::BuildForUI(id, ui);
        ASSERT_NE(uiLight, nullptr);
        Transform* lit = ui->transform()->Find("Lit");
        Transform* unlit = ui->transform()->Find("Unlit");
        ASSERT_TRUE(lit && unlit);
        // With the light below "Lit", switching that child off puts out the light along with the
        // lit model.
        EXPECT_TRUE(uiLight->transform()->IsChildOf(lit));
        EXPECT_TRUE(lit->gameObject()->activeSelf());
        EXPECT_FALSE(unlit->gameObject()->activeSelf());
    }
    // The table is reached through static calls and the fixture does not empty it, so this test
    // does.
    loglark::Chart_Item::Clear();
}

TEST_F(FiguresTest, LanternsAreDistinct) {
    std::set<std::uint64_t> prints;
    for (int id = 1; id <= LanternLook::Count(); ++id) {
        GameObject* root = GameObject::Create("Lantern");
        LanternLook::BuildForUI(id, root);
        prints.insert(test::Fingerprint(*root));
    }
    EXPECT_EQ(prints.size(), 12u);
}

}  // namespace
}  // namespace loglark_content
