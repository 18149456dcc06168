// The collection scenes through the real game, headless: the character carousel keeps the
// selection across scene loads, both scenes go back to Main (the lantern one at once when Main
// was never shown), the shop opens over a carousel, and the result screen of a run shows the
// rewards of the achievements completed in it.

#include <gtest/gtest.h>

#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "game/collection/CharacterScroller.h"
#include "game/collection/ItemScroller.h"
#include "game/data/Chart_Character.h"
#include "game/data/Chart_Item.h"
#include "game/flow/GameManager.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/Character.h"
#include "game/progress/CharacterManager.h"
#include "game/progress/ItemManager.h"
#include "game/rules/Const.h"
#include "game/rules/GameMessage.h"
#include "game/runner/PlayerController.h"
#include "game/services/CommonSystem.h"
#include "game/ui/results/UiResultRewardBox.h"
#include "game/ui/run/UiMainCoin.h"
#include "game/ui/shop/UiShop.h"
#include "game/ui/shop/UiShopItem.h"
#include "tests/scenes/SceneTestSupport.h"

namespace {

using namespace engine;
using namespace loglark;

// Loads the carousel scenes by name and checks which scene is active after each choice, purchase
// or back key. Load finishes a scene change at once, while changes the game asks for itself are
// given a few frames. What must outlive a scene is kept in PlayerPrefs or in the static
// GameManager::isVisitedScene, which the fixture clears on both sides of each test. The last test
// stays in Main and follows achievements from the run to the reward box.
class CollectionScenesTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        StartGame(backend, 7);
        // The flag is static and outlives scenes and fixtures; left true by an earlier test, it
        // would let the lantern scene open without Main.
        GameManager::isVisitedScene = false;
    }
    void TearDown() override {
        GameManager::isVisitedScene = false;
        SceneTest::TearDown();
    }

    void Load(const char* scene) {
        SceneManager::LoadScene(scene);
        SceneManager::ProcessPendingLoad();
        Frames(2);
    }
    static std::string Current() { return SceneManager::GetActiveScene().name; }
    // Key down and key up go into separate frames, so that the game sees the key held for one
    // frame; the two frames after it leave room for a scene change.
    void PressBack() {
        Input::QueueEvent(InputEvent::KeyDownEvent(KeyCode::Escape));
        Frames(1);
        Input::QueueEvent(InputEvent::KeyUpEvent(KeyCode::Escape));
        Frames(2);
    }
    // Reads the id from the character in the middle of the carousel, not from the stored
    // selection, so a test can compare the two.
    static int CentredId() {
        return CharacterScroller::ins->currentCharacter->GetComponentInChildren<Character>()->data.id;
    }

    HeadlessBackend backend{1280, 720};
};

TEST_F(CollectionScenesTest, TheSelectedCharacterSurvivesTheSceneLoads) {
    // Character 5 is marked as owned before the scene loads, so that it can be selected.
    PlayerPrefs::SetInt(Const::CharHasKey(5), 1);
    Load("CharacterSelection");
    ASSERT_TRUE(CharacterScroller::ins);
    // One carousel entry for each row of the character chart, owned or not.
    EXPECT_EQ(CharacterScroller::ins->listCharacter.size(), Chart_Character::dic().size());
    EXPECT_EQ(CentredId(), 1);
    EXPECT_TRUE(UiMainCoin::ins && UiMainCoin::ins->isBroughtIn()) << "the coin counter is shown";
    // Four steps from id 1 pass 2, 3 and 4 and end on 5; the 30 frames let each move settle before
    // the next press.
    for (int i = 0; i < 4; ++i) {
        CharacterScroller::ins->Btn_Next();
        Frames(30);
    }
    ASSERT_EQ(CentredId(), 5);
    CharacterScroller::ins->SelectButton();
    Frames(2);
    EXPECT_EQ(Current(), "Main");
    // The selection has to be in the store by now, as the carousel loaded later starts from it.
    EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_CURRENT_CHARACTER_KEY), 5);
    Frames(150);
    Load("CharacterSelection");
    EXPECT_EQ(CentredId(), 5) << "back on the carousel, the selection is where it starts";
    Frames(30);  // the coin counter's fade holds the input blind
    PressBack();
    EXPECT_EQ(Current(), "Main");
}

