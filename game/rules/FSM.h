#pragma once
// FSM: the state record of the game flow and of every window. It keeps the previous, current
// and next State and, on each change, calls the leave-action that the change before it
// registered.

#include <functional>

#include "game/rules/Enums.h"

namespace loglark {

class FSM {
public:
    using LeaveAction = std::function<void(State)>;

    State preState = State::Null;
    State currentState = State::Null;
    // The target of the change in progress; after a change, equal to currentState.
    State nextState = State::Null;
    // Set only while a change runs its leave-action.
    bool mLockChangeState = false;
    // Leave-action of the current state; may be empty.
    LeaveAction mOut;

    FSM() = default;

    // Enters `_nextState` and registers `_out` as its leave-action. The previous leave-action
    // is called first, with `_nextState`, while preState and currentState still hold their
    // old values. A change asked for from inside a leave-action is dropped. Changing to the
    // state in force is an ordinary change.
    //
    // If the leave-action throws, the change does not happen: the record stays as it was
    // (unlocked) and the exception goes on to the caller.
    void ChangeState(State _nextState, LeaveAction _out = nullptr);
};

}  // namespace loglark
