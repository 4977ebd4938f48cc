#include "platform/QuitSignals.h"

#include <QSignalSpy>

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

}  // namespace
