// The background workers: jobs run off the main thread, all of them, in spite of a job
// that throws; waiting and stopping finish what was posted.

#include "engine/core/WorkerQueue.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using engine::WorkerQueue;

TEST(WorkerQueue, RunsEveryJobOffTheMainThreadAndSurvivesAThrowingOne) {
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> ran{0};
    std::atomic<int> onMain{0};
    for (int i = 0; i < 40; ++i)
        WorkerQueue::Post([&, i] {
            if (std::this_thread::get_id() == mainThread)
                ++onMain;
            if (i == 3)
                throw std::runtime_error("a bad picture");
            ++ran;
        });
    ASSERT_TRUE(WorkerQueue::WaitIdle(20000));
    EXPECT_EQ(ran.load(), 39);
    EXPECT_EQ(onMain.load(), 0);
    EXPECT_EQ(WorkerQueue::Pending(), 0);
    EXPECT_TRUE(WorkerQueue::WaitIdle(0)) << "nothing pending: at once";
}

TEST(WorkerQueue, WaitingIsBoundedAndStoppingFinishesWhatWasPosted) {
    std::atomic<bool> release{false};
    std::atomic<int> ran{0};
    WorkerQueue::Post([&] {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++ran;
    });
    for (int i = 0; i < 5; ++i)
        WorkerQueue::Post([&] { ++ran; });
    EXPECT_FALSE(WorkerQueue::WaitIdle(20)) << "a job is still held";
    EXPECT_GE(WorkerQueue::Pending(), 1);
    release = true;
    WorkerQueue::Shutdown();
    EXPECT_EQ(ran.load(), 6) << "queued jobs run before the workers stop";
    EXPECT_EQ(WorkerQueue::Pending(), 0);
    // Posting again starts the workers again.
    WorkerQueue::Post([&] { ++ran; });
    ASSERT_TRUE(WorkerQueue::WaitIdle(20000));
    EXPECT_EQ(ran.load(), 7);
}
