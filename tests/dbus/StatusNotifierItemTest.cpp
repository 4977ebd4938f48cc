// The tray icon on a private session bus, read and clicked the way a desktop's
// tray host does it, with a watcher of the test's own.
#include "dbus/StatusNotifierItem.h"

#include "support/FakeStatusNotifierWatcher.h"
#include "support/PrivateSessionBus.h"

#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace tacta;
using tacta::test::FakeStatusNotifierWatcher;

namespace {

// An upper limit and not a delay: qWaitFor returns as soon as its condition holds, so only a
// failing test takes this long.
constexpr int kDeadlineMs = 30000;

// The D-Bus signals a host listens to, as they arrive on its connection.
class SignalRecorder : public QObject {
    Q_OBJECT
public:
    QList<QDBusMessage> received;

public Q_SLOTS:
    // Takes the whole message and not its arguments, so that a test can check the signature too.
    void record(const QDBusMessage& message) { received << message; }
};

// "method Name(in)->(out)" and "signal Name(args)" for every member of
// `interface` in an introspection document.
QStringList members(const QString& xml, const QString& interface)
{
    // Filled in document order. An interface that is not in the document gives an empty list.
    QStringList found;
    QXmlStreamReader reader(xml);
    // Set anew at each interface element, so members of other interfaces in the same document are
    // passed over.
    bool inside = false;
    QString kind, name, in, out;
    // atEnd() also turns true on malformed XML, so the loop ends there with what was found up to
    // that point.
    while (!reader.atEnd()) {
        reader.readNext();
        const QString tag = reader.name().toString();
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.isStartElement() && tag == "interface") {
            inside = attributes.value("name") == interface;
        } else if (inside && reader.isStartElement() && (tag == "method" || tag == "signal")) {
            kind = tag;
            name = attributes.value("name").toString();
            in.clear();
            out.clear();
        } else if (inside && reader.isStartElement() && tag == "arg" && !kind.isEmpty()) {
            // A method argument without a direction counts as incoming, which is the D-Bus
            // default. Signal arguments all go to `out`, so NewStatus with one string becomes
            // "signal NewStatus(s)".
            const bool incoming = kind == "method" && attributes.value("direction") != QLatin1String("out");
            (incoming ? in : out) += attributes.value("type").toString();
        } else if (inside && reader.isEndElement() && (tag == "method" || tag == "signal")) {
            // Written at the end element, when all arguments have been collected. The reader
            // reports an end for a self-closing element too, so a signal without arguments still
            // appears, as "signal NewTitle()".
            found << (kind == "method" ? QStringLiteral("method %1(%2)->(%3)").arg(name, in, out)
                                       : QStringLiteral("signal %1(%2)").arg(name, out));
            // An empty kind marks that no member is open.
            kind.clear();
        } else if (inside && reader.isStartElement() && tag == "property") {
            found << QStringLiteral("property %1 %2").arg(attributes.value("name"), attributes.value("type"));
        }
    }
    return found;
}

// Gives each test a bus of its own with separate connections for the application, the tray host
// and the watcher, so calls between them cross the bus under different unique names. All of it
// lives on the test's thread: a wait that stops the event loop would also stop the side that has
// to answer.
class StatusNotifierItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        registerStatusNotifierTypes();
    }

    // What a host reads: one property of the item, over the bus.
    QVariant hostRead(const QString& service, const QString& path, const QString& interface, const QString& name)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, "org.freedesktop.DBus.Properties", "Get");
        call << interface << name;
        // The item answers on this thread: wait with the event loop running.
        const QDBusMessage reply = host.call(call, QDBus::BlockWithGui);
        // An error reply turns into an invalid QVariant, which later converts to an empty string
        // or zero.
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {};
        // Get wraps the value in a D-Bus variant, which is taken off here so that callers see the
        // plain value.
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    QVariant itemProperty(const QString& service, const QString& name)
    {
        return hostRead(service, StatusNotifierItem::kItemPath, "org.kde.StatusNotifierItem", name);
    }

    template <typename T>
    static T demarshal(const QVariant& value)
    {
        // Structures and lists of structures arrive still marshalled, as a QDBusArgument. Any
        // other value leaves `out` default-constructed, so a failed read of a pixmap list shows up
        // as size 0.
        T out{};
        if (value.canConvert<QDBusArgument>())
            value.value<QDBusArgument>() >> out;
        return out;
    }

    QDBusMessage callItem(const QString& service, const QString& path, const QString& interface,
                          const QString& method, const QVariantList& args)
    {
        return test::callInProcessPeer(host, service, path, interface, method, args);
    }

    // Has to stay the first member: the connections below are made from it in declaration order
    // and are destroyed before it.
    test::PrivateSessionBus bus;
    QDBusConnection app = bus.connect("app");
    QDBusConnection host = bus.connect("host");
    QDBusConnection watcherBus = bus.connect("watcher");
};

