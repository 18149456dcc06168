// The emotion signs: one at a time, the direction warning first, a coin restarting its sign,
// the morning never interrupting.

#include "tests/game/runner/RunnerTestSupport.h"

namespace runner_test {
namespace {

// Asks the emotion component for its signs in different orders and checks which one holds the
// screen and for how long. Two sign objects are shared by three requests: the direction warning
// has its own, while the coin and the morning both use animCoin, so CoinSignShown is true for
// either and the mIsPlay flags tell them apart. A sign lasts 1.1 s, and the waits are chosen to
// fall just before or after that end.
class CharacterEmotionalTest : public RunnerTest {
protected:
    bool DirectionShown() const { return emotion->anim->gameObject()->activeSelf(); }
    bool CoinSignShown() const { return emotion->animCoin->gameObject()->activeSelf(); }
};

// The 150 frames are 2.5 s, long enough for a second 1.1 s sign to follow the first. None does,
// because 19 is already stored in mLastValue_changedRotation. The sign ends near frame 66, between
// the checks at 60 and 70.
TEST_F(CharacterEmotionalTest, DirectionWarningActsOncePerScore) {
    EXPECT_FALSE(DirectionShown()) << "hidden from the start";
    int shows = 0;
    bool was = false;
    // The runner asks every frame while the score is 19; the first request of a run acts.
    for (int f = 0; f < 150; ++f) {
        emotion->PlayEff_ChangedRotationDirection(19);
        if (f == 0) {
            EXPECT_TRUE(emotion->anim->IsTriggerSet("eff_change"));
            EXPECT_EQ(emotion->anim->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));
        }
        Frame();
        // Counts the changes from hidden to shown, so one long sign counts once.
        if (DirectionShown() && !was) ++shows;
        was = DirectionShown();
        if (f == 60) {
            EXPECT_TRUE(DirectionShown());
        }
        if (f == 70) {
            EXPECT_FALSE(DirectionShown()) << "1.1 s";
        }
    }
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(emotion->mLastValue_changedRotation, 19);

    // A new score while the sign plays only records it: the sign still ends 1.1 s after it began.
    emotion->PlayEff_ChangedRotationDirection(39);
    Seconds(0.5);
    emotion->PlayEff_ChangedRotationDirection(40);
    EXPECT_EQ(emotion->mLastValue_changedRotation, 40);
    // This is 1.05 s after 39 began the sign. Had 40 restarted it, the sign would still be up at
    // the last check, 1.15 s in.
    Seconds(0.55);
    EXPECT_TRUE(DirectionShown());
    Seconds(0.1);
    EXPECT_FALSE(DirectionShown());
    EXPECT_FALSE(emotion->mIsPlay_Rotation);
}

TEST_F(CharacterEmotionalTest, ANewCoinRestartsTheCoinSign) {
    emotion->PlayEff_CoinGet();
    EXPECT_TRUE(CoinSignShown());
    EXPECT_TRUE(emotion->animCoin->IsTriggerSet("eff_coinget"));
    Seconds(0.5);
    emotion->PlayEff_CoinGet();
    EXPECT_TRUE(emotion->animCoin->IsTriggerSet("eff_coinget")) << "fired again";
    Seconds(1.05);
    EXPECT_TRUE(CoinSignShown()) << "1.55 s after the first coin, 1.05 after the second";
    Seconds(0.1);
    EXPECT_FALSE(CoinSignShown());
    EXPECT_FALSE(emotion->mIsPlay_CoinGet);
}

TEST_F(CharacterEmotionalTest, DirectionWarningOutranksTheOtherSigns) {
    // A coin during the warning shows nothing.
    emotion->PlayEff_ChangedRotationDirection(19);
    emotion->PlayEff_CoinGet();
    emotion->PlayEff_Morning();
    EXPECT_FALSE(CoinSignShown());
    EXPECT_FALSE(emotion->mIsPlay_CoinGet);
    EXPECT_FALSE(emotion->mIsPlay_morning);
    Seconds(1.2);
    EXPECT_FALSE(DirectionShown());

    // The warning cuts a coin sign short...
    emotion->PlayEff_CoinGet();
    Seconds(0.2);
    // A new score is needed here and again with 59 below, as a repeat of the last recorded one
    // would not act.
    emotion->PlayEff_ChangedRotationDirection(39);
    EXPECT_FALSE(CoinSignShown());
    EXPECT_FALSE(emotion->mIsPlay_CoinGet);
    EXPECT_TRUE(DirectionShown());
    Seconds(1.2);

    // ...and a morning greeting.
    emotion->PlayEff_Morning();
    EXPECT_TRUE(CoinSignShown());
    EXPECT_TRUE(emotion->animCoin->IsTriggerSet("eff_morning"));
    emotion->PlayEff_ChangedRotationDirection(59);
    EXPECT_FALSE(emotion->mIsPlay_morning);
    EXPECT_FALSE(CoinSignShown());
    EXPECT_TRUE(emotion->mIsPlay_Rotation);
}

TEST_F(CharacterEmotionalTest, ACoinCutsTheMorningShortButTheMorningWaitsItsTurn) {
    emotion->PlayEff_CoinGet();
    emotion->PlayEff_Morning();
    EXPECT_FALSE(emotion->mIsPlay_morning) << "the morning never interrupts";
    EXPECT_TRUE(emotion->mIsPlay_CoinGet);
    Seconds(1.2);

    emotion->PlayEff_Morning();
    ASSERT_TRUE(emotion->mIsPlay_morning);
    Seconds(0.3);
    emotion->PlayEff_CoinGet();
    EXPECT_FALSE(emotion->mIsPlay_morning);
    EXPECT_TRUE(emotion->mIsPlay_CoinGet);
    // By now 1.3 s have passed since the morning began, so a sign still on its timer would be
    // gone.
    Seconds(1.0);
    EXPECT_TRUE(CoinSignShown()) << "the coin's own 1.1 s, not what was left of the morning's";
    Seconds(0.15);
    EXPECT_FALSE(CoinSignShown());
}

TEST_F(CharacterEmotionalTest, SignsFollowTheCarrier) {
    PutCarrier({12.0f, 0.5f, 0.7f});
    Frame();
    const Vector3 want = carrierGo->transform()->position() + Vector3(0.0f, 2.5f, 0.0f);
    EXPECT_NEAR(glm::length(emotion->transform()->position() - want), 0.0f, 1e-5f);

    // Destroying the sign's object must also clear the static ins, or later users would find a
    // dead component.
    Destroy(emotion->gameObject());
    Frame();
    EXPECT_EQ(CharacterEmotional::ins.get(), nullptr);
}

}  // namespace
}  // namespace runner_test
