#include "game/rules/FSM.h"

#include <utility>

namespace loglark {

void FSM::ChangeState(State _nextState, LeaveAction _out) {
    if (mLockChangeState) return;
    mLockChangeState = true;
    const State previousNext = nextState;
    nextState = _nextState;
    if (mOut) {
        try {
            // Called through a copy: an action that replaces mOut must not destroy itself mid-call.
            LeaveAction leave = mOut;
            leave(_nextState);
        } catch (...) {
            nextState = previousNext;
            mLockChangeState = false;
            throw;
        }
    }
    mLockChangeState = false;
    mOut = std::move(_out);
    preState = currentState;
    currentState = _nextState;
}

}  // namespace loglark
