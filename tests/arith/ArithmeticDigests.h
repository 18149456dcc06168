#pragma once
// Digests of the arithmetic the rules are built on: the engine's own sines and logarithms, the
// float text forms, the random streams and the rotation and projection helpers, each over a
// fixed set of inputs. Every compiler and target must give the pinned values (the native tests
// check them, tools/wasm-arith.sh checks the WebAssembly build under node), so a seeded run or
// a replay cannot drift between the desktop and the browser through any of them.

#include <cstdint>
#include <string>
#include <vector>

namespace loglark_arith {

struct Digest {
    std::string name;
    std::uint64_t value = 0;     // what this build computes
    std::uint64_t expected = 0;  // what every build must compute
};

std::vector<Digest> ComputeDigests();

}  // namespace loglark_arith
