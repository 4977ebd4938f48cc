// The tray as a desktop meets it: a private session bus, a watcher of the
// test's own, and clicks that arrive over the bus.
#include "ui/menu/TrayController.h"

#include "app/AppState.h"
#include "app/WindowOpener.h"
#include "dbus/StatusNotifierItem.h"
#include "ui/menu/TrayLogo.h"

#include "support/FakeStatusNotifierWatcher.h"
#include "support/PrivateSessionBus.h"

#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace tacta;
using tacta::test::FakeStatusNotifierWatcher;

namespace {

// An upper limit and not a pause: QTest::qWaitFor returns as soon as its condition holds, so a
// long limit costs time only when a test fails.
constexpr int kDeadlineMs = 30000;

// Notes the identifiers in the order they arrive and opens nothing, so comparing the whole list
// also catches a window opened twice.
class RecordingOpener : public WindowOpener {
public:
    void openWindow(const QString& identifier) override { opened << identifier; }
    QStringList opened;
};

// Keeps each way of showing the menu in its own record: toggles for clicks on the icon, opens for
// the menu's own entry, windows for the menu shown as a window.
class FakePopup : public MenuPopup {
public:
    // Written as "x,y token". Without a token the space stays, as in "900,10 ".
    void toggleAt(QPoint at, const QString& token) override { toggles << QStringLiteral("%1,%2 %3").arg(at.x()).arg(at.y()).arg(token); }
    void openAtIcon(const QString& token) override { opens << token; }
    void showAsWindow(Focus focus) override
    {
        ++windows;
        focuses.push_back(focus);
        // Taken at the moment the menu appears, so 0 means that it came up before any window did.
        // Without an opener the value stays -1, which can't be taken for 0.
        if (opener)
            windowsOpenBefore = int(opener->opened.size());
    }
    void closeWindow() override { ++closes; }
    QStringList toggles;
    QStringList opens;
    int windows = 0;
    std::vector<Focus> focuses;
    int closes = 0;
    // How many windows had opened when the menu window came up.
    int windowsOpenBefore = -1;
    // Not owned. The fixture sets it in SetUp() and declares its opener before the popup, so the
    // opener outlives it.
    RecordingOpener* opener = nullptr;
};

// The controller owns the icon, so the log lives in the fixture and can be read whatever becomes
// of the icon. It is held by reference and must outlive the icon.
class FakeLegacyIcon : public LegacyTrayIcon {
public:
    explicit FakeLegacyIcon(QStringList& log) : m_log(log) {}
    // Showing logs the accessible name and updating the tooltip's title, so an entry tells which
    // call came and with which text.
    void show(const menu::TrayTexts& texts, const QList<DBusMenuExporter::Item>&) override { m_log << "show " + texts.accessibleName; }
    void update(const menu::TrayTexts& texts, const QList<DBusMenuExporter::Item>&) override
    {
        m_log << "update " + texts.toolTipTitle;
    }

private:
    QStringList& m_log;
};

class TrayControllerTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test's body, so no test runs without its bus.
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        popup.opener = opener.get();
    }

    // Builds a controller on the fixture's state, app connection and popup. The hooks capture the
    // fixture, so a tray must be gone before it, as one held in a test's local variable is.
    std::unique_ptr<TrayController> makeTray(bool legacyTray)
    {
        TrayController::Hooks hooks;
        // The state gets its opener only when the controller calls this hook. Until then a
        // requested window stays queued, which is how the tests see when the controller lets
        // windows open.
        hooks.installWindowOpener = [this] {
            ++installs;
            state.setWindowOpener(opener);
        };
        hooks.quit = [this] { ++quits; };
        // Without a legacy tray the hook stays empty, and the controller then has nothing to fall
        // back on but the menu window.
        if (legacyTray)
            hooks.makeLegacyIcon = [this](TrayController&) { return std::make_unique<FakeLegacyIcon>(legacy); };
        return std::make_unique<TrayController>(state, app, popup, hooks);
    }

    // Starts `tray` and waits until a watcher took its icon.
    static bool startsInTheTray(TrayController& tray)
    {
        // start() only sends the registration off. The mode changes once the watcher's answer has
        // been handled, and qWaitFor keeps events running for that.
        tray.start();
        return QTest::qWaitFor([&] { return tray.mode() == TrayController::Mode::StatusNotifier; }, kDeadlineMs);
    }

    // A window asked for during launch, before any view could open one.
    void queueFirstRunWindow()
    {
        // The inner call runs only when the queue does, so the window goes to the opener that is
        // installed by then.
        state.requestWindow([this] { state.openWindow(window::kOnboarding); });
    }

    QDBusMessage hostCall(const QString& service, const QString& path, const QString& interface,
                          const QString& method, const QVariantList& args)
    {
        // Host and icon share one process, and a plain blocking call would hold up the thread that
        // has to answer it; hence the helper for peers in the same process.
        return test::callInProcessPeer(host, service, path, interface, method, args);
    }

    // Members are built from top to bottom, so the bus has to come before the connections made
    // from it. Their separate names make the app, the host and the watcher three distinct peers on
    // the bus.
    test::PrivateSessionBus bus;
    QDBusConnection app = bus.connect("app");
    QDBusConnection host = bus.connect("host");
    QDBusConnection watcherBus = bus.connect("watcher");
    AppState state;
    // Shared, because the state is given the opener while the fixture goes on reading what it
    // recorded.
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    FakePopup popup;
    QStringList legacy;
    int installs = 0;
    int quits = 0;
};

