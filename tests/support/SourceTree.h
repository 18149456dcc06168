#pragma once
// Where the checkout is, for tests that read its shipped data or its sources: ctest says so in
// LOGLARK_SOURCE_DIR; a test run by hand from the checkout's top finds it as ".".
//
//   Resources::SetDataDir(loglark_test::SourceDataDir());

#include <cstdlib>
#include <string>

namespace loglark_test {

inline std::string SourceDir() {
    const char* dir = std::getenv("LOGLARK_SOURCE_DIR");
    return dir && *dir ? dir : ".";
}

// The shipped data set.
inline std::string SourceDataDir() { return SourceDir() + "/data"; }

}  // namespace loglark_test
