#pragma once
// The fixture of the server's suites: each test gets a database of the kind its parameter
// names ("sqlite" or "postgres") and starts the servers it needs on it.

#include <memory>
#include <string>
#include <vector>

#include "server/tests/ServerHarness.h"

// A sanitizer build's game reserves terabytes of address space: no memory cap for it.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SERVER_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SERVER_TEST_ASAN 1
#endif

namespace server_test {

class ServerTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        mDb = std::make_unique<TestDatabase>(GetParam());
        if (!mDb->available()) GTEST_SKIP() << "PostgreSQL is not installed (Debian's postgresql package)";
    }

    // A server on this test's database; `game` verifies the runs.
    std::unique_ptr<ServerProcess> StartServer(std::vector<std::string> extra = {},
                                               const std::string& game = LOGLARK_EXE) {
        std::vector<std::string> args = {"--db", mDb->url(), "--game", game, "--workers", "2"};
#ifdef SERVER_TEST_ASAN
        args.insert(args.end(), {"--worker-memory", "0"});
#endif
        args.insert(args.end(), extra.begin(), extra.end());
        return ServerProcess::Start(args);
    }

    std::unique_ptr<TestDatabase> mDb;
};

inline std::string DbName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace server_test
