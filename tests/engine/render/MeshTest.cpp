/*
 * Checks the mesh builders, the rules for mesh data, combining, and the bounds renderers derive
 * from a mesh. Two helpers carry the geometry checks: one compares each triangle's winding with
 * its vertices' normals, the other checks that normals on a closed shape point outwards. The
 * builder table runs each shape through them after checking its counts and size, and the combine
 * test uses the first again on a mirrored part. The remaining tests cover refused data, the copy a
 * filter makes on request, and boxes of turned meshes and flipped sprites.
 */
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// The render world is needed only by the tests that create objects; the others work on meshes
// alone.
class MeshTest : public loglark_test::RenderTest {};

// Every triangle's winding agrees with its vertices' normals (front faces clockwise).
void ExpectWindingMatchesNormals(const Mesh& m, const std::string& what) {
    const auto& v = m.vertices();
    const auto& n = m.normals();
    const auto& t = m.triangles();
    // The loop below indexes the normals with vertex indices, so the sizes must agree first. A
    // failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(n.size(), v.size()) << what;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // For (0,0,0), (0,1,0), (1,1,0) the edges are (0,1,0) and (1,1,0), and their cross product
        // is (0,0,-1). That points at a viewer who looks along +z and sees the corners run
        // clockwise.
        const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // The cross product's length is twice the triangle's area. Near zero it has no usable
        // direction, so it is reported as degenerate and not as facing the wrong way.
        if (glm::length(face) < 1e-7f) {
            ADD_FAILURE() << what << ": degenerate triangle " << i / 3;
            continue;
        }
        // The sum is not divided by three because only the sign of the dot product matters. On
        // round shapes the vertex normals lean away from the face normal, so equality would be too
        // strict.
        const Vector3 avg = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
        EXPECT_GT(glm::dot(face, avg), 0.0f) << what << ": triangle " << i / 3 << " faces the wrong way";
    }
}

// On a closed convex shape around the origin every normal points away from the centre.
void ExpectNormalsPointOut(const Mesh& m, const std::string& what) {
    for (std::size_t i = 0; i < m.vertices().size(); ++i) {
        EXPECT_NEAR(glm::length(m.normals()[i]), 1.0f, 1e-5f) << what;
        // With the centre at the origin, a vertex's position is itself an outward direction. For
        // the 2 x 4 x 6 box, corner (1,2,3) with normal (1,0,0) gives 1; turned inward it would
        // give -1.
        EXPECT_GT(glm::dot(m.normals()[i], m.vertices()[i]), 0.0f) << what << ": vertex " << i;
    }
}

TEST_F(MeshTest, BuildersTable) {
    struct Case {
        std::string what;
        std::function<std::shared_ptr<Mesh>()> make;
        int vertices;
        int triangles;
        Vector3 size;
        // Turns on the outward check. Flat shapes through the origin must leave it false, since
        // there position and normal are at right angles and the dot product is 0.
        bool closed;
    };
    // Counts come from split vertices. A box has 6 faces of 4 corners, so 24. An 8-sided cylinder
    // has 2 x 9 side vertices, as the seam column is doubled, plus 9 for each cap: a centre and 8
    // rim points. A 12 x 6 sphere has 13 x 7 vertices and loses one triangle per column at each
    // pole. Depths with a sine arise where no rim point lies on the z axis: six points reach sin
    // 120° = 0.866, so a cylinder of radius 1 is 1.732 deep.
    const Case cases[] = {
        {"box",
         [] {
             return Mesh::CreateBox({2, 4, 6});
         },
         24,
         12,
         {2, 4, 6},
         true},
        {"cylinder with caps", [] { return Mesh::CreateCylinder(0.5f, 2, 8); }, 18 + 2 * 9, 16 + 16, {1, 2, 1}, true},
        {"cylinder without caps",
         [] { return Mesh::CreateCylinder(1, 3, 6, false); },
         14,
         12,
         {2, 3, 2 * std::sin(2 * Mathf::PI / 3)},
         false},
        {"sphere", [] { return Mesh::CreateSphere(1, 12, 6); }, 13 * 7, 12 * 6 * 2 - 2 * 12, {2, 2, 2}, true},
        {"disc", [] { return Mesh::CreateDisc(2, 10); }, 11, 10, {4, 0, 2 * 2 * std::sin(4 * Mathf::PI / 10)}, false},
        {"quad", [] { return Mesh::CreateQuad(3, 2); }, 4, 2, {3, 2, 0}, false},
    };
    for (const auto& c : cases) {
        auto m = c.make();
        EXPECT_EQ(m->vertexCount(), c.vertices) << c.what;
        EXPECT_EQ(m->triangleCount(), c.triangles) << c.what;
        EXPECT_EQ(m->uv().size(), m->vertices().size()) << c.what;
        const Vector3 size = m->bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-4f) << c.what;
        EXPECT_NEAR(size.y, c.size.y, 1e-4f) << c.what;
        EXPECT_NEAR(size.z, c.size.z, 1e-4f) << c.what;
        // The outward check further down relies on the shape being centred on the origin.
        EXPECT_NEAR(glm::length(m->bounds().center), 0.0f, 1e-4f) << c.what;
        // Comes before the winding check, which indexes the vertices without testing the range.
        for (std::uint32_t i : m->triangles()) ASSERT_LT(i, static_cast<std::uint32_t>(m->vertexCount())) << c.what;
        ExpectWindingMatchesNormals(*m, c.what);
        if (c.closed) ExpectNormalsPointOut(*m, c.what);
    }
}

