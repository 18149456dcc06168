// Map concepts advance with the clock and are capped; the backdrops cross-fade.

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/sound/SoundManager.h"
#include "game/world/Background.h"
#include "game/world/BackgroundManager.h"
#include "game/world/ConceptManager.h"
#include "game/world/GameDayNight.h"
#include "tests/game/world/WorldTestSupport.h"

namespace world_test {
namespace {

// Follows a change of map through its stages: the clock announces a phase, ConceptManager counts
// the concept up on certain midnights, and BackgroundManager answers a changed concept with a
// fade. The stages talk over the GameMessage hub, so each can be tested alone by sending its event
// by hand. Tests that rely on a subscription step one frame first, so that the components have
// started. Frames last 1/16 s, which is exact in binary, so waits and fades can be counted in
// whole frames.
class ConceptTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        BuildScope build;
        clock = GameObject::Create("GameDayNight")->AddComponent<GameDayNight>();
        clock->OneDay = 1.0f;
        concepts = GameObject::Create("ConceptManager")->AddComponent<ConceptManager>();
        // The two events are recorded apart because they part ways at the cap: the shown concept
        // stops at 10 while the real count goes on.
        GameMessage::onChangedConcept.Add([this](int n) { changed.push_back(n); });
        GameMessage::onChangedConceptReal.Add([this](int n) { changedReal.push_back(n); });
    }

    GameDayNight* clock = nullptr;
    ConceptManager* concepts = nullptr;
    std::vector<int> changed;
    std::vector<int> changedReal;
};

