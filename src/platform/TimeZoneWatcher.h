#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

namespace tacta {

// Says when the system's time zone file changes. Desktops replace a symbolic
// link, but the file may be a plain copy that is rewritten in place or
// replaced: it is told apart by its link target, else by its bytes.
class TimeZoneWatcher final : public QObject {
    Q_OBJECT
public:
    explicit TimeZoneWatcher(QString path = QStringLiteral("/etc/localtime"), QObject* parent = nullptr);

    // What tells one zone file from another: "link:" and the target, or
    // "file:" and the bytes; empty when the file is missing or unreadable.
    static QByteArray identity(const QString& path);

Q_SIGNALS:
    // Main thread, once per change.
    void changed();

private:
    void recheck();

    QString m_path;
    QByteArray m_identity;
    QFileSystemWatcher m_watcher;
};

}  // namespace tacta
