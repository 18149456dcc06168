// The lantern: when its holder is on, and which item hangs under it.

#include "engine/prefs/PlayerPrefs.h"
#include "game/flow/GameManager.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LightItem.h"
#include "game/rules/Const.h"
#include "game/rules/SceneCarry.h"
#include "game/util/SingleInstance.h"
#include "game/world/GameDayNight.h"
#include "game/world/GameFlashLight.h"
#include "tests/game/world/WorldTestSupport.h"

namespace world_test {
namespace {

// Checks when GameFlashLight turns its holder on and off, and which item prefab it hangs there.
// The lantern depends on the day, hour and phase in GameDayNight and on the state in GameManager;
// the fixture writes all four by hand and runs one frame, and the outcome shows in the holder's
// active flag. Neither source moves on its own, as the clock is never played and the manager sits
// on an inactive object. The item test calls AttachCurrentLightItem directly instead of waiting
// for a frame.
class LanternTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The game flow's manager on an object that never starts: the tests set its state.
        GameObject* root = GameObject::Create("World");
        // The object is switched off before the manager is added, so the component is never on an
        // active one and the state set by the tests stands.
        root->SetActive(false);
        gm = root->AddComponent<GameManager>();
        TakeInstance(gm, GameManager::Instance, GameFlow::current);
        BuildScope build;
        clock = GameObject::Create("GameDayNight")->AddComponent<GameDayNight>();
        GameObject* go = GameObject::Create("GameFlashLight");
        holder = GameObject::Create("Holder");
        holder->transform()->SetParent(go->transform());
        lantern = go->AddComponent<GameFlashLight>();
        lantern->itemRoot = holder;
    }
    void TearDown() override {
        ReleaseInstance(gm, GameManager::Instance, GameFlow::current);
        SceneCarry::ResetAll();
        WorldTest::TearDown();
    }

    void At(int day, float hour, DayNightState phase, State game) {
        clock->dayCount = day;
        clock->hour24 = hour;
        // Hour and phase are set independently, as an idle clock does not derive one from the
        // other; a case must give a matching pair.
        clock->dayNightState = phase;
        gm->mFsm.currentState = game;
        Step(1.0 / 60.0);
    }

    GameManager* gm = nullptr;
    GameDayNight* clock = nullptr;
    GameObject* holder = nullptr;
    GameFlashLight* lantern = nullptr;
};

TEST_F(LanternTest, ItShinesInTheDarkWhilePlayingFromTheSecondEvening) {
    Step(1.0 / 60.0);
    EXPECT_EQ(lantern->m_gm.get(), gm);
    EXPECT_FALSE(holder->activeSelf()) << "off at the start";
    using S = DayNightState;
    struct Case {
        const char* what;
        int day;
        float hour;
        S phase;
        State game;
        // The holder's state before the frame, which tells "left alone" from "switched". On day 1
        // at GameOver a lit lantern stays on, whereas on day 3 the same state puts it out: during
        // the daylight period the lantern changes nothing.
        bool before;
        bool after;
    };
    const Case cases[] = {
        {"day 1 night: daylight shown", 1, 22.0f, S::Night, State::PLAY, false, false},
        {"day 1, a lantern on stays on", 1, 22.0f, S::Night, State::GameOver, true, true},
        {"day 2 hour 15: daylight shown", 2, 15.0f, S::Day, State::PLAY, true, true},
        {"day 2 hour 16: still day", 2, 16.0f, S::Day, State::PLAY, false, false},
        {"day 2 dinner", 2, 18.5f, S::Dinner, State::PLAY, false, true},
        {"night", 3, 22.0f, S::Night, State::PLAY, false, true},
        {"midnight", 3, 1.0f, S::Midnight, State::PLAY, false, true},
        {"dawn", 3, 5.0f, S::Dawn, State::PLAY, false, true},
        {"day puts it out", 3, 8.0f, S::Day, State::PLAY, true, false},
        {"game over puts it out", 3, 22.0f, S::Night, State::GameOver, true, false},
        {"the continue offer leaves it out", 3, 22.0f, S::Night, State::GameOver_Continue, false, false},
        {"a continue lights it again", 3, 22.0f, S::Night, State::GameContinue, false, true},
        {"the title leaves it out", 3, 22.0f, S::Night, State::Prepare, false, false},
    };
    for (const Case& c : cases) {
        holder->SetActive(c.before);
        At(c.day, c.hour, c.phase, c.game);
        EXPECT_EQ(holder->activeSelf(), c.after) << c.what;
    }
}

TEST_F(LanternTest, TheChosenItemHangsUnderTheHolderAndReplacesTheLastOne) {
    for (const char* path : {"Item/Item01", "Item/Item03"}) {
        const std::string name = path;
        // Captures the name by value, since the factory is called after this loop's local is gone.
        // The object takes the full path as its name, by which the checks tell the items apart.
        Resources::RegisterPrefab(name, [name] {
            GameObject* go = GameObject::Create(name);
            go->AddComponent<LightItem>();
            return go;
        });
    }
    Step(1.0 / 60.0);
    lantern->AttachCurrentLightItem();
    ASSERT_TRUE(lantern->target1);
    EXPECT_EQ(lantern->target1->name(), "Item/Item01") << "a new player's lantern";
    EXPECT_EQ(lantern->target1->transform()->parent(), holder->transform());

    PlayerPrefs::SetInt(Const::Key_Current_LightItem, 3);
    lantern->AttachCurrentLightItem();
    EXPECT_EQ(lantern->target1->name(), "Item/Item03");
    // No frame has run since the second attach, so a removal put off to the end of the frame would
    // still show two children here.
    EXPECT_EQ(holder->childCount(), 1) << "the old item went at once";
    EXPECT_TRUE(ItemManager::ins) << "the item manager is made when needed";

    // A selection whose item does not exist is named, and nothing hangs there.
    PlayerPrefs::SetInt(Const::Key_Current_LightItem, 4);
    EXPECT_THROW(lantern->AttachCurrentLightItem(), ResourceError);
    // The old item is removed even though the new one fails to load, so the holder ends up empty
    // instead of keeping Item03.
    EXPECT_EQ(holder->childCount(), 0);
}

}  // namespace
}  // namespace world_test
