#include "../ViewTestProcess.h"
#include "FirstRunDesktop.h"
#include "support/DesktopPortal.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/SwayServer.h"
#include "support/XvfbServer.h"
#include "ui/shell/ViewEngine.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace tacta::test {

FirstRunDesktop* FirstRunDesktop::s_shown = nullptr;

}  // namespace tacta::test

// Under the address sanitizer, allocations made inside libwayland-client carry
// their whole stack (it keeps no frame pointers), so the leak suppressions can
// tell Qt's Wayland plugin, which leaves its proxies behind at exit, from any
// other caller.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

// The whole binary is one client of a private desktop it starts first: the
// suite asked for (its filter names FirstRunOnSway) on a headless sway, any
// other on an X server; with the real desktop portal on the same session bus,
// light to begin with, so the views' theme reads the scheme from it.
int main(int argc, char** argv)
{
    using tacta::test::PrivateDesktop;
    tacta::test::prepareViewTestProcess(TACTA_TEST_RESOURCE_DIR);
    bool wayland = false;
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strstr(argv[i], "--gtest_filter=") == argv[i] && std::strstr(argv[i], "FirstRunOnSway"))
            wayland = true;
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    }
    // Listing the tests (when the build registers them) needs no desktop.
    if (listing) {
        QCoreApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    PrivateDesktop desktop({.display = wayland ? PrivateDesktop::Display::Wayland : PrivateDesktop::Display::X11});
    if (!desktop.start()) {
        std::fprintf(stderr, "no desktop: %s\n", qPrintable(desktop.error()));
        return 1;
    }
    // The portal's GTK backend wants an X server: on sway one of its own.
    std::unique_ptr<tacta::test::XvfbServer> portalDisplay;
    if (wayland)
        portalDisplay = std::make_unique<tacta::test::XvfbServer>();
    tacta::test::DesktopPortal portal(desktop.bus(), wayland ? *portalDisplay : desktop.x());
    if (!portal.start(tacta::test::FirstRunDesktop::colorScheme(false))) {
        std::fprintf(stderr, "no portal: %s\n", qPrintable(portal.error()));
        return 1;
    }
    const QProcessEnvironment env = desktop.programEnvironment(QString());
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS",
                             "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"}) {
        const QString value = env.value(QString::fromLatin1(name));
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value.toUtf8());
    }
    QApplication app(argc, argv);
    tacta::prepareViews();
    tacta::test::FirstRunDesktop shown{wayland, portal};
    tacta::test::FirstRunDesktop::s_shown = &shown;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