TEST(TrayTextsTest, CountLabelGuideAndTooltip)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Case {
        bool enabled;
        bool showCount;
        qint64 keys;
        menu::TrayTexts texts;
    };
    // The label guide is the label with its digits replaced by 0, so 12,345 gives 00,000. With the
    // count hidden, label and guide are both empty and the tooltip falls back to the accessible
    // name. The leading number is the opacity, 0.4 with sound off.
    const Case cases[] = {
        // The count rides in the tooltip's title, which every host shows; never in the accessible name.
        {true, true, 12345, {1.0, "12,345", "00,000", "Tacta, sound on", "Tacta, sound on · 12,345 keys today"}},
        {false, true, 0, {0.4, "0", "0", "Tacta, sound off", "Tacta, sound off · 0 keys today"}},
        {true, true, 1, {1.0, "1", "0", "Tacta, sound on", "Tacta, sound on · 1 key today"}},
        {true, false, 12345, {1.0, "", "", "Tacta, sound on", "Tacta, sound on"}},
        {false, false, 7, {0.4, "", "", "Tacta, sound off", "Tacta, sound off"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menu::trayTexts(c.enabled, c.showCount, c.keys, english), c.texts)
            << c.enabled << c.showCount << c.keys << " gave " << menu::trayTexts(c.enabled, c.showCount, c.keys, english).label.toStdString();
}

TEST(TrayLogoTest, IconsAtEverySizeAndDimmedWhenOff)
{
    const SniIconPixmapList on = trayIconPixmaps(1.0);
    const SniIconPixmapList off = trayIconPixmaps(0.4);
    ASSERT_EQ(on.size(), 5);
    for (qsizetype i = 0; i < on.size(); ++i) {
        // Pixmaps come in the order of kTrayIconSizes, so the same index serves both lists.
        const int size = kTrayIconSizes.at(i);
        EXPECT_EQ(on.at(i).width, size);
        // Four bytes to a pixel, with no padding at the end of a row: 16 by 16 would be 1024
        // bytes.
        EXPECT_EQ(on.at(i).pixels.size(), size * size * 4);
        // Alpha is the first byte of each big-endian ARGB pixel; the centre is opaque when on.
        const qsizetype centre = (qsizetype(size / 2) * size + size / 2) * 4;
        // At size 16 the centre pixel would be number 8 * 16 + 8 = 136 and so start at byte 544.
        EXPECT_EQ(quint8(on.at(i).pixels.at(centre)), 255) << size;
        // 0.4 * 255 = 102, with 2 either way for rounding.
        EXPECT_NEAR(quint8(off.at(i).pixels.at(centre)), 102, 2) << size;
        EXPECT_EQ(quint8(on.at(i).pixels.at(0)), 0) << "the corner is transparent at " << size;
    }
}

TEST_F(TrayControllerTest, WatcherTakesTheIconThenQueuedWindowsOpen)
{
    FakeStatusNotifierWatcher watcher(watcherBus);
    ASSERT_TRUE(watcher.start());
    // Queued while the state has no opener, so the window can open only through the controller's
    // hook.
    queueFirstRunWindow();
    auto tray = makeTray(true);
    tray->start();
    // The watcher's answer needs the event loop, which hasn't run since start(), so the tray is
    // still unsettled here.
    EXPECT_TRUE(opener->opened.isEmpty()) << "nothing opens before the tray has settled";
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray->mode() == TrayController::Mode::StatusNotifier; }, kDeadlineMs));
    EXPECT_EQ(opener->opened, QStringList{"onboarding"});
    EXPECT_TRUE(state.pendingWindowActions().isEmpty());
    // A legacy icon was on offer in this test, so an empty log shows that the controller didn't
    // make one.
    EXPECT_TRUE(legacy.isEmpty()) << "no second icon";
    EXPECT_TRUE(tray->problem().isEmpty());

    // The panel restarts: the item registers again, and the (now empty) queue runs again.
    watcher.stop();
    // The item has to notice the loss before the watcher returns, or the test couldn't tell a new
    // registration from the old one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tray->statusNotifierItem()->isRegistered(); }, kDeadlineMs));
    ASSERT_TRUE(watcher.start());
    // The same watcher object counts across its stop and start, so the first registration and the
    // new one make 2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.registrations().size() == 2; }, kDeadlineMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return installs == 2; }, kDeadlineMs));
    EXPECT_EQ(opener->opened, QStringList{"onboarding"}) << "the first-run window opened only once";
}

