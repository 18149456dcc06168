/*
 * Runs the GoogleTest tests, with an engine reset before and after them all.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new loglark_test::ResetEnvironment());
    return RUN_ALL_TESTS();
}
