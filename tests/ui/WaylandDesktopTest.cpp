// The real executable as a Wayland client of a headless sway, with no X
// server at all, run as the compositor's user as on a real desktop: its
// first-run window opens as a toplevel of the compositor, rendering on its
// main thread, its icon goes into waybar's tray, where a click opens the menu
// window and another closes it, a second start makes it ask for attention,
// and it quits cleanly when asked. No GL driver loads on the way.
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"
#include "support/SwayServer.h"
#include "support/TempDir.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Only to tell a hang from a slow machine.
constexpr int kDeadlineMs = 120000;

// The middle of the logo's orange bar in waybar (the top 30 pixels); null
// while it is not drawn there.
QPoint drawnLogo(const tacta::test::SwayServer& sway)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("output.png"));
    const QImage screen = sway.screenshot(file) ? QImage(file) : QImage();
    QRect orange;
    for (int y = 0; y < std::min(30, screen.height()); ++y)
        for (int x = screen.width() / 2; x < screen.width(); ++x) {
            const QRgb pixel = screen.pixel(x, y);
            if (qRed(pixel) > 200 && qGreen(pixel) > 100 && qGreen(pixel) < 180 && qBlue(pixel) < 100)
                orange |= QRect(x, y, 1, 1);
        }
    return orange.width() >= 3 && orange.width() <= 30 ? orange.center() : QPoint();
}

QStringList threadNames(qint64 pid)
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + "/comm"));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll()).trimmed();
    }
    return names;
}

// The GL drivers the process has mapped: EGL vendor libraries and DRI drivers.
QStringList glDrivers(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(maps unreadable)")};
    QStringList drivers;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString file = QString::fromUtf8(line.mid(line.indexOf('/'))).section('/', -1);
        if (line.contains('/') && (file.startsWith("libEGL_") || file.contains("_dri.so")) && !drivers.contains(file))
            drivers << file;
    }
    return drivers;
}

TEST(WaylandDesktop, FirstRunWindowTrayIconSecondStartAndCleanQuit)
{
    // waybar, run by the compositor's user, hosts the tray on the desktop's bus.
    tacta::test::PrivateDesktop desktop({.display = tacta::test::PrivateDesktop::Display::Wayland});
    ASSERT_TRUE(desktop.start()) << desktop.error().toStdString();
    const tacta::test::SwayServer& sway = desktop.sway();

    tacta::test::TempDir data;
    tacta::test::TactaProcess app(desktop, data.path());
    app.environment().remove("QT_QUICK_BACKEND");  // the test's own choice; the program draws as for a user
    ASSERT_TRUE(app.launch());

    const auto welcome = [&] {
        for (const QJsonObject& view : sway.views()) {
            if (view.value("app_id").toString() == "org.tacta.Tacta" && view.value("name").toString() == "Welcome to Tacta")
                return view;
        }
        return QJsonObject();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !welcome().isEmpty() || !app.isRunning(); }, kDeadlineMs));
    const QJsonObject window = welcome();
    ASSERT_FALSE(window.isEmpty()) << "no first-run window in sway's tree; the program logged:\n"
                                   << (app.readLog(), app.output().toStdString());
    EXPECT_TRUE(window.value("visible").toBool());
    const QJsonObject rect = window.value("rect").toObject();
    EXPECT_GT(rect.value("width").toInt(), 200);
    EXPECT_GT(rect.value("height").toInt(), 200);
    EXPECT_EQ(window.value("pid").toInteger(), app.pid());
    // Its frame is sway's (once they agreed on it): the program draws none of its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return welcome().value("border").toString() == "normal"; }, kDeadlineMs))
        << "sway draws no frame: " << QJsonDocument(welcome()).toJson().toStdString();
    // Rendering stays on the main thread: a render thread of Qt 6.4's races a
    // window's hiding on Wayland and crashes the program.
    const QStringList threads = threadNames(app.pid());
    EXPECT_FALSE(threads.contains("QSGRenderThread") || threads.contains("QSGSoftwareRend"))
        << threads.join(", ").toStdString();

    // waybar's tray (the session bus's status-notifier watcher) holds its icon.
    QDBusConnection host = desktop.bus().connect("host");
    const auto registered = [&] {
        QDBusMessage call = QDBusMessage::createMethodCall("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                                                           "org.freedesktop.DBus.Properties", "Get");
        call << QStringLiteral("org.kde.StatusNotifierWatcher") << QStringLiteral("RegisteredStatusNotifierItems");
        const QDBusMessage reply = host.call(call, QDBus::Block, 30000);
        return reply.arguments().value(0).value<QDBusVariant>().variant().toStringList();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !registered().isEmpty(); }, kDeadlineMs))
        << "waybar's tray never got Tacta's icon";

    // A click on the icon reaches the program (waybar is its own user's) and
    // opens the menu window; a second click closes it.
    QPoint icon;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(icon = drawnLogo(sway)).isNull(); }, kDeadlineMs))
        << "waybar never drew the icon";
    const auto menu = [&] {
        for (const QJsonObject& view : sway.views()) {
            if (view.value("pid").toInteger() == app.pid() && view.value("name").toString() == "Tacta"
                && view.value("visible").toBool())
                return true;
        }
        return false;
    };
    ASSERT_FALSE(menu());
    ASSERT_TRUE(sway.click(icon.x(), icon.y()));
    EXPECT_TRUE(QTest::qWaitFor(menu, kDeadlineMs)) << "the click opened no menu window; the program logged:\n"
                                                     << (app.readLog(), app.output().toStdString());
    ASSERT_TRUE(sway.click(icon.x(), icon.y()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu(); }, kDeadlineMs)) << "the second click left the menu window open";
    // The windows draw in software and sway draws their frames: no GL driver
    // came in for them, to stay for the program's life.
    EXPECT_EQ(glDrivers(app.pid()).join(", ").toStdString(), "");

    // A second start with no launcher's token, while the window sits on a
    // workspace out of sight: the compositor marks it as wanting attention.
    ASSERT_FALSE(sway.swaymsg({"workspace", "2"}).isNull());
    const auto second = app.startSecondCopy(std::chrono::milliseconds(kDeadlineMs));
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return welcome().value("urgent").toBool(); }, kDeadlineMs))
        << "the window on the other workspace was not marked urgent";

    EXPECT_TRUE(app.quit()) << app.output().toStdString();
    EXPECT_FALSE(app.output().contains("ERROR: AddressSanitizer")) << app.output().toStdString();
    // No pointer grab is taken on Wayland, so closing the menu released none.
    EXPECT_FALSE(app.output().contains("grabbing the mouse only for popup windows")) << app.output().toStdString();
}

}  // namespace
