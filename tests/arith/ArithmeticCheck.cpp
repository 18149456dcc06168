// Prints the arithmetic digests of this build and whether each is the pinned one; exits 1 when
// one is not. Built for WebAssembly and run under node by tools/wasm-arith.sh.
#include <cstdio>

#include "tests/arith/ArithmeticDigests.h"

int main() {
    int wrong = 0;
    for (const loglark_arith::Digest& d : loglark_arith::ComputeDigests()) {
        const bool same = d.value == d.expected;
        std::printf("%-18s %016llx %s\n", d.name.c_str(), static_cast<unsigned long long>(d.value),
                    same ? "ok" : "DIFFERENT");
        if (!same) ++wrong;
    }
    return wrong == 0 ? 0 : 1;
}
