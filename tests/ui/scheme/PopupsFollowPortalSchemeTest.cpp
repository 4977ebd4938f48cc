// Menus and tooltips in a session whose colour scheme comes from the desktop
// portal, as GNOME sets it: the real portal and its GTK backend read the
// scheme from the session's settings, which the test changes while the
// settings window is open.
#include "app/AppState.h"
#include "app/ViewContext.h"
#include "model/PackCatalog.h"
#include "model/ResourceDirectory.h"
#include "support/DesktopPortal.h"
#include "support/PrivateSessionBus.h"
#include "support/XvfbServer.h"
#include "ui/design/Theme.h"
#include "ui/shell/ViewEngine.h"
#include "ui/shell/WindowManager.h"
#include "support/Contrast.h"

#include <QHash>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using tacta::Theme;

using tacta::test::contrast;

using tacta::test::Surface;

// What a popup shows, within its border.
Surface surfaceIn(const QImage& image, const QRect& area)
{
    return tacta::test::surfaceIn(image, area.adjusted(2, 2, -2, -2));
}

QByteArray colorScheme(const char* scheme)
{
    return QByteArray("[org/gnome/desktop/interface]\ncolor-scheme='") + scheme + "'\n";
}

class PopupsFollowPortalScheme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.isRunning());
        ASSERT_TRUE(bus.isRunning());
        ASSERT_TRUE(portal.start(colorScheme("prefer-light"))) << portal.error().toStdString();
        // The theme reads the scheme from the process's session bus, which
        // this one must be before it first asks.
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
        tacta::prepareViews();
        context.state = &state;
        state.lookUpPacksIn(catalog);
    }

    // Runs the event loop until `condition` holds (generous deadline).
    static bool eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 60000); }

    // The shown item named `name` in `window`, or null.
    static QQuickItem* shown(QQuickWindow* window, const char* name)
    {
        for (QQuickItem* item : window->findChildren<QQuickItem*>(QLatin1String(name))) {
            if (item->isVisible())
                return item;
        }
        return nullptr;
    }

    static QPoint centreOf(const QQuickItem* item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    // Where `popup` draws in its window.
    static QRect areaOf(const QObject* popup)
    {
        const auto* background = popup->property("background").value<QQuickItem*>();
        return background ? background->mapRectToScene(QRectF(0, 0, background->width(), background->height())).toAlignedRect()
                          : QRect();
    }

    // Clicks the button named `button` and waits for the menu it holds to be open.
    static QObject* openMenuOf(QQuickWindow* window, const char* button)
    {
        QQuickItem* item = shown(window, button);
        if (!item)
            return nullptr;
        QObject* menu = nullptr;
        for (QObject* child : item->findChildren<QObject*>()) {
            if (child->inherits("QQuickMenu"))
                menu = child;
        }
        if (!menu)
            return nullptr;
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item));
        // Off the button, so that its tooltip stays away.
        QTest::mouseMove(window, QPoint(window->width() - 2, window->height() - 2));
        return eventually([menu] { return menu->property("opened").toBool(); }) ? menu : nullptr;
    }

    // Rests the pointer on the button named `button` until a tooltip is open.
    static QObject* hoverForToolTip(QQuickWindow* window, const char* button)
    {
        QQuickItem* item = shown(window, button);
        if (!item)
            return nullptr;
        QTest::mouseMove(window, centreOf(item));
        QObject* tip = nullptr;
        eventually([&] {
            // Attached tooltips share one per engine, a child of it.
            for (QObject* child : qmlEngine(window)->findChildren<QObject*>()) {
                if (child->inherits("QQuickToolTip") && child->property("opened").toBool())
                    tip = child;
            }
            return tip != nullptr;
        });
        return tip;
    }

    // `popup` is drawn dark or light, as asked, with readable text.
    static void expectDrawn(QQuickWindow* window, const QObject* popup, bool dark)
    {
        const QRect area = areaOf(popup);
        ASSERT_FALSE(area.isEmpty());
        const Surface surface = surfaceIn(window->grabWindow(), area);
        EXPECT_EQ(surface.background.lightnessF() < 0.5, dark) << "background " << surface.background.name().toStdString();
        EXPECT_GE(contrast(surface.text, surface.background), 4.5)
            << surface.text.name().toStdString() << " on " << surface.background.name().toStdString();
    }

    // The Keyboard page's menus and the Fun pack button's tooltip are drawn dark or light.
    static void expectPopupsDrawn(QQuickWindow* window, bool dark)
    {
        for (const char* button : {"profileActionsButton", "funPackButton"}) {
            SCOPED_TRACE(button);
            QObject* menu = openMenuOf(window, button);
            ASSERT_NE(menu, nullptr) << "no menu opened";
            expectDrawn(window, menu, dark);
            QMetaObject::invokeMethod(menu, "close");
            ASSERT_TRUE(eventually([menu] { return !menu->property("visible").toBool(); }));
        }
        QObject* tip = hoverForToolTip(window, "funPackButton");
        ASSERT_NE(tip, nullptr) << "no tooltip showed";
        expectDrawn(window, tip, dark);
        QTest::mouseMove(window, QPoint(window->width() - 2, window->height() - 2));
        ASSERT_TRUE(eventually([tip] { return !tip->property("visible").toBool(); }));
    }

    bool schemeBecomes(const char* scheme)
    {
        const bool dark = QByteArray(scheme) == "prefer-dark";
        return portal.set(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"),
                          QString::fromLatin1(scheme))
               && eventually([dark] { return Theme::instance().dark() == dark; });
    }

    tacta::test::XvfbServer x;  // for the portal's GTK backend
    tacta::test::PrivateSessionBus bus;
    tacta::test::DesktopPortal portal{bus, x};
    tacta::PackCatalog catalog{tacta::resourceDirectory()};
    tacta::AppState state;
    tacta::ViewContext context{catalog};
    std::shared_ptr<tacta::WindowManager> windows = std::make_shared<tacta::WindowManager>(context);
};

TEST_F(PopupsFollowPortalScheme, MenusAndTooltipsAreDrawnInTheSchemeAsItChanges)
{
    // Light at first. The window opens on the Keyboard page, so its popups
    // are made with it, in light, and are not shown yet.
    state.setProperty("settingsTab", QStringLiteral("keyboard"));
    windows->openWindow(QStringLiteral("settings"));
    QQuickWindow* window = windows->window(QStringLiteral("settings"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const auto keyboardPageShown = [window] {
        return shown(window, "profileActionsButton") && shown(window, "funPackButton");
    };
    ASSERT_TRUE(eventually(keyboardPageShown));

    // The desktop turns dark while they are there (as when the portal answers
    // after the first window opened).
    ASSERT_TRUE(schemeBecomes("prefer-dark")) << "the portal's prefer-dark never reached the theme";
    {
        SCOPED_TRACE("dark, made before in light");
        expectPopupsDrawn(window, true);
    }

    // Made again in dark, as when the user comes back to the page.
    state.setProperty("settingsTab", QStringLiteral("sounds"));
    ASSERT_TRUE(eventually([&] { return !keyboardPageShown(); }));
    state.setProperty("settingsTab", QStringLiteral("keyboard"));
    ASSERT_TRUE(eventually(keyboardPageShown));
    {
        SCOPED_TRACE("dark, made after the window");
        expectPopupsDrawn(window, true);
    }

    // And back to light.
    ASSERT_TRUE(schemeBecomes("prefer-light"));
    {
        SCOPED_TRACE("light again");
        expectPopupsDrawn(window, false);
    }
    window->close();
}

}  // namespace
