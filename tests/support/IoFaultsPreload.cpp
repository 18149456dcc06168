// Loaded into the real program (LD_PRELOAD) by the tests that treat it roughly: installs the
// failing I/O that LOGLARK_TEST_IO_FAULT asks for before main runs.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "tests/support/IoFaults.h"

namespace {

__attribute__((constructor)) void InstallFromEnvironment() {
    try {
        if (const auto plan = io_faults::FromEnvironment()) io_faults::Install(*plan);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "io faults: %s\n", e.what());
        std::_Exit(97);
    }
}

}  // namespace
