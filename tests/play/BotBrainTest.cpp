#include <gtest/gtest.h>

#include <vector>

#include "play/BotBrain.h"
#include "play/BotHand.h"

namespace {

using loglark_play::BotBrain;
using loglark_play::BotDecision;
using loglark_play::BotHand;
using loglark_play::BotObstacle;
using loglark_play::BotView;
using loglark_play::Quarter;
using loglark_play::QuarterBit;

constexpr unsigned U = QuarterBit(Quarter::Up);
constexpr unsigned F = QuarterBit(Quarter::Forward);
constexpr unsigned D = QuarterBit(Quarter::Down);
constexpr unsigned B = QuarterBit(Quarter::Back);

// A trunk at x with branches of the usual thickness.
BotObstacle Trunk(float x, unsigned quarters) { return {x - 0.175f, x + 0.175f, quarters}; }

struct Line {
    std::vector<BotObstacle> trunks;
    BotView view;
    Line(float runnerX, int step, std::vector<BotObstacle> t) : trunks(std::move(t)) {
        view.runnerX = runnerX;
        view.runnerHalfWidth = 0.3f;
        view.speed = 8;
        view.step = step;
        view.obstacles = trunks.data();
        view.obstacleCount = trunks.size();
    }
    BotDecision Decide() const { return BotBrain::Decide(view); }
};

TEST(BotBrainTest, ARollMovesEveryBranchOneQuarterInItsSense) {
    EXPECT_EQ(BotBrain::After(Quarter::Up, 1, 1), Quarter::Forward);
    EXPECT_EQ(BotBrain::After(Quarter::Up, 1, -1), Quarter::Back);
    EXPECT_EQ(BotBrain::After(Quarter::Back, 3, -1), Quarter::Up);
    EXPECT_EQ(BotBrain::After(Quarter::Down, 4, 1), Quarter::Down);
    // A roll sweeps the runner with a branch that leaves the top or comes to it, no other.
    EXPECT_TRUE(BotBrain::SweepsRunner(U, 1));
    EXPECT_TRUE(BotBrain::SweepsRunner(B, 1));
    EXPECT_FALSE(BotBrain::SweepsRunner(F | D, 1));
    EXPECT_TRUE(BotBrain::SweepsRunner(F, -1));
    EXPECT_FALSE(BotBrain::SweepsRunner(B | D, -1));
}

// Hand-made lines of trunks: the rolls wanted before the next trunk with branches, for both
// senses of the roll (the sense flips every 20 points from the second map on).
TEST(BotBrainTest, RollsWantedForTheNextTrunk) {
    struct Case {
        const char* what;
        std::vector<BotObstacle> trunks;
        int rollsRight;  // step +1
        int rollsLeft;   // step -1
    };
    const std::vector<Case> cases = {
        {"nothing ahead", {}, 0, 0},
        {"a branch ahead pointing up", {Trunk(3, U)}, 1, 1},
        {"a branch ahead pointing down is no obstacle", {Trunk(3, D)}, 0, 0},
        {"a branch ahead pointing aside is no obstacle", {Trunk(3, F | B)}, 0, 0},
        {"three branches, the free side behind", {Trunk(3, U | F | D)}, 1, 3},
        {"three branches, the free side in front", {Trunk(3, U | B | D)}, 3, 1},
        {"three branches, the free side up", {Trunk(3, F | B | D)}, 0, 0},
        // Two in a row on different sides: one roll to the right clears both; to the left one
        // roll would bring the second up, so two rolls now rather than one more in between.
        {"up, then forward", {Trunk(3, U), Trunk(6, F)}, 1, 2},
        {"up, then back", {Trunk(3, U), Trunk(6, B)}, 2, 1},
        // Only three rolls to the right clear both; close together that beats one roll now and
        // a hurried one between them, far apart it does not.
        {"up, then back and down close by", {Trunk(3, U), Trunk(5, B | D)}, 3, 1},
        {"up, then back and down far on", {Trunk(3, U), Trunk(12, B | D)}, 1, 1},
        {"trunks behind the runner do not count", {Trunk(-3, U), Trunk(3, D)}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Line(0, 1, c.trunks).Decide().rolls, c.rollsRight);
        EXPECT_EQ(Line(0, -1, c.trunks).Decide().rolls, c.rollsLeft);
    }
}

TEST(BotBrainTest, ARollOverATrunkIsSafeOnlyWhenNoneOfItsBranchesSweepsTheRunner) {
    struct Case {
        const char* what;
        float runnerX;
        int step;
        unsigned quarters;
        bool safe;
    };
    const std::vector<Case> cases = {
        {"over a branch pointing back, rolling it up", 3.0f, 1, B, false},
        {"over a branch pointing back, rolling it down", 3.0f, -1, B, true},
        {"over a branch pointing forward, rolling it up", 3.0f, -1, F, false},
        {"over branches forward and down, rolling right", 3.0f, 1, F | D, true},
        {"just before the trunk: within a frame's run of it", 3.0f - 0.175f - 0.3f - 0.1f, 1, B, false},
        {"well before the trunk", 1.5f, 1, B, true},
        {"just past the trunk", 3.0f + 0.175f + 0.3f + 0.2f, 1, B, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BotDecision d = Line(c.runnerX, c.step, {Trunk(3, c.quarters), Trunk(9, U)}).Decide();
        EXPECT_EQ(d.safeNow, c.safe);
        if (!c.safe) {
            // The runner's back edge is clear of the trunk (with the slack) after that long.
            const float clearAt = 3.0f + 0.175f + 0.3f + BotBrain::Margin(Line(0, 1, {}).view);
            EXPECT_NEAR(d.secondsToSafe, (clearAt - c.runnerX) / 8.0f, 1e-5f);
        }
    }
}

TEST(BotBrainTest, HeldBackTheRunnerMayRollWhateverItOverlaps) {
    // Stopped 0.5 short of the branch pointing up, still over the back branch of the trunk behind.
    Line line(3.2f, 1, {Trunk(3, B), Trunk(4, U)});
    line.trunks[1].minX = 3.7f;
    EXPECT_FALSE(line.Decide().safeNow);
    line.view.blocked = true;
    const BotDecision d = line.Decide();
    EXPECT_TRUE(d.safeNow);
    EXPECT_EQ(d.rolls, 1);
    EXPECT_FLOAT_EQ(d.nextMinX, 3.7f);
}

TEST(BotBrainTest, ADashWantsNoRolls) {
    Line line(0, 1, {Trunk(3, U)});
    line.view.dashing = true;
    const BotDecision d = line.Decide();
    EXPECT_EQ(d.rolls, 0);
    EXPECT_TRUE(d.hasNext);
}

TEST(BotBrainTest, ARunnerStandingInABranchPointingUpStillTurnsItAway) {
    // A wide runner held back with its front already inside the trunk's x.
    Line line(3.4f, 1, {Trunk(4, U)});
    line.view.runnerHalfWidth = 0.5f;
    line.view.blocked = true;
    EXPECT_EQ(line.Decide().rolls, 1);
}

// ---- the hand --------------------------------------------------------------------------------

BotDecision Need(bool safe, float toSafe = 0, float toNext = 1, float nextX = 5) {
    BotDecision d;
    d.rolls = 1;
    d.safeNow = safe;
    d.secondsToSafe = toSafe;
    d.secondsToNext = toNext;
    d.nextMinX = nextX;
    d.hasNext = true;
    return d;
}

TEST(BotHandTest, AFlawlessHandTapsTheFirstSafeFrame) {
    loglark_play::BotSkill skill;
    skill.flawless = true;
    BotHand hand(1, skill);
    EXPECT_FALSE(hand.Update(Need(false, 0.2f), true, 0.0));
    EXPECT_FALSE(hand.Update(Need(true), false, 0.1)) << "no tap while the runner cannot take one";
    EXPECT_TRUE(hand.Update(Need(true), true, 0.2));
    EXPECT_FALSE(hand.Update(BotDecision{}, true, 0.3)) << "nothing wanted";
}

// A player's finger comes down a reaction after the need, now and then after a lapse as well.
TEST(BotHandTest, APlayersHandReactsLateAndSometimesMuchLater) {
    BotHand hand(7);
    const auto& s = hand.skill();
    const int n = 4000;
    int lapses = 0;
    for (int i = 0; i < n; ++i) {
        hand.Reset();
        EXPECT_FALSE(hand.Update(Need(true), true, 10.0));
        ASSERT_TRUE(hand.pending());
        const double delay = hand.plannedAt() - 10.0;
        ASSERT_GE(delay, s.reaction - s.reactionSpread - 1e-6);
        ASSERT_LE(delay, s.reaction + s.reactionSpread + s.lapseMax + 1e-6);
        if (delay > s.reaction + s.reactionSpread + 1e-6) ++lapses;
    }
    EXPECT_NEAR(static_cast<double>(lapses) / n, s.lapseChance, 0.015);
    const double at = hand.plannedAt();
    EXPECT_FALSE(hand.Update(Need(true), true, at - 0.01));
    EXPECT_TRUE(hand.Update(Need(true), true, at));
    EXPECT_FALSE(hand.pending());
}

// However late, the finger waits while a roll would sweep a branch through the runner.
TEST(BotHandTest, APlayersHandNeverTapsIntoABranch) {
    BotHand hand(9);
    EXPECT_FALSE(hand.Update(Need(false, 0.5f), true, 0.0));
    const double at = hand.plannedAt();
    EXPECT_FALSE(hand.Update(Need(false, 0.2f), true, at + 0.3));
    EXPECT_TRUE(hand.pending());
    EXPECT_TRUE(hand.Update(Need(true), true, at + 0.5)) << "the first safe frame after the planned one";
}

TEST(BotHandTest, APlanIsDroppedWhenTheTrunkItWasForIsNoLongerNext) {
    BotHand hand(5);
    hand.Update(Need(true, 0, 1, 5), true, 0.0);
    const double first = hand.plannedAt();
    hand.Update(Need(true, 0, 1, 9), true, 0.01);
    EXPECT_NE(hand.plannedAt(), first);
    EXPECT_GT(hand.plannedAt(), 0.01);
}

TEST(BotHandTest, TheSameSeedPlansTheSameTaps) {
    BotHand a(11), b(11), c(12);
    std::vector<double> pa, pb, pc;
    for (int i = 0; i < 20; ++i) {
        for (BotHand* h : {&a, &b, &c}) {
            h->Reset();
            h->Update(Need(true), true, i);
        }
        pa.push_back(a.plannedAt());
        pb.push_back(b.plannedAt());
        pc.push_back(c.plannedAt());
    }
    EXPECT_EQ(pa, pb);
    EXPECT_NE(pa, pc);
}

}  // namespace