TEST_F(ConceptTest, TheMapMovesOnAtTheMidnightOfDaysThreeFiveAndSeven) {
    Step(1.0 / 16.0);  // started: subscribed to the clock
    EXPECT_EQ(concepts->Concept(), 1);
    EXPECT_EQ(concepts->conceptReal(), 1);
    clock->Play();
    // Days of one second in frames of 1/16: day n starts at frame 17 (n - 1).
    std::vector<std::pair<int, int>> conceptByDay;
    int lastDay = 1;
    // Day 8 starts at frame 17 * 7 = 119, which is the last step of this loop, so the midnight of
    // day 7 and the quiet day after it are both covered.
    for (int frame = 0; frame < 17 * 7; ++frame) {
        Step(1.0 / 16.0);
        // The concept is read in the same step in which the day changes. The expected 2 beside day
        // 3 therefore means that the map moves on within that step and not a frame later.
        if (clock->dayCount != lastDay) {
            lastDay = clock->dayCount;
            conceptByDay.emplace_back(lastDay, concepts->Concept());
        }
    }
    const std::vector<std::pair<int, int>> expected = {{2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4}, {8, 4}};
    EXPECT_EQ(conceptByDay, expected);
    EXPECT_EQ(changed, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(changedReal, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(TraceOf("concept"), (std::vector<std::string>{"concept\tvalue=2\treal=2", "concept\tvalue=3\treal=3",
                                                            "concept\tvalue=4\treal=4"}));
}

TEST_F(ConceptTest, TheShownMapStopsAtTenWhileTheRealCountGoesOn) {
    concepts->SetConcept_NoEvent(9);
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(changedReal.empty());
    concepts->NextConcept();
    // The three calls bring the real count to 10, 11 and 12. The shown value reaches 10 at the
    // first and stays, so its event is sent once while the real one is sent three times.
    concepts->NextConcept();
    concepts->NextConcept();
    EXPECT_EQ(concepts->Concept(), 10);
    EXPECT_EQ(concepts->conceptReal(), 12);
    EXPECT_EQ(changed, (std::vector<int>{10}));
    EXPECT_EQ(changedReal, (std::vector<int>{10, 11, 12}));
    const auto lines = TraceOf("concept");
    // One line comes from the silent set and three from the calls after it: SetConcept_NoEvent
    // sends no event but still leaves a trace.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "concept\tvalue=9\treal=9");
    EXPECT_EQ(lines[2], "concept\tvalue=10\treal=11");
    // The developer aid announces the concept it sets.
    concepts->SetConcept_Test(4);
    EXPECT_EQ(changed.back(), 4);
    EXPECT_EQ(concepts->conceptReal(), 4);
}

TEST_F(ConceptTest, OtherMidnightsAndOtherPhasesChangeNothing) {
    // Without this step the manager would not be listening yet, and the test would pass whatever
    // the manager did.
    Step(1.0 / 16.0);
    struct Case {
        int day;
        DayNightState state;
    };
    // Each row misses one condition: the days 3 and 5 come with another phase, and the midnights
    // fall on days 1, 2 and 4. Day 1 shows that an odd day is not enough.
    const Case cases[] = {{1, DayNightState::Midnight},
                          {2, DayNightState::Midnight},
                          {3, DayNightState::Dawn},
                          {5, DayNightState::Night},
                          {4, DayNightState::Midnight}};
    for (const Case& c : cases) {
        clock->dayCount = c.day;
        GameMessage::Event_ChangedDayNightState(c.state);
    }
    EXPECT_EQ(concepts->Concept(), 1);
    EXPECT_TRUE(changedReal.empty());
}

TEST_F(ConceptTest, TheDistanceBarSpansThreeDays) {
    struct Case {
        int day;
        float persent;
        float remain;
    };
    const Case cases[] = {{1, 0.5f, 0.5f / 3}, {2, 0.25f, 1.25f / 3}, {3, 0.0f, 2.0f / 3},
                          {3, 1.0f, 1.0f},     {4, 0.0f, 0.0f},       {5, 0.5f, 1.5f / 3}};
    for (const Case& c : cases) {
        clock->dayCount = c.day;
        clock->persent = c.persent;
        // The value is the days passed in a block of three plus the share of the present day,
        // divided by three: day 5 at 0.5 gives (1 + 0.5) / 3. It reaches 1 at the end of day 3 and
        // starts again from 0 on day 4.
        EXPECT_FLOAT_EQ(concepts->RemainNextConcept(), c.remain) << c.day << " " << c.persent;
    }
}

TEST_F(ConceptTest, TheMapTunesFollowTheManagerAndItLetsGoWhenDestroyed) {
    Step(1.0 / 16.0);
    ASSERT_TRUE(SoundManager::conceptSource);
    concepts->SetConcept_NoEvent(6);
    EXPECT_EQ(SoundManager::conceptSource(), 6);
    DestroyImmediate(concepts->gameObject());
    EXPECT_FALSE(ConceptManager::ins);
    // The source reads from the manager, so it has to be cleared along with it, or the next
    // question for a tune would reach a destroyed object.
    EXPECT_FALSE(SoundManager::conceptSource);
    // No handler of a destroyed manager is left on the hub.
    clock->dayCount = 3;
    GameMessage::Event_ChangedDayNightState(DayNightState::Midnight);
    EXPECT_TRUE(changedReal.empty());
    // One handler is still there, so the manager took away its own and did not empty the list.
    EXPECT_EQ(GameMessage::onChangedDayNightState.count(), 1u);
}

// ---- backdrops ----

class BackdropTest : public WorldTest {
protected:
    // The three colour channels all differ, so a fade that touched more than the alpha, or swapped
    // channels, would be noticed.
    static constexpr Color kTint{0.2f, 0.4f, 0.6f, 1.0f};

    void SetUp() override {
        WorldTest::SetUp();
        BuildScope build;
        manager = GameObject::Create("BackgroundManager")->AddComponent<BackgroundManager>();
        for (int i = 0; i < 4; ++i) {
            GameObject* go = GameObject::Create("Backdrop" + std::to_string(i + 1));
            auto* renderer = go->AddComponent<SpriteRenderer>();
            renderer->material()->SetColor(kTint);
            backdrops.push_back(go->AddComponent<Background>());
            manager->background.push_back(backdrops.back());
            // Only the first backdrop starts visible, matching concept 1. Concept n belongs to
            // index n - 1 in the list.
            go->SetActive(i == 0);
        }
    }

    float Alpha(int i) const { return backdrops[i]->myRenderer->material()->color().a; }
    bool Shown(int i) const { return backdrops[i]->gameObject()->activeSelf(); }

    BackgroundManager* manager = nullptr;
    std::vector<Background*> backdrops;
};

TEST_F(BackdropTest, ANewConceptFadesTheOldBackdropOutThenTheNewOneIn) {
    Step(1.0 / 16.0);
    GameMessage::Event_ChangedConcept(3);
    EXPECT_EQ(manager->mNextIndex, 2);
    Steps(8, 1.0 / 16.0);  // half of the one-second fade
    // The margin of 0.07 is just over one frame's share of the fade, 1/16, so the tween may start
    // a frame early or late.
    EXPECT_NEAR(Alpha(0), 0.5f, 0.07f);
    EXPECT_TRUE(Shown(0));
    // 17 frames have now passed, a little over the second that the fade takes.
    Steps(9, 1.0 / 16.0);
    EXPECT_FALSE(Shown(0)) << "faded out and switched off";
    EXPECT_FALSE(Shown(2)) << "not before the two-second wait";
    Steps(16, 1.0 / 16.0);  // 2 s and a frame: the new one fades in
    EXPECT_TRUE(Shown(2));
    EXPECT_EQ(manager->mCurrentIndex, 2);
    EXPECT_LT(Alpha(2), 0.2f);
    Steps(18, 1.0 / 16.0);
    EXPECT_FLOAT_EQ(Alpha(2), 1.0f);
    const Color c = backdrops[2]->myRenderer->material()->color();
    EXPECT_FLOAT_EQ(c.r, kTint.r);
    EXPECT_FLOAT_EQ(c.g, kTint.g);
    EXPECT_FLOAT_EQ(c.b, kTint.b);
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(3));
}

TEST_F(BackdropTest, TheConceptAlreadyShownStartsNoFade) {
    Step(1.0 / 16.0);
    GameMessage::Event_ChangedConcept(1);
    // Three seconds are longer than the two-second wait, so a switch that was only delayed would
    // have shown by now.
    Steps(48, 1.0 / 16.0);
    EXPECT_TRUE(Shown(0));
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f);
    EXPECT_FALSE(Tweens::IsTweening(backdrops[0]));
}

