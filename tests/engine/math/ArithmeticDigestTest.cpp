#include <gtest/gtest.h>

#include "tests/arith/ArithmeticDigests.h"

// The same digests come out of the browser's build (tools/wasm-arith.sh): see ArithmeticDigests.h.
TEST(ArithmeticDigests, ThisBuildComputesThePinnedValues) {
    for (const loglark_arith::Digest& d : loglark_arith::ComputeDigests())
        EXPECT_EQ(d.value, d.expected) << d.name << " is 0x" << std::hex << d.value;
}
