#if TACTA_TEST_ON_MODEL
#include "model/DataFolder.h"
#endif

#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

// One application object per test binary; each fixture makes its own folders.
int main(int argc, char** argv)
{
    // Tests find the build tree's resources and never reach a real display.
    if (!qEnvironmentVariableIsSet("TACTA_RESOURCE_DIR"))
        qputenv("TACTA_RESOURCE_DIR", TACTA_TEST_RESOURCE_DIR);
    qputenv("TACTA_SOURCE_DIR", TACTA_TEST_SOURCE_DIR);
    qputenv("TACTA_BINARY_DIR", TACTA_TEST_BINARY_DIR);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#if TACTA_TEST_ON_MODEL
    tacta::markUnitTestProcess();
#endif
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
