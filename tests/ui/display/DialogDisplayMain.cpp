#include "../ViewTestProcess.h"
#include "support/desktop/PrivateDesktop.h"
#include "ui/shell/ViewEngine.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

// The whole binary runs on a private desktop of its own (X server, session
// bus without a file-chooser portal), with widgets as the program has them:
// the views' choosers then show Qt's own dialog on a real display.
int main(int argc, char** argv)
{
    tacta::test::prepareViewTestProcess(TACTA_TEST_RESOURCE_DIR);
    tacta::test::PrivateDesktop desktop;
    if (!desktop.start()) {
        std::fprintf(stderr, "no desktop: %s\n", qPrintable(desktop.error()));
        return 1;
    }
    const QProcessEnvironment env = desktop.programEnvironment(QString());
    for (const char* name : {"DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"})
        qputenv(name, env.value(QString::fromLatin1(name)).toUtf8());
    // Qt's own dialog, not one a desktop's platform theme would put in its place.
    for (const char* name : {"WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORMTHEME", "DESKTOP_SESSION"})
        qunsetenv(name);
    QApplication app(argc, argv);
    tacta::prepareViews();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
