// The real executable on a private X server and session bus, with a tray
// watcher written here: Tacta puts its icon in, shows the count and the sound
// state in it, opens its menu window by the click and follows a restarted tray.
#include "model/StoredJson.h"
#include "dbus/StatusNotifierTypes.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"
#include "support/FakeStatusNotifierWatcher.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"

#include <QDate>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kDisplayDeadlineMs = 60000;
const QString kItem = QStringLiteral("org.kde.StatusNotifierItem");

class TrayOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.start()) << desktop.error().toStdString();
        tacta::registerStatusNotifierTypes();
    }

    void launch()
    {
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        ASSERT_TRUE(tacta::writeFileAtomically(
            data.file("settings.json"),
            tacta::encodeStoredJSON(QJsonObject{{"hasCompletedOnboarding", true}, {"keyUpSounds", false}})));
        // Typing already went on today, so the count has a thousands separator.
        ASSERT_TRUE(tacta::writeFileAtomically(
            data.file("stats.json"),
            tacta::encodeStoredJSON(QJsonObject{{"days", QJsonObject{{today, QJsonObject{{"total", 1234}}}}}})));
        app = std::make_unique<tacta::test::TactaProcess>(desktop, data.path());
        ASSERT_TRUE(app->launch());
    }

    QVariant property(const QString& name)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(desktop.watcher().lastService(), "/StatusNotifierItem",
                                                           "org.freedesktop.DBus.Properties", "Get");
        call << kItem << name;
        const QDBusMessage reply = host.call(call, QDBus::Block, 10000);
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {};
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    template <typename T>
    T structured(const QString& name)
    {
        T out{};
        const QVariant value = property(name);
        if (value.canConvert<QDBusArgument>())
            value.value<QDBusArgument>() >> out;
        return out;
    }

    void call(const QString& path, const QString& interface, const QString& method, const QVariantList& args)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(desktop.watcher().lastService(), path, interface, method);
        message.setArguments(args);
        const QDBusMessage reply = host.call(message, QDBus::Block, 10000);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }

    QString xdotool(const QStringList& args) const { return desktop.x().query("xdotool", args); }

    // "x,y" of the first visible window with exactly this title, or empty.
    QString windowPlace(const QString& title) const
    {
        const QString id = xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"}).section('\n', 0, 0);
        if (id.isEmpty())
            return {};
        const QString shell = xdotool({"getwindowgeometry", "--shell", id});
        int px = -1, py = -1;
        for (const QString& line : shell.split('\n')) {
            if (line.startsWith("X="))
                px = line.mid(2).toInt();
            if (line.startsWith("Y="))
                py = line.mid(2).toInt();
        }
        return QStringLiteral("%1,%2").arg(px).arg(py);
    }

    static bool eventually(const std::function<bool()>& condition)
    {
        return QTest::qWaitFor(condition, kDisplayDeadlineMs);
    }

    tacta::test::PrivateDesktop desktop{{.tray = tacta::test::PrivateDesktop::Tray::Watcher}};
    QDBusConnection host = desktop.bus().connect("host");
    tacta::test::TempDir data;
    std::unique_ptr<tacta::test::TactaProcess> app;
};

TEST_F(TrayOnDisplay, IconLabelMenuWindowAndRestartedTray)
{
    tacta::test::FakeStatusNotifierWatcher& watcher = desktop.watcher();
    launch();
    ASSERT_TRUE(eventually([&] { return !watcher.registrations().isEmpty(); })) << "Tacta never registered";

    EXPECT_EQ(property("Title").toString(), "Tacta");
    EXPECT_EQ(property("Id").toString(), "org.tacta.Tacta");
    const auto icons = structured<tacta::SniIconPixmapList>("IconPixmap");
    QList<int> sizes;
    for (const tacta::SniIconPixmap& icon : icons)
        sizes << icon.width;
    EXPECT_EQ(sizes, (QList<int>{16, 22, 24, 32, 48}));
    ASSERT_TRUE(eventually([&] { return property("XAyatanaLabel").toString() == "1,234"; }))
        << property("XAyatanaLabel").toString().toStdString();

    // Typing counts, and the label follows.
    ASSERT_TRUE(desktop.x().xdotool({"type", "--delay", "60", "abc"}));
    ASSERT_TRUE(eventually([&] { return property("XAyatanaLabel").toString() == "1,237"; }))
        << property("XAyatanaLabel").toString().toStdString();
    // The count is in the tooltip's title too, the one line every host shows;
    // what a screen reader says for the icon leaves it out.
    EXPECT_EQ(structured<tacta::SniToolTip>("ToolTip").title, "Tacta, sound on · 1,237 keys today");
    EXPECT_EQ(property("IconAccessibleDesc").toString(), "Tacta, sound on");

    // A middle click turns sound off: the icon dims and the tooltip says so.
    call("/StatusNotifierItem", kItem, "SecondaryActivate", {0, 0});
    ASSERT_TRUE(eventually([&] {
        return structured<tacta::SniToolTip>("ToolTip").title == "Tacta, sound off · 1,237 keys today";
    })) << structured<tacta::SniToolTip>("ToolTip").title.toStdString();
    EXPECT_EQ(property("IconAccessibleDesc").toString(), "Tacta, sound off");
    const auto dimmed = structured<tacta::SniIconPixmapList>("IconPixmap");
    ASSERT_EQ(dimmed.size(), 5);
    const tacta::SniIconPixmap& icon = dimmed.at(4);  // 48 px: alpha of the centre pixel
    EXPECT_NEAR(quint8(icon.pixels.at((24 * 48 + 24) * 4)), 102, 2);

    // A click on the icon at the top of the screen opens the menu window below
    // it (the pointer is where the click was).
    ASSERT_TRUE(desktop.x().xdotool({"mousemove", "600", "10"}));
    call("/StatusNotifierItem", kItem, "Activate", {600, 10});
    ASSERT_TRUE(eventually([&] { return !windowPlace("Tacta").isEmpty(); }));
    const QStringList place = windowPlace("Tacta").split(',');
    EXPECT_NEAR(place.at(0).toInt() + 160, 600, 40) << "centred under the click";
    EXPECT_NEAR(place.at(1).toInt(), 16, 40) << "just below the click";

    // "Settings…" of the context menu opens the settings window.
    const QVariant none = QVariant::fromValue(QDBusVariant(0));
    call("/MenuBar", "com.canonical.dbusmenu", "Event", {4, "clicked", none, 0u});
    ASSERT_TRUE(eventually([&] { return !windowPlace("Tacta Settings").isEmpty(); }));

    // The panel restarts: Tacta registers again.
    watcher.stop();
    ASSERT_TRUE(watcher.start());
    ASSERT_TRUE(eventually([&] { return watcher.registrations().size() == 2; }));
}

}  // namespace