// refusing has an effect only where watcher is true; without a watcher nobody is there to refuse.
struct FallbackCase {
    const char* name;
    bool watcher;
    bool refusing;
    bool legacyTray;
    TrayController::Mode mode;
};

TEST_F(TrayControllerTest, FallbacksStillOpenTheQueuedWindows)
{
    const FallbackCase cases[] = {
        {"no watcher, XEmbed tray", false, false, true, TrayController::Mode::XEmbed},
        {"no watcher, no tray", false, false, false, TrayController::Mode::NoTray},
        {"refused, XEmbed tray", true, true, true, TrayController::Mode::XEmbed},
        {"refused, no tray", true, true, false, TrayController::Mode::NoTray},
    };
    for (const FallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeStatusNotifierWatcher watcher(watcherBus);
        watcher.setRefusing(c.refusing);
        if (c.watcher) {
            ASSERT_TRUE(watcher.start());
        }
        // All four passes share the fixture. An opener left from the pass before would let the
        // next window open at once instead of waiting in the queue, so it is taken away along with
        // the old records.
        state.setWindowOpener(nullptr);
        opener->opened.clear();
        popup.windows = 0;
        legacy.clear();
        queueFirstRunWindow();
        auto tray = makeTray(c.legacyTray);
        tray->start();
        // Waits for the mode to leave Starting and not for the expected one, so a wrong fallback
        // fails at once in the comparison below instead of using up the deadline.
        ASSERT_TRUE(QTest::qWaitFor([&] { return tray->mode() != TrayController::Mode::Starting; }, kDeadlineMs));
        EXPECT_EQ(tray->mode(), c.mode);
        EXPECT_EQ(opener->opened, QStringList{"onboarding"});
        const bool noTray = c.mode == TrayController::Mode::NoTray;
        EXPECT_EQ(popup.windows, noTray ? 1 : 0);
        if (noTray) {
            EXPECT_EQ(popup.windowsOpenBefore, 0) << "the first-run window opens after the menu, in front of it";
        }
        // An XEmbed icon counts as a tray, so only NoTray has a problem to report.
        EXPECT_EQ(tray->problem().isEmpty(), !noTray);
        // value(0) gives an empty string when the log is empty, so the case without a legacy icon
        // needs no check of its own.
        EXPECT_EQ(legacy.value(0), noTray ? QString() : QStringLiteral("show Tacta, sound on"));
        tray->reopen();
        // Without a tray the window from the start and this one make 2; with an XEmbed icon there
        // was none and none is added.
        EXPECT_EQ(popup.windows, noTray ? 2 : 0) << "reopening brings the window back only without a tray";
    }
}

