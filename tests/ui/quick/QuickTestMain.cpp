#include "QuickTestFixture.h"

#include <QApplication>
#include <QtQuickTest>

// An application with widgets, as the program is: the file choosers show
// Qt's dialog when no desktop portal runs.
int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    QApplication app(argc, argv);
    tacta::test::QuickTestSetup setup;
    return quick_test_main_with_setup(argc, argv, "tacta_views", QUICK_TEST_SOURCE_DIR, &setup);
}
