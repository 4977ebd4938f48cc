#include "TactaMain.h"

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/DisplayReach.h"
#include "app/QtOpenedDisplay.h"
#include "app/SingleInstance.h"
#include "app/ToolkitOptions.h"
#include "app/ViewContext.h"
#include "app/WaylandFrames.h"
#include "platform/Log.h"
#include "platform/PlatformPlugin.h"
#include "ui/design/AccessibilityGivenBus.h"
#include "ui/menu/MenuTray.h"
#include "ui/shell/UpdaterWindows.h"
#include "ui/shell/WindowManager.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QQuickWindow>

#include <cstdio>
#include <optional>

namespace {

QStringList rawArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Help, version and a mistake answer before anything starts: no display, no
// data folder, no word to a running copy.
std::optional<int> answerCommandLine(const tacta::CommandLine& line, const QString& program)
{
    switch (line.action) {
    case tacta::CommandLine::Action::Help:
        fputs(qUtf8Printable(tacta::commandLineUsage(program)), stdout);
        return 0;
    case tacta::CommandLine::Action::Version:
        fprintf(stdout, "%s\n", qUtf8Printable(tacta::commandLineVersion()));
        return 0;
    case tacta::CommandLine::Action::Invalid:
        fprintf(stderr, "%s: %s\n\n%s", qUtf8Printable(program), qUtf8Printable(line.error),
                qUtf8Printable(tacta::commandLineUsage(program)));
        return 2;
    case tacta::CommandLine::Action::Run:
        break;
    }
    return std::nullopt;
}

// Only a running copy has a sound to turn on or off: this needs no display and
// starts nothing, so a key bound to it does nothing while Tacta is not running.
int toggleRunningCopy(int argc, char** argv, const QString& program, const QStringList& ourArguments)
{
    QCoreApplication app(argc, argv);
    tacta::SingleInstance instance(tacta::SingleInstance::localChannel(), tacta::SingleInstance::busChannel());
    switch (instance.sendToRunningCopy(tacta::SingleInstance::Options::fromArguments(ourArguments))) {
    case tacta::SingleInstance::Delivery::Delivered:
        return 0;
    case tacta::SingleInstance::Delivery::NotRunning:
        fputs("Tacta is not running\n", stderr);
        return 1;
    case tacta::SingleInstance::Delivery::NoAnswer:
        fputs(qUtf8Printable(tacta::SingleInstance::noAnswerLine(program)), stderr);
        return 1;
    case tacta::SingleInstance::Delivery::NoWay:
        break;
    }
    fprintf(stderr, "%s: no running Tacta took the request\n", qUtf8Printable(program));
    return 1;
}

}  // namespace

int runTacta(int argc, char** argv, const std::function<void(tacta::Application&)>& launched)
{
    const QString program = argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QStringLiteral("tacta");
    // Qt's own options (-platform, -display...) are Qt's; the rest is judged
    // before Qt starts, which it could not without a display.
    const tacta::ToolkitOptions toolkit = tacta::splitToolkitOptions(rawArguments(argc, argv));
    const tacta::CommandLine line = tacta::parseCommandLine(toolkit.rest);
    if (const auto answer = answerCommandLine(line, program))
        return *answer;
    tacta::log::installHandler();
    if (line.toggleSound && !line.replacePid)
        return toggleRunningCopy(argc, argv, program, toolkit.rest);
    const tacta::PlatformPluginChoice plugin = tacta::choosePlatformPlugin(
        QProcessEnvironment::systemEnvironment(), tacta::hasWaylandPlatformPlugin(tacta::qtPlatformPluginFolders()));
    if (!plugin.platform.isEmpty()) {
        qCWarning(lcApp, "%s", qUtf8Printable(plugin.reason));
        qputenv("QT_QPA_PLATFORM", plugin.platform.toUtf8());
    }
    // Qt aborts when it can open no display: a stale DISPLAY over ssh gets one
    // line instead, and so does a shell with no display at all, where a hidden
    // copy would keep the desktop's later starts from showing anything.
    if (const auto unreachable = tacta::unreachableDisplay(
            program, tacta::displaysToTry(QProcessEnvironment::systemEnvironment(), toolkit.platform, toolkit.display),
            tacta::canReachDisplay)) {
        fputs(qUtf8Printable(*unreachable), stderr);
        return 1;
    }
    // The views use no shaders: the software scene graph draws them as the shots show them,
    // sooner than a GL driver loads, and leaves no driver behind once the last window closes.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Widgets only for the XEmbed tray icon of desktops without a StatusNotifierWatcher.
    QApplication app(argc, argv);
    // What is left once Qt has taken its options: one it left for us is still judged.
    if (const auto answer = answerCommandLine(tacta::parseCommandLine(app.arguments()), program))
        return *answer;
    tacta::setOpenedDisplay(tacta::qtOpenedDisplay(toolkit.display));
    // Qt 6.4's Wayland plugin applies a window's pending configure from the render
    // thread, racing the main thread that hides the window and destroys its surface
    // (the menu window hides the moment another window takes the focus): rendering
    // on the main thread leaves no second thread to race.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
    tacta::chooseWaylandFrames();
    QGuiApplication::setApplicationName(QStringLiteral("Tacta"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tacta.Tacta"));
    // The installed icon theme's entry; a portable copy carries the same logo inside.
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.tacta.Tacta"),
                                                    QIcon(QStringLiteral(":/qt/qml/Tacta/Menu/assets/logo.svg"))));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    tacta::turnOnAccessibilityOnGivenBus();

    tacta::Application application(app.arguments(), QCoreApplication::applicationFilePath());
    application.setWindowOpenerFactory([](tacta::ViewContext& context) {
        auto windows = std::make_shared<tacta::WindowManager>(context);
        // The update window and the updater's notices come up by themselves.
        tacta::followUpdater(*windows, context.updater);
        return windows;
    });
    tacta::MenuTray tray;
    application.setTrayStarter(
        [&tray](tacta::ViewContext& context, std::function<void()> installOpener) {
            tray.start(context, std::move(installOpener));
        });
    application.setReopenHandler([&tray] { tray.reopen(); });
    if (launched)
        application.setLaunchedHandler([&application, launched] { launched(application); });
    application.start();
    return app.exec();
}