TEST_F(TrayControllerTest, StateShowsInTheIconLabelTooltipAndMenu)
{
    FakeStatusNotifierWatcher watcher(watcherBus);
    ASSERT_TRUE(watcher.start());
    auto tray = makeTray(false);
    ASSERT_TRUE(startsInTheTray(*tray));
    StatusNotifierItem& item = *tray->statusNotifierItem();

    // Sends 172 quick changes, up to 1198, before the last one. The label may lag behind such a
    // run, so the test waits for the final figure and asks nothing about those in between.
    for (qint64 keys = 1; keys <= 1204; keys += 7)
        state.setKeysToday(keys);
    state.setKeysToday(1204);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item.label() == "1,204"; }, kDeadlineMs));
    EXPECT_EQ(item.labelGuide(), "0,000");
    EXPECT_EQ(item.toolTip().title, "Tacta, sound on · 1,204 keys today");
    EXPECT_EQ(item.toolTip().description, "");

    state.setIsEnabled(false);
    // Read with no wait: turning sound on or off has to reach the icon, tooltip and menu before
    // the setter returns.
    EXPECT_EQ(item.icon(), trayIconPixmaps(0.4));
    EXPECT_EQ(item.toolTip().title, "Tacta, sound off · 1,204 keys today");
    // In the dbusmenu protocol a toggle-state of 0 means unchecked.
    EXPECT_EQ(item.menu().itemProperty(TrayController::SoundItem, "toggle-state").toInt(), 0);

    state.setShowKeyCountInMenuBar(false);
    // Hiding the count clears the label at once as well, with no wait as for a new figure.
    EXPECT_EQ(item.label(), "");
    EXPECT_EQ(item.toolTip().title, "Tacta, sound off");
    state.setIsEnabled(true);
    EXPECT_EQ(item.icon(), trayIconPixmaps(1.0));
}

TEST_F(TrayControllerTest, ClicksOverTheBusOpenTheMenuAndRunItsEntries)
{
    FakeStatusNotifierWatcher watcher(watcherBus);
    ASSERT_TRUE(watcher.start());
    auto tray = makeTray(false);
    ASSERT_TRUE(startsInTheTray(*tray));
    // The calls go to the name the item registered with the watcher, which is how a panel would
    // find it.
    const QString service = watcher.lastService();
    const QString sni = "org.kde.StatusNotifierItem";
    const QString menu = "com.canonical.dbusmenu";

    // The token comes in a call of its own ahead of the click, so the item has to keep it until
    // the next opening.
    hostCall(service, StatusNotifierItem::kItemPath, sni, "ProvideXdgActivationToken", {"token-7"});
    hostCall(service, StatusNotifierItem::kItemPath, sni, "Activate", {900, 10});
    // The second click has no token of its own; its entry ending in a bare space shows that the
    // first one used it up.
    hostCall(service, StatusNotifierItem::kItemPath, sni, "Activate", {900, 10});
    EXPECT_EQ(popup.toggles, (QStringList{"900,10 token-7", "900,10 "})) << "a token serves one opening";

    hostCall(service, StatusNotifierItem::kItemPath, sni, "SecondaryActivate", {0, 0});
    EXPECT_FALSE(state.isEnabled()) << "a middle click turns sound off";

    // The Event call takes an int, a string, a variant and an unsigned int. The wrapper makes this
    // argument a variant, and 0u gives the timestamp its unsigned type.
    const QVariant none = QVariant::fromValue(QDBusVariant(0));
    hostCall(service, StatusNotifierItem::kMenuPath, menu, "Event", {int(TrayController::SoundItem), "clicked", none, 0u});
    // The middle click above left sound off, so this one entry has to turn it back on.
    EXPECT_TRUE(state.isEnabled());
    hostCall(service, StatusNotifierItem::kMenuPath, menu, "Event", {int(TrayController::SettingsItem), "clicked", none, 0u});
    EXPECT_EQ(opener->opened, QStringList{"settings"});
    // "Open" shows the menu where a click on the icon would; it never closes it.
    hostCall(service, StatusNotifierItem::kItemPath, sni, "ProvideXdgActivationToken", {"token-8"});
    hostCall(service, StatusNotifierItem::kMenuPath, menu, "Event", {int(TrayController::OpenItem), "clicked", none, 0u});
    // Still the two toggles from the clicks on the icon: the entry went through openAtIcon()
    // instead.
    EXPECT_EQ(popup.toggles.size(), 2);
    EXPECT_EQ(popup.opens, QStringList{"token-8"});
    hostCall(service, StatusNotifierItem::kMenuPath, menu, "Event", {int(TrayController::QuitItem), "clicked", none, 0u});
    // The fixture's quit hook only counts, so the test process lives on to check it.
    EXPECT_EQ(quits, 1);
}

