/*
 * Command-line entry that checks its arguments, builds the fixture and hands its context to the
 * renderer. Exit code 2 means that the run never started, for want of a usable argument or folder;
 * 0 and 1 tell whether every shot was made.
 */
#include "OffscreenScreen.h"
#include "ShotFixture.h"
#include "ShotRenderer.h"
#include "platform/Log.h"
#include "ui/shell/ViewEngine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>

// Renders every window and every shot file offscreen, light and dark, as
// <area>-<view>-<theme>.png. Exits 1 when any could not be made.
int main(int argc, char** argv)
{
    tacta::log::installHandler();
    // A screen the windows fit on at their first sizes.
    const QTemporaryDir platformFolder;
    // Qt reads this variable when the application object is made, so it must be set before that. A
    // platform chosen by the caller is kept. The folder is declared ahead of the application and
    // therefore outlives it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", tacta::offscreenPlatformWithScreen(platformFolder, 1920, 1200));
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tacta"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders Tacta's views as PNG files."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("out"), QStringLiteral("Folder for the images."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("only"), QStringLiteral("Only shots whose name contains this."), QStringLiteral("text")});
    parser.process(app);
    if (!parser.isSet(QStringLiteral("out"))) {
        std::fprintf(stderr, "tacta-shots: --out DIR is needed\n");
        return 2;
    }
    const QString only = parser.value(QStringLiteral("only"));
    // Checked before the fixture is built, so a mistyped filter fails at once and lists the names
    // to choose from.
    if (!only.isEmpty() && !tacta::ShotRenderer::matchesAny(only)) {
        std::fprintf(stderr, "tacta-shots: no shot's name contains '%s'. The shots (each -light and -dark):\n",
                     qPrintable(only));
        for (const QString& name : tacta::ShotRenderer::allNames())
            std::fprintf(stderr, "  %s\n", qPrintable(name));
        return 2;
    }
    const QString out = parser.value(QStringLiteral("out"));
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "tacta-shots: cannot make %s\n", qPrintable(out));
        return 2;
    }

    tacta::ShotFixture fixture;
    if (!fixture.isValid()) {
        std::fprintf(stderr, "tacta-shots: no temporary folder for the fixture\n");
        return 2;
    }
    tacta::prepareViews();
    // The renderer keeps a reference to the fixture's context, so the fixture must be declared
    // first and live longer.
    tacta::ShotRenderer renderer(fixture.context(), out, only);
    const int failures = renderer.renderAll();
    std::printf("%d shots written to %s, %d failed\n", renderer.written(), qPrintable(out), failures);
    return failures == 0 ? 0 : 1;
}
