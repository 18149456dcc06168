/*
 * Checks that a sequence lays tweens, gaps and callbacks on one timeline and plays them as a unit,
 * through loops, nesting, killing, seeking and refused items. The fixture holds two floats and a
 * log; its helpers build tweens that read and write those floats, and callbacks that append to the
 * log. A test builds a sequence, moves the clock with Seconds or Frame, then compares floats and
 * log with values worked out from the elapsed time. Items must be in place before a sequence first
 * runs, so the chains are built before the clock moves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace {

using namespace engine;

class Sequences : public loglark_test::TweenTest {
protected:
    float x = 0.0f;
    float y = 0.0f;
    std::vector<std::string> log;

    // The start value comes from the getter when the tween begins to play, not here, so a second
    // ToX in a sequence picks up where the first left x. Linear easing makes expected values a
    // plain fraction of the time.
    Tween ToX(float end, float duration) {
        return Tweens::To([this] { return x; }, [this](float v) { x = v; }, end, duration).SetEase(Ease::Linear);
    }
    Tween ToY(float end, float duration) {
        return Tweens::To([this] { return y; }, [this](float v) { y = v; }, end, duration).SetEase(Ease::Linear);
    }
    TweenCallback Note(std::string what) {
        // The text is captured by copy because the callback runs long after Note has returned.
        return [this, what] { log.push_back(what); };
    }
};

TEST_F(Sequences, AppendedTweensRunInTurnEachFromWhereThePreviousEnded) {
    Tween a = ToX(4.0f, 1.0f);
    Tween b = ToX(0.0f, 0.5f);
    Sequence s = Tweens::NewSequence().Append(a).Append(b).OnComplete(Note("done"));
    EXPECT_TRUE(a.IsNested());
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    EXPECT_EQ(Tweens::TotalActive(), 1) << "nested tweens count with their sequence";
    Seconds(0.5);
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_TRUE(b.IsActive());
    // The time is now 1.25 s, which is 0.25 s into b, so x is half-way from 4 back to 0.
    Seconds(0.75);
    EXPECT_FLOAT_EQ(x, 2.0f);
    Seconds(0.25);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

TEST_F(Sequences, JoinInsertAndIntervalsPlaceItemsOnTheTimeline) {
    float z = 0.0f;
    // Join starts y together with the item appended last. Insert places z at 0.25 s, and the later
    // PrependInterval shifts everything already placed by another 0.25 s, so z really starts at
    // 0.5 s.
    Sequence s =
        Tweens::NewSequence()
            .Append(ToX(1.0f, 1.0f))
            .Join(ToY(2.0f, 0.5f))
            .AppendInterval(0.5f)
            .Append(ToX(3.0f, 0.5f))
            .Insert(0.25f, Tweens::To([&] { return z; }, [&](float v) { z = v; }, 1.0f, 0.25f).SetEase(Ease::Linear))
            .PrependInterval(0.25f);
    // Timeline: x 0.25-1.25, y 0.25-0.75, z 0.5-0.75, gap, x 1.75-2.25.
    EXPECT_FLOAT_EQ(s.Duration(), 2.25f);
    Seconds(0.25);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    // At 0.625 s x has run 0.375 of its 1 s, y 0.375 of 0.5 s towards 2, and z 0.125 of 0.25 s.
    Seconds(0.375);
    EXPECT_FLOAT_EQ(x, 0.375f);
    EXPECT_FLOAT_EQ(y, 1.5f);
    EXPECT_FLOAT_EQ(z, 0.5f);
    Seconds(0.875);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ(z, 1.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(x, 2.0f);
    Seconds(0.25);
    EXPECT_EQ(x, 3.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, CallbacksAndCompletionsRunInTimelineOrder) {
    // Three events share the time 0.5 s: the end of the first tween, the inserted callback and the
    // start of the second tween. The expected log fixes their order as end, callback, start.
    Tweens::NewSequence()
        .AppendCallback(Note("at 0"))
        .Append(ToX(1.0f, 0.5f).OnComplete(Note("a done")))
        .InsertCallback(0.5f, Note("at 0.5"))
        .Append(ToX(2.0f, 0.5f).OnStart(Note("b start")).OnComplete(Note("b done")))
        .AppendCallback(Note("at end"))
        .OnStart(Note("start"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "at 0"}));
    Seconds(1.0);
    const std::vector<std::string> expected = {"start",  "at 0",   "a done", "at 0.5",   "b start",
                                               "b done", "at end", "step",   "complete", "kill"};
    EXPECT_EQ(log, expected);
}

TEST_F(Sequences, RestartLoopsReplayFromTheFirstStartValue) {
    int atZero = 0;
    int firstDone = 0;
    int steps = 0;
    Tweens::NewSequence()
        .InsertCallback(0.0f, [&] { ++atZero; })
        .Append(ToX(1.0f, 0.5f).OnComplete([&] { ++firstDone; }))
        .Append(ToX(2.0f, 0.5f))
        .SetLoops(2)
        .OnStepComplete([&] { ++steps; });
    Seconds(0.75);
    EXPECT_FLOAT_EQ(x, 1.5f);
    // At 1.25 s the second loop is 0.25 s old. x stood at 2 when the first loop ended, so 0.5
    // shows that the first tween reuses its recorded start of 0 instead of reading x again.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(x, 0.5f) << "the second loop starts again from 0";
    EXPECT_EQ(atZero, 2);
    Seconds(0.75);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(firstDone, 2);
    EXPECT_EQ(steps, 2);
    // Reaching the end of the last loop does not wrap to time 0, so the callback there has no
    // third run.
    EXPECT_EQ(atZero, 2);
}

TEST_F(Sequences, YoyoLoopsPlayTheTimelineBackwards) {
    int atStart = 0;
    int atEnd = 0;
    Sequence s = Tweens::NewSequence()
                     .InsertCallback(0.0f, [&] { ++atStart; })
                     .Append(ToX(1.0f, 0.5f))
                     .Append(ToY(1.0f, 0.5f))
                     .AppendCallback([&] { ++atEnd; })
                     .SetLoops(2, LoopType::Yoyo);
    // The way back is 0.25 s old, so the playhead stands at 0.75 s: x is still at its end and y is
    // half-way.
    Seconds(1.25);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.0f);
    Seconds(0.25);
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(s.IsActive());
    // Each callback runs every time the playhead reaches it.
    EXPECT_EQ(atStart, 2);
    // The turn at the far end counts as one visit, although the playhead arrives and leaves there.
    EXPECT_EQ(atEnd, 1);
}

TEST_F(Sequences, NestedTweensCountTheirDelayAndLoopsAndNestedSequencesWork) {
    Sequence inner = Tweens::NewSequence().Append(ToX(1.0f, 0.5f)).Append(ToX(2.0f, 0.5f));
    Sequence outer = Tweens::NewSequence().Append(ToY(1.0f, 0.25f).SetDelay(0.25f)).Append(inner).SetLoops(2);
    // One loop is 0.25 s of delay, 0.25 s of y and 1 s of the inner sequence; passing false leaves
    // out the second loop.
    EXPECT_FLOAT_EQ(outer.Duration(false), 1.5f);
    Seconds(0.375);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Seconds(0.375);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(x, 1.5f);
    // At 1.875 s the second loop is 0.375 s old: y is half-way again after its delay, and the
    // inner sequence has not begun.
    Seconds(0.625);
    EXPECT_FLOAT_EQ(y, 0.5f) << "second loop";
    EXPECT_EQ(x, 0.0f) << "the inner sequence was rewound with the outer one";
    Seconds(1.125);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_FALSE(outer.IsActive());

    // x was left at 2 and would otherwise be the start value of the next tween.
    x = 0.0f;
    Sequence looped = Tweens::NewSequence().Append(ToX(1.0f, 0.25f).SetLoops(2, LoopType::Yoyo)).AppendInterval(0.25f);
    EXPECT_FLOAT_EQ(looped.Duration(), 0.75f);
    // The forward loop ends at 0.25 s, so this is half-way through the way back.
    Seconds(0.375);
    EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(Sequences, ABounceLoopsForEverUntilKilledWhereItStands) {
    Transform* tn = GameObject::Create("arrow")->transform();
    Sequence bounce = Tweens::NewSequence()
                          .Append(Tweens::LocalMoveY(tn, 20.0f, 0.25f).SetEase(Ease::OutQuad))
                          .Append(Tweens::LocalMoveY(tn, 0.0f, 0.25f).SetEase(Ease::InQuad))
                          .SetLoops(-1);
    Seconds(0.25);
    EXPECT_EQ(tn->localPosition().y, 20.0f);
    Seconds(0.125);
    EXPECT_FLOAT_EQ(tn->localPosition().y, 15.0f);
    Seconds(0.125);
    EXPECT_EQ(tn->localPosition().y, 0.0f);
    // The total is 10.625 s: 21 loops of 0.5 s and 0.125 s of the rise. OutQuad at half time gives
    // 0.75, and 0.75 of 20 is 15.
    Seconds(10.125);
    EXPECT_FLOAT_EQ(tn->localPosition().y, 15.0f);
    EXPECT_EQ(bounce.CompletedLoops(), 21);
    bounce.Kill();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(tn->localPosition().y, 15.0f);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(Sequences, KillingTheSequenceEndsItsChildrenAndChildrenCannotBeKilledAlone) {
    Tween child = ToX(1.0f, 1.0f).OnKill(Note("child kill"));
    Sequence s = Tweens::NewSequence().Append(child).Append(ToY(1.0f, 1.0f)).OnKill(Note("kill"));
    Seconds(0.5);
    {
        loglark_test::LogCapture capture;
        // A nested tween belongs to its sequence, so this call only logs a message and the child
        // stays active.
        child.Kill();
        EXPECT_TRUE(capture.Contains("sequence"));
    }
    EXPECT_TRUE(child.IsActive());
    // Completing first drives both children to their ends, even y, whose turn had not come. The
    // sequence's own OnKill then runs before the child's.
    s.Kill(true);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"kill", "child kill"}));
}

TEST_F(Sequences, ANestedTweenWhoseTargetDiesFallsSilentAndTheRestGoesOn) {
    GameObject* go = GameObject::Create("branch");
    int goUpdates = 0;
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(go->transform(), 5.0f, 1.0f).OnUpdate([&] { ++goUpdates; }))
        .Join(ToX(1.0f, 1.0f))
        .OnComplete(Note("done"));
    Seconds(0.25);
    DestroyImmediate(go);
    // Taken after the target is gone, so an unchanged count proves that the dead child's OnUpdate
    // stays silent while the joined tween plays to its end.
    const int before = goUpdates;
    Seconds(1.0);
    EXPECT_EQ(goUpdates, before);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"done"});

    // A sequence bound to an object dies with it, silently.
    GameObject* owner = GameObject::Create("window");
    Tweens::NewSequence()
        .Append(ToY(1.0f, 1.0f))
        .SetTarget(owner)
        .OnComplete(Note("owner done"))
        .OnKill(Note("owner kill"));
    Seconds(0.25);
    DestroyImmediate(owner);
    Seconds(1.0);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(Sequences, ItemsAreRefusedOnceTheSequenceRunsOrWhenTheTweenIsTaken) {
    loglark_test::LogCapture capture;
    Tween running = ToX(1.0f, 1.0f);
    // One frame is enough to start the tween, and a started tween can no longer be put into a
    // sequence.
    Frame();
    Tweens::NewSequence().Append(running);
    EXPECT_TRUE(capture.Contains("not started"));
    EXPECT_FALSE(running.IsNested());

    Tween taken = ToY(1.0f, 1.0f);
    Tweens::NewSequence().Append(taken);
    Sequence other = Tweens::NewSequence().Append(ToX(2.0f, 0.5f));
    other.Append(taken);
    EXPECT_TRUE(capture.Contains("already in a sequence"));
    EXPECT_FLOAT_EQ(other.Duration(), 0.5f);

    // This starts the other sequence; from here on its timeline is closed and its duration stays
    // at 0.5 s.
    Frame();
    other.AppendInterval(1.0f);
    EXPECT_FLOAT_EQ(other.Duration(), 0.5f);
    EXPECT_TRUE(capture.Contains("before the sequence starts"));

    Sequence self = Tweens::NewSequence();
    self.Append(self);
    EXPECT_TRUE(capture.Contains("itself"));
}

TEST_F(Sequences, AZeroLengthSequenceRunsItsCallbacksOnce) {
    Tweens::NewSequence().AppendCallback(Note("one")).AppendCallback(Note("two")).OnComplete(Note("done"));
    // Several frames pass, so a callback that ran once per frame would show up more than once in
    // the log.
    Seconds(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"one", "two", "done"}));
}

TEST_F(Sequences, RealTimeSequencesWithADelayRunWhileTheGameIsPaused) {
    Tweens::NewSequence().Append(ToX(1.0f, 0.5f)).SetDelay(0.25f).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    // Real time counts although the scale is 0: 0.25 s goes to the delay and 0.25 s to half of the
    // tween.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Seconds(0.25);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(Sequences, GotoMovesBackAndForthAcrossChildren) {
    // Auto-kill is off because the jump to the end completes the sequence, and Restart needs it
    // still alive.
    Sequence s = Tweens::NewSequence().Append(ToX(1.0f, 0.5f)).Append(ToY(1.0f, 0.5f)).SetAutoKill(false);
    s.Goto(0.75f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    // Going back over the border between the children must also put y back to its start, not just
    // move x.
    s.Goto(0.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.0f);
    s.Goto(1.0f);
    EXPECT_TRUE(s.IsComplete());
    s.Restart();
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(x, 0.5f);
}

}  // namespace
