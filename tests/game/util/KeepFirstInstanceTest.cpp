// The managers kept across scenes: a second of a kind goes, the first stays the instance and
// is kept across loads; once the first is gone the next one made takes its place.
#include <gtest/gtest.h>

#include "game/progress/ScoreManager.h"
#include "game/util/SingleInstance.h"
#include "tests/support/EngineFixture.h"

using namespace loglark;

namespace {

class Keeper : public Component {
public:
    static inline Ref<Keeper> Instance;
    void Awake() override { KeepFirstInstance(Instance, this, mDuplicate); }
    void OnDestroy() override {
        if (mDuplicate) return;
        if (Instance.get() == this) Instance = nullptr;
    }
    bool duplicate() const { return mDuplicate; }

private:
    bool mDuplicate = false;
};

class KeepFirstInstanceTest : public loglark_test::EngineTest {};

TEST_F(KeepFirstInstanceTest, TheSecondOfAKindGoesAndTheFirstStays) {
    GameObject* first = GameObject::Create("first");
    Keeper* kept = first->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance.get(), kept);
    EXPECT_FALSE(kept->duplicate());
    EXPECT_TRUE(first->keptAcrossLoads());

    GameObject* second = GameObject::Create("second");
    Ref<GameObject> secondRef(second);
    Keeper* extra = second->AddComponent<Keeper>();
    EXPECT_TRUE(extra->duplicate());
    EXPECT_FALSE(second->keptAcrossLoads());
    loglark_test::StepCoreFrame();
    EXPECT_FALSE(secondRef) << "the duplicate's object is destroyed at the end of the frame";
    EXPECT_EQ(Keeper::Instance.get(), kept) << "its going leaves the first the instance";

    DestroyImmediate(first);
    EXPECT_FALSE(Keeper::Instance);
    Keeper* next = GameObject::Create("next")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance.get(), next);
    EXPECT_FALSE(next->duplicate());
    DestroyImmediate(next->gameObject());
}

// A real manager: the score of the first survives a second being placed.
TEST_F(KeepFirstInstanceTest, ASecondScoreManagerLeavesTheFirstsScore) {
    ScoreManager* first = GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    loglark_test::StepCoreFrame();
    first->SetScore_NoEvent(42);
    GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    loglark_test::StepCoreFrames(2);
    ASSERT_EQ(ScoreManager::Instance.get(), first);
    EXPECT_EQ(ScoreManager::Instance->Score(), 42);
    DestroyImmediate(first->gameObject());
    EXPECT_FALSE(ScoreManager::Instance);
}

}  // namespace
