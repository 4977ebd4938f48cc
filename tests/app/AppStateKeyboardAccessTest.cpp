/*
 * Calls the two keyboard-access methods of AppState by name through the meta-object, first with no
 * actions installed and then with two lambdas that log each call.
 */
#include "app/AppState.h"

#include <QMetaObject>

#include <gtest/gtest.h>

namespace {

using tacta::AppState;

TEST(AppStateKeyboardAccess, ViewsReachTheGrantAndItsWayBackByName)
{
    AppState state;
    // Before the application set them up, asking does nothing.
    EXPECT_TRUE(QMetaObject::invokeMethod(&state, "requestKeyboardAccess"));
    EXPECT_TRUE(QMetaObject::invokeMethod(&state, "takeBackKeyboardAccess"));

    QStringList asked;
    state.setKeyboardAccessActions([&] { asked << "grant"; }, [&] { asked << "take back"; });
    const struct {
        const char* method;
        QStringList asked;
    } cases[] = {
        {"requestKeyboardAccess", {"grant"}},
        {"takeBackKeyboardAccess", {"grant", "take back"}},
        {"requestKeyboardAccess", {"grant", "take back", "grant"}},
    };
    // The log is not cleared between rows, so each row lists all calls up to then and the rows
    // only hold in this order.
    for (const auto& c : cases) {
        ASSERT_TRUE(QMetaObject::invokeMethod(&state, c.method)) << c.method;
        EXPECT_EQ(asked, c.asked) << c.method;
    }
}

}  // namespace
