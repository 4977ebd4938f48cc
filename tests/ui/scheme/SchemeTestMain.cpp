#include "OffscreenScreen.h"
#include "../ViewTestProcess.h"

#include <QApplication>
#include <QStyleHints>

#include <gtest/gtest.h>

// As the views' other tests, but the views are prepared by the test: their
// theme asks the session bus for the colour scheme once, and the test first
// makes its own session, with the portal, the process's session bus.
int main(int argc, char** argv)
{
    tacta::test::prepareViewTestProcess(TACTA_TEST_RESOURCE_DIR);
    const QTemporaryDir platformFolder;
    qputenv("QT_QPA_PLATFORM", tacta::offscreenPlatformWithScreen(platformFolder, 1920, 1200));
    QApplication app(argc, argv);
    // Hover as on a desktop (the offscreen platform offers none): tooltips show on it.
    QGuiApplication::styleHints()->setUseHoverEffects(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
