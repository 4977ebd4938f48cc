/*
 * Exercises the tick scheduling rule on its own, then a real running audio thread. The thread
 * tests post lambdas that write into locals of the test and then release a semaphore; the test
 * reads those locals only after acquiring it, which makes the handover between the threads
 * ordered. Each wait has a five second limit, so a stuck thread fails a test instead of hanging
 * it.
 */
#include "engine/AudioThread.h"

#include <QSemaphore>

#include <gtest/gtest.h>

#include <atomic>

using namespace tacta;

namespace {

TEST(TickScheduleTest, SleepsWhenIdleAndWakesOnce)
{
    TickSchedule schedule;
    EXPECT_FALSE(schedule.wake());  // awake already: the timer is left alone
    // Intervals here are in seconds, while nextTickInterval() below answers in milliseconds: 30.0
    // here matches 30000 there.
    EXPECT_EQ(schedule.afterTick(true), 1.0);
    EXPECT_EQ(schedule.afterTick(false), 30.0);
    EXPECT_TRUE(schedule.sleeping);
    EXPECT_EQ(schedule.afterTick(false), 30.0);  // every idle tick pushes the next one on
    EXPECT_TRUE(schedule.wake());
    EXPECT_FALSE(schedule.sleeping);
    EXPECT_FALSE(schedule.wake());
}

TEST(AudioThreadTest, PostedWorkRunsOnTheThreadInOrder)
{
    AudioThread thread;
    thread.startAndWait();
    QSemaphore done;
    std::vector<int> order;
    QThread* ranOn = nullptr;
    for (int i = 0; i < 3; ++i)
        thread.post([&, i] {
            order.push_back(i);
            ranOn = QThread::currentThread();
            done.release();
        });
    ASSERT_TRUE(done.tryAcquire(3, 5000));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ranOn, &thread);
    EXPECT_EQ(thread.objectName(), QStringLiteral("tacta-audio"));
    EXPECT_EQ(thread.stackSize(), 1u << 20);
}

TEST(AudioThreadTest, IdleTickSlowsDownAndAKeyWakesIt)
{
    // Declared before the thread because its handler uses them: locals are destroyed in reverse
    // order, so the thread goes first.
    std::atomic<int> ticks{0};
    QSemaphore ticked;
    AudioThread thread([&] {
        ++ticks;
        ticked.release();
        return false;  // nothing plays
    });
    thread.startAndWait();
    ASSERT_TRUE(ticked.tryAcquire(1, 5000));
    QSemaphore checked;
    int interval = 0;
    bool sleeping = false;
    // Both values are read before wakeTick() changes them, within one job on the thread itself.
    thread.post([&] {
        interval = thread.nextTickInterval();
        sleeping = thread.isSleeping();
        thread.wakeTick();
        checked.release();
    });
    ASSERT_TRUE(checked.tryAcquire(1, 5000));
    EXPECT_TRUE(sleeping);
    EXPECT_EQ(interval, 30000);
    thread.post([&] {
        interval = thread.nextTickInterval();
        sleeping = thread.isSleeping();
        checked.release();
    });
    ASSERT_TRUE(checked.tryAcquire(1, 5000));
    EXPECT_FALSE(sleeping);
    EXPECT_EQ(interval, 1000);
    ASSERT_TRUE(ticked.tryAcquire(1, 5000));  // the woken tick comes about a second later
}

TEST(AudioThreadTest, WithoutHandlerTheTickNeverSlows)
{
    AudioThread thread;
    thread.startAndWait();
    // Longer than the 1000 ms interval, so a tick has had time to fall due.
    QThread::msleep(1200);
    QSemaphore checked;
    bool sleeping = true;
    int interval = 0;
    thread.post([&] {
        sleeping = thread.isSleeping();
        interval = thread.nextTickInterval();
        checked.release();
    });
    ASSERT_TRUE(checked.tryAcquire(1, 5000));
    EXPECT_FALSE(sleeping);
    EXPECT_EQ(interval, 1000);
}

}  // namespace