TEST_F(TrayControllerTest, TheNoTrayNoticeFollowsTheTrayBothWays)
{
    // Started before the panel, as autostart can run at login: no tray yet.
    auto tray = makeTray(false);
    QSignalSpy modes(tray.get(), &TrayController::modeChanged);
    tray->start();
    // With no watcher on the bus the mode is settled by the time start() returns, so there is
    // nothing to wait for.
    ASSERT_EQ(tray->mode(), TrayController::Mode::NoTray);
    EXPECT_TRUE(tray->problem().contains("because the desktop shows none")) << tray->problem().toStdString();
    EXPECT_EQ(popup.windows, 1);

    // The panel starts: the icon is in the tray, and the notice goes.
    auto watcher = std::make_unique<FakeStatusNotifierWatcher>(watcherBus);
    ASSERT_TRUE(watcher->start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray->mode() == TrayController::Mode::StatusNotifier; }, kDeadlineMs));
    EXPECT_TRUE(tray->problem().isEmpty()) << tray->problem().toStdString();

    // The panel goes for good: after a grace for restarts (half a minute), the
    // notice is back and the menu opens as a window.
    watcher->stop();
    // Twice the usual deadline, because the grace alone takes about as long as kDeadlineMs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray->mode() == TrayController::Mode::NoTray; }, 2 * kDeadlineMs));
    EXPECT_TRUE(tray->problem().contains("because the tray went away")) << tray->problem().toStdString();
    // One window from the start and one from the loss of the tray; the time spent in the tray
    // added none.
    EXPECT_EQ(popup.windows, 2);
    // Both came up on their own: the keys stay where the user types.
    EXPECT_EQ(popup.focuses, (std::vector<MenuPopup::Focus>{MenuPopup::Focus::Leave, MenuPopup::Focus::Leave}));

    // And it comes back.
    ASSERT_TRUE(watcher->start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray->mode() == TrayController::Mode::StatusNotifier; }, kDeadlineMs));
    EXPECT_TRUE(tray->problem().isEmpty());
}

TEST_F(TrayControllerTest, APanelThatRestartsQuicklyKeepsTheIconWithoutANotice)
{
    FakeStatusNotifierWatcher watcher(watcherBus);
    ASSERT_TRUE(watcher.start());
    auto tray = makeTray(false);
    ASSERT_TRUE(startsInTheTray(*tray));
    // Made once the icon is in the tray, so the change from Starting isn't counted and any entry
    // means a fallback.
    QSignalSpy modes(tray.get(), &TrayController::modeChanged);
    watcher.stop();
    // The item can lose its registration while the controller's mode stays StatusNotifier; the
    // test relies on the two being apart.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tray->statusNotifierItem()->isRegistered(); }, kDeadlineMs));
    ASSERT_TRUE(watcher.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray->statusNotifierItem()->isRegistered(); }, kDeadlineMs));
    EXPECT_EQ(tray->mode(), TrayController::Mode::StatusNotifier);
    EXPECT_TRUE(modes.isEmpty()) << "no fallback, no notice";
    EXPECT_EQ(popup.windows, 0);
}

TEST_F(TrayControllerTest, AWatcherGoneBeforeItAnswersAtTheStartGetsItsTimeToComeBack)
{
    // A shell just started drops its watcher while the registration waits
    // and brings one back on a new connection (GNOME Shell's extension does).
    auto first = std::make_unique<FakeStatusNotifierWatcher>(bus.connect("first-watcher"));
    // Set before the watcher starts, so that the registration reaches it and stays unanswered.
    first->setHolding(true);
    ASSERT_TRUE(first->start());
    auto tray = makeTray(false);
    tray->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first->heldItems().isEmpty(); }, kDeadlineMs));
    // The watcher goes first and then its connection, so its unique name leaves the bus too and
    // the second watcher comes as a new peer.
    first.reset();
    QDBusConnection::disconnectFromBus("first-watcher");
    // A real pause with events running. That nothing happens can't be waited for with a condition,
    // so the window gets a full second in which to appear.
    QTest::qWait(1000);
    EXPECT_EQ(popup.windows, 0) << "the window popped up while the watcher was away";

    FakeStatusNotifierWatcher second(watcherBus);
    ASSERT_TRUE(second.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray->statusNotifierItem()->isRegistered(); }, kDeadlineMs));
    EXPECT_EQ(tray->mode(), TrayController::Mode::StatusNotifier);
    EXPECT_EQ(popup.windows, 0);
    EXPECT_TRUE(tray->problem().isEmpty()) << tray->problem().toStdString();
}

