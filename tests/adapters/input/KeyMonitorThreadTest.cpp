/*
 * Checks that a KeyMonitor created on the audio thread also delivers its keys there. The test
 * thread posts the work and writes the records, while semaphores order the two threads.
 */
#include "engine/AudioThread.h"
#include "adapters/input/EvdevKeyBackend.h"
#include "engine/KeyMonitor.h"

#include "FakeInputDevices.h"
#include "support/FakeKeySink.h"

#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace tacta;

// Keys are read and handed on by the audio thread, which owns the monitor.
class ThreadSink final : public KeyEventSink {
public:
    void keyEvent(std::uint16_t code, bool down, std::optional<std::chrono::nanoseconds> = std::nullopt) override
    {
        thread = QThread::currentThread();
        lastCode = code;
        // Released after both fields are written, so the test thread may read them once it has
        // acquired the semaphore.
        arrived.release();
    }
    void pointerDownPrestart() override {}
    QThread* thread = nullptr;
    // Starts at a value other than the expected 49, so the check cannot pass before a key arrived.
    std::uint16_t lastCode = 0xFFFF;
    QSemaphore arrived;
};

TEST(KeyMonitorOnAudioThread, ReadsAndHandsOnOnTheAudioThread)
{
    auto source = std::make_unique<test::FakeInputDevices>();
    test::FakeInputDevices* devices = source.get();
    devices->plug({"/dev/input/event0", true, false}, false);
    ThreadSink sink;
    std::unique_ptr<KeyMonitor> monitor;
    AudioThread thread;
    thread.startAndWait();

    QSemaphore started;
    std::atomic<bool> ok = false;
    thread.post([&] {
        // The backend is built inside the posted call, so that it belongs to the thread whose
        // event loop will read the devices.
        monitor = std::make_unique<KeyMonitor>(std::make_unique<EvdevKeyBackend>(std::move(source)));
        monitor->setSink(&sink);
        ok = monitor->start();
        started.release();
    });
    ASSERT_TRUE(started.tryAcquire(1, 5000));
    ASSERT_TRUE(ok);

    devices->write("/dev/input/event0", {test::keyEvent(KEY_SPACE, 1), test::synReport()});
    ASSERT_TRUE(sink.arrived.tryAcquire(1, 5000));
    EXPECT_EQ(sink.thread, &thread);
    EXPECT_EQ(sink.lastCode, 49);

    QSemaphore stopped;
    thread.post([&] {
        // The monitor is destroyed on the thread that created it, and the test waits for that
        // before its locals go away.
        monitor.reset();
        stopped.release();
    });
    ASSERT_TRUE(stopped.tryAcquire(1, 5000));
}

}  // namespace
