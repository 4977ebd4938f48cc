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
#include <QSet>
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

// What a popup shows: the colour most of it has, and the one of the rest that
// stands out from it most, its text.
struct Surface {
    QColor background;
    QColor text;
};

Surface surfaceIn(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.adjusted(2, 2, -2, -2) & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    Surface surface{QColor::fromRgb(background), QColor::fromRgb(background)};
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (contrast(QColor::fromRgb(it.key()), surface.background) > contrast(surface.text, surface.background))
            surface.text = QColor::fromRgb(it.key());
    }
    return surface;
}

QByteArray colorScheme(const char* scheme)
{
    return QByteArray("[org/gnome/desktop/interface]\ncolor-scheme='") + scheme + "'\n";
}

// The colour most of `area` has in `image`.
QColor mostIn(const QImage& image, const QRect& area)
{
    return surfaceIn(image, area.adjusted(-2, -2, 2, 2)).background;
}

QRect sceneRectOf(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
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

// A shown scroll bar of `window` whose content is longer than its view.
QObject* scrollBarOf(QQuickWindow* window)
{
    for (QObject* bar : window->findChildren<QObject*>()) {
        const auto* item = qobject_cast<QQuickItem*>(bar);
        if (bar->inherits("QQuickScrollBar") && item->isVisible() && item->height() > 40
            && bar->property("size").toDouble() < 1.0)
            return bar;
    }
    return nullptr;
}

// The page's scroll bar handle, at rest and pressed, stands out from what is
// drawn beside it at 3:1, as drawn.
void expectHandlesStandOut(QQuickWindow* window, bool dark)
{
    QObject* bar = scrollBarOf(window);
    ASSERT_NE(bar, nullptr) << "no page scrolls";
    // Shown as while the page scrolls.
    bar->setProperty("policy", 2 /* ScrollBar.AlwaysOn */);
    const auto* handle = bar->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(handle, nullptr);
    for (const bool pressed : {false, true}) {
        bar->setProperty("pressed", pressed);
        QImage image;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            image = window->grabWindow();
            return handle->opacity() > 0.7;
        }, 60000));
        const QRect area = sceneRectOf(handle);
        ASSERT_GE(area.width(), 4);
        ASSERT_TRUE(image.rect().contains(area)) << "the handle at " << area.x() << "," << area.y() << " "
                                                 << area.width() << "x" << area.height() << " of "
                                                 << image.width() << "x" << image.height();
        const QColor drawn = mostIn(image, area.adjusted(1, 4, -1, -4));
        const QColor beside = mostIn(image, QRect(area.left() - 10, area.top(), 6, area.height()));
        EXPECT_GE(contrast(drawn, beside), 3.0)
            << (dark ? "dark" : "light") << (pressed ? ", pressed: " : ": ") << "handle " << drawn.name().toStdString()
            << " beside " << beside.name().toStdString() << " is " << contrast(drawn, beside) << ":1";
    }
    bar->setProperty("pressed", false);
    bar->setProperty("policy", 0 /* ScrollBar.AsNeeded */);
}

// Every entry of the Keyboard page's "..." menu, highlighted by the arrow
// keys, reads at 4.5:1 on its highlight, as drawn.
void expectHighlightedEntriesReadable(QQuickWindow* window, QObject* menu, bool dark)
{
    const int count = menu->property("count").toInt();
    QSet<QString> seen;
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(window, Qt::Key_Down);
        QQuickItem* entry = nullptr;
        for (int j = 0; j < count; ++j) {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, j));
            if (item && item->property("highlighted").toBool())
                entry = item;
        }
        ASSERT_NE(entry, nullptr) << "Down highlights an entry";
        const QString text = entry->property("text").toString();
        const Surface surface = surfaceIn(window->grabWindow(), sceneRectOf(entry));
        EXPECT_GE(contrast(surface.text, surface.background), 4.5)
            << (dark ? "dark: \"" : "light: \"") << text.toStdString() << "\" highlighted, "
            << surface.text.name().toStdString() << " on " << surface.background.name().toStdString() << " is "
            << contrast(surface.text, surface.background) << ":1";
        seen.insert(text);
    }
    EXPECT_GE(seen.size(), 3) << "Down walks the entries";
}

// A notice in the sidebar's sound block ("Volume is at 0%") reads at 4.5:1
// on the block as drawn.
void expectSidebarNoticeReadable(QQuickWindow* window, QQuickItem* status, bool dark)
{
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([status] { return status->property("text").toString() == "Volume is at 0%"; }, 60000));
    // The glyphs are too thin to be drawn in their full colour anywhere: the
    // text's colour against the block drawn behind it.
    const QColor text = status->property("color").value<QColor>();
    const QColor block = mostIn(window->grabWindow(), sceneRectOf(status));
    EXPECT_GE(contrast(text, block), 4.5) << (dark ? "dark: " : "light: ") << text.name().toStdString() << " on "
                                          << block.name().toStdString() << " is " << contrast(text, block) << ":1";
}

// The colours the settings window draws with the desktop's own palette in a
// light session (the style's light palette, kept as it is light) and the
// theme's in a dark one: scroll bar handles, highlighted menu entries and the
// sidebar's orange notice, measured on the window's picture.
TEST_F(PopupsFollowPortalScheme, ControlsAndNoticesStandOutAsDrawnInLightAndDark)
{
    state.setProperty("volume", 0.0);
    state.setProperty("settingsTab", QStringLiteral("sounds"));
    windows->openWindow(QStringLiteral("settings"));
    QQuickWindow* window = windows->window(QStringLiteral("settings"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    for (const char* scheme : {"prefer-light", "prefer-dark"}) {
        SCOPED_TRACE(scheme);
        const bool dark = QByteArray(scheme) == "prefer-dark";
        if (Theme::instance().dark() != dark) {
            ASSERT_TRUE(schemeBecomes(scheme));
        }
        state.setProperty("settingsTab", QStringLiteral("sounds"));
        ASSERT_TRUE(eventually([window] { return scrollBarOf(window) != nullptr; })) << "the Sounds page does not scroll";
        expectHandlesStandOut(window, dark);
        expectSidebarNoticeReadable(window, shown(window, "sidebarStatus"), dark);

        state.setProperty("settingsTab", QStringLiteral("keyboard"));
        ASSERT_TRUE(eventually([window] { return shown(window, "profileActionsButton") != nullptr; }));
        QObject* menu = openMenuOf(window, "profileActionsButton");
        ASSERT_NE(menu, nullptr);
        expectHighlightedEntriesReadable(window, menu, dark);
        QMetaObject::invokeMethod(menu, "close");
        ASSERT_TRUE(eventually([menu] { return !menu->property("visible").toBool(); }));
    }
    window->close();
}

}  // namespace
