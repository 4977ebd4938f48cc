#include "ui/menu/MenuWindowController.h"
#include "model/PackCatalog.h"
#include "model/ResourceDirectory.h"

#include "app/AppState.h"
#include "app/ViewContext.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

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
    // The shown item named `name` in the open menu window, or null.
    QQuickItem* item(const char* name) const
    {
        QQuickWindow* window = menu.window();
        if (!window)
            return nullptr;
        for (QQuickItem* found : window->findChildren<QQuickItem*>(QLatin1String(name)))
            if (found->isVisible())
                return found;
        return nullptr;
    }

    // The switch list's scrolling area, while its page is shown.
    QQuickItem* switchListArea() const
    {
        QQuickWindow* window = menu.window();
        if (!window)
            return nullptr;
        for (QQuickItem* found : window->findChildren<QQuickItem*>())
            if (found->inherits("QQuickFlickable") && found->isVisible())
                return found;
        return nullptr;
    }

    // The title of the sub-page shown, or empty on the main page.
    QString subPage() const
    {
        QQuickItem* back = item("backRow");
        return back && back->parentItem() ? back->parentItem()->property("title").toString() : QString();
    }

    // A click on the left part of a shown row, clear of its buttons.
    bool click(const char* name)
    {
        QQuickItem* target = item(name);
        if (!target)
            return false;
        const QPointF at = target->mapToScene(QPointF(target->width() * 0.25, target->height() / 2));
        press(at);
        release(at);
        return true;
    }

    // What the platform hands the window for a press and a release at `at` (window coordinates).
    void press(QPointF at) { mouse(QEvent::MouseButtonPress, at, Qt::LeftButton); }
    void release(QPointF at) { mouse(QEvent::MouseButtonRelease, at, Qt::NoButton); }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, menu.window()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(menu.window(), &event);
    }

    // Opens the menu from the tray, ready for clicks.
    bool openMenu()
    {
        menu.toggleAt(QPoint(400, 10), {});
        return menu.window() && QTest::qWaitForWindowExposed(menu.window());
    }

    // Closes it as a click elsewhere does, and waits until it is let go.
    bool closeMenu()
    {
        fromEventLoop([&] { menu.window()->hide(); });
        return eventually([&] { return !menu.hasEngine(); });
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
        menu.showAsWindow(tacta::MenuPopup::Focus::Take);  // before the hidden one is deleted
    });
    QPointer<QQuickWindow> second = menu.window();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(eventually([&] { return first.isNull(); }));
    EXPECT_TRUE(menu.hasEngine());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->property("asWindow").toBool(), true);
}

// Without a tray the menu is a window of its own: its first control, not the
// panel around the controls, has the focus, so keys and a screen reader start there.
TEST_F(MenuWindowControllerTest, AMenuShownAsAWindowFocusesItsFirstControl)
{
    menu.showAsWindow(tacta::MenuPopup::Focus::Take);
    ASSERT_NE(menu.window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.window()));
    ASSERT_NE(item("soundSwitch"), nullptr);
    EXPECT_TRUE(eventually([&] { return menu.window() && menu.window()->activeFocusItem() == item("soundSwitch"); }))
        << "the focus is on " << (menu.window() && menu.window()->activeFocusItem()
                                      ? menu.window()->activeFocusItem()->metaObject()->className()
                                      : "nothing");
}

