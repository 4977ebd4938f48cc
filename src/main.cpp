#include "app/Application.h"
#include "platform/Log.h"
#include "ui/shell/WindowManager.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    tacta::log::installHandler();
    // Without any display the application still plays keys heard through the
    // input devices; it just has nothing to show.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tacta"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tacta.Tacta"));
    QGuiApplication::setQuitOnLastWindowClosed(false);

    tacta::Application application(app.arguments(), QCoreApplication::applicationFilePath());
    application.setWindowOpenerFactory(
        [](tacta::ViewContext& context) { return std::make_shared<tacta::WindowManager>(context); });
    application.start();
    return app.exec();
}
