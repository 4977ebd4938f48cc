// The real executable in MATE's notification area (mate-panel under
// openbox), on a private X server and session bus. That host draws an item's
// label, when it has one, in place of its icon: the icon must show all the
// same, with the count on or off, and the context menu must work.
#include "model/StoredJson.h"
#include "dbus/StatusNotifierTypes.h"
#include "support/desktop/MatePanelTray.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"
#include "support/desktop/TrayItems.h"
#include "support/Eventually.h"
#include "support/TempDir.h"
#include "support/x11/Screenshot.h"
#include "support/XvfbServer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QJsonObject>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using tacta::test::eventually;
using namespace std::chrono_literals;

namespace {

// Compares a screenshot of the quiet panel with one taken after the program starts, and takes the
// changed area as the icon. It then drives the panel's menu with real mouse and key events and
// reads the outcome back over D-Bus through a connection of its own. The fixture starts the
// desktop in SetUp; launch must come next, since the D-Bus helpers find the program by its process
// id. The one test runs twice, with the key count hidden and shown.
enum MenuItem { kSoundItem = 2 };

class TrayOnMatePanel : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.start()) << desktop.error().toStdString();
        tacta::registerStatusNotifierTypes();
    }

    // The settings go into the data folder before the process starts there, so the program finds
    // onboarding done and the count as the parameter asks from its first moment.
    void launch(bool showCount)
    {
        ASSERT_TRUE(tacta::writeFileAtomically(
            data.file("settings.json"),
            tacta::encodeStoredJSON(QJsonObject{{"hasCompletedOnboarding", true}, {"keyUpSounds", false},
                                                {"showKeyCount", showCount}})));
        app = std::make_unique<tacta::test::TactaProcess>(desktop, data.path());
        app->keepLeakChecks();
        ASSERT_TRUE(app->launch());
    }

    // Looks through the bus names afresh at each call and returns an empty string while there is
    // no match. The dash after the process id matters: for 412 the prefix ends in "-412-", which a
    // name with "-4120-" does not match.
    QString itemService() const
    {
        const QString prefix = QStringLiteral("org.kde.StatusNotifierItem-%1-").arg(app->pid());
        for (const QString& name : host.interface()->registeredServiceNames().value())
            if (name.startsWith(prefix))
                return name;
        return {};
    }

    // Blocks for up to ten seconds and hands back the first value of the reply. An error, a
    // timeout or a reply without values all come out as an invalid QVariant.
    QVariant call(const QString& path, const QString& interface, const QString& method, const QVariantList& args)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(itemService(), path, interface, method);
        message.setArguments(args);
        const QDBusMessage reply = host.call(message, QDBus::Block, 10000);
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {};
        return reply.arguments().value(0);
    }

    // 1 is ticked and 0 is not. A failed call gives -1, so a wait for 0 cannot succeed just
    // because the program stopped answering.
    int soundCheck()
    {
        const QVariant value = call("/MenuBar", "com.canonical.dbusmenu", "GetProperty", {int(kSoundItem), "toggle-state"});
        return value.isValid() ? value.value<QDBusVariant>().variant().toInt() : -1;
    }

    QString toolTipDescription()
    {
        const QVariant value = call("/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
                                    {"org.kde.StatusNotifierItem", "ToolTip"});
        tacta::SniToolTip tip;
        const QVariant inner = value.value<QDBusVariant>().variant();
        // The property arrives wrapped in a variant, with its structure still packed as a
        // QDBusArgument. After a failed call there is nothing to unpack, and tip keeps its default
        // description.
        if (inner.canConvert<QDBusArgument>())
            inner.value<QDBusArgument>() >> tip;
        return tip.description;
    }

    // The right part of the top panel, where the notification area sits (left of the clock).
    QRect trayArea() const
    {
        const QRect panel = desktop.matePanel().geometry();
        // Leaves out the panel's first and last pixel rows. A panel 1000 wide and 30 high at the
        // origin gives x 500, y 1, width 500, height 28.
        return QRect(panel.left() + panel.width() / 2, panel.top() + 1, panel.width() / 2, panel.height() - 2);
    }

    QStringList visibleWindows() const
    {
        // One window id per line; skipping empty parts drops the blank entry after the last
        // newline.
        return desktop.x().query("xdotool", {"search", "--onlyvisible", "--name", ""}).split('\n', Qt::SkipEmptyParts);
    }

    // A right click on the icon; true once the panel's menu is on the screen.
    bool openContextMenu(QPoint icon)
    {
        // Listed before the click: the menu is recognised only as an id that was not there, so a
        // later list could already contain it.
        const QStringList shown = visibleWindows();
        const QSet<QString> before(shown.cbegin(), shown.cend());
        if (!desktop.x().xdotool({"mousemove", QString::number(icon.x()), QString::number(icon.y()), "click", "3"}))
            return false;
        return eventually([&] {
            for (const QString& id : visibleWindows())
                if (!before.contains(id))
                    return true;
            return false;
        });
    }

    // Declaration order counts: host is connected through desktop's bus, so desktop comes first.
    // On the way out app goes first, ahead of the folder and the desktop it was given.
    tacta::test::PrivateDesktop desktop{{.tray = tacta::test::PrivateDesktop::Tray::MatePanel}};
    tacta::test::TempDir data;
    QDBusConnection host = desktop.bus().connect("host");
    std::unique_ptr<tacta::test::TactaProcess> app;
};