TEST_F(StatusNotifierItemTest, RegistersAndPublishesItsProperties)
{
    FakeStatusNotifierWatcher watcher(watcherBus);
    ASSERT_TRUE(watcher.start());
    StatusNotifierItem item("org.tacta.Tacta", "Tacta", app);
    QSignalSpy registered(&item, &StatusNotifierItem::registrationChanged);
    ASSERT_TRUE(item.start());
    // start() returns before the watcher has answered, so registration is something to wait for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item.isRegistered(); }, kDeadlineMs));
    ASSERT_EQ(watcher.registrations().size(), 1);
    // Under the unique name: hosts need no lookup of a well-known name that could race the reads.
    EXPECT_EQ(watcher.registrations().at(0), app.baseService() + " from " + app.baseService());
    EXPECT_EQ(item.registeredName(), app.baseService());

    // Four bytes a pixel: 16 * 16 * 4 = 1024 bytes here and 22 * 22 * 4 = 1936 in the second icon.
    // The fill bytes differ, so mixing up the two pixmaps would be noticed.
    const QByteArray red(16 * 16 * 4, char(0x7f));
    // Everything is set after start(), so the reads below show that the bus serves current values
    // and not those from the time of registration.
    item.setIcon({{16, 16, red}, {22, 22, QByteArray(22 * 22 * 4, char(1))}});
    item.setAccessibleName("Tacta, sound on");
    item.setToolTip("Tacta, sound on · 1,204 keys today", "");
    QSignalSpy hostLabel(&item, &StatusNotifierItem::newLabel);
    item.setLabel("1,204", "000,000");
    item.setLabel("1,204", "000,000");
    EXPECT_EQ(hostLabel.count(), 1) << "an equal label is not announced again";

    const QString service = item.serviceName();
    EXPECT_EQ(itemProperty(service, "Id").toString(), "org.tacta.Tacta");
    EXPECT_EQ(itemProperty(service, "Title").toString(), "Tacta");
    EXPECT_EQ(itemProperty(service, "Category").toString(), "ApplicationStatus");
    EXPECT_EQ(itemProperty(service, "Status").toString(), "Active");
    EXPECT_EQ(itemProperty(service, "XAyatanaLabel").toString(), "1,204");
    EXPECT_EQ(itemProperty(service, "XAyatanaLabelGuide").toString(), "000,000");
    EXPECT_EQ(itemProperty(service, "Menu").value<QDBusObjectPath>().path(), "/MenuBar");
    const auto pixmaps = demarshal<SniIconPixmapList>(itemProperty(service, "IconPixmap"));
    ASSERT_EQ(pixmaps.size(), 2);
    EXPECT_EQ(pixmaps.at(0).width, 16);
    EXPECT_EQ(pixmaps.at(0).pixels, red);
    EXPECT_EQ(pixmaps.at(1).height, 22);
    const auto tip = demarshal<SniToolTip>(itemProperty(service, "ToolTip"));
    EXPECT_EQ(tip.title, "Tacta, sound on · 1,204 keys today");
    EXPECT_EQ(tip.description, "");
    EXPECT_EQ(itemProperty(service, "IconAccessibleDesc").toString(), "Tacta, sound on") << "the count is no part of it";
}

