#include "model/DataFolder.h"
#include "support/XvfbServer.h"
#include "ui/shell/ViewEngine.h"

#include <QGuiApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstdio>

// The whole binary runs on a private X server of its own, so the views get
// real key events from XTEST and the key listener hears them system-wide.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("TACTA_RESOURCE_DIR"))
        qputenv("TACTA_RESOURCE_DIR", TACTA_TEST_RESOURCE_DIR);
    tacta::test::XvfbServer x;
    if (!x.isRunning()) {
        std::fprintf(stderr, "no Xvfb\n");
        return 1;
    }
    qputenv("DISPLAY", x.display().toUtf8());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("XDG_SESSION_TYPE", "x11");
    qunsetenv("WAYLAND_DISPLAY");
    tacta::markUnitTestProcess();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QGuiApplication app(argc, argv);
    tacta::prepareViews();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    return result;
}
