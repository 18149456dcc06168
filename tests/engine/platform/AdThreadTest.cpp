// The ad networks' thread: nothing runs before its time, everything due runs in order (each
// task on its thread) before Pump returns, and what is dropped never runs.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AdThread.h"

namespace {

using engine::AdThread;

TEST(AdThreadTest, TasksRunWhenPumpedToTheirTimeInTimeThenPostOrder) {
    AdThread t;
    std::vector<std::string> ran;  // written by one side at a time: Pump waits for the thread
    std::thread::id worker;
    const auto main = std::this_thread::get_id();
    t.Post(2.0, [&] { ran.push_back("b@2"); });
    t.PostMain(1.0, [&] {
        EXPECT_EQ(std::this_thread::get_id(), main);
        ran.push_back("main@1");
    });
    t.Post(1.0, [&] {
        worker = std::this_thread::get_id();
        ran.push_back("a@1");
    });
    t.Post(3.0, [&] { ran.push_back("c@3"); });

    t.Pump(0.5);
    EXPECT_TRUE(ran.empty()) << "nothing is due yet";
    t.Pump(2.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"main@1", "a@1", "b@2"}));
    EXPECT_NE(worker, main) << "the network's events come from its own thread";
    EXPECT_EQ(t.pending(), 1u);
    t.Pump(10.0);
    EXPECT_EQ(ran.back(), "c@3");
    EXPECT_EQ(t.pending(), 0u);
}

TEST(AdThreadTest, ATaskMayPostMoreAndAPumpFromTheThreadItselfDoesNotWaitForItself) {
    AdThread t;
    std::vector<int> ran;
    t.Post(1.0, [&] {
        ran.push_back(1);
        t.Pump(100.0);  // from the network's thread: nothing, rather than a deadlock
        t.Post(1.0, [&] { ran.push_back(2); });
        t.Post(5.0, [&] { ran.push_back(3); });
    });
    t.Pump(1.0);
    EXPECT_EQ(ran, (std::vector<int>{1, 2})) << "a task due by now, posted during the pump, runs in it";
    t.Pump(5.0);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(AdThreadTest, ClearDropsWhatIsPendingAndTheThreadStartsAgain) {
    AdThread t;
    int ran = 0;
    t.Post(1.0, [&] { ++ran; });
    t.Pump(1.0);
    t.Post(2.0, [&] { ran += 10; });
    t.PostMain(2.0, [&] { ran += 100; });
    t.Clear();
    t.Pump(5.0);
    EXPECT_EQ(ran, 1);
    t.Post(6.0, [&] { ++ran; });
    t.Pump(6.0);
    EXPECT_EQ(ran, 2);
}

}  // namespace
