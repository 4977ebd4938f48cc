#include "../../ViewTestProcess.h"
#include "support/XvfbServer.h"
#include "ui/shell/ViewEngine.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdio>

// The whole binary runs on a private X server of its own, so the views get
// real key events from XTEST and the key listener hears them system-wide.
int main(int argc, char** argv)
{
    tacta::test::prepareViewTestProcess(TACTA_TEST_RESOURCE_DIR);
    tacta::test::XvfbServer x;
    if (!x.isRunning()) {
        std::fprintf(stderr, "no Xvfb\n");
        return 1;
    }
    qputenv("DISPLAY", x.display().toUtf8());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("XDG_SESSION_TYPE", "x11");
    qunsetenv("WAYLAND_DISPLAY");
    QGuiApplication app(argc, argv);
    tacta::prepareViews();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    return result;
}
