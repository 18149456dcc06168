/*
 * Checks that switching painting off changes the pixels and nothing else. One test draws on a
 * Painter directly; the other builds the looks of each map painted and blank, flattens both object
 * trees into a Shape and compares them. The paint switch and the LookCache are shared by the whole
 * process, so the fixture and ShapeOf reset them around the builds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/world/BackdropLook.h"
#include "content/world/BranchLook.h"
#include "content/world/CoinLook.h"
#include "content/world/LookCache.h"
#include "content/world/Painter.h"
#include "content/world/TrunkLook.h"
#include "content/world/WorldMetrics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/content/looks/LookTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace loglark_content {
namespace {

using namespace engine;

class BlankPicturesTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LookCache::Reset();
    }
    void TearDown() override {
        // A build that throws leaves ShapeOf before it turns painting back on, so the switch is
        // restored here too, or later tests would paint blanks.
        Painter::SetPaintsPixels(true);
        LookCache::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(BlankPicturesTest, ABlankPainterKeepsItsSizeAndSkipsItsStrokes) {
    const Color fill(0.2f, 0.4f, 0.6f, 1.0f);
    Painter::SetPaintsPixels(false);
    Painter blank(8, 4, fill);
    Painter::SetPaintsPixels(true);  // a painter stays as it was made
    EXPECT_TRUE(blank.blank());
    bool shaded = false;
    blank.Shade([&](float, float, Color&) { shaded = true; });
    blank.Disc(4, 2, 3, Color(1, 0, 0, 1));
    blank.Line(0, 0, 8, 4, 2, Color(0, 1, 0, 1));
    EXPECT_FALSE(shaded);
    // The blank painter still answers with its fill colour, while the texture made from it below
    // reads white.
    EXPECT_EQ(blank.Get(4, 2), fill);
    const auto texture = blank.ToTexture("Blank", WrapMode::Repeat, FilterMode::Point);
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(texture->height(), 4);
    EXPECT_EQ(texture->wrapMode, WrapMode::Repeat);
    EXPECT_EQ(texture->filterMode, FilterMode::Point);
    EXPECT_EQ(texture->GetPixel(4, 2), Color(1, 1, 1, 1));

    Painter painted(8, 4, fill);
    EXPECT_FALSE(painted.blank());
    // `shaded` is still false at this point, so only this call can set it.
    painted.Shade([&](float, float, Color&) { shaded = true; });
    // The pixel at (4, 2) lies well inside the radius of 3 and the red is opaque, so it replaces
    // the fill completely.
    painted.Disc(4, 2, 3, Color(1, 0, 0, 1));
    EXPECT_TRUE(shaded);
    EXPECT_EQ(painted.Get(4, 2), Color(1, 0, 0, 1));
    EXPECT_EQ(painted.ToTexture("Painted")->GetPixel(4, 2), Color(1, 0, 0, 1));
}

// What a look puts into the world apart from its pixels: the meshes, the drawn box, and each
// sprite's rect, pivot, size in the world and texture size.
struct Shape {
    std::vector<std::uint64_t> meshes;
    // Eleven values for each sprite, two more if it has a texture, and at the end six for the
    // drawn box of the whole look. A look with one textured sprite gives 11 + 2 + 6 = 19.
    std::vector<float> numbers;
    // Kept apart from the numbers because these are expected to differ between a painted and a
    // blank build.
    std::vector<std::uint64_t> textures;
};

// Visits an object before its children, and the children in index order, so two builds of the same
// tree fill the lists in the same order and can be compared place by place. Objects without a mesh
// or sprite add nothing.
void Collect(const GameObject& go, Shape& s) {
    if (const auto* f = go.GetComponent<MeshFilter>(); f && f->sharedMesh())
        s.meshes.push_back(test::Fingerprint(*f->sharedMesh()));
    if (const auto* r = go.GetComponent<SpriteRenderer>(); r && r->sprite()) {
        const Sprite& sp = *r->sprite();
        const Bounds b = r->localBounds();
        s.numbers.insert(s.numbers.end(), {sp.rect.x, sp.rect.y, sp.rect.width, sp.rect.height, sp.pivot.x, sp.pivot.y,
                                           sp.pixelsPerUnit, b.center.x, b.center.y, b.extents.x, b.extents.y});
        if (sp.texture) {
            s.numbers.push_back(static_cast<float>(sp.texture->width()));
            s.numbers.push_back(static_cast<float>(sp.texture->height()));
            s.textures.push_back(test::Fingerprint(*sp.texture));
        }
    }
    for (int i = 0; i < go.childCount(); ++i) Collect(*go.child(i), s);
}

Shape ShapeOf(bool paint, const std::function<void(GameObject*)>& build) {
    // Without this the second build could be handed the pictures cached by the first, and painted
    // and blank would come out alike.
    LookCache::Reset();
    Painter::SetPaintsPixels(paint);
    GameObject* root = GameObject::Create("Look");
    build(root);
    Shape s;
    Collect(*root, s);
    // The box has to be measured while the objects still exist, so this comes before the root is
    // destroyed.
    const Bounds b = test::DrawnBounds(*root);
    s.numbers.insert(s.numbers.end(), {b.center.x, b.center.y, b.center.z, b.extents.x, b.extents.y, b.extents.z});
    DestroyImmediate(root);
    Painter::SetPaintsPixels(true);
    return s;
}

TEST_F(BlankPicturesTest, BlankLooksPutTheSameThingsIntoTheWorld) {
    for (int c = 1; c <= WorldMetrics::kConceptCount; ++c) {
        SCOPED_TRACE("map " + std::to_string(c));
        const std::vector<std::pair<std::string, std::function<void(GameObject*)>>> looks = {
            {"trunk", [c](GameObject* g) { TrunkLook::Build(c, g); }},
            {"branch", [c](GameObject* g) { BranchLook::Build(c, 0, g); }},
            {"backdrop", [c](GameObject* g) { BackdropLook::Build(c, g); }},
            {"coin", [](GameObject* g) { CoinLook::BuildCoin(g); }},
        };
        for (const auto& [name, build] : looks) {
            SCOPED_TRACE(name);
            // The painted build is finished and destroyed before the blank one starts, as both go
            // through the same switch and cache.
            const Shape painted = ShapeOf(true, build), blank = ShapeOf(false, build);
            EXPECT_EQ(blank.meshes, painted.meshes);
            // Compared as exact floats: both builds should run the same arithmetic, so even a tiny
            // difference means that the layout depends on painting.
            EXPECT_EQ(blank.numbers, painted.numbers);
            // An assertion, since the loop below indexes both lists by the length of one. The loop
            // then expects each pair of textures to differ, which shows that the blank build
            // really did skip its painting.
            ASSERT_EQ(blank.textures.size(), painted.textures.size());
            for (std::size_t i = 0; i < blank.textures.size(); ++i) EXPECT_NE(blank.textures[i], painted.textures[i]);
        }
    }
}

}  // namespace
}  // namespace loglark_content
