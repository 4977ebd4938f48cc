#include "OffscreenScreen.h"
#include "model/DataFolder.h"

#include <QApplication>
#include <QLocale>
#include <QStyleHints>

#include <gtest/gtest.h>

// As the views' other tests, but the views are prepared by the test: their
// theme asks the session bus for the colour scheme once, and the test first
// makes its own session, with the portal, the process's session bus.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("TACTA_RESOURCE_DIR"))
        qputenv("TACTA_RESOURCE_DIR", TACTA_TEST_RESOURCE_DIR);
    const QTemporaryDir platformFolder;
    qputenv("QT_QPA_PLATFORM", tacta::offscreenPlatformWithScreen(platformFolder, 1920, 1200));
    qputenv("QT_QUICK_BACKEND", "software");
    tacta::markUnitTestProcess();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    // Hover as on a desktop (the offscreen platform offers none): tooltips show on it.
    QGuiApplication::styleHints()->setUseHoverEffects(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