TEST_F(StatusNotifierItemTest, AnIconByNameIsPublishedAndAnnounced)
{
    StatusNotifierItem item("org.tacta.Tacta", "Tacta", app);
    // No watcher runs in this test: the item is exported and can be read without being registered
    // anywhere.
    ASSERT_TRUE(item.start());
    const QString service = item.serviceName();
    EXPECT_EQ(itemProperty(service, "IconName").toString(), "");
    QSignalSpy announced(&item, &StatusNotifierItem::newIcon);
    item.setIconName("tacta-tray-on-symbolic", "/opt/tacta/share/tacta/TrayIcons");
    item.setIconName("tacta-tray-on-symbolic", "/opt/tacta/share/tacta/TrayIcons");
    EXPECT_EQ(announced.count(), 1) << "an equal name is not announced again";
    EXPECT_EQ(itemProperty(service, "IconName").toString(), "tacta-tray-on-symbolic");
    EXPECT_EQ(itemProperty(service, "IconThemePath").toString(), "/opt/tacta/share/tacta/TrayIcons");
    // Clearing the name is a change like any other and is announced, which takes the count from 1
    // to 2.
    item.setIconName({}, {});
    EXPECT_EQ(announced.count(), 2);
    EXPECT_EQ(itemProperty(service, "IconName").toString(), "");
}

TEST_F(StatusNotifierItemTest, TheLabelIsThereOnlyWhileItHasText)
{
    StatusNotifierItem item("org.tacta.Tacta", "Tacta", app);
    ASSERT_TRUE(item.start());
    // Uses GetAll because only there can a property be missing. A single Get of the label still
    // answers with an empty string, as the last check in the loop shows.
    const auto readAll = [&] {
        QDBusMessage call = QDBusMessage::createMethodCall(item.serviceName(), StatusNotifierItem::kItemPath,
                                                           "org.freedesktop.DBus.Properties", "GetAll");
        call << "org.kde.StatusNotifierItem";
        const QDBusMessage reply = host.call(call, QDBus::BlockWithGui);
        return qdbus_cast<QVariantMap>(reply.arguments().value(0));
    };
    // The cases run in order on one item. The closing empty label checks that the properties
    // disappear again after there was text, and "0" checks that a zero count still is text.
    const struct {
        QString label;
        bool exported;
    } cases[] = {{"", false}, {"0", true}, {"1,204", true}, {"", false}};
    for (const auto& c : cases) {
        item.setLabel(c.label, c.label.isEmpty() ? QString() : "0,000");
        const QVariantMap all = readAll();
        // A failed read gives an empty map, in which the label is missing too, so the cases
        // without text would pass for the wrong reason. IconPixmap is expected in every good
        // reply.
        ASSERT_TRUE(all.contains("IconPixmap")) << "the read failed";
        EXPECT_EQ(all.contains("XAyatanaLabel"), c.exported) << c.label.toStdString();
        EXPECT_EQ(all.contains("XAyatanaLabelGuide"), c.exported) << c.label.toStdString();
        EXPECT_EQ(itemProperty(item.serviceName(), "XAyatanaLabel").toString(), c.label);
    }
}

TEST_F(StatusNotifierItemTest, ADroppedItemRegistersAgainAndGivesUpAfterAFewDrops)
{
    FakeStatusNotifierWatcher watcher(watcherBus);
    ASSERT_TRUE(watcher.start());
    StatusNotifierItem item("org.tacta.Tacta", "Tacta", app);
    QSignalSpy abandoned(&item, &StatusNotifierItem::abandoned);
    ASSERT_TRUE(item.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return item.isRegistered(); }, kDeadlineMs));

    // Announced: StatusNotifierItemUnregistered with the item's name.
    watcher.dropLastItem();
    // Both halves are needed. The item may still count as registered from before the drop, and the
    // watcher's list grows before its answer has reached the item.
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.registrations().size() == 2 && item.isRegistered(); }, kDeadlineMs))
        << "the item did not register again";
    // Unannounced: the item is just not in the watcher's list any more.
    watcher.dropLastItem(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.registrations().size() == 3 && item.isRegistered(); }, kDeadlineMs))
        << "the item did not notice it was left out of the list";
    EXPECT_EQ(abandoned.count(), 0);

    // A watcher that drops it every time: the item stops asking and says so.
    for (int expected = 4; expected <= 6; ++expected) {
        // Registration 1 was the start and 2 and 3 followed the drops above, so these three rounds
        // bring 4, 5 and 6.
        watcher.dropLastItem();
        ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.registrations().size() == expected && item.isRegistered(); },
                                    kDeadlineMs));
    }
    // The sixth drop in all. Five have been answered with a new registration; this one leads to
    // abandoned() and leaves the list at 6.
    watcher.dropLastItem();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !abandoned.isEmpty(); }, kDeadlineMs)) << "it kept asking";
    EXPECT_FALSE(item.isRegistered());
    EXPECT_EQ(watcher.registrations().size(), 6) << "the first registration and five more";

    // A new watcher (the tray restarted) takes it again.
    watcher.stop();
    // Giving up applies to the watcher that kept dropping the item. When the name appears on the
    // bus again, the item asks once more although it had stopped.
    ASSERT_TRUE(watcher.start());
    EXPECT_TRUE(QTest::qWaitFor([&] { return item.isRegistered(); }, kDeadlineMs));
}

