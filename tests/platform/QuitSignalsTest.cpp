#include "platform/QuitSignals.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>

namespace {

TEST(QuitSignals, TermIntAndHupArriveOnTheMainLoop)
{
    tacta::QuitSignals quitSignals;
    QSignalSpy spy(&quitSignals, &tacta::QuitSignals::quitRequested);
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        ::raise(number);
        ASSERT_TRUE(spy.count() > 0 || spy.wait(2000));
        EXPECT_EQ(spy.takeFirst().at(0).toInt(), number);
    }
}

// A signal may land anywhere, also between a failing call and the check of
// its errno; the handler must leave errno alone even when its own write
// fails because the main loop has not read the pipe for a while.
TEST(QuitSignals, TheHandlerLeavesErrnoAlone)
{
    tacta::QuitSignals quitSignals;
    int clobbered = 0;
    for (int i = 0; i < 300000 && clobbered == 0; ++i) {  // far more than the pipe holds
        errno = ENOENT;
        ::raise(SIGHUP);
        if (errno != ENOENT)
            clobbered = errno;
    }
    QCoreApplication::processEvents();  // empties the pipe for the tests after this one
    EXPECT_EQ(clobbered, 0) << "errno became " << clobbered;
}

}  // namespace
