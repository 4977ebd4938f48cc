#include "OffscreenScreen.h"
#include "ViewTestProcess.h"
#include "ui/shell/ViewEngine.h"

#include <QApplication>

#include <gtest/gtest.h>

// One application per test binary, with widgets as the program has them, on
// the offscreen platform unless a test starts its own display for a child process.
int main(int argc, char** argv)
{
    tacta::test::prepareViewTestProcess(TACTA_TEST_RESOURCE_DIR);
    qputenv("TACTA_SOURCE_DIR", TACTA_TEST_SOURCE_DIR);
    qputenv("TACTA_BINARY_DIR", TACTA_TEST_BINARY_DIR);
    // A screen the windows fit on at their first sizes.
    const QTemporaryDir platformFolder;
    qputenv("QT_QPA_PLATFORM", tacta::offscreenPlatformWithScreen(platformFolder, 1920, 1200));
    QApplication app(argc, argv);
    tacta::prepareViews();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
