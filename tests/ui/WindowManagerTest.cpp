/*
 * Tests how the window manager opens, finds and closes windows by id, in the test process itself.
 * The fixture ties a catalog, the application state and a view context to one manager, and each
 * test gets a new set. Results that may need the event loop are awaited with eventually(); the
 * rest are checked as soon as the call returns.
 */
#include "app/AppState.h"
#include "model/PackCatalog.h"
#include "model/ResourceDirectory.h"
#include "app/ViewContext.h"
#include "ui/shell/WindowManager.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

class WindowManagerTest : public ::testing::Test {
protected:
    WindowManagerTest()
    {
        // The manager has already been made from the context here, so the state pointer is filled
        // in before a test opens its first window.
        context.state = &state;
        state.lookUpPacksIn(catalog);
    }
    // Runs before the members are destroyed, so the state lets go of its opener while the manager
    // and context still exist.
    ~WindowManagerTest() override { state.setWindowOpener(nullptr); }

    // Runs the event loop until `condition` holds (generous deadline).
    static bool eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 30000); }
    // Order matters: the context is built from the catalog and the manager from the context.
    // Destruction runs in reverse, so the state outlives the context that points to it.
    tacta::PackCatalog catalog{tacta::resourceDirectory()};

    tacta::AppState state;
    tacta::ViewContext context{catalog};
    std::shared_ptr<tacta::WindowManager> windows = std::make_shared<tacta::WindowManager>(context);
};

TEST_F(WindowManagerTest, NoEngineUntilTheFirstWindowAndNoneAfterTheLast)
{
    EXPECT_FALSE(windows->hasEngine());
    windows->openWindow(QStringLiteral("about"));
    EXPECT_TRUE(windows->hasEngine());
    QQuickWindow* about = windows->window(QStringLiteral("about"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->title(), QStringLiteral("About Tacta"));
    EXPECT_EQ(about->objectName(), QStringLiteral("about"));
    EXPECT_TRUE(about->isVisible());

    // The engine may outlast close(), hence the wait. Afterwards the window is looked up by id
    // again, since the old pointer may dangle.
    about->close();
    EXPECT_TRUE(eventually([&] { return !windows->hasEngine(); }));
    EXPECT_EQ(windows->openWindowCount(), 0);
    EXPECT_EQ(windows->window(QStringLiteral("about")), nullptr);
}

TEST_F(WindowManagerTest, EachWindowOpensAtMostOnce)
{
    for (const char* id : {"settings", "onboarding", "settings", "whats-new", "onboarding", "settings"})
        windows->openWindow(QString::fromLatin1(id));
    EXPECT_EQ(windows->openWindowCount(), 3);
    // Counts in Qt's own window list too, where a duplicate the manager had lost track of would
    // still show.
    int settingsWindows = 0;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        settingsWindows += window->objectName() == QLatin1String("settings") ? 1 : 0;
    EXPECT_EQ(settingsWindows, 1);
    QQuickWindow* settings = windows->window(QStringLiteral("settings"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->title(), QStringLiteral("Tacta Settings"));
    EXPECT_EQ(settings->size(), QSize(1180, 780));
    EXPECT_LE(settings->minimumWidth(), 1180);
}

TEST_F(WindowManagerTest, UnknownWindowOpensNothing)
{
    windows->openWindow(QStringLiteral("preferences"));
    EXPECT_EQ(windows->openWindowCount(), 0);
    EXPECT_FALSE(windows->hasEngine());
}

TEST_F(WindowManagerTest, ShownSettingsWindowInstallsTheManagerAsOpener)
{
    EXPECT_FALSE(state.hasWindowOpener());
    windows->openWindow(QStringLiteral("settings"));
    EXPECT_TRUE(eventually([&] { return state.hasWindowOpener(); }));
    EXPECT_EQ(state.windowOpener().get(), windows.get());
}

TEST_F(WindowManagerTest, ActivationHintsServeOneWindowOnly)
{
    // The hints wait in the manager until a window opens, and that first window uses them up.
    windows->setActivation({QStringLiteral("token"), QStringLiteral("startup")});
    EXPECT_EQ(windows->pendingActivation().activationToken, QStringLiteral("token"));
    windows->openWindow(QStringLiteral("about"));
    EXPECT_TRUE(windows->pendingActivation().isEmpty());
}

}  // namespace
