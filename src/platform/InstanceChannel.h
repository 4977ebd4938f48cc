#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

namespace tacta {

// What a second copy asks of the running one.
enum class InstanceRequest { Activate, ToggleSound };

// The method name on the wire: "Activate" or "ToggleSound".
QString requestName(InstanceRequest request);
std::optional<InstanceRequest> requestFromName(const QString& name);

// One way for copies of the program to find each other: a name only one
// process can hold, and a line from the other copies to the holder.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        Owned,         // this process holds the name and now serves requests
        HeldByOther,   // another process holds it
        Failed,        // the service refused; run on without the guard
    };

    using QObject::QObject;

    // Main thread. Atomic: of two processes claiming together exactly one owns.
    virtual Claim claim() = 0;
    // Main thread. The holder's process id when the service can tell.
    virtual std::optional<qint64> ownerPid() const = 0;
    // Main thread. Delivers the request to the holder and waits for its answer
    // at most `timeout`; false when it did not get through.
    virtual bool send(InstanceRequest request, std::chrono::milliseconds timeout) = 0;

Q_SIGNALS:
    // On the holder, once per request from another copy of this user.
    void requestReceived(tacta::InstanceRequest request);
};

}  // namespace tacta
