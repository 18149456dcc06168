#pragma once
// A piece of a test run in a child process, for what only a process's end can show: a kill at
// a chosen point, a second process on the same files. The child never returns into the test:
// if `work` returns it ends with kWorkReturned, if it throws with kWorkThrew.
//
//   const int status = loglark_test::RunInChild([&] { Store(); raise(SIGKILL); });
//   ASSERT_TRUE(loglark_test::KilledBySigkill(status));
//
// The parent should hold no file open across the fork that the child writes (a store, a log).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace loglark_test {

constexpr int kWorkReturned = 3;
constexpr int kWorkThrew = 4;

// Starts `work` in a child; its id, or -1 (a failure of the test) when no child could be made.
inline pid_t StartChild(const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            work();
        } catch (...) {
            ::_exit(kWorkThrew);
        }
        ::_exit(kWorkReturned);
    }
    if (child < 0) ADD_FAILURE() << "cannot fork";
    return child;
}

// Waits for `child` to end; its wait status, or -1 when there is none to wait for.
inline int WaitChild(pid_t child) {
    if (child <= 0) return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "cannot wait for the child " << child;
        return -1;
    }
    return status;
}

// Runs `work` in a child and waits for it: the child's wait status (-1 when it never ran).
inline int RunInChild(const std::function<void()>& work) { return WaitChild(StartChild(work)); }

inline testing::AssertionResult KilledBySigkill(int status) {
    if (status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return testing::AssertionSuccess();
    if (status != -1 && WIFEXITED(status))
        return testing::AssertionFailure() << "the child was not killed: it exited with " << WEXITSTATUS(status);
    return testing::AssertionFailure() << "the child was not killed by SIGKILL (status " << status << ")";
}

// The child's exit code, or -1 when it did not exit (a signal ended it, or it never ran).
inline int ExitCode(int status) { return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace loglark_test