TEST_F(CollectionScenesTest, TheShopOpensOverTheCarouselAndItsBonusShowsThere) {
    Load("CharacterSelection");
    CommonSystem::OpenShop();
    Frames(30);
    ASSERT_TRUE(UiShop::ins && UiShop::ins->isBroughtIn());
    UiShop::ins->items.at(1)->Btn_Purchase();
    Frames(30);
    EXPECT_TRUE(CharacterManager::HasChar(Const::CharIndex_Inapp));
    // Ids start at 1 and the list at 0, so the character with id n is at n - 1. The carousel was
    // built before the purchase and must show the unlock without a reload.
    const Character* bonus =
        CharacterScroller::ins->listCharacter.at(Const::CharIndex_Inapp - 1)->GetComponentInChildren<Character>();
    EXPECT_TRUE(bonus->IsUnlocked());
    PressBack();  // closes the message first
    Frames(30);
    EXPECT_EQ(Current(), "CharacterSelection") << "the back key closes windows before it leaves";
}

TEST_F(CollectionScenesTest, TheLanternSceneNeedsMainToHaveBeenShown) {
    // Opened while isVisitedScene is still false; the second load below finds it true, because
    // Main has been on screen in between.
    Load("ItemSelection");
    Frames(2);
    EXPECT_EQ(Current(), "Main") << "opened first, it goes to Main at once";
    Frames(150);
    ASSERT_TRUE(GameManager::isVisitedScene);
    Load("ItemSelection");
    EXPECT_EQ(Current(), "ItemSelection");
    ASSERT_TRUE(ItemScroller::ins);
    EXPECT_EQ(ItemScroller::ins->listLightItem.size(), Chart_Item::dic().size());
    Frames(30);
    PressBack();
    EXPECT_EQ(Current(), "Main");
}

TEST_F(CollectionScenesTest, TheResultScreenShowsTheRewardsOfTheRun) {
    Load("Main");
    Frames(150);
    // A plain pointer is enough here: no scene is loaded after this, so the manager lives to the
    // end of the test.
    GameManager* gm = GameManager::Instance.get();
    ASSERT_EQ(gm->GetState(), State::Prepare);
    gm->BtnPlayGame();
    // The limit turns a run that never starts into a failed check instead of an endless loop: 300
    // frames are 5 seconds at 60 a second.
    for (int i = 0; i < 300 && gm->GetState() != State::PLAY; ++i) Frames(1);
    ASSERT_EQ(gm->GetState(), State::PLAY);
    // Announces the distance directly, so the runner need not cover it; 120 passes both 50 and 100
    // in one call.
    GameMessage::Event_ChangedPlayerDist(120);  // achievements 1 and 2: scores 50 and 100
    ASSERT_TRUE(AchievementsManager::ins->HasRewardShowEvent());
    EXPECT_FALSE(UiResultRewardBox::ins->isBroughtIn()) << "not during the run";
    gm->playerController->EventDie();
    for (int i = 0; i < 60 * 30 && gm->GetState() != State::GameOver_Reward; ++i) Frames(1);
    ASSERT_EQ(gm->GetState(), State::GameOver_Reward);
    // The box comes in some time after the state changes, so it gets its own wait of up to 600
    // frames.
    for (int i = 0; i < 60 * 10 && !UiResultRewardBox::ins->isBroughtIn(); ++i) Frames(1);
    ASSERT_TRUE(UiResultRewardBox::ins->isBroughtIn());
    const auto& shown = UiResultRewardBox::ins->mRewardShowList;
    // Exactly the two rewards of this run, in the order of their ids.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].id, 1);
    EXPECT_EQ(shown[1].id, 2);
    // Showing the rewards uses up the pending event, so they are not waiting to be shown again.
    EXPECT_FALSE(AchievementsManager::ins->HasRewardShowEvent());
}

}  // namespace
