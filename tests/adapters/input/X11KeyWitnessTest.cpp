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
    EXPECT_EQ(witness->secondsSinceLastKeyDown(), std::nullopt) << "no key yet: unknown";

    ASSERT_TRUE(server.xdotool({QStringLiteral("key"), QStringLiteral("a")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return witness->secondsSinceLastKeyDown().has_value(); }, 5000));
    clock.advanceSeconds(3);
    EXPECT_DOUBLE_EQ(*witness->secondsSinceLastKeyDown(), 3.0);
}

TEST(X11KeyWitness, NoDisplayNoWitness)
{
    EXPECT_EQ(X11KeyWitness::connect(QStringLiteral(":9998")), nullptr);
}

}  // namespace
}  // namespace tacta
