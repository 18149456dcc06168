/*
 * Checks when objects are told that they came into or left the cameras' view. Tests build cubes
 * carrying a probe that logs its messages, change something, and step a frame; the visibility pass
 * at the end of that frame compares what is seen now with before and sends the messages.
 * Expectations compare the probe's whole log, so a repeated or extra message fails as surely as a
 * missing one. Camera masks, enabled states, several renderers on one object and destruction
 * during the messages are covered in turn.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// Records the visibility messages its object receives.
class VisibilityProbe : public Component {
public:
    // Kept in order and never cleared, so each expectation lists the full history up to that
    // point.
    std::vector<std::string> events;
    void OnBecameVisible() override { events.push_back("visible"); }
    void OnBecameInvisible() override { events.push_back("invisible"); }
};

// Sets a camera at z = -10 looking along +z, so cubes near the origin are in view and those well
// below z = -10 are behind it.
class VisibilityTest : public loglark_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        cube = Mesh::CreateBox();
    }

    // A unit cube with a probe, at `position` on `layer`.
    VisibilityProbe* MakeCube(const Vector3& position, int layer = 0) {
        GameObject* go = GameObject::Create("Cube");
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        go->AddComponent<MeshFilter>(cube);
        go->AddComponent<MeshRenderer>();
        // The probe is returned because tests read its log; the object, transform and renderer can
        // be reached from it.
        return go->AddComponent<VisibilityProbe>();
    }

    Camera* camera = nullptr;
    // One mesh shared by the cubes, so a test must not edit it in place.
    std::shared_ptr<Mesh> cube;
};

using Events = std::vector<std::string>;

TEST_F(VisibilityTest, VisibleOnceOnTheFirstFrameSeenThenInvisibleWhenItLeaves) {
    VisibilityProbe* probe = MakeCube({0, 0, 0});
    // Messages are sent by the frame's visibility pass, so nothing is logged before a step.
    StepFrame();
    EXPECT_EQ(probe->events, Events{"visible"});
    EXPECT_TRUE(probe->GetComponent<MeshRenderer>()->isVisible());

    StepFrames(5);
    EXPECT_EQ(probe->events, Events{"visible"}) << "staying in view sends nothing more";

    probe->transform()->SetPosition({0, 0, -50});  // behind the camera
    StepFrame();
    EXPECT_EQ(probe->events, (Events{"visible", "invisible"}));
    EXPECT_FALSE(probe->GetComponent<MeshRenderer>()->isVisible());

    probe->transform()->SetPosition({0, 0, 5});
    StepFrame();
    EXPECT_EQ(probe->events, (Events{"visible", "invisible", "visible"}));
}

TEST_F(VisibilityTest, CullingMaskDecidesWhichCameraSeesALayer) {
    // Bit n of the mask stands for layer n. Both cubes lie within the view, so only their layers
    // can set them apart.
    camera->SetCullingMask(1u << 5);  // the UI layer only
    VisibilityProbe* world = MakeCube({0, 0, 0}, 0);
    VisibilityProbe* ui = MakeCube({1, 0, 0}, 5);
    StepFrame();
    EXPECT_TRUE(world->events.empty());
    EXPECT_EQ(ui->events, Events{"visible"});

    // A second camera for the world layer.
    GameObject* go = GameObject::Create("WorldCam");
    go->transform()->SetPosition({0, 0, -10});
    go->AddComponent<Camera>()->SetCullingMask(1u << 0);
    StepFrame();
    EXPECT_EQ(world->events, Events{"visible"});
    // The UI cube was already seen by the first camera, and adding another camera must not
    // announce it again.
    EXPECT_EQ(ui->events, Events{"visible"});

    // Moving the object to an unseen layer counts as leaving the view.
    world->gameObject()->SetLayer(8);
    // Layer 8 is in neither camera's mask (bits 5 and 0), so the cube is lost without having
    // moved.
    StepFrame();
    EXPECT_EQ(world->events, (Events{"visible", "invisible"}));
}

TEST_F(VisibilityTest, NoCameraOrADisabledCameraSeesNothing) {
    camera->SetEnabled(false);
    VisibilityProbe* probe = MakeCube({0, 0, 0});
    // Several frames, to show that no message turns up late either.
    StepFrames(3);
    EXPECT_TRUE(probe->events.empty());
    camera->SetEnabled(true);
    StepFrame();
    EXPECT_EQ(probe->events, Events{"visible"});
    // Hiding the camera's object must count the same as disabling the camera. The cube's own
    // object stays active, so it does hear that it left the view.
    camera->gameObject()->SetActive(false);
    StepFrame();
    EXPECT_EQ(probe->events, (Events{"visible", "invisible"}));
}

TEST_F(VisibilityTest, SwitchingTheRendererOffIsLeavingTheViewButHidingTheObjectSendsNothing) {
    VisibilityProbe* probe = MakeCube({0, 0, 0});
    StepFrame();
    MeshRenderer* r = probe->GetComponent<MeshRenderer>();
    // Only the renderer is off; the probe beside it is still awake and gets the message.
    r->SetEnabled(false);
    StepFrame();
    EXPECT_EQ(probe->events, (Events{"visible", "invisible"}));
    r->SetEnabled(true);
    StepFrame();
    EXPECT_EQ(probe->events, (Events{"visible", "invisible", "visible"}));

    // A hidden object's components are asleep: nothing is sent to them, then or later.
    probe->gameObject()->SetActive(false);
    StepFrames(2);
    // No "invisible" was logged for the two hidden frames.
    EXPECT_EQ(probe->events.size(), 3u);
    probe->gameObject()->SetActive(true);
    StepFrame();
    // The log now holds two "visible" in a row. A component that pairs the two messages must allow
    // for this after its object was hidden.
    EXPECT_EQ(probe->events, (Events{"visible", "invisible", "visible", "visible"}));
}

TEST_F(VisibilityTest, AnObjectWithTwoRenderersIsSeenWhileEitherIsSeen) {
    VisibilityProbe* probe = MakeCube({0, 0, 0});
    GameObject* go = probe->gameObject();
    // Visibility is kept per renderer but told per object: "visible" when the first renderer is
    // seen, "invisible" when the last is lost.
    auto* sprite = go->AddComponent<SpriteRenderer>();
    auto tex = std::make_shared<Texture>("t", 100, 100);
    sprite->SetSprite(Sprite::FromTexture(tex));
    StepFrame();
    EXPECT_EQ(probe->events, Events{"visible"}) << "two renderers seeing together: one message";

    go->GetComponent<MeshRenderer>()->SetEnabled(false);
    StepFrame();
    EXPECT_EQ(probe->events, Events{"visible"}) << "the sprite is still seen";

    // The sprite renderer stays enabled; having no sprite is enough to count as unseen.
    sprite->SetSprite(nullptr);  // nothing left to draw
    StepFrame();
    EXPECT_EQ(probe->events, (Events{"visible", "invisible"}));
}

TEST_F(VisibilityTest, OnlyTheRenderersOwnObjectHearsAndDestroyedObjectsAreSkipped) {
    VisibilityProbe* parentProbe = MakeCube({0, 0, 0});
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parentProbe->transform());
    // The child has a probe but no renderer, so a message in its log could only have been passed
    // down from the parent.
    auto* childProbe = child->AddComponent<VisibilityProbe>();
    StepFrame();
    EXPECT_EQ(parentProbe->events, Events{"visible"});
    EXPECT_TRUE(childProbe->events.empty());

    // Destroyed in the frame it would leave the view: no message to a dying object, no crash.
    VisibilityProbe* doomed = MakeCube({3, 0, 0});
    StepFrame();
    ASSERT_EQ(doomed->events, Events{"visible"});
    // The doomed probe goes with its object, so it is not read after this; what is left to check
    // is that the frames run and the parent hears nothing new.
    Destroy(doomed->gameObject());
    StepFrames(2);
    EXPECT_EQ(parentProbe->events, Events{"visible"});
}

// Destroying an object from inside a message changes the set of renderers while messages are going
// out, so the pass must cope with entries that vanish under it.
TEST_F(VisibilityTest, AHookThatDestroysObjectsDuringTheMessagesIsSafe) {
    // A probe that destroys another seen object the moment it becomes visible.
    struct Destroyer : public Component {
        GameObject* victim = nullptr;
        void OnBecameVisible() override {
            if (victim) DestroyImmediate(victim);
            // Cleared so that becoming visible again cannot destroy through a dangling pointer.
            victim = nullptr;
        }
    };
    VisibilityProbe* a = MakeCube({0, 0, 0});
    VisibilityProbe* b = MakeCube({2, 0, 0});
    a->gameObject()->AddComponent<Destroyer>()->victim = b->gameObject();
    // A Ref reads null once its object is destroyed, whereas b is a plain pointer and must not be
    // used after the step. Whether b heard "visible" first is left open.
    Ref<GameObject> bRef = b->gameObject();
    StepFrame();
    EXPECT_EQ(a->events, Events{"visible"});
    EXPECT_EQ(bRef.get(), nullptr);
    // A further frame shows that nothing left over from the destroyed cube is touched.
    StepFrame();
}

}  // namespace

namespace {

// A renderer is seen only while it has something to draw and a camera draws its layer: the
// content, the mesh's triangles and the masks are looked at afresh each frame.
TEST_F(VisibilityTest, ContentAndLayersComeAndGoFrameByFrame) {
    GameObject* go = GameObject::Create("Piece");
    auto* probe = go->AddComponent<VisibilityProbe>();
    go->AddComponent<MeshRenderer>();
    // Starts with no vertices and no triangles; the steps fill and empty this same object while
    // the filter holds it.
    auto mesh = std::make_shared<Mesh>();
    struct Step {
        const char* what;
        std::function<void()> apply;
        // The whole log expected after the step, not just what the step adds.
        Events events;
    };
    // The steps run on one object and build on each other, so their order matters: the layer step,
    // for one, needs the mesh emptied just before so that the cube starts out unseen.
    const std::vector<Step> steps = {
        {"no filter: nothing to draw", [] {}, {}},
        {"a filter with an empty mesh", [&] { go->AddComponent<MeshFilter>(mesh); }, {}},
        {"the mesh gets its triangles in place",
         [&] {
             const auto box = Mesh::CreateBox();
             // Vertices go in first because SetTriangles refuses indices that have no vertex yet.
             mesh->SetVertices(box->vertices());
             mesh->SetTriangles(box->triangles());
         },
         {"visible"}},
        {"the mesh is emptied", [&] { mesh->Clear(); }, {"visible", "invisible"}},
        {"a full mesh on a layer the camera leaves out",
         [&] {
             go->GetComponent<MeshFilter>()->SetSharedMesh(cube);
             go->SetLayer(5);
             // The mask takes in every layer but 5. The mesh is full again, so the layer alone
             // keeps the object unseen and the log does not grow.
             camera->SetCullingMask(~(1u << 5));
         },
         {"visible", "invisible"}},
        {"the camera takes the layer in",
         [&] { camera->SetCullingMask(1u << 5); },
         {"visible", "invisible", "visible"}},
        {"the filter goes",
         [&] { DestroyImmediate(go->GetComponent<MeshFilter>()); },
         {"visible", "invisible", "visible", "invisible"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.apply();
        // One frame per step: a change has to show in the very next visibility pass.
        StepFrame();
        EXPECT_EQ(probe->events, s.events);
    }
}

}  // namespace
