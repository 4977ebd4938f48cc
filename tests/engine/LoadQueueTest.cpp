/*
 * Jobs run one at a time in posting order on a worker thread, and destroying the queue joins that
 * worker. Promises tell the test thread how far the jobs have got, and the plain vector is read
 * after the queue is gone.
 */
#include "engine/LoadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace tacta {
namespace {

TEST(LoadQueue, RunsJobsOneAtATimeInPostingOrder)
{
    std::vector<int> order;  // touched only by the worker, read after the join
    std::atomic<int> running{0};
    std::atomic<int> overlaps{0};
    {
        LoadQueue queue;
        for (int i = 0; i < 50; ++i) {
            queue.post([&, i] {
                if (running.fetch_add(1) != 0)
                    ++overlaps;
                order.push_back(i);
                std::this_thread::yield();
                running.fetch_sub(1);
            });
        }
        std::promise<void> drained;
        // Posting order makes this job the last to run; without the wait, the destructor could
        // drop jobs that are still queued.
        queue.post([&] { drained.set_value(); });
        drained.get_future().wait();
    }
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_EQ(overlaps, 0);
}

TEST(LoadQueue, DestructionWaitsForTheRunningJobAndDropsTheRest)
{
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> firstDone{false};
    std::atomic<bool> secondRan{false};
    auto queue = std::make_unique<LoadQueue>();
    queue->post([&] {
        started.set_value();
        released.wait();
        firstDone = true;
    });
    queue->post([&] { secondRan = true; });
    // The first job must be running before the reset, or it could be dropped as well.
    started.get_future().wait();
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release.set_value();
    });
    // Blocks until the first job ends, which is why another thread has to release it.
    queue.reset();
    letGo.join();
    EXPECT_TRUE(firstDone);
    EXPECT_FALSE(secondRan);
}

}  // namespace
}  // namespace tacta
