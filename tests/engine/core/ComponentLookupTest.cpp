#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// GetComponent keeps its last answers: each way the answer can change must be seen at once.
class Part : public Component {};
class Wheel : public Part {};
class Bell : public Component {};
struct Ringer {
    virtual ~Ringer() = default;
    virtual int Ring() const = 0;
};
// An interface that is not the first base: the pointer handed out must be the interface's.
class Horn : public Component, public Ringer {
public:
    int Ring() const override { return 7; }
};
class Watcher : public Component {
public:
    Part** seen = nullptr;
    void OnDestroy() override { *seen = GetComponent<Part>(); }
};

class ComponentLookupTest : public loglark_test::EngineTest {};

TEST_F(ComponentLookupTest, AnswersFollowEveryChangeOfTheComponents) {
    GameObject* go = GameObject::Create("cart");
    EXPECT_EQ(go->GetComponent<Part>(), nullptr);
    auto* wheel = go->AddComponent<Wheel>();
    EXPECT_EQ(go->GetComponent<Part>(), wheel) << "a component added after a failed lookup";
    auto* part = go->AddComponent<Part>();
    // Several kinds asked in turn, more than are kept at once.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(go->GetComponent<Part>(), wheel);
        EXPECT_EQ(go->GetComponent<Wheel>(), wheel);
        EXPECT_EQ(go->GetComponent<Bell>(), nullptr);
        EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
        EXPECT_EQ(go->GetComponent<Ringer>(), nullptr);
    }
    auto* horn = go->AddComponent<Horn>();
    Ringer* ringer = go->GetComponent<Ringer>();
    ASSERT_EQ(ringer, static_cast<Ringer*>(horn));
    EXPECT_EQ(go->GetComponent<Ringer>()->Ring(), 7);

    DestroyImmediate(wheel);
    EXPECT_EQ(go->GetComponent<Part>(), part) << "the one found is gone: the next one";
    EXPECT_EQ(go->GetComponent<Wheel>(), nullptr);
    Destroy(part);  // due at the end of the frame: still there until then
    EXPECT_EQ(go->GetComponent<Part>(), part);
    World::EndFrame();
    EXPECT_EQ(go->GetComponent<Part>(), nullptr);

    // While an object is being destroyed its components die one by one: a sibling's OnDestroy
    // no longer finds the dead.
    GameObject* other = GameObject::Create("other");
    auto* watcher = other->AddComponent<Watcher>();
    Part* seenAtDestroy = nullptr;
    watcher->seen = &seenAtDestroy;
    auto* otherPart = other->AddComponent<Part>();
    EXPECT_EQ(other->GetComponent<Part>(), otherPart);
    DestroyImmediate(other);
    EXPECT_EQ(seenAtDestroy, otherPart) << "every component hears OnDestroy before any dies";
}

}  // namespace
