#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <optional>

namespace tacta {

// What a second copy asks of the running one.
enum class InstanceRequest { Activate, ToggleSound };

// The method name on the wire: "Activate" or "ToggleSound".
QString requestName(InstanceRequest request);
std::optional<InstanceRequest> requestFromName(const QString& name);

// What the desktop gives a starting copy so that a window may come to the
// front: the running copy needs it to raise a window for the second start.
struct ActivationHints {
    QString activationToken;   // Wayland xdg-activation, from XDG_ACTIVATION_TOKEN
    QString desktopStartupId;  // X11 startup notification, from DESKTOP_STARTUP_ID

    static ActivationHints fromEnvironment();
    // As org.freedesktop.Application's platform data: "activation-token" and
    // "desktop-startup-id", each only when present.
    QVariantMap toPlatformData() const;
    // Values that are not short printable texts are left out.
    static ActivationHints fromPlatformData(const QVariantMap& data);
    bool isEmpty() const { return activationToken.isEmpty() && desktopStartupId.isEmpty(); }
    bool operator==(const ActivationHints&) const = default;
};

// One request as a line for the local socket: the name, then each hint as
// key=value with the value percent-encoded, separated by spaces.
QByteArray requestLine(InstanceRequest request, const ActivationHints& hints);
// None for an unknown request; hints that do not read are dropped.
std::optional<std::pair<InstanceRequest, ActivationHints>> parseRequestLine(const QByteArray& line);

// One way for copies of the program to find each other: a name only one
// process can hold, and a line from the other copies to the holder.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        Owned,         // this process holds the name and now serves requests
        HeldByOther,   // another process of this user holds it
        HeldByStranger,  // a process of another user holds it: never hand over to it
        Failed,        // the service refused; run on without the guard
    };

    using QObject::QObject;

    // Main thread. Atomic: of two processes claiming together exactly one owns.
    virtual Claim claim() = 0;
    // Main thread. For a copy that only asks the running one: whether another
    // process holds the name, as claim() tells, but leaving nothing behind
    // that outlives this object. Owned here means no one holds it.
    virtual Claim look() { return claim(); }
    // Main thread. The holder's process id when the service can tell.
    virtual std::optional<qint64> ownerPid() const = 0;
    // Main thread. Delivers the request to the holder and waits for its answer
    // at most `timeout`; false when it did not get through.
    virtual bool send(InstanceRequest request, std::chrono::milliseconds timeout) = 0;
    // Main thread. Claims the name once whoever holds it now lets it go; for a
    // name that only reaches the running copy. Nothing by default.
    virtual void claimWhenFree() {}

    // What send() passes on with an Activate request.
    void setOutgoingHints(ActivationHints hints) { m_outgoingHints = std::move(hints); }
    // On the holder: the hints of the request being delivered.
    const ActivationHints& receivedHints() const { return m_receivedHints; }
    // On the holder: delivers a request on a later turn, with the hints that came with it.
    void deliver(InstanceRequest request, ActivationHints hints);

Q_SIGNALS:
    // On the holder, once per request from another copy of this user.
    void requestReceived(tacta::InstanceRequest request);

protected:
    ActivationHints m_outgoingHints;

private:
    ActivationHints m_receivedHints;
};

}  // namespace tacta