TEST_P(TrayOnMatePanel, TheIconIsDrawnAndTheContextMenuTurnsSoundOffAndQuits)
{
    const bool showCount = GetParam();
    QImage before;
    // Two screenshots a second apart must agree over the tray area, or the later comparison would
    // take the panel's own start-up drawing for the icon. Each round replaces before, so the last
    // quiet picture is the one kept.
    ASSERT_TRUE(eventually([&] {
        before = tacta::test::screenshot(desktop.x());
        QTest::qWait(1000);
        return tacta::test::changedArea(before, tacta::test::screenshot(desktop.x()), trayArea()).isEmpty();
    })) << "the panel never held still";
    launch(showCount);
    ASSERT_TRUE(eventually([&] { return tacta::test::listsItemOf(desktop.bus(), app->pid()); }))
        << "the notification area never took the icon";
    QRect icon;
    ASSERT_TRUE(eventually([&] {
        icon = tacta::test::changedArea(before, tacta::test::screenshot(desktop.x()), trayArea());
        // A narrower change, say 8 pixels, is not yet taken for the icon; the next round measures
        // again from the same starting picture.
        return icon.width() >= 12;
    })) << "the panel never drew the icon (drawn: " << icon.width() << " px wide)";
    // The logo, not the count: its orange key mark is there (a label is drawn in the panel's text colour).
    const QImage shown = tacta::test::screenshot(desktop.x());
    bool orange = false;
    // QRect's bottom and right are the last pixels inside it, hence the <=. One matching pixel
    // ends both loops.
    for (int y = icon.top(); y <= icon.bottom() && !orange; ++y)
        for (int x = icon.left(); x <= icon.right() && !orange; ++x) {
            const QRgb pixel = shown.pixel(x, y);
            // A pixel of 230, 130, 40 passes. White, black and greys cannot: with equal channels,
            // red above 180 rules out blue below 110.
            orange = qRed(pixel) > 180 && qGreen(pixel) > 70 && qGreen(pixel) < 200 && qBlue(pixel) < 110;
        }
    EXPECT_TRUE(orange) << "a label, not the icon, is drawn";
    if (showCount) {
        EXPECT_TRUE(eventually([&] { return toolTipDescription() == "0 keys today"; })) << "the count went to the tooltip";
    }

    // Without a ticked check to begin with, the wait for 0 below would prove nothing.
    ASSERT_EQ(soundCheck(), 1);
    ASSERT_TRUE(openContextMenu(icon.center())) << "the right click opened no menu";
    ASSERT_TRUE(desktop.x().xdotool({"key", "Down", "Down", "Return"}));
    ASSERT_TRUE(eventually([&] { return soundCheck() == 0; })) << "the check stayed ticked";

    ASSERT_TRUE(openContextMenu(icon.center())) << "the right click opened no menu";
    // Up in a freshly opened menu wraps round to the last entry, which is Quit.
    ASSERT_TRUE(desktop.x().xdotool({"key", "Up", "Return"}));
    ASSERT_TRUE(app->waitForExit(60000ms)) << "Quit left the program running";
    // Tells a crash from a regular exit; the exit code means something only after the latter.
    EXPECT_EQ(app->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app->exitCode(), 0) << app->output().toStdString();
}

INSTANTIATE_TEST_SUITE_P(CountOnAndOff, TrayOnMatePanel, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Becomes the end of each test's name, which GoogleTest needs to be
                             // unique.
                             return std::string(info.param ? "CountShown" : "CountHidden");
                         });

}  // namespace
