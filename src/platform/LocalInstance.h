#pragma once

#include "platform/InstanceChannel.h"

class QLocalServer;
class QLocalSocket;

namespace tacta {

// The guard without a session bus, or when another user's program holds the
// bus name: an exclusive lock on "<name>.lock" (which also holds the owner's
// pid) and a local socket "<name>.socket" on which the owner takes one line
// per request. Both live in a folder only this user can enter (the runtime
// folder); the lock goes with the process, however it ends.
class LocalInstance final : public InstanceChannel {
    Q_OBJECT
public:
    LocalInstance(QString directory, QString name, QObject* parent = nullptr);
    ~LocalInstance() override;

    // $XDG_RUNTIME_DIR, else Qt's private runtime folder.
    static QString defaultDirectory();

    Claim claim() override;
    std::optional<qint64> ownerPid() const override;
    bool send(InstanceRequest request, std::chrono::milliseconds timeout) override;

    QString lockPath() const;
    QString socketPath() const;

private:
    void serve(QLocalSocket* socket);

    QString m_directory;
    QString m_name;
    int m_lockFd = -1;
    QLocalServer* m_server = nullptr;
};

}  // namespace tacta