TEST_F(MeshTest, FlatShapesFaceTheWayTheySay) {
    auto quad = Mesh::CreateQuad();
    for (const Vector3& n : quad->normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
    auto disc = Mesh::CreateDisc();
    for (const Vector3& n : disc->normals()) EXPECT_EQ(n, Vector3(0, 1, 0));
    // A cylinder's side normals lie flat and point away from the axis.
    auto cyl = Mesh::CreateCylinder(1, 2, 12, false);
    for (std::size_t i = 0; i < cyl->vertices().size(); ++i) {
        const Vector3 p = cyl->vertices()[i], n = cyl->normals()[i];
        EXPECT_NEAR(n.y, 0.0f, 1e-6f);
        // Leaving y out of the position gives the direction straight out from the axis at that
        // height.
        EXPECT_GT(glm::dot(n, Vector3(p.x, 0, p.z)), 0.0f);
    }
}

TEST_F(MeshTest, RecalculatedNormalsMatchTheBuilders) {
    auto sphere = Mesh::CreateSphere(1, 16, 8);
    // A copy, because RecalculateNormals() replaces the mesh's own list.
    const auto built = sphere->normals();
    sphere->RecalculateNormals();
    // The seam and pole vertices are split, so compare directions loosely, and only where a
    // triangle uses the vertex (a pole has one copy per column, not all of them used).
    std::vector<bool> used(built.size(), false);
    for (std::uint32_t i : sphere->triangles()) used[i] = true;
    for (std::size_t i = 0; i < built.size(); ++i)
        if (used[i]) {
            // A dot product of 0.9 allows about 26 degrees. A seam vertex touches triangles on one
            // side only, so its recalculated normal tilts.
            EXPECT_GT(glm::dot(built[i], sphere->normals()[i]), 0.9f) << i;
        }

    auto box = Mesh::CreateBox();
    const auto flat = box->normals();
    box->RecalculateNormals();
    // Each box face has its own four corners, so nothing is averaged across an edge and the match
    // can be close to exact.
    for (std::size_t i = 0; i < flat.size(); ++i) EXPECT_NEAR(glm::dot(flat[i], box->normals()[i]), 1.0f, 1e-5f);
}

TEST_F(MeshTest, BadDataIsRefusedAndTheMeshKept) {
    loglark_test::LogCapture log;
    Mesh m("Broken");
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    ASSERT_TRUE(m.SetTriangles({0, 1, 2}));
    // Taken after the good data went in, so that any refused call that still counted as a change
    // would show.
    const auto version = m.version();

    // Three vertices allow indices 0 to 2. The calls after it fail on count: two indices make no
    // triangle, and one normal, two UVs or one colour do not cover three vertices.
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(m.SetTriangles({0, 1}));
    EXPECT_FALSE(m.SetNormals({{0, 0, -1}}));
    EXPECT_FALSE(m.SetUVs({{0, 0}, {1, 1}}));
    EXPECT_FALSE(m.SetColors({Colors::red}));
    EXPECT_EQ(m.triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_TRUE(m.normals().empty());
    EXPECT_EQ(m.version(), version);
    EXPECT_TRUE(log.Contains("Broken"));
    EXPECT_TRUE(log.Contains("index 3"));

    // Fewer vertices drop the triangles that no longer fit.
    m.SetVertices({{0, 0, 0}, {1, 0, 0}});
    // With two vertices left, index 2 points past the end, so the triangle has to go.
    EXPECT_TRUE(m.triangles().empty());
    // Nothing here calls RecalculateBounds(), so the box must follow the new vertices by itself.
    EXPECT_EQ(m.bounds().size(), Vector3(1, 0, 0));
}

TEST_F(MeshTest, CombinePlacesEachPartAndKeepsFacesOutEvenWhenMirrored) {
    auto box = Mesh::CreateBox();
    Matrix4x4 right = glm::translate(Matrix4x4(1.0f), Vector3(2, 0, 0));
    // The scale applies first and the move second, so the box is mirrored about its own centre and
    // then spans x from -2.5 to -1.5. Mirroring reverses the winding, so Combine must turn those
    // triangles round or they would face inwards.
    Matrix4x4 mirrored = glm::scale(glm::translate(Matrix4x4(1.0f), Vector3(-2, 0, 0)), Vector3(-1, 1, 1));
    auto coloured = Mesh::CreateQuad();
    coloured->SetColors(std::vector<Color>(4, Colors::red));
    auto both = Mesh::Combine({{box, right}, {box, mirrored}, {coloured, Matrix4x4(1.0f)}});
    EXPECT_EQ(both->vertexCount(), 24 * 2 + 4);
    EXPECT_EQ(both->triangleCount(), 12 * 2 + 2);
    EXPECT_NEAR(both->bounds().min().x, -2.5f, 1e-5f);
    EXPECT_NEAR(both->bounds().max().x, 2.5f, 1e-5f);
    // One coloured part is enough to give the result a colour for all 52 vertices.
    ASSERT_EQ(both->colors().size(), static_cast<std::size_t>(both->vertexCount()));
    EXPECT_EQ(both->colors().front(), Colors::white) << "parts without colours take white";
    EXPECT_EQ(both->colors().back(), Colors::red);
    ExpectWindingMatchesNormals(*both, "combined");
    // Each box's normals still point away from its own centre.
    for (int i = 0; i < 48; ++i) {
        // Parts are laid down in order: vertices 0 to 23 are the right box, 24 to 47 the mirrored
        // one, and the quad follows.
        const Vector3 centre(i < 24 ? 2.0f : -2.0f, 0, 0);
        EXPECT_GT(glm::dot(both->normals()[static_cast<std::size_t>(i)],
                           both->vertices()[static_cast<std::size_t>(i)] - centre),
                  0.0f);
    }
}

TEST_F(MeshTest, FilterHandsOutItsOwnCopyOnlyWhenAsked) {
    auto shared = Mesh::CreateBox();
    GameObject* go = GameObject::Create("Box");
    auto* f = go->AddComponent<MeshFilter>(shared);
    EXPECT_EQ(f->sharedMesh(), shared);
    auto own = f->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->vertexCount(), shared->vertexCount());
    // Emptying the copy shows that it shares no data with the original. The filter must still hand
    // out this emptied copy afterwards, not make a new one.
    own->Clear();
    EXPECT_EQ(shared->vertexCount(), 24);
    EXPECT_EQ(f->mesh(), own);
}

}  // namespace