TEST_F(BackdropTest, ASkipWaitsATenthOfASecondAndTheLaterOfTwoTargetsWins) {
    Step(1.0 / 16.0);
    manager->ConceptChage_Skip(2);
    // Two frames are 0.125 s, the first frame time past the tenth of a second.
    Steps(2, 1.0 / 16.0);
    EXPECT_TRUE(Shown(1)) << "after 0.1 s";
    Steps(40, 1.0 / 16.0);
    EXPECT_EQ(manager->mCurrentIndex, 1);

    // Two changes within one wait: the second target is shown, the first never is.
    GameMessage::Event_ChangedConcept(3);
    Steps(8, 1.0 / 16.0);
    GameMessage::Event_ChangedConcept(4);
    // Five seconds cover both waits and the fade. The check runs in each frame because a backdrop
    // that appeared briefly would be missed by a look at the end.
    for (int i = 0; i < 80; ++i) {
        Step(1.0 / 16.0);
        EXPECT_FALSE(Shown(2)) << "frame " << i;
    }
    EXPECT_TRUE(Shown(3));
    EXPECT_FLOAT_EQ(Alpha(3), 1.0f);
    EXPECT_EQ(manager->mCurrentIndex, 3);
}

TEST_F(BackdropTest, AMissingBackdropIsNamedInsteadOfReadPastTheEnd) {
    Step(1.0 / 16.0);
    loglark_test::LogCapture log;
    GameMessage::Event_ChangedConcept(7);
    // The old backdrop still fades out and the index still moves to 6, although the list has only
    // four entries, so nothing is shown until a concept with a backdrop arrives.
    Steps(40, 1.0 / 16.0);
    EXPECT_TRUE(log.Contains("no backdrop for concept 7"));
    EXPECT_FALSE(Shown(0));
    EXPECT_EQ(manager->mCurrentIndex, 6);
    // And back to a backdrop that exists.
    GameMessage::Event_ChangedConcept(2);
    // 3.75 s leave room for the two-second wait and the one-second fade.
    Steps(60, 1.0 / 16.0);
    EXPECT_TRUE(Shown(1));
}

}  // namespace
}  // namespace world_test
