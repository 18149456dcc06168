// Input keeps process-wide state; every test starts from a quiet one.
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

namespace {
const bool kRegistered = (loglark_test::AddResetHook([] { engine::Input::Reset(); }), true);
}  // namespace