TEST_F(TrayControllerTest, AWatcherThatKeepsDroppingTheIconEndsInTheFallback)
{
    FakeStatusNotifierWatcher watcher(watcherBus);
    ASSERT_TRUE(watcher.start());
    auto tray = makeTray(true);
    ASSERT_TRUE(startsInTheTray(*tray));
    // The test doesn't fix how many drops are put up with. The limit of 20 ends the loop for a
    // controller that never gives up, and the check of the mode after it then fails.
    for (int registrations = 1; tray->mode() == TrayController::Mode::StatusNotifier && registrations < 20;) {
        // Both sides have to be done, the watcher with its count and the item with the answer, so
        // that the drop hits a completed registration.
        ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.registrations().size() == registrations
                                                 && tray->statusNotifierItem()->isRegistered(); }, kDeadlineMs));
        watcher.dropLastItem();
        // Raised before the wait, so the count stands for the registration to come: after the
        // first drop the wait is for 2, or for the controller to leave the tray.
        ++registrations;
        EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.registrations().size() == registrations
                                     || tray->mode() != TrayController::Mode::StatusNotifier; }, kDeadlineMs));
    }
    EXPECT_EQ(tray->mode(), TrayController::Mode::XEmbed);
    EXPECT_EQ(legacy.value(0), "show Tacta, sound on");
}

TEST_F(TrayControllerTest, TheAccessibleNameAndAMiddleClickAreAnswered)
{
    FakeStatusNotifierWatcher watcher(watcherBus);
    ASSERT_TRUE(watcher.start());
    auto tray = makeTray(false);
    ASSERT_TRUE(startsInTheTray(*tray));
    const QString service = tray->statusNotifierItem()->serviceName();
    // Get returns a single variant, so the value is unwrapped from a QDBusVariant first. A reply
    // of another shape ends as an empty string and fails the comparison.
    const auto accessible = [&] {
        const QDBusMessage reply = hostCall(service, "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
                                            {"org.kde.StatusNotifierItem", "IconAccessibleDesc"});
        return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
    };
    EXPECT_EQ(accessible(), "Tacta, sound on");
    // GNOME's middle click turns the sound off, as SecondaryActivate does elsewhere.
    const QDBusMessage click = hostCall(service, "/StatusNotifierItem", "org.kde.StatusNotifierItem",
                                        "XAyatanaSecondaryActivate", {42u});
    // A method the item doesn't have would come back as an error reply, so the type shows that the
    // call was accepted.
    ASSERT_EQ(click.type(), QDBusMessage::ReplyMessage) << click.errorMessage().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isEnabled(); }, kDeadlineMs));
    // The name is asked for again over the bus, so this is the text a screen reader's host would
    // get after the change.
    EXPECT_EQ(accessible(), "Tacta, sound off");
}

TEST_F(TrayControllerTest, ATrayTooSlowToAnswerAtTheStartTakesTheIconLaterAndTheFallbackEnds)
{
    // The panel is still starting (a login): it takes the registration only after the call timed out.
    FakeStatusNotifierWatcher watcher(watcherBus);
    // Held, the registration is neither taken nor refused, so the controller can learn nothing
    // until the call runs out of time.
    watcher.setHolding(true);
    ASSERT_TRUE(watcher.start());
    queueFirstRunWindow();
    auto tray = makeTray(false);
    // The wait below is longer than kDeadlineMs because the registration's own timeout has to pass
    // first.
    tray->start();
    // Meanwhile Tacta shows itself as a window that says why.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray->mode() == TrayController::Mode::NoTray; }, 60000));
    EXPECT_TRUE(tray->problem().contains("because the tray has not answered")) << tray->problem().toStdString();
    EXPECT_EQ(popup.windows, 1);
    // The fallback has run the queue already, so taking the icon later must not open this window
    // again.
    EXPECT_EQ(opener->opened, QStringList{"onboarding"});

    // The call that asked for this has timed out, so the watcher takes the item under the unique
    // bus name of the app's connection, and the controller has to learn of it by other means than
    // a reply.
    watcher.takeHeld(app.baseService(), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray->mode() == TrayController::Mode::StatusNotifier; }, kDeadlineMs))
        << "the icon was taken, but Tacta still says there is no tray";
    EXPECT_TRUE(tray->problem().isEmpty()) << tray->problem().toStdString();
    EXPECT_EQ(popup.closes, 1) << "the window opened for want of a tray stayed";
    EXPECT_EQ(opener->opened, QStringList{"onboarding"}) << "the first-run window opened only once";
}

