/*
 * Builds the trunks, branches, coins, backdrops, skies and map icons and holds them to the sizes
 * in WorldMetrics and to the change from day to night. Most tests walk the map numbers from 1 to
 * kConceptCount, build a look under a fresh root and measure it in that root's space. Sharing is
 * checked in both directions: trunks of one map must use the same mesh and material, while each
 * backdrop needs a material to itself. Since looks may be shared through LookCache, the fixture
 * empties it before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include "content/world/BackdropLook.h"
#include "content/world/BranchLook.h"
#include "content/world/CoinLook.h"
#include "content/world/LookCache.h"
#include "content/world/MapIconLook.h"
#include "content/world/SkyLook.h"
#include "content/world/SkyTint.h"
#include "content/world/TrunkLook.h"
#include "content/world/TrunkVariety.h"
#include "content/world/WorldMetrics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/content/looks/LookTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace loglark_content {
namespace {

using namespace engine;
using test::DrawnBounds;

class WorldLooksTest : public loglark_test::EngineTest {
protected:
    // The cache is emptied once the engine is up, so pointer comparisons in a test concern only
    // what that test built.
    void SetUp() override {
        EngineTest::SetUp();
        LookCache::Reset();
    }
    // Cached looks go before the engine does.
    void TearDown() override {
        LookCache::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(WorldLooksTest, EveryTrunkIsALogOfTheSharedSizeAlongX) {
    for (int c = 1; c <= WorldMetrics::kConceptCount; ++c) {
        SCOPED_TRACE("map " + std::to_string(c));
        GameObject* root = GameObject::Create("Trunk");
        TrunkLook::Build(c, root);
        const Bounds b = DrawnBounds(*root);
        // One unit along x, so that sixty touch end to end; round, within a hair of the radius
        // the runner stands on.
        EXPECT_NEAR(b.size().x, WorldMetrics::kTrunkLength, 0.01f);
        EXPECT_NEAR(b.center.x, 0.0f, 0.01f);
        // The band round the radius is uneven, 0.02 below and 0.03 above, so bark may stand out
        // slightly more than it may sink in.
        EXPECT_GE(b.extents.y, WorldMetrics::kTrunkRadius - 0.02f);
        EXPECT_LE(b.extents.y, WorldMetrics::kTrunkRadius + 0.03f);
        // Equal half sizes in y and z are what makes the log round about its x axis.
        EXPECT_NEAR(b.extents.y, b.extents.z, 0.01f);
        EXPECT_NE(root->GetComponent<TrunkVariety>(), nullptr);
    }
}

TEST_F(WorldLooksTest, TrunksOfOneMapShareTheirMeshAndMaterial) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    TrunkLook::Build(3, a);
    TrunkLook::Build(3, b);
    const auto* ra = a->GetComponentInChildren<MeshRenderer>();
    const auto* rb = b->GetComponentInChildren<MeshRenderer>();
    ASSERT_TRUE(ra && rb);
    // Pointers are compared, not contents: two equal meshes built separately would fail.
    EXPECT_EQ(ra->mesh(), rb->mesh());
    EXPECT_EQ(ra->sharedMaterial(), rb->sharedMaterial());
    // A trunk of another map must bring its own mesh, which catches a cache key that leaves out
    // the map number.
    GameObject* other = GameObject::Create("C");
    TrunkLook::Build(4, other);
    EXPECT_NE(other->GetComponentInChildren<MeshRenderer>()->mesh(), ra->mesh());
}

TEST_F(WorldLooksTest, NeighbouringTrunksTurnTheirBarkDifferently) {
    // The turn follows the trunk's place, so a line of sixty shows no two neighbours alike
    // unless the hash says so rarely.
    int same = 0;
    // Sixty pairs are compared, 0 with 1 up to 59 with 60, and a pair counts only if both its turn
    // and its flip agree. Six repeats, one in ten, are let through.
    for (int x = 0; x < 60; ++x)
        if (TrunkVariety::TurnFor(static_cast<float>(x)) == TrunkVariety::TurnFor(static_cast<float>(x + 1)) &&
            TrunkVariety::FlipFor(static_cast<float>(x)) == TrunkVariety::FlipFor(static_cast<float>(x + 1)))
            ++same;
    EXPECT_LE(same, 6);
    // A trunk placed 0.2 off its slot still gets the same turn.
    EXPECT_EQ(TrunkVariety::TurnFor(12.0f), TrunkVariety::TurnFor(12.2f));  // by the slot, not the exact spot
}

// Everything a branch draws, its outline included, stays within its collider's box (below the
// trunk's surface, the round trunk it sinks into).
TEST_F(WorldLooksTest, EveryBranchStaysWithinItsColliderAndGrowsFromItsBase) {
    // Half the collider's thickness on each side of the axis, plus a little slack for rounding.
    const float half = WorldMetrics::kBranchThickness * 0.5f + 1e-4f;
    for (int c = 1; c <= WorldMetrics::kConceptCount; ++c) {
        ASSERT_GE(BranchLook::VariantCount(c), 3);
        for (int v = 0; v < BranchLook::VariantCount(c); ++v) {
            SCOPED_TRACE("map " + std::to_string(c) + " variant " + std::to_string(v));
            GameObject* root = GameObject::Create("Branch");
            const BranchParts parts = BranchLook::Build(c, v, root);
            ASSERT_NE(parts.growTarget, nullptr);
            ASSERT_NE(parts.spinTarget, nullptr);
            EXPECT_TRUE(parts.growTarget->IsChildOf(root->transform()));
            // The spinning part is either the growing part itself or lies below it, so scaling the
            // growth carries the spinning part along.
            EXPECT_TRUE(parts.spinTarget == parts.growTarget || parts.spinTarget->IsChildOf(parts.growTarget));
            const Bounds b = DrawnBounds(*root);
            // In root's space x and y run across the branch and z runs outwards along it, hence
            // the same limit on four sides and separate ones for base and tip.
            EXPECT_LE(b.max().x, half);
            EXPECT_GE(b.min().x, -half);
            EXPECT_LE(b.max().y, half);
            EXPECT_GE(b.min().y, -half);
            EXPECT_GE(b.min().z, -0.16f);  // inside the trunk
            EXPECT_LE(b.max().z, WorldMetrics::kBranchLength + 1e-4f);
            // It fills the collider's width and most of its length: what hits is seen.
            EXPECT_GE(std::max({b.max().x, -b.min().x, b.max().y, -b.min().y}), half * 0.85f);
            // With the upper limit above, this puts the tip between 85 and 100 percent of
            // kBranchLength, give or take the slack.
            EXPECT_GE(b.max().z, WorldMetrics::kBranchLength * 0.85f);
            // The grown part's +y is the root's +z, its pivot on the trunk surface.
            EXPECT_NEAR(parts.growTarget->localPosition().z, 0.0f, 1e-5f);
            // up() is a world direction, so it is brought into root's space first; a z close to 1
            // then leaves almost nothing for x and y.
            const Vector3 along = root->transform()->InverseTransformDirection(parts.growTarget->up());
            EXPECT_NEAR(along.z, 1.0f, 1e-4f);
            // At the start scale of the game's growth the branch is half as long.
            parts.growTarget->SetLocalScale({1, 0.5f, 1});
            // b was taken before the scaling, so it holds the full length. The match depends on
            // the pivot being at z = 0: with a pivot at 0.2 and a tip at 1.2, half scale would end
            // at 0.7 instead of 0.6.
            EXPECT_NEAR(DrawnBounds(*root).max().z, b.max().z * 0.5f, 0.02f);
        }
    }
}

// The outline is drawn unlit so that it stays when the light goes: at night a pale rim on every
// map; by day a dark ink where the sky is light; the daylight recolours the branches in place.
TEST_F(WorldLooksTest, BranchOutlinesFollowTheDaylight) {
    // The weights add up to 1, so black gives 0 and white gives 1, and the limits below can be
    // read as shares of full brightness.
    auto luma = [](const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    for (int c = 1; c <= WorldMetrics::kConceptCount; ++c) {
        SCOPED_TRACE("map " + std::to_string(c));
        GameObject* root = GameObject::Create("Branch");
        BranchLook::Build(c, 0, root);
        const MeshRenderer* outline = nullptr;
        // The outline is found by its object's name, so renaming that object in the builder breaks
        // this test.
        for (const MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>())
            if (r->gameObject()->name() == "Branch Outline") outline = r;
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->sharedMaterial()->shader(), ShaderKind::Unlit);
        EXPECT_GT(outline->mesh()->vertexCount(), 0);
        EXPECT_GT(luma(BranchLook::OutlineColor(c, 0.0f)), 0.5f);
        const float sky = luma(SkyLook::ForConcept(c).sky);
        const float ink = luma(BranchLook::OutlineColor(c, 1.0f));
        // The difference is taken without its sign, so the outline may be darker or lighter than
        // the sky: against a sky of 0.7 it must be under 0.3, against one of 0.3 over 0.7.
        EXPECT_GT(std::fabs(sky - ink), 0.4f) << "the day's outline against the sky";
        // The branch was built before these calls and is not built again, so the colours match
        // only if SetDaylight changes the material already in use.
        for (float daylight : {0.0f, 0.5f, 1.0f}) {
            BranchLook::SetDaylight(daylight);
            const Color want = BranchLook::OutlineColor(c, daylight);
            const Color got = outline->sharedMaterial()->color();
            EXPECT_NEAR(got.r, want.r, 1e-6f);
            EXPECT_NEAR(got.g, want.g, 1e-6f);
            EXPECT_NEAR(got.b, want.b, 1e-6f);
        }
    }
    EXPECT_THROW(BranchLook::OutlineColor(0, 1.0f), std::invalid_argument);
}

TEST_F(WorldLooksTest, BranchVariantsOfAMapLookDifferent) {
    for (int c = 1; c <= WorldMetrics::kConceptCount; ++c) {
        // The set is new for each map, so variants are compared only with others of the same map.
        std::set<std::uint64_t> prints;
        for (int v = 0; v < BranchLook::VariantCount(c); ++v) {
            GameObject* root = GameObject::Create("Branch");
            BranchLook::Build(c, v, root);
            prints.insert(test::Fingerprint(*root));
        }
        EXPECT_EQ(static_cast<int>(prints.size()), BranchLook::VariantCount(c)) << "map " << c;
    }
}

TEST_F(WorldLooksTest, OutOfRangeMapsAndVariantsAreRefusedByName) {
    GameObject* root = GameObject::Create("Root");
    // Maps count from 1, so 0 and 11 are the nearest numbers outside.
    for (int bad : {0, 11, -1}) {
        EXPECT_THROW(TrunkLook::Build(bad, root), std::invalid_argument);
        EXPECT_THROW(BranchLook::VariantCount(bad), std::invalid_argument);
        EXPECT_THROW(BackdropLook::Build(bad, root), std::invalid_argument);
        EXPECT_THROW(SkyLook::ForConcept(bad), std::invalid_argument);
        EXPECT_THROW(MapIconLook::IconSprite(bad), std::invalid_argument);
    }
    // Variants count from 0, so the count itself is the first index that must be refused.
    EXPECT_THROW(BranchLook::Build(1, BranchLook::VariantCount(1), root), std::invalid_argument);
    EXPECT_THROW(BranchLook::Build(1, -1, root), std::invalid_argument);
    try {
        TrunkLook::Build(12, root);
        // Reached only if Build did not throw.
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The message has to contain the refused number, so that a bad map can be told from the
        // error alone.
        EXPECT_NE(std::string(e.what()).find("12"), std::string::npos);
    }
    // Nothing was half built under the root.
    EXPECT_EQ(root->childCount(), 0);
}

TEST_F(WorldLooksTest, CoinAndDashCoinAreDifferentThingsOfTheCoinSize) {
    GameObject* coin = GameObject::Create("Coin");
    GameObject* dash = GameObject::Create("Dash");
    CoinLook::BuildCoin(coin);
    CoinLook::BuildDashCoin(dash);
    const Bounds c = DrawnBounds(*coin), d = DrawnBounds(*dash);
    // The coin faces along z: x and y must both match the radius, while z is only kept thin.
    EXPECT_NEAR(c.extents.x, WorldMetrics::kCoinRadius, 0.03f);
    EXPECT_NEAR(c.extents.y, WorldMetrics::kCoinRadius, 0.03f);
    EXPECT_LT(c.extents.z, 0.12f);  // a flat piece facing the camera
    EXPECT_LT(glm::length(c.center), 0.02f);
    EXPECT_LT(glm::length(d.center), 0.05f);
    EXPECT_LE(d.extents.x, 0.6f);
    EXPECT_NE(test::Fingerprint(*coin), test::Fingerprint(*dash));
}

TEST_F(WorldLooksTest, CoinBurstWaitsToBePlayedThenSparksOnce) {
    GameObject* go = GameObject::Create("Burst");
    ParticleSystem* ps = CoinLook::BuildCoinBurst(go);
    ASSERT_EQ(go->GetComponent<ParticleSystem>(), ps);
    EXPECT_FALSE(ps->main.playOnAwake);
    EXPECT_FALSE(ps->main.looping);
    // Stepping frames and then simulating gives the burst every chance to start by itself; it must
    // still be empty before Play.
    loglark_test::StepCoreFrames(3);
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    ps->Simulate(0.05f);
    EXPECT_GT(ps->particleCount(), 10);
    // Thirty steps of 0.05 make 1.5 seconds, by which time the last spark must be gone and
    // emission over.
    for (int i = 0; i < 30; ++i) ps->Simulate(0.05f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isEmitting());
}

TEST_F(WorldLooksTest, BackdropsAreOneSpriteOfTheirOwnMaterialAndFitAnyCamera) {
    // Addresses serve only as identities here. The backdrops built so far still hold their
    // materials, so ten different addresses mean ten materials.
    std::set<const Material*> materials;
    for (int c = 1; c <= WorldMetrics::kConceptCount; ++c) {
        GameObject* go = GameObject::Create("Backdrop");
        SpriteRenderer* r = BackdropLook::Build(c, go);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(go->GetComponents<SpriteRenderer>().size(), 1u);
        EXPECT_NEAR(r->localBounds().size().x, BackdropLook::kWidth, 0.01f);
        EXPECT_NEAR(r->localBounds().size().y, BackdropLook::kHeight, 0.01f);
        EXPECT_FLOAT_EQ(r->sharedMaterial()->color().a, 1.0f);
        materials.insert(r->sharedMaterial().get());
    }
    // Fading one backdrop's "_Color" leaves the others alone.
    EXPECT_EQ(materials.size(), 10u);

    // Both projections are tried because a perspective view widens with distance and an
    // orthographic one does not, so the fit has to be worked out differently.
    for (bool ortho : {false, true}) {
        GameObject* camObject = GameObject::Create("Camera");
        auto* cam = camObject->AddComponent<Camera>();
        cam->SetOrthographic(ortho);
        cam->SetAspect(16.0f / 9.0f);
        GameObject* go = GameObject::Create("Backdrop");
        // The backdrop is parented before it is fitted, so the fit is made in the place where it
        // will be seen.
        go->transform()->SetParent(camObject->transform(), false);
        BackdropLook::Build(1, go);
        // The distance given here must be the same 50 used for the corners below.
        BackdropLook::FitToCamera(go, *cam, 50.0f);
        // The four corners of the view at that distance lie on the picture.
        const Bounds world = go->GetComponent<SpriteRenderer>()->bounds();
        for (float vx : {0.0f, 1.0f})
            for (float vy : {0.0f, 1.0f}) {
                const Vector3 p = cam->ViewportToWorldPoint({vx, vy, 50.0f});
                // The camera is never turned, so comparing x and y with the world-aligned box is
                // enough.
                EXPECT_TRUE(world.min().x <= p.x && p.x <= world.max().x && world.min().y <= p.y &&
                            p.y <= world.max().y)
                    << (ortho ? "orthographic" : "perspective") << " corner " << vx << "," << vy;
            }
    }
}

TEST_F(WorldLooksTest, BackdropsFollowTheSunAndKeepTheirFade) {
    SkyTint tint;
    // Full white sun must leave the picture's red untouched, at exactly 1.
    const Color day = tint.TintFor({1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
    // With the sun black only the ambient is left to tint the picture, so its blue of 0.2 against
    // a red of 0.1 should still show.
    const Color night = tint.TintFor({0, 0, 0, 1}, {0.1f, 0.12f, 0.2f, 1});
    EXPECT_FLOAT_EQ(day.r, 1.0f);
    EXPECT_LT(night.r, 0.2f);
    EXPECT_GT(night.b, night.r);  // the night keeps the ambient's blue
}

TEST_F(WorldLooksTest, SkiesDarkenTowardsNightAndEveryMapHasItsOwn) {
    std::set<std::uint32_t> skies;
    for (int c = 1; c <= WorldMetrics::kConceptCount; ++c) {
        const SkyColors s = SkyLook::ForConcept(c);
        auto luminance = [](const Color& k) { return 0.3f * k.r + 0.59f * k.g + 0.11f * k.b; };
        // The ambient light must lose more than half its brightness: a day of 0.6 needs a night
        // under 0.3.
        EXPECT_LT(luminance(s.ambientNight), luminance(s.ambientDay) * 0.5f) << c;
        EXPECT_LT(luminance(s.sunNight), luminance(s.sunDay)) << c;
        // Night is dark but never black: the next branches must still be made out.
        EXPECT_GT(luminance(s.ambientNight), 0.05f) << c;
        // The second argument is the daylight, 0 for night and 1 for day.
        EXPECT_LT(luminance(SkyLook::SkyAt(s, 0.0f)), luminance(SkyLook::SkyAt(s, 1.0f))) << c;
        // Halfway must be the plain average: greens of 0.6 and 0.2 give 0.4.
        const Color half = SkyLook::AmbientAt(s, 0.5f);
        EXPECT_NEAR(half.g, (s.ambientDay.g + s.ambientNight.g) * 0.5f, 1e-5f);
        // Packs the sky into one number, eight bits a channel, cutting off fractions: (1, 0.5, 0)
        // becomes 255, 127 and 0. Skies that differ by less than such a step may count as one.
        skies.insert(static_cast<std::uint32_t>(s.sky.r * 255) << 16 | static_cast<std::uint32_t>(s.sky.g * 255) << 8 |
                     static_cast<std::uint32_t>(s.sky.b * 255));
    }
    EXPECT_EQ(skies.size(), 10u);
}

TEST_F(WorldLooksTest, MapIconsAreRegisteredSpritesEvenAfterAClear) {
    // Emptying the registry first means the Load below succeeds only if IconSprite registers its
    // sprite again rather than just returning a name.
    Resources::Clear();
    std::set<std::string> names;
    for (int c = 1; c <= WorldMetrics::kConceptCount; ++c) {
        const std::string name = MapIconLook::IconSprite(c);
        names.insert(name);
        const auto sprite = Resources::Load<Sprite>(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->texture->width(), 128);
    }
    EXPECT_EQ(names.size(), 10u);
    // The number is padded to two digits, so map 7 ends in 07.
    EXPECT_EQ(MapIconLook::IconSprite(7), "UI/MapIcon07");
}

}  // namespace
}  // namespace loglark_content