TEST_F(MenuWindowControllerTest, AReopenedMenuComesBackOnThePageAndAtTheScrollTheUserLeft)
{
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(click("profileRow"));
    ASSERT_TRUE(eventually([&] { return subPage() == "Profile"; })) << "the Profile page did not open";
    ASSERT_TRUE(closeMenu());

    // The window was let go; the new one opens where the user was.
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(subPage(), "Profile") << "the menu came back on another page";
    EXPECT_EQ(item("profileRow"), nullptr);
    // Not focused: typing into a fresh window must not go back by itself.
    EXPECT_FALSE(item("backRow") && item("backRow")->hasActiveFocus());

    // Back to the main page: that is where it comes back next.
    ASSERT_TRUE(click("backRow"));
    ASSERT_TRUE(eventually([&] { return item("profileRow") != nullptr; }));
    ASSERT_TRUE(closeMenu());
    ASSERT_TRUE(openMenu());
    EXPECT_NE(item("profileRow"), nullptr) << "the main page did not stay";

    // The switch list, scrolled down by the wheel.
    ASSERT_TRUE(click("switchRow"));
    QQuickItem* area = nullptr;
    ASSERT_TRUE(eventually([&] { return (area = switchListArea()) != nullptr; })) << "the Switch Keys page did not open";
    const QPointF middle = area->mapToScene(QPointF(area->width() / 2, area->height() / 2));
    for (int turn = 0; turn < 3; ++turn) {
        QWheelEvent wheel(middle, menu.window()->mapToGlobal(middle), QPoint(0, -120), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(menu.window(), &wheel);
    }
    ASSERT_TRUE(eventually([&] { return area->property("contentY").toDouble() >= 20; }))
        << "the wheel did not scroll the list: " << area->property("contentY").toDouble() << " of "
        << area->property("contentHeight").toDouble() << " in " << area->height() << " interactive "
        << area->property("interactive").toBool();
    // Once it has come to rest.
    double scrolled = -1;
    ASSERT_TRUE(eventually([&] {
        const double now = area->property("contentY").toDouble();
        const bool still = now == scrolled && !area->property("moving").toBool();
        scrolled = now;
        return still;
    }));
    ASSERT_TRUE(closeMenu());
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(eventually([&] { return (area = switchListArea()) != nullptr; })) << "not back on Switch Keys";
    EXPECT_TRUE(eventually([&] { return area->property("contentY").toDouble() == scrolled; }))
        << "scrolled to " << area->property("contentY").toDouble() << ", left at " << scrolled;
}

TEST_F(MenuWindowControllerTest, OpenFromTheContextMenuOpensWhereTheLastClickOnTheIconDid)
{
    // A host that knows the icon's place.
    QCursor::setPos(QPoint(500, 12));
    menu.toggleAt(QPoint(505, 14), {});
    ASSERT_NE(menu.window(), nullptr);
    const QRect byIcon = menu.window()->geometry();
    EXPECT_LE(byIcon.left(), 505);
    EXPECT_GE(byIcon.right(), 505);
    EXPECT_LT(byIcon.top(), 40);
    ASSERT_TRUE(closeMenu());

    // The context menu's "Open", with the pointer on the menu, away from the icon.
    QCursor::setPos(QPoint(300, 400));
    menu.openAtIcon({});
    ASSERT_NE(menu.window(), nullptr);
    EXPECT_EQ(menu.window()->geometry(), byIcon);
    // Again while open: it stays open.
    fromEventLoop([&] { menu.openAtIcon({}); });
    ASSERT_NE(menu.window(), nullptr);
    EXPECT_TRUE(menu.window()->isVisible());
}

TEST_F(MenuWindowControllerTest, APressOutsideThePopupClosesItAndOneInsideDoesNot)
{
    // What reaches the popup while it holds the pointer: presses anywhere.
    ASSERT_TRUE(openMenu());
    press(QPointF(20, 20));
    release(QPointF(20, 20));
    ASSERT_NE(menu.window(), nullptr);
    EXPECT_TRUE(menu.window()->isVisible()) << "a press inside closed it";
    fromEventLoop([&] { press(QPointF(-30, 200)); });
    EXPECT_EQ(menu.window(), nullptr) << "a press elsewhere left it open";

    // As an ordinary window (no tray), it is no popup: nothing outside is its to take.
    menu.showAsWindow(tacta::MenuPopup::Focus::Take);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.window()));
    fromEventLoop([&] { press(QPointF(-30, 200)); });
    ASSERT_NE(menu.window(), nullptr);
    EXPECT_TRUE(menu.window()->isVisible());
}

}  // namespace