TEST_F(TrayControllerTest, APanelBackLaterThanAFewSecondsGetsTheIconWithNoWindow)
{
    // Seconds a restarted panel can take on a busy machine, before it owns the
    // watcher's name or before it answers.
    constexpr int kSlowPanelMs = 6000;
    // Both cases put 6000 ms between the loss of the icon and its return, well within the
    // half-minute grace, and differ in where the time goes.
    const struct {
        const char* name;
        bool answersLate;
    } cases[] = {
        {"the watcher's name comes back late", false},
        {"the watcher comes back at once and answers late", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeStatusNotifierWatcher watcher(watcherBus);
        ASSERT_TRUE(watcher.start());
        // The fixture is shared by both passes, so the count starts again for each.
        popup.windows = 0;
        auto tray = makeTray(false);
        ASSERT_TRUE(startsInTheTray(*tray));
        QSignalSpy modes(tray.get(), &TrayController::modeChanged);

        watcher.stop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tray->statusNotifierItem()->isRegistered(); }, kDeadlineMs));
        if (c.answersLate) {
            // Set before the watcher is back, or it could answer the new registration at once.
            watcher.setHolding(true);
            ASSERT_TRUE(watcher.start());
            // The registration is with the watcher before the pause begins, so the whole delay
            // lies in the answer.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.heldItems().isEmpty(); }, kDeadlineMs));
            QTest::qWait(kSlowPanelMs);
            // Turned off first, so that a registration arriving after the held one is answered
            // straight away.
            watcher.setHolding(false);
            watcher.answerHeld();
        } else {
            QTest::qWait(kSlowPanelMs);
            ASSERT_TRUE(watcher.start());
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return tray->statusNotifierItem()->isRegistered(); }, kDeadlineMs));
        EXPECT_EQ(tray->mode(), TrayController::Mode::StatusNotifier);
        // The spy was made after the icon was taken, so a brief fallback that had already ended
        // would show here too, though the mode alone wouldn't tell.
        EXPECT_TRUE(modes.isEmpty()) << "no fallback, no notice";
        EXPECT_EQ(popup.windows, 0) << "the window popped up while the panel restarted";
    }
}

TEST_F(TrayControllerTest, OnlyTheWindowOpenedForWantOfATrayClosesWhenATrayTakesTheIcon)
{
    // Both passes reach the same mode in the same way; the user's reopening alone decides whether
    // the window is closed.
    const struct {
        const char* name;
        bool userReopened;
        int closes;
        // The last showing takes the keys only where the user asked for it.
        MenuPopup::Focus focus;
    } cases[] = {
        {"opened by Tacta for want of a tray", false, 1, MenuPopup::Focus::Leave},
        {"opened again by the user", true, 0, MenuPopup::Focus::Take},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        popup.windows = 0;
        popup.closes = 0;
        // Emptied for each pass, so that back() below can't return a showing from the pass before.
        popup.focuses.clear();
        auto tray = makeTray(false);
        tray->start();
        ASSERT_EQ(tray->mode(), TrayController::Mode::NoTray);
        if (c.userReopened)
            tray->reopen();
        // back() on an empty vector is undefined, so the test stops here if no window was shown.
        ASSERT_FALSE(popup.focuses.empty());
        // After reopen() the record ends in Take, where the showing from the start alone ends in
        // Leave.
        EXPECT_EQ(popup.focuses.back(), c.focus);
        FakeStatusNotifierWatcher watcher(watcherBus);
        ASSERT_TRUE(watcher.start());
        ASSERT_TRUE(QTest::qWaitFor([&] { return tray->mode() == TrayController::Mode::StatusNotifier; }, kDeadlineMs));
        EXPECT_TRUE(tray->problem().isEmpty());
        // Once the user has asked for the window it is theirs, and a tray that takes the icon must
        // leave it open.
        EXPECT_EQ(popup.closes, c.closes);
    }
}

}  // namespace
