/*
 * Checks how the static pair lastScene and preScene follows scene starts. Each start destroys the
 * old scene's objects and builds a new SceneInfo, and the pair shifts once the core loop has
 * stepped.
 */
#include "game/rules/SceneCarry.h"
#include "game/rules/SceneInfo.h"
#include "tests/support/EngineFixture.h"

using namespace loglark;

class SceneInfoTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneCarry::ResetAll();
    }
    static void StartScene(eScene s) {
        World::DestroySceneObjects();
        BuildScope build;
        GameObject::Create("SceneInfo")->AddComponent<SceneInfo>()->scene = s;
    }
};

TEST_F(SceneInfoTest, StartingSceneShiftsLastToPrevious) {
    StartScene(eScene::Logo);
    EXPECT_EQ(SceneInfo::lastScene, eScene::Null);  // not before the scene starts
    loglark_test::StepCoreFrame();
    EXPECT_EQ(SceneInfo::lastScene, eScene::Logo);
    EXPECT_EQ(SceneInfo::preScene, eScene::Null);

    StartScene(eScene::Main);
    loglark_test::StepCoreFrame();
    EXPECT_EQ(SceneInfo::lastScene, eScene::Main);
    EXPECT_EQ(SceneInfo::preScene, eScene::Logo);

    StartScene(eScene::CharacterSelection);
    // Three frames instead of one: a shift repeated on the later frames would leave preScene at
    // CharacterSelection, not Main.
    loglark_test::StepCoreFrames(3);
    EXPECT_EQ(SceneInfo::lastScene, eScene::CharacterSelection);
    EXPECT_EQ(SceneInfo::preScene, eScene::Main);
}