TEST_F(StatusNotifierItemTest, ClicksAndTokensReachTheApplication)
{
    StatusNotifierItem item("org.tacta.Tacta", "Tacta", app);
    ASSERT_TRUE(item.start());
    QSignalSpy activated(&item, &StatusNotifierItem::activated);
    QSignalSpy secondary(&item, &StatusNotifierItem::secondaryActivated);
    QSignalSpy token(&item, &StatusNotifierItem::activationTokenProvided);
    const QString iface = "org.kde.StatusNotifierItem";
    // The token comes ahead of the click it belongs to, the order in which a host sends them.
    callItem(item.serviceName(), StatusNotifierItem::kItemPath, iface, "ProvideXdgActivationToken", {"tok-1"});
    callItem(item.serviceName(), StatusNotifierItem::kItemPath, iface, "Activate", {640, 12});
    callItem(item.serviceName(), StatusNotifierItem::kItemPath, iface, "SecondaryActivate", {3, 4});
    // GNOME's middle click.
    callItem(item.serviceName(), StatusNotifierItem::kItemPath, iface, "XAyatanaSecondaryActivate", {12345u});
    // Two secondary activations are expected because both SecondaryActivate and
    // XAyatanaSecondaryActivate end in the same signal. The latter carries one unsigned number and
    // no coordinates, hence the default QPoint, which is 0,0.
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() == 1 && secondary.count() == 2; }, kDeadlineMs));
    EXPECT_EQ(activated.at(0).at(0).toPoint(), QPoint(640, 12));
    EXPECT_EQ(secondary.at(0).at(0).toPoint(), QPoint(3, 4));
    EXPECT_EQ(secondary.at(1).at(0).toPoint(), QPoint()) << "the middle click knows no point";
    ASSERT_EQ(token.count(), 1);
    EXPECT_EQ(token.at(0).at(0).toString(), "tok-1");
}