namespace {

TEST_F(MeshTest, RendererBoundsFollowTheTransform) {
    GameObject* go = GameObject::Create("Cube");
    go->AddComponent<MeshFilter>(Mesh::CreateBox());
    auto* r = go->AddComponent<MeshRenderer>();
    go->transform()->SetPosition({1, 2, 3});
    go->transform()->SetEulerAngles({0, 45, 0});
    go->transform()->SetLocalScale({2, 1, 2});
    const Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.center.z, 3.0f, 1e-5f);
    // Scaled to 2 wide, the half side is 1; turned by 45 degrees it reaches cos 45° + sin 45° =
    // 1.414 along x and z.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-5f) << "a turned square's box is wider";
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.z, std::sqrt(2.0f), 1e-5f);

    // A sprite's box sits on its pivot and mirrors with a flip.
    GameObject* sgo = GameObject::Create("Sprite");
    auto* s = sgo->AddComponent<SpriteRenderer>();
    // 200 x 100 pixels at 100 pixels a unit give a sprite of 2 x 1 units.
    auto sprite = Sprite::FromTexture(std::make_shared<Texture>("t", 200, 100), 100.0f);
    sprite->pivot = {0.0f, 0.0f};
    s->SetSprite(sprite);
    EXPECT_EQ(s->localBounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(s->localBounds().max(), Vector3(2, 1, 0));
    // The flip mirrors about the pivot, not the sprite's middle, so with the pivot at the left
    // edge the box jumps from 0..2 to -2..0.
    s->SetFlipX(true);
    EXPECT_EQ(s->localBounds().min(), Vector3(-2, 0, 0));
    EXPECT_EQ(s->localBounds().max(), Vector3(0, 1, 0));
    sgo->transform()->SetPosition({10, 0, 0});
    // The flipped box is centred at x = -1, and the object's move adds 10.
    EXPECT_NEAR(s->bounds().center.x, 9.0f, 1e-5f);
}

}  // namespace
