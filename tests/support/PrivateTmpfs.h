#pragma once

#include <QProcess>
#include <QString>

namespace tacta::test {

// A small tmpfs mounted on `mountPoint` in a mount namespace of its own, held
// by a helper process: only processes that enter that namespace (nsenter) see
// it, and this process reaches its files through /proc/<helper>/root. Needs
// the right to make mount namespaces (root); else isMounted() is false and
// error() says why.
class PrivateTmpfs {
public:
    PrivateTmpfs(const QString& mountPoint, const QString& size);
    ~PrivateTmpfs();

    bool isMounted() const { return !m_path.isEmpty(); }
    QString error() const { return m_error; }
    // The mount point as this process reaches it.
    QString path() const { return m_path; }
    // Runs a command inside the namespace: these words, then the program and its arguments.
    QStringList enter() const;
    // Writes zeros into `name` until the filesystem is full; false when it never fills.
    bool fill(const QString& name) const;

private:
    QProcess m_holder;
    QString m_path;
    QString m_error;
};

}  // namespace tacta::test
