/*
 * Turns the scene table's windows and the QML files under :/shots into PNG files, once per theme.
 * Each pass forces the theme, opens the windows through a window manager, then loads the files
 * into one engine. Both routes end in save(), which lets the view settle, grabs the window and
 * counts the written image. A shot that fails is reported on stderr and counted, and the run goes
 * on with the next one.
 */
#include "ShotRenderer.h"

#include "app/ViewContext.h"
#include "ui/design/Theme.h"
#include "ui/shell/Scenes.h"
#include "ui/shell/ViewEngine.h"
#include "ui/shell/WindowManager.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace tacta {

namespace {

// Lets bindings, layouts and loaders settle before a frame is taken.
void settle()
{
    // Several passes, because handling one round of events can post more. Each pass returns early
    // once nothing is pending, so this is no fixed wait; letEntrancesEnd() is for animations.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// A window shows its first page with an entrance (a fade of a quarter
// second): let it end, so the shot shows what the user sees.
void letEntrancesEnd()
{
    QEventLoop loop;
    QTimer::singleShot(600, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

ShotRenderer::ShotRenderer(ViewContext& context, QString outFolder, QString only)
    : m_context(context), m_out(std::move(outFolder)), m_only(std::move(only))
{
}

QString ShotRenderer::shotName(const QString& resourcePath)
{
    const QStringList parts = resourcePath.split(u'/', Qt::SkipEmptyParts);
    // ":", "shots", area, "shots", file
    if (parts.size() < 4)
        return {};
    // Counted from the end: ":/shots/settings/shots/keyboard.qml" splits into five parts, the
    // third from last is "settings", and the result is "settings-keyboard".
    return parts.at(parts.size() - 3) + u'-' + QFileInfo(parts.last()).completeBaseName();
}

namespace {

QStringList shotFiles()
{
    QDirIterator it(QStringLiteral(":/shots"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    // The directory iterator promises no order; sorting keeps the order of rendering and of
    // messages stable.
    files.sort();
    return files;
}

}  // namespace

QStringList ShotRenderer::allNames()
{
    QStringList names;
    for (const Scene& scene : scenes())
        names << QStringLiteral("shell-") + scene.identifier;
    for (const QString& file : shotFiles())
        names << shotName(file);
    names.sort();
    return names;
}

bool ShotRenderer::matchesAny(const QString& only)
{
    // Tries the same names with theme suffix that the render functions build, so "keyboard-dark"
    // is accepted although allNames() lists no themes. Keep the suffixes in step with renderAll(),
    // or a valid filter would be turned down.
    const QStringList names = allNames();
    return std::any_of(names.begin(), names.end(), [&only](const QString& name) {
        return (name + QStringLiteral("-light")).contains(only) || (name + QStringLiteral("-dark")).contains(only);
    });
}

bool ShotRenderer::wanted(const QString& name) const
{
    return m_only.isEmpty() || name.contains(m_only);
}

int ShotRenderer::renderAll()
{
    int failures = 0;
    for (const bool dark : {false, true}) {
        Theme::instance().setForcedDark(dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        failures += renderWindows(theme);
        failures += renderFiles(theme);
    }
    // Lifts the override, so the theme is no longer forced once the run is over.
    Theme::instance().setForcedDark(std::nullopt);
    return failures;
}

int ShotRenderer::renderWindows(const QString& theme)
{
    int failures = 0;
    auto windows = std::make_shared<WindowManager>(m_context);
    for (const Scene& scene : scenes()) {
        const QString name = QStringLiteral("shell-") + scene.identifier + u'-' + theme;
        if (!wanted(name))
            continue;
        windows->openWindow(scene.identifier);
        QQuickWindow* window = windows->window(scene.identifier);
        if (window)
            letEntrancesEnd();
        if (!window || !save(*window, name)) {
            std::fprintf(stderr, "tacta-shots: %s failed\n", qPrintable(name));
            ++failures;
        }
        // Closed even when saving failed, and settled afterwards, so that the closing is dealt
        // with before the next window opens.
        if (window)
            window->close();
        settle();
    }
    return failures;
}

int ShotRenderer::renderFiles(const QString& theme)
{
    int failures = 0;
    auto engine = makeViewEngine();
    const QStringList files = shotFiles();
    for (const QString& file : files) {
        const QString name = shotName(file) + u'-' + theme;
        if (!wanted(name))
            continue;
        if (!renderFile(*engine, file, name)) {
            std::fprintf(stderr, "tacta-shots: %s failed\n", qPrintable(name));
            ++failures;
        }
    }
    return failures;
}

bool ShotRenderer::renderFile(QQmlEngine& engine, const QString& resourcePath, const QString& name)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc") + resourcePath));
    // Creation is split in two because required properties must have their values before
    // completeCreate(); a plain create() would leave no room to set `app`.
    QObject* object = component.beginCreate(engine.rootContext());
    if (!object) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return false;
    }
    // Shots that show application data declare `required property ViewContext app`.
    if (object->metaObject()->indexOfProperty("app") >= 0)
        component.setInitialProperties(object, {{QStringLiteral("app"), QVariant::fromValue(&m_context)}});
    component.completeCreate();
    if (component.isError()) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        // Nothing owns the object yet at this point, so it is deleted by hand; past this block the
        // unique_ptr does it on every return.
        delete object;
        return false;
    }
    std::unique_ptr<QObject> owner(object);
    if (auto* window = qobject_cast<QQuickWindow*>(object)) {
        Theme::instance().follow(window);
        window->show();
        return save(*window, name);
    }
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item)
        return false;
    // A bare item needs a window to be drawn in. This one is declared after the owner and so is
    // destroyed before the item.
    QQuickWindow window;
    Theme::instance().follow(&window);
    item->setParentItem(window.contentItem());
    // An explicit size wins, otherwise the implicit one is used. The window is rounded up so that
    // no edge is cut: an item 320.5 wide gets a window of 321.
    const qreal width = item->width() > 0 ? item->width() : item->implicitWidth();
    const qreal height = item->height() > 0 ? item->height() : item->implicitHeight();
    item->setSize({width, height});
    window.resize(qCeil(width), qCeil(height));
    window.show();
    const bool saved = save(window, name);
    // The window is only the item's visual parent, not its owner, so the link is cut while both
    // still exist.
    item->setParentItem(nullptr);
    return saved;
}

bool ShotRenderer::save(QQuickWindow& window, const QString& name)
{
    settle();
    const QImage image = window.grabWindow();
    if (image.isNull())
        return false;
    if (!image.save(m_out + u'/' + name + QStringLiteral(".png")))
        return false;
    // Reached only once the file is on disk, so written() counts images and not attempts. The
    // count is never reset between calls of renderAll().
    ++m_written;
    return true;
}

}  // namespace tacta