TEST_F(StatusNotifierItemTest, ContextMenuIsPublishedAndClicksComeBack)
{
    StatusNotifierItem item("org.tacta.Tacta", "Tacta", app);
    // The first flag after the label makes a separator, as in entry 3. The two after it, both true
    // in entry 2, make a toggle that is ticked.
    item.menu().setItems({{1, "Open Tacta…"},
                          {2, "Sound on", false, true, true},
                          {3, {}, true},
                          {4, "Settings…"},
                          {5, "Quit"}});
    ASSERT_TRUE(item.start());
    const QString menuIface = "com.canonical.dbusmenu";
    // Parent 0 is the menu's root, depth -1 asks for all levels and the empty list for all
    // properties.
    const QDBusMessage layout = callItem(item.serviceName(), "/MenuBar", menuIface, "GetLayout",
                                         {0, -1, QStringList{}});
    ASSERT_EQ(layout.type(), QDBusMessage::ReplyMessage) << layout.errorMessage().toStdString();
    DBusMenuLayoutItem root;
    // The reply holds the layout's revision first and the root entry second.
    layout.arguments().at(1).value<QDBusArgument>() >> root;
    QStringList shown;
    // Each child is a variant with another marshalled entry inside, so it needs its own unwrapping
    // step.
    for (const QDBusVariant& child : root.children) {
        DBusMenuLayoutItem node;
        child.variant().value<QDBusArgument>() >> node;
        QString text = node.properties.value("type").toString() == "separator"
                           ? QStringLiteral("---")
                           : node.properties.value("label").toString();
        if (node.properties.contains("toggle-type"))
            text += node.properties.value("toggle-state").toInt() == 1 ? " [x]" : " [ ]";
        shown << text;
    }
    EXPECT_EQ(shown, (QStringList{"Open Tacta…", "Sound on [x]", "---", "Settings…", "Quit"}));

    QSignalSpy updated(&item.menu(), &DBusMenuExporter::itemsPropertiesUpdated);
    item.menu().setChecked(2, false);
    // Setting the same state again sends nothing, so the count stays at 1.
    item.menu().setChecked(2, false);
    EXPECT_EQ(updated.count(), 1);
    const QDBusMessage state = callItem(item.serviceName(), "/MenuBar", menuIface, "GetProperty", {2, "toggle-state"});
    EXPECT_EQ(state.arguments().value(0).value<QDBusVariant>().variant().toInt(), 0);

    QSignalSpy triggered(&item.menu(), &DBusMenuExporter::triggered);
    // Event has the signature isvu: the data has to be wrapped as a D-Bus variant, and the last
    // argument below is written 0u to go out as unsigned.
    const QVariant data = QVariant::fromValue(QDBusVariant(QString()));
    // Of the four events only this one may trigger anything: it is a click, and its id belongs to
    // an entry that is no separator.
    callItem(item.serviceName(), "/MenuBar", menuIface, "Event", {4, "clicked", data, 0u});
    callItem(item.serviceName(), "/MenuBar", menuIface, "Event", {3, "clicked", data, 0u});   // a separator
    callItem(item.serviceName(), "/MenuBar", menuIface, "Event", {4, "hovered", data, 0u});
    callItem(item.serviceName(), "/MenuBar", menuIface, "Event", {99, "clicked", data, 0u});  // no such item
    ASSERT_TRUE(QTest::qWaitFor([&] { return triggered.count() >= 1; }, kDeadlineMs));
    // A call after the others has been answered, so all of them have arrived.
    callItem(item.serviceName(), "/MenuBar", menuIface, "GetProperty", {1, "label"});
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_EQ(triggered.at(0).at(0).toInt(), 4);
}

TEST_F(StatusNotifierItemTest, EveryMemberIsOnTheBusWithItsSignature)
{
    StatusNotifierItem item("org.tacta.Tacta", "Tacta", app);
    ASSERT_TRUE(item.start());
    // Members are written the way members() builds them, with argument types run together:
    // Event(isvu) takes an int, a string, a variant and an unsigned int. The lists need not be
    // complete, since a member found beyond them is no failure.
    const struct {
        QString path;
        QString interface;
        QStringList expected;
    } objects[] = {
        {"/MenuBar",
         "com.canonical.dbusmenu",
         {"method GetLayout(iias)->(u(ia{sv}av))", "method GetGroupProperties(aias)->(a(ia{sv}))",
          "method GetProperty(is)->(v)", "method Event(isvu)->()", "method EventGroup(a(isvu))->(ai)",
          "method AboutToShow(i)->(b)", "method AboutToShowGroup(ai)->(aiai)",
          "signal ItemsPropertiesUpdated(a(ia{sv})a(ias))", "signal LayoutUpdated(ui)",
          "signal ItemActivationRequested(iu)", "property Version u", "property TextDirection s",
          "property Status s", "property IconThemePath as"}},
        {"/StatusNotifierItem",
         "org.kde.StatusNotifierItem",
         {"method Activate(ii)->()", "method SecondaryActivate(ii)->()", "method ContextMenu(ii)->()",
          "method Scroll(is)->()", "method ProvideXdgActivationToken(s)->()", "method XAyatanaSecondaryActivate(u)->()",
          "property IconAccessibleDesc s", "signal NewTitle()",
          "signal NewIcon()", "signal NewToolTip()", "signal NewStatus(s)", "signal XAyatanaNewLabel(ss)",
          "property IconPixmap a(iiay)", "property ToolTip (sa(iiay)ss)", "property Menu o",
          "property ItemIsMenu b", "property XAyatanaLabel s"}},
    };
    for (const auto& object : objects) {
        const QDBusMessage reply = callItem(item.serviceName(), object.path, "org.freedesktop.DBus.Introspectable",
                                            "Introspect", {});
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        const QStringList found = members(reply.arguments().value(0).toString(), object.interface);
        for (const QString& member : object.expected)
            EXPECT_TRUE(found.contains(member)) << object.path.toStdString() << ": " << member.toStdString()
                                                << " missing; found: " << found.join(", ").toStdString();
    }
}

