#pragma once
// Heap allocations counted in a benchmark binary: read the counter before and after the
// measured work.

#include <cstdint>

namespace loglark_bench {
std::uint64_t AllocationCount();
}
