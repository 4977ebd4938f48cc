#include <QGuiApplication>
#include <QLocale>

#include <gtest/gtest.h>

// The drawn keyboard needs a GUI application (fonts, painting, windows) on
// the offscreen platform unless a test brings its own display.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