TEST_F(StatusNotifierItemTest, GroupEventsAndPropertyUpdatesReachTheHost)
{
    StatusNotifierItem item("org.tacta.Tacta", "Tacta", app);
    item.menu().setItems({{1, "Open Tacta…"}, {2, "Sound on", false, true, true}, {3, {}, true}, {6, "Quit"}});
    ASSERT_TRUE(item.start());
    SignalRecorder updates;
    // The subscription names service, path, interface and signal. The slot's signature is looked
    // up as text at run time, so a mismatch shows only as a false result here.
    ASSERT_TRUE(host.connect(item.serviceName(), "/MenuBar", "com.canonical.dbusmenu", "ItemsPropertiesUpdated",
                             &updates, SLOT(record(QDBusMessage))));
    // The host knows the signal arrived once a call made after it has been answered.
    const auto settle = [&] { callItem(item.serviceName(), "/MenuBar", "com.canonical.dbusmenu", "GetProperty", {1, "label"}); };
    // The bus handles one connection's messages in order. Once this call has been answered, the
    // subscription is in place and the change below cannot slip past it.
    settle();

    // Sound turned off elsewhere: the host unticks its entry.
    item.menu().setChecked(2, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !updates.received.isEmpty(); }, kDeadlineMs));
    const QDBusMessage update = updates.received.at(0);
    // The first list holds changed properties with their values, the second the names of removed
    // ones. Unticking is a change of toggle-state to 0, so it has to be in the first.
    EXPECT_EQ(update.signature(), "a(ia{sv})a(ias)");
    DBusMenuItemPropertiesList changed;
    update.arguments().value(0).value<QDBusArgument>() >> changed;
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).id, 2);
    EXPECT_EQ(changed.at(0).properties.value("toggle-state").toInt(), 0);

    // The way waybar and xfce4-panel send a click: one event in a group.
    QSignalSpy triggered(&item.menu(), &DBusMenuExporter::triggered);
    // One real click on 6, a click on the separator 3, a hover over 2 and a click on 42, which is
    // not in the menu.
    const DBusMenuEventList events{{6, "clicked", QDBusVariant(0), 0}, {3, "clicked", QDBusVariant(0), 0},
                                   {2, "hovered", QDBusVariant(0), 0}, {42, "clicked", QDBusVariant(0), 0}};
    const QDBusMessage reply = callItem(item.serviceName(), "/MenuBar", "com.canonical.dbusmenu", "EventGroup",
                                        {QVariant::fromValue(events)});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(reply.signature(), "ai");
    // Entries 3 and 2 exist, so their events count as delivered although they run nothing. Only 42
    // is returned.
    EXPECT_EQ(qdbus_cast<QList<int>>(reply.arguments().value(0)), QList<int>{42}) << "the unknown id comes back";
    ASSERT_TRUE(QTest::qWaitFor([&] { return triggered.count() >= 1; }, kDeadlineMs));
    // Leaves time for a second trigger to arrive before the count is checked, as the wait above
    // ends at the first.
    settle();
    ASSERT_EQ(triggered.count(), 1) << "only the click on an entry runs it";
    EXPECT_EQ(triggered.at(0).at(0).toInt(), 6);

    const QDBusMessage shown = callItem(item.serviceName(), "/MenuBar", "com.canonical.dbusmenu", "AboutToShowGroup",
                                        {QVariant::fromValue(QList<int>{0, 2})});
    ASSERT_EQ(shown.type(), QDBusMessage::ReplyMessage) << shown.errorMessage().toStdString();
    EXPECT_EQ(shown.signature(), "aiai");
}

