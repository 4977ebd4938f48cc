#pragma once

#include "platform/InstanceChannel.h"

class QLocalServer;
class QLocalSocket;

namespace tacta {

// The guard without a session bus, or when another user's program holds the
// bus name: an exclusive lock on "<name>.lock" (which also holds the owner's
// pid) and a local socket "<name>.socket" on which the owner takes one line
// per request. Both live in a folder only this user can enter (the runtime
// folder); without one, or where the socket cannot be had, the claim fails
// and the caller lets the session bus decide. The lock goes with the
// process, however it ends. Both ends of the socket check the other's user.
class LocalInstance final : public InstanceChannel {
    Q_OBJECT
public:
    LocalInstance(QString directory, QString name, QObject* parent = nullptr);
    ~LocalInstance() override;

    // $XDG_RUNTIME_DIR when it is this user's own (a folder of this user's,
    // mode 0700); else empty, for no folder: never a shared or relative one.
    static QString defaultDirectory();
    // Whether `path` is such a folder.
    static bool isPrivateFolder(const QString& path);

    Claim claim() override;
    // Makes no lock file, takes no lock for longer than it looks, and listens on nothing.
    Claim look() override;
    std::optional<qint64> ownerPid() const override;
    bool send(InstanceRequest request, std::chrono::milliseconds timeout) override;

    QString lockPath() const;
    QString socketPath() const;

private:
    // Why this folder cannot hold the guard; empty when it can.
    QString unusable() const;
    void serve(QLocalSocket* socket);

    QString m_directory;
    QString m_name;
    int m_lockFd = -1;
    QLocalServer* m_server = nullptr;
};

}  // namespace tacta
