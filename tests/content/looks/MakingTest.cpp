/*
 * Checks that looks come out the same however they are made, that the cache makes a thing once per
 * key, and that the mesh builder's geometry is sound. The first two tests reduce a whole build to
 * one hash through BuildAll and compare it across a cache reset, without and with the worker. The
 * cache tests drive LookCache::Get with makers of their own, and the last two feed MeshBuilder
 * known shapes and inspect the vertices. The cache outlives a single test, so the fixture empties
 * it before and after each one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "content/characters/CharacterLook.h"
#include "content/items/LanternLook.h"
#include "content/world/BackdropLook.h"
#include "content/world/BranchLook.h"
#include "content/world/CoinLook.h"
#include "content/world/LookAhead.h"
#include "content/world/LookCache.h"
#include "content/world/MeshBuilder.h"
#include "content/world/TrunkLook.h"
#include "content/world/WorldMetrics.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/content/looks/LookTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace loglark_content {
namespace {

using namespace engine;

class MakingTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LookCache::Reset();
    }
    void TearDown() override {
        LookCache::Reset();
        EngineTest::TearDown();
    }
    // Everything one build of the world's looks draws, in a fixed order.
    static std::uint64_t BuildAll() {
        std::uint64_t h = 0;
        // Each step builds on the value so far, so the order of the looks counts. The added
        // constant keeps h from sticking at 0 when h equals v and the xor cancels out.
        auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull + 0x9e3779b97f4a7c15ull; };
        for (int c = 1; c <= WorldMetrics::kConceptCount; ++c) {
            GameObject* t = GameObject::Create("Trunk");
            TrunkLook::Build(c, t);
            mix(test::Fingerprint(*t));
            for (int v = 0; v < BranchLook::VariantCount(c); ++v) {
                GameObject* b = GameObject::Create("Branch");
                BranchLook::Build(c, v, b);
                mix(test::Fingerprint(*b));
            }
            GameObject* d = GameObject::Create("Backdrop");
            BackdropLook::Build(c, d);
            mix(test::Fingerprint(*d));
        }
        for (int id = 1; id <= CharacterLook::Count(); ++id) {
            GameObject* f = GameObject::Create("Figure");
            CharacterLook::Build(id, f);
            mix(test::Fingerprint(*f));
        }
        for (int id = 1; id <= LanternLook::Count(); ++id) {
            GameObject* l = GameObject::Create("Lantern");
            LanternLook::Build(id, l);
            mix(test::Fingerprint(*l));
        }
        GameObject* coin = GameObject::Create("Coin");
        CoinLook::BuildCoin(coin);
        // Both coins go under one object, so the single fingerprint below covers the two.
        CoinLook::BuildDashCoin(coin);
        mix(test::Fingerprint(*coin));
        return h;
    }
};

TEST_F(MakingTest, MakingEverythingAgainGivesTheSameLooks) {
    const std::uint64_t first = BuildAll();
    // With a full cache the second build would be handed the first one's meshes, and equal hashes
    // would prove nothing.
    LookCache::Reset();
    loglark_test::ResetEngine();
    EXPECT_EQ(BuildAll(), first);
}

TEST_F(MakingTest, MadeAheadOnTheWorkerIsWhatTheGameThreadWouldMake) {
    const std::uint64_t direct = BuildAll();
    LookCache::Reset();
    loglark_test::ResetEngine();
    LookAhead::Start();
    // The count is read after this wait; earlier it could catch the worker halfway.
    LookCache::WaitAhead();
    const int made = LookCache::count();
    EXPECT_GT(made, 100);
    EXPECT_EQ(BuildAll(), direct);
    EXPECT_EQ(LookCache::count(), made);  // building only placed what the worker had made
}

TEST_F(MakingTest, TheCacheMakesEachThingOnceWhoeverAsks) {
    std::atomic<int> made{0};
    auto make = [&made] {
        ++made;
        // Holds the first make open long enough for the other threads to ask while it is still
        // running.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::make_shared<Mesh>("Once");
    };
    // Sized before the threads start, so each writes a slot of its own and no lock is needed.
    std::vector<std::shared_ptr<Mesh>> got(4);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] { got[static_cast<std::size_t>(i)] = LookCache::Get<Mesh>("once", make); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(made.load(), 1);
    for (const auto& m : got) EXPECT_EQ(m, got[0]);
    EXPECT_TRUE(LookCache::Has<Mesh>("once"));
    EXPECT_FALSE(LookCache::Has<Texture>("once"));  // keys are per kind
}

TEST_F(MakingTest, AFailedMakeIsNotKeptAndCanBeTriedAgain) {
    int calls = 0;
    // The return type is spelled out because a body that only throws would deduce void.
    auto failing = [&calls]() -> std::shared_ptr<Mesh> {
        ++calls;
        throw std::runtime_error("no");
    };
    EXPECT_THROW(LookCache::Get<Mesh>("bad", failing), std::runtime_error);
    EXPECT_FALSE(LookCache::Has<Mesh>("bad"));
    auto mesh = LookCache::Get<Mesh>("bad", [] { return std::make_shared<Mesh>("Good"); });
    EXPECT_EQ(mesh->name(), "Good");
    // Still 1: the second Get ran its own maker, not the failed one.
    EXPECT_EQ(calls, 1);
}

// Every triangle of a closed shape faces away from its inside, mirrored frames included
// (a wrong winding would be culled away on screen).
TEST_F(MakingTest, MeshBuilderShapesFaceOutwards) {
    struct Case {
        const char* name;
        Matrix4x4 frame;
    };
    // Mirroring in x reverses the winding of a triangle, so that frame passes only if the builder
    // makes up for it.
    const Case frames[] = {
        {"plain", Matrix4x4(1.0f)},
        {"turned and moved", MeshBuilder::TRS({1, 2, 3}, {30, 60, 10})},
        {"mirrored", MeshBuilder::TRS({0, 0, 0}, {0, 0, 0}, {-1, 1, 1})},
        {"squashed", MeshBuilder::TRS({0, 0, 0}, {0, 45, 0}, {2, 0.5f, 1})},
    };
    for (const Case& c : frames) {
        for (int shape = 0; shape < 6; ++shape) {
            for (bool smooth : {false, true}) {
                MeshBuilder b;
                b.SetSmooth(smooth);
                b.Push(c.frame);
                switch (shape) {
                    case 0: b.Box({0, 0, 0}, {1, 2, 3}); break;
                    case 1: b.Ellipsoid({0, 0, 0}, {1, 0.5f, 0.7f}, 10, 6); break;
                    case 2: b.Tube({0, -1, 0}, {0.2f, 1, 0}, 0.5f, 0.3f, 7); break;
                    case 3: b.Lathe({{0, -1}, {0.6f, -0.8f}, {0.4f, 0.5f}, {0, 1}}, 9); break;
                    case 4: b.Prism({{0, 1}, {0.9f, 0.3f}, {0.6f, -0.8f}, {-0.6f, -0.8f}, {-0.9f, 0.3f}}, 0.4f); break;
                    default: b.Torus(1.0f, 0.25f, 12, 6); break;
                }
                const auto mesh = b.Build("Shape");
                SCOPED_TRACE(std::string(c.name) + " shape " + std::to_string(shape) + (smooth ? " smooth" : " flat"));
                ASSERT_GT(mesh->triangleCount(), 4);
                const auto& v = mesh->vertices();
                const auto& t = mesh->triangles();
                // The shapes other than the torus hold the origin inside and bulge away from it,
                // so the outward side of a face can be judged from where the frame puts the
                // origin.
                const Vector3 centre = Vector3(c.frame * Vector4(0, 0, 0, 1));
                int inward = 0;
                for (std::size_t i = 0; i < t.size(); i += 3) {
                    const Vector3 a = v[t[i]], bb = v[t[i + 1]], cc = v[t[i + 2]];
                    const Vector3 n = glm::cross(bb - a, cc - a);
                    Vector3 out = (a + bb + cc) / 3.0f - centre;
                    if (shape == 5) {
                        // A torus faces away from its ring, not from its centre.
                        const Vector3 local = Vector3(glm::inverse(c.frame) * Vector4((a + bb + cc) / 3.0f, 1));
                        // The ring has radius 1, so normalising gives its nearest point. A face at
                        // local (0.9, 0.2, 0) has the ring point (1, 0, 0) and the outward
                        // direction (-0.1, 0.2, 0), towards the hole; measured from the centre it
                        // would be (0.9, 0.2, 0) and be judged wrongly.
                        const Vector3 ring = glm::normalize(Vector3(local.x, 0, local.z));
                        out = (a + bb + cc) / 3.0f - Vector3(c.frame * Vector4(ring, 1));
                    }
                    if (glm::dot(n, out) < 0.0f) ++inward;
                }
                EXPECT_EQ(inward, 0);
                // Normals agree with the faces they shade.
                const auto& nn = mesh->normals();
                for (std::size_t i = 0; i < t.size(); i += 3) {
                    const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
                    // Strictly above 0, so a triangle without area fails here although the inward
                    // count lets it pass. The three corner normals are summed because a smooth one
                    // need not match any single face.
                    EXPECT_GT(glm::dot(face, nn[t[i]] + nn[t[i + 1]] + nn[t[i + 2]]), 0.0f);
                }
            }
        }
    }
}

TEST_F(MakingTest, MeshBuilderColoursAndAtlasRectangles) {
    MeshBuilder b;
    b.SetColor(Color(1, 0, 0, 1));
    b.SetUvRect(Rect(0.5f, 0.25f, 0.25f, 0.5f));
    b.Box({0, 0, 0}, {1, 1, 1});
    b.SetColor(Color(0, 0, 1, 1));
    b.SetUvRect(Rect(0.1f, 0.1f, 0, 0));
    b.Ellipsoid({3, 0, 0}, {1, 1, 1}, 6, 4);
    const auto mesh = b.Build("Parts");
    for (int i = 0; i < mesh->vertexCount(); ++i) {
        const Vector3 p = mesh->vertices()[static_cast<std::size_t>(i)];
        const Vector2 uv = mesh->uv()[static_cast<std::size_t>(i)];
        const Color c = mesh->colors()[static_cast<std::size_t>(i)];
        // The box spans x from -0.5 to 0.5 and the ellipsoid from 2 to 4, so x = 1 parts the two
        // without relying on vertex order.
        if (p.x < 1.0f) {
            EXPECT_EQ(c, Color(1, 0, 0, 1));
            // The rectangle starts at (0.5, 0.25) and measures 0.25 by 0.5, so it ends at (0.75,
            // 0.75).
            EXPECT_TRUE(uv.x >= 0.5f && uv.x <= 0.75f && uv.y >= 0.25f && uv.y <= 0.75f);
        } else {
            EXPECT_EQ(c, Color(0, 0, 1, 1));
            // A rectangle of no size puts all the ellipsoid's vertices on the same point of the
            // atlas.
            EXPECT_FLOAT_EQ(uv.x, 0.1f);
            EXPECT_FLOAT_EQ(uv.y, 0.1f);
        }
    }
    const Bounds bounds = b.bounds();
    EXPECT_NEAR(bounds.min().x, -0.5f, 1e-5f);
    EXPECT_NEAR(bounds.max().x, 4.0f, 1e-5f);
}

}  // namespace
}  // namespace loglark_content