TEST_F(StatusNotifierItemTest, AWatcherSlowToAnswerIsFollowedUntilItTakesTheItem)
{
    // A watcher still starting (a desktop's tray at login) takes the item
    // before it answers, or answers after the caller gave up: the item sees
    // it taken by the announcement or the list, without waiting for the answer.
    FakeStatusNotifierWatcher watcher(watcherBus);
    // Set before start(), so that even the first registration call is held back.
    watcher.setHolding(true);
    ASSERT_TRUE(watcher.start());
    struct Case {
        const char* name;
        bool announced;
        bool afterTheCallGaveUp;
        // One connection per case: the watcher lists held items by unique name, and that name is
        // how a case finds and releases its own. It is declared before the item, which is
        // therefore destroyed first.
        QDBusConnection connection;
        std::unique_ptr<StatusNotifierItem> item;
    };
    // The cases combine two questions: is the taking announced, and has the call already timed
    // out? Those that need a call still waiting come first, because all calls start together and
    // their 25 seconds are running.
    Case cases[] = {
        {"announced while the call waits", true, false, bus.connect("waiting-announced"), nullptr},
        {"only listed while the call waits", false, false, bus.connect("waiting-listed"), nullptr},
        {"announced after the call gave up", true, true, bus.connect("slow-announced"), nullptr},
        {"only listed after the call gave up", false, true, bus.connect("slow-listed"), nullptr},
    };
    // The later ones wait out the call's timeout together.
    for (Case& c : cases) {
        c.item = std::make_unique<StatusNotifierItem>("org.tacta.Tacta", "Tacta", c.connection);
        ASSERT_TRUE(c.item->start()) << c.name;
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The call has to have reached the watcher, or there would be nothing to take below.
        ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.heldItems().contains(c.connection.baseService()); }, kDeadlineMs));
        if (c.afterTheCallGaveUp)
            ASSERT_TRUE(QTest::qWaitFor([&] { return c.item->registration() == SniRegistration::Unanswered; }, 60000))
                << "the registration never timed out";
        else
            ASSERT_EQ(c.item->registration(), SniRegistration::Asked) << "the call gave up too soon to tell";
        EXPECT_FALSE(c.item->isRegistered());
        // Created only now, so it records just what follows from the watcher taking the item.
        QSignalSpy registered(c.item.get(), &StatusNotifierItem::registrationChanged);
        watcher.takeHeld(c.connection.baseService(), c.announced);
        // Well inside the call's timeout (25 s) for the first ones.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.item->isRegistered(); }, 15000)) << "the item never saw it was taken";
        // The last emission counts, as it is the state the item settled on.
        ASSERT_FALSE(registered.isEmpty());
        EXPECT_TRUE(registered.last().at(0).toBool());
    }
}

TEST_F(StatusNotifierItemTest, RegistersAgainWhenTheWatcherComesBack)
{
    StatusNotifierItem item("org.tacta.Tacta", "Tacta", app);
    // A missing watcher does not make start() fail; the item stays exported and waits for one to
    // appear.
    ASSERT_TRUE(item.start());
    EXPECT_FALSE(item.watcherPresent());
    EXPECT_FALSE(item.isRegistered());

    // The tray starts after the application.
    auto watcher = std::make_unique<FakeStatusNotifierWatcher>(watcherBus);
    ASSERT_TRUE(watcher->start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return item.isRegistered(); }, kDeadlineMs));

    watcher->stop();
    // Waited for before the restart. Otherwise isRegistered() could still be true from the first
    // round and the next wait would end at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item.isRegistered(); }, kDeadlineMs));
    ASSERT_TRUE(watcher->start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return item.isRegistered(); }, kDeadlineMs));
    // The fake's list outlives stop(), so it shows one registration for each start of the watcher.
    EXPECT_EQ(watcher->registrations().size(), 2);
}

TEST_F(StatusNotifierItemTest, RefusedRegistrationIsReported)
{
    FakeStatusNotifierWatcher watcher(watcherBus);
    watcher.setRefusing(true);
    ASSERT_TRUE(watcher.start());
    StatusNotifierItem item("org.tacta.Tacta", "Tacta", app);
    QSignalSpy registration(&item, &StatusNotifierItem::registrationChanged);
    ASSERT_TRUE(item.start());
    // Waits for the signal and not for the state, because isRegistered() is false from the
    // beginning and would tell nothing about a refusal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return registration.count() >= 1; }, kDeadlineMs));
    EXPECT_FALSE(registration.at(0).at(0).toBool());
    EXPECT_FALSE(item.isRegistered());
}

}  // namespace

#include "StatusNotifierItemTest.moc"
