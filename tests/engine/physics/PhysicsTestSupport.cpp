// Physics registries and layer names are process-wide; every test starts from empty ones.
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/EngineFixture.h"

namespace {
const bool kRegistered = (loglark_test::AddResetHook([] {
                              engine::Physics::Reset();
                              engine::Physics2D::Reset();
                              engine::LayerMask::ResetNames();
                          }),
                          true);
}  // namespace
