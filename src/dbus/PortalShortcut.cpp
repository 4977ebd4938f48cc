/*
 * Binds the sound toggle as a global shortcut through the desktop portal and reports its release.
 * makePortalShortcut() checks that the portal offers the interface and starts a PortalShortcut;
 * from there each step is driven by a signal: the Response to CreateSession stores m_session and
 * calls bind(), and the Response to BindShortcuts updates the displayed text. Both requests share
 * the single handler m_onResponse, so they must run one after the other. Deactivated signals are
 * matched against m_session before released() is emitted.
 */
#include "dbus/PortalShortcut.h"

#include "dbus/DBusCaller.h"
#include "platform/Log.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QRandomGenerator>

namespace tacta {

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString kSessionInterface = QStringLiteral("org.freedesktop.portal.Session");
}  // namespace

// Writes the D-Bus type (sa{sv}); operator>> below must read the id and the properties in this
// same order.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcutEntry& entry)
{
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcutEntry& entry)
{
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.endStructure();
    return argument;
}

// Modifiers come out in a fixed order, joined by plus signs. Only a one-character key is lowered:
// Ctrl+Alt+M gives "CTRL+ALT+m", while Ctrl+F5 keeps its key name and gives "CTRL+F5".
QString portalTrigger(const ShortcutBinding& binding)
{
    QStringList parts;
    if (binding.shift)
        parts << QStringLiteral("SHIFT");
    if (binding.ctrl)
        parts << QStringLiteral("CTRL");
    if (binding.alt)
        parts << QStringLiteral("ALT");
    if (binding.super)
        parts << QStringLiteral("LOGO");
    parts << (binding.key.size() == 1 ? binding.key.toLower() : binding.key);
    return parts.join(u'+');
}

namespace {

// One portal session holding one shortcut. It starts out unbound, and the backend and text can be
// read before the desktop has answered.
class PortalShortcut final : public GlobalShortcut {
    Q_OBJECT
public:
    // `portal`: the unique name of this user's portal; every call and signal goes there.
    PortalShortcut(QDBusConnection bus, QString portal, ShortcutBinding binding)
        : m_bus(std::move(bus)), m_portal(std::move(portal)), m_binding(std::move(binding)), m_text(m_binding.text())
    {
    }

    ~PortalShortcut() override
    {
        // A binding that is replaced must not stay bound to a session nobody reads.
        if (!m_session.isEmpty())
            m_bus.asyncCall(QDBusMessage::createMethodCall(m_portal, m_session, kSessionInterface,
                                                           QStringLiteral("Close")));
    }

    Backend backend() const override { return Backend::Portal; }
    QString bindingText() const override { return m_text; }

    void start()
    {
        // Subscribed before a session exists; onDeactivated() drops what arrives while m_session
        // is empty.
        m_bus.connect(m_portal, kPath, kInterface, QStringLiteral("Deactivated"), this,
                      SLOT(onDeactivated(QDBusMessage)));
        const QString token = newToken();
        const QString sessionToken = newToken();
        call(QStringLiteral("CreateSession"),
             {QVariantMap{{QStringLiteral("handle_token"), token},
                          {QStringLiteral("session_handle_token"), sessionToken}}},
             token, [this](const QVariantMap& results) {
                 // The handle is read as a string here and wrapped in a QDBusObjectPath when
                 // bind() sends it back. Without a handle the sequence stops and nothing is bound.
                 m_session = results.value(QStringLiteral("session_handle")).toString();
                 if (!m_session.isEmpty())
                     bind();
             });
    }

private:
    // A random number per request keeps request paths apart, so an answer to one request is not
    // taken for the answer to another.
    static QString newToken()
    {
        return QStringLiteral("tacta%1").arg(QRandomGenerator::global()->generate());
    }

    // The portal answers through a request object whose path it derives from
    // our unique name and the token; listen there before calling.
    QString requestPath(const QString& token) const
    {
        QString sender = m_bus.baseService().mid(1);
        sender.replace(u'.', u'_');
        return kPath + QStringLiteral("/request/") + sender + u'/' + token;
    }

    // The token must be the one placed in the options as handle_token, since the path listened on
    // is built from it. There is room for one waiting handler: a second call before the first is
    // answered would replace it. bind() keeps to this by running from the first call's handler.
    void call(const QString& method, const QVariantList& args, const QString& token,
              std::function<void(const QVariantMap&)> onSuccess)
    {
        m_onResponse = std::move(onSuccess);
        m_bus.connect(m_portal, requestPath(token), kRequestInterface, QStringLiteral("Response"), this,
                      SLOT(onResponse(uint, QVariantMap)));
        QDBusMessage message = QDBusMessage::createMethodCall(m_portal, kPath, kInterface, method);
        message.setArguments(args);
        m_bus.asyncCall(message);
    }

