// A mesh renderer keeps its world box between frames: every way the box can change (the
// object or a parent moving, the mesh edited in place or swapped, the filter gone) must show
// in the next box and in what the cameras see.

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// The counts only rise, so a test reads them as running totals: going into view, out and back in
// leaves seen at 2 and unseen at 1.
class SeenProbe : public Component {
public:
    int seen = 0, unseen = 0;
    void OnBecameVisible() override { ++seen; }
    void OnBecameInvisible() override { ++unseen; }
};

// Puts a cube under a parent, in view of a camera at z = -10, so that its box can be changed
// through the cube, the parent or the mesh.
class BoundsCacheTest : public loglark_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        GameObject* cam = GameObject::Create("Camera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        parent = GameObject::Create("Parent");
        cube = GameObject::Create("Cube");
        // With false the cube keeps its local place, so it sits at the parent's origin and follows
        // the parent from there.
        cube->transform()->SetParent(parent->transform(), false);
        filter = cube->AddComponent<MeshFilter>(Mesh::CreateBox());
        renderer = cube->AddComponent<MeshRenderer>();
        probe = cube->AddComponent<SeenProbe>();
    }

    // The box a renderer would report if it kept nothing.
    Bounds Fresh() const {
        // The filter is looked up on the object, not taken from the filter field, because that
        // pointer dangles once a case has destroyed the component.
        const Mesh* m =
            cube->GetComponent<MeshFilter>() ? cube->GetComponent<MeshFilter>()->sharedMesh().get() : nullptr;
        // Without a mesh the expected box has no size and sits at the object's position.
        if (!m) return Bounds(cube->transform()->position(), Vector3(0));
        return m->bounds().Transformed(cube->transform()->localToWorldMatrix());
    }

public:
    // Public because the case lambdas reach these through a BoundsCacheTest&: a TEST_F body is a
    // derived class and may not use protected members through a reference to its base.
    GameObject* parent = nullptr;
    GameObject* cube = nullptr;
    MeshFilter* filter = nullptr;
    MeshRenderer* renderer = nullptr;
    SeenProbe* probe = nullptr;
};

TEST_F(BoundsCacheTest, EveryChangeOfTheBoxShowsInTheNextOne) {
    struct Case {
        std::string what;
        std::function<void(BoundsCacheTest&)> change;
    };
    const std::vector<Case> cases = {
        {"the object moves",
         [](BoundsCacheTest& t) {
             t.cube->transform()->SetLocalPosition({1, 2, 3});
         }},
        {"the object turns",
         [](BoundsCacheTest& t) {
             t.cube->transform()->SetLocalEulerAngles({0, 45, 0});
         }},
        {"the object grows",
         [](BoundsCacheTest& t) {
             t.cube->transform()->SetLocalScale({2, 3, 4});
         }},
        {"the parent moves",
         [](BoundsCacheTest& t) {
             t.parent->transform()->SetPosition({-4, 0, 0});
         }},
        {"the parent turns",
         [](BoundsCacheTest& t) {
             t.parent->transform()->Rotate({90, 0, 0});
         }},
        {"the object changes parent",
         [](BoundsCacheTest& t) {
             GameObject* other = GameObject::Create("Other");
             other->transform()->SetPosition({0, 5, 0});
             // The local position is kept, so the cube lands at (0, 5, 0). If its world position
             // were kept instead, the box would stay where it was.
             t.cube->transform()->SetParent(other->transform(), false);
         }},
        {"the mesh is edited in place",
         [](BoundsCacheTest& t) {
             std::shared_ptr<Mesh> own = t.filter->mesh();
             std::vector<Vector3> v = own->vertices();
             // Scaling the vertices about the origin takes the unit box from 1 to 3 on each side,
             // while the transform stays as it was.
             for (Vector3& p : v) p *= 3.0f;
             own->SetVertices(v);
             own->RecalculateBounds();
         }},
        {"a vertex is added beyond the box",
         [](BoundsCacheTest& t) {
             std::shared_ptr<Mesh> own = t.filter->mesh();
             std::vector<Vector3> v = own->vertices();
             // The top of the box goes from y = 0.5 to y = 9.
             v.push_back({0, 9, 0});
             own->SetVertices(v);  // no triangle uses it, but the box takes it in
             own->RecalculateBounds();
         }},
        {"the mesh is swapped",
         [](BoundsCacheTest& t) {
             t.filter->SetSharedMesh(Mesh::CreateBox({5, 1, 1}));
         }},
        {"the filter is destroyed", [](BoundsCacheTest& t) { DestroyImmediate(t.filter); }},
        {"a filter is added after the renderer",
         [](BoundsCacheTest& t) {
             // Asking for the box while no filter exists gives the renderer a chance to keep the
             // empty answer. The filter added next must still be noticed.
             DestroyImmediate(t.filter);
             (void)t.renderer->bounds();
             t.filter = t.cube->AddComponent<MeshFilter>(Mesh::CreateBox({1, 7, 1}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest sets the fixture up once per test, not per case, so the world is rebuilt here.
        // Otherwise each change would pile on the ones before it.
        TearDown();
        SetUp();
        StepFrame();
        // This call makes the renderer work out its box before the change, so that there is a kept
        // one that could go stale.
        const Bounds before = renderer->bounds();
        c.change(*this);
        const Bounds after = renderer->bounds();
        EXPECT_EQ(after, Fresh());
        // Had the change left the box alone, a stale box would also equal Fresh() and the check
        // above would prove nothing.
        EXPECT_FALSE(after == before) << "the change must move the box";
        EXPECT_EQ(renderer->bounds(), after) << "asked again, the same box";
    }
}

TEST_F(BoundsCacheTest, WhatTheCamerasSeeFollowsTheKeptBox) {
    StepFrame();
    EXPECT_EQ(probe->seen, 1);
    parent->transform()->SetPosition({0, 0, -30});  // behind the camera, by the parent
    StepFrame();
    EXPECT_EQ(probe->unseen, 1);
    parent->transform()->SetPosition({0, 0, 0});
    StepFrame();
    EXPECT_EQ(probe->seen, 2);
    // Moved out of view by its own mesh growing far to one side only.
    std::shared_ptr<Mesh> own = filter->mesh();
    std::vector<Vector3> v = own->vertices();
    // The transform stays at the origin, in front of the camera. Only the mesh's box moves, to
    // about z = -40, so the cube leaves view through its mesh alone.
    for (Vector3& p : v) p += Vector3(0, 0, -40);
    own->SetVertices(v);
    own->RecalculateBounds();
    StepFrame();
    EXPECT_EQ(probe->unseen, 2);
}

}  // namespace
