/*
 * Exercises the state record through ChangeState and its optional leave action. An action passed
 * with a change belongs to the state being entered: it waits in mOut and runs when the next change
 * leaves that state. While it runs, the record still shows the old state as current and the lock
 * turns further changes away. The tests follow this through ordinary changes, a repeated state, a
 * nested change and an action that throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/rules/FSM.h"

using loglark::FSM;
using loglark::State;

namespace {
// Each call adds one entry to every vector, so their sizes also count the calls.
struct Leave {
    std::vector<State> seenNext;
    std::vector<State> seenCurrent;
    std::vector<State> seenPre;
};
// A leave-action that records what the record looked like when it was called.
FSM::LeaveAction Recorder(FSM& fsm, Leave& into) {
    // Both objects are captured by reference and must still exist whenever the action is called.
    return [&fsm, &into](State next) {
        into.seenNext.push_back(next);
        into.seenCurrent.push_back(fsm.currentState);
        into.seenPre.push_back(fsm.preState);
        EXPECT_TRUE(fsm.mLockChangeState);
        EXPECT_EQ(fsm.nextState, next);
    };
}
}  // namespace

TEST(FSM, NewRecordAndFirstChange) {
    FSM fsm;
    EXPECT_EQ(fsm.preState, State::Null);
    EXPECT_EQ(fsm.currentState, State::Null);
    EXPECT_EQ(fsm.nextState, State::Null);
    EXPECT_FALSE(fsm.mLockChangeState);
    EXPECT_FALSE(fsm.mOut);

    Leave f;
    // The recorder is for leaving Prepare, so this change only stores it, which is why mOut is set
    // below.
    fsm.ChangeState(State::Prepare, Recorder(fsm, f));  // nothing to leave yet
    EXPECT_TRUE(f.seenNext.empty());
    EXPECT_EQ(fsm.preState, State::Null);
    EXPECT_EQ(fsm.currentState, State::Prepare);
    EXPECT_EQ(fsm.nextState, State::Prepare);
    EXPECT_TRUE(fsm.mOut);
}

TEST(FSM, LeaveActionOfEachStateRunsOnceWithTheNextState) {
    FSM fsm;
    Leave f, g;
    fsm.ChangeState(State::GameReady, Recorder(fsm, f));
    fsm.ChangeState(State::PLAY, Recorder(fsm, g));
    EXPECT_EQ(f.seenNext, std::vector<State>{State::PLAY});
    EXPECT_EQ(f.seenCurrent, std::vector<State>{State::GameReady});  // still the old state
    EXPECT_EQ(f.seenPre, std::vector<State>{State::Null});
    EXPECT_TRUE(g.seenNext.empty());
    EXPECT_EQ(fsm.preState, State::GameReady);
    EXPECT_EQ(fsm.currentState, State::PLAY);
    EXPECT_EQ(fsm.nextState, State::PLAY);

    // g is the registered action: it runs on the next change, f does not run again.
    fsm.ChangeState(State::GameOver);  // no action for GameOver
    EXPECT_EQ(f.seenNext.size(), 1u);
    EXPECT_EQ(g.seenNext, std::vector<State>{State::GameOver});
    // A change without an action empties mOut; otherwise g would run a second time when GameOver
    // is left.
    EXPECT_FALSE(fsm.mOut);
    fsm.ChangeState(State::GameOver_Continue);  // nothing registered: nothing called
    EXPECT_EQ(g.seenNext.size(), 1u);
    EXPECT_EQ(fsm.preState, State::GameOver);
}

TEST(FSM, ChangeToTheSameStateIsAnOrdinaryChange) {
    FSM fsm;
    Leave f;
    fsm.ChangeState(State::BRING_IN, Recorder(fsm, f));
    fsm.ChangeState(State::BRING_IN, Recorder(fsm, f));
    // f was passed twice but holds one entry: the second change ran the first registration, and
    // the second is still waiting.
    EXPECT_EQ(f.seenNext, std::vector<State>{State::BRING_IN});
    EXPECT_EQ(fsm.preState, State::BRING_IN);
    EXPECT_EQ(fsm.currentState, State::BRING_IN);
}

TEST(FSM, ChangeFromInsideALeaveActionIsDropped) {
    FSM fsm;
    int innerLeaveCalls = 0;
    fsm.ChangeState(State::PLAY, [&](State) {
        fsm.ChangeState(State::GameSkipAsk, [&](State) { ++innerLeaveCalls; });
        EXPECT_EQ(fsm.currentState, State::PLAY);  // the nested change did nothing
        EXPECT_EQ(fsm.nextState, State::GameOver);
    });
    fsm.ChangeState(State::GameOver);
    EXPECT_EQ(fsm.currentState, State::GameOver);
    EXPECT_EQ(fsm.preState, State::PLAY);
    EXPECT_FALSE(fsm.mOut);  // the outer call's (empty) action stands, not the dropped one
    EXPECT_FALSE(fsm.mLockChangeState);
    fsm.ChangeState(State::Prepare);
    // The lock is free again here, so a stored inner action would have run on this last change.
    // Zero calls show that it was dropped along with its change.
    EXPECT_EQ(innerLeaveCalls, 0);
}

TEST(FSM, ThrowingLeaveActionLeavesTheRecordUsable) {
    FSM fsm;
    fsm.ChangeState(State::PLAY, [](State) { throw std::runtime_error("leave failed"); });
    EXPECT_THROW(fsm.ChangeState(State::GameOver), std::runtime_error);
    // The exception reaches the caller, but the change is undone: current stays PLAY, nextState
    // returns to it and the lock is released.
    EXPECT_EQ(fsm.currentState, State::PLAY);
    EXPECT_EQ(fsm.nextState, State::PLAY);
    EXPECT_EQ(fsm.preState, State::Null);
    EXPECT_FALSE(fsm.mLockChangeState);
    // Cleared by hand so that the retry cannot run the throwing action again.
    fsm.mOut = nullptr;
    fsm.ChangeState(State::GameOver);
    EXPECT_EQ(fsm.currentState, State::GameOver);
}
