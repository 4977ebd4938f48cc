/*
 * Runs X11KeyWitness against a private Xvfb server, where xdotool types the keys. The signal shows
 * that a key was noticed, and a fake clock makes the reported age exact.
 */
#include "adapters/input/X11KeyWitness.h"

#include "support/FakeClock.h"
#include "support/XvfbServer.h"

#include <QTest>

#include <gtest/gtest.h>

namespace tacta {
namespace {

TEST(X11KeyWitness, TellsHowLongAgoTheServerSawAKeyDown)
{
    test::XvfbServer server;
    ASSERT_TRUE(server.isRunning());
    test::FakeClock clock;
    auto witness = X11KeyWitness::connect(server.display(), clock);
    ASSERT_TRUE(witness);
    int told = 0;
    QObject::connect(witness.get(), &X11KeyWitness::keyDown, [&] { ++told; });
    EXPECT_EQ(witness->secondsSinceLastKeyDown(), std::nullopt) << "no key yet: unknown";

    ASSERT_TRUE(server.xdotool({QStringLiteral("key"), QStringLiteral("a")}));
    // The age is not asked for until the signal has come, so the witness cannot depend on being
    // polled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return told > 0; }, 5000)) << "the witness tells of the key by itself";
    ASSERT_TRUE(witness->secondsSinceLastKeyDown().has_value());
    // Only the fake clock moves, so the age is exactly 3.0 however long the test really takes.
    clock.advanceSeconds(3);
    EXPECT_DOUBLE_EQ(*witness->secondsSinceLastKeyDown(), 3.0);
    // Another key at the same (fake) moment is told of too.
    const int before = told;
    ASSERT_TRUE(server.xdotool({QStringLiteral("key"), QStringLiteral("b")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return told > before; }, 5000));
}

TEST(X11KeyWitness, NoDisplayNoWitness)
{
    // A display that cannot be reached gives a null witness, which callers have to check for.
    EXPECT_EQ(X11KeyWitness::connect(QStringLiteral(":9998")), nullptr);
}

}  // namespace
}  // namespace tacta
