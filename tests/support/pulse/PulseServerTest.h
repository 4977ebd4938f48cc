#pragma once

#include "PulseServer.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>

namespace tacta::test {

// A test with a private sound server of its own, started before each case;
// with `Log::Kept` the server also logs the buffers each stream asks for.
class PulseServerTest : public ::testing::Test {
protected:
    enum class Log { Quiet, Kept };

    explicit PulseServerTest(Log log = Log::Quiet)
    {
        if (log == Log::Kept)
            server.keepLog();
    }

    void SetUp() override { ASSERT_TRUE(server.start()) << server.error().toStdString(); }

    // Waits until `pred` holds, running this thread's events meanwhile.
    template <typename Pred>
    static bool waitFor(Pred pred, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000))
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents();
            if (pred())
                return true;
            QThread::msleep(10);
        }
        return pred();
    }

    PulseServer server;
};

}  // namespace tacta::test