    // Needs m_session, so it runs only from the CreateSession handler. The arguments are
    // positional: session, shortcut list, an empty parent window, then the options.
    void bind()
    {
        PortalShortcutEntry entry;
        entry.id = QLatin1String(kToggleSoundShortcutName);
        // The trigger is only a preference; the handler below learns which one was granted.
        entry.properties = {{QStringLiteral("description"), QStringLiteral("Turn keyboard sounds on or off")},
                            {QStringLiteral("preferred_trigger"), portalTrigger(m_binding)}};
        const QString token = newToken();
        call(QStringLiteral("BindShortcuts"),
             {QVariant::fromValue(QDBusObjectPath(m_session)),
              QVariant::fromValue(QList<PortalShortcutEntry>{entry}), QString(),
              QVariantMap{{QStringLiteral("handle_token"), token}}},
             token, [this](const QVariantMap& results) {
                 // The desktop says what the user actually bound.
                 const auto list = qdbus_cast<QList<PortalShortcutEntry>>(results.value(QStringLiteral("shortcuts")));
                 // Entries with other ids are skipped. If the description is absent or empty,
                 // m_text keeps the requested binding's text. It is set before the signal, so a
                 // slot calling bindingText() gets the new text.
                 for (const auto& e : list)
                     if (e.id == QLatin1String(kToggleSoundShortcutName)) {
                         const QString described = e.properties.value(QStringLiteral("trigger_description")).toString();
                         if (!described.isEmpty() && described != m_text) {
                             m_text = described;
                             Q_EMIT bindingTextChanged();
                         }
                     }
             });
    }

private Q_SLOTS:
    void onResponse(uint response, const QVariantMap& results)
    {
        // Taken out of the member before it runs, because the CreateSession handler calls bind(),
        // which stores the next handler in m_onResponse. Clearing the member after the call would
        // lose that one.
        auto handler = std::move(m_onResponse);
        m_onResponse = nullptr;
        // Any non-zero code ends the sequence: a 1 in answer to CreateSession means bind() never
        // runs and m_session stays empty.
        if (response != 0) {
            qCWarning(lcApp, "The desktop declined the global shortcut (%u)", response);
            return;
        }
        if (handler)
            handler(results);
    }

    // Takes the raw message to check the arguments itself: the session path first, the shortcut id
    // second, the rest unused. A first argument of another type casts to an empty path, which
    // would equal an unset m_session; hence the extra isEmpty() test.
    void onDeactivated(const QDBusMessage& message)
    {
        const QVariantList args = message.arguments();
        if (args.size() < 2)
            return;
        // Only our own session and shortcut: anyone on the bus may send signals.
        if (qvariant_cast<QDBusObjectPath>(args[0]).path() != m_session || m_session.isEmpty())
            return;
        if (args[1].toString() == QLatin1String(kToggleSoundShortcutName))
            Q_EMIT released();
    }

private:
    QDBusConnection m_bus;
    QString m_portal;
    ShortcutBinding m_binding;
    // Starts as the binding's own text and changes when the portal describes a different trigger.
    QString m_text;
    // Empty until CreateSession succeeds; the destructor closes the session only when this is set.
    QString m_session;
    std::function<void(const QVariantMap&)> m_onResponse;
};

}  // namespace

std::unique_ptr<GlobalShortcut> makePortalShortcut(const QDBusConnection& bus, const ShortcutBinding& binding)
{
    // Both types are needed before bind() sends the list inside a QVariant; registering them again
    // on a later call does no harm.
    qDBusRegisterMetaType<PortalShortcutEntry>();
    qDBusRegisterMetaType<QList<PortalShortcutEntry>>();
    if (!bus.isConnected())
        return nullptr;
    // On a bus that admits others, another user's program in the portal's name
    // would be told of, and could press, our shortcut: as if there were no portal.
    const std::optional<QString> portal = thisUsersOwner(bus, kService);
    if (!portal)
        return nullptr;
    // Reading a property tests whether the portal implements the interface: an error reply or a
    // timeout means no shortcut. The version number itself is not looked at.
    QDBusMessage get = QDBusMessage::createMethodCall(*portal, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get.setArguments({kInterface, QStringLiteral("version")});
    // Blocks the calling thread for up to 2000 ms.
    const QDBusMessage reply = bus.call(get, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return nullptr;
    // A non-null result means the portal is there, not that the shortcut is bound: the answers
    // arrive later through the event loop.
    auto shortcut = std::make_unique<PortalShortcut>(bus, *portal, binding);
    shortcut->start();
    return shortcut;
}

}  // namespace tacta

#include "PortalShortcut.moc"
