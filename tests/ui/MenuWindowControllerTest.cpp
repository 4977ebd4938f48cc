#include "ui/menu/MenuWindowController.h"
#include "model/PackCatalog.h"
#include "model/ResourceDirectory.h"

#include "app/AppState.h"
#include "app/ViewContext.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

class MenuWindowControllerTest : public ::testing::Test {
protected:
    MenuWindowControllerTest()
    {
        context.state = &state;
        state.lookUpPacksIn(catalog);
    }

    // Runs the event loop until `condition` holds (generous deadline).
    static bool eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 30000); }

    // Runs `step` from the event loop, as the clicks and focus changes that hide the menu come.
    static void fromEventLoop(const std::function<void()>& step)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            step();
            ran = true;
        });
        eventually([&] { return ran; });
    }
    tacta::PackCatalog catalog{tacta::resourceDirectory()};

    tacta::AppState state;
    tacta::ViewContext context{catalog};
    tacta::MenuWindowController menu{context};
};

TEST_F(MenuWindowControllerTest, AHiddenMenuIsLetGoWithItsEngine)
{
    EXPECT_FALSE(menu.hasEngine());
    menu.toggleAt(QPoint(400, 10), {});
    ASSERT_NE(menu.window(), nullptr);
    EXPECT_TRUE(menu.window()->isVisible());
    EXPECT_TRUE(menu.hasEngine());

    fromEventLoop([&] { menu.toggleAt(QPoint(400, 10), {}); });  // a second click closes it
    EXPECT_EQ(menu.window(), nullptr);
    EXPECT_TRUE(eventually([&] { return !menu.hasEngine(); }));

    menu.toggleAt(QPoint(400, 10), {});
    ASSERT_NE(menu.window(), nullptr);
    EXPECT_TRUE(menu.window()->isVisible());
    fromEventLoop([&] { menu.window()->hide(); });  // as when it loses the focus
    EXPECT_TRUE(eventually([&] { return !menu.hasEngine(); }));
}

TEST_F(MenuWindowControllerTest, AMenuOpenedAgainBeforeTheOldOneIsGoneKeepsTheEngine)
{
    menu.toggleAt(QPoint(400, 10), {});
    ASSERT_NE(menu.window(), nullptr);
    QPointer<QQuickWindow> first = menu.window();
    fromEventLoop([&] {
        first->hide();
        menu.showAsWindow();  // before the hidden one is deleted
    });
    QPointer<QQuickWindow> second = menu.window();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(eventually([&] { return first.isNull(); }));
    EXPECT_TRUE(menu.hasEngine());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->property("asWindow").toBool(), true);
}

}  // namespace
