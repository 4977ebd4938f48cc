#include "platform/TimeZoneWatcher.h"

#include <QFile>
#include <QFileInfo>

namespace tacta {

namespace {
// A zone file is a few kilobytes; anything far larger is not one to read whole.
constexpr qint64 kMaxZoneFileBytes = 1 << 20;
}  // namespace

TimeZoneWatcher::TimeZoneWatcher(QString path, QObject* parent)
    : QObject(parent), m_path(std::move(path)), m_identity(identity(m_path))
{
    // The folder tells of a replaced file or link, the file of a rewrite in place.
    m_watcher.addPath(QFileInfo(m_path).absolutePath());
    m_watcher.addPath(m_path);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &TimeZoneWatcher::recheck);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &TimeZoneWatcher::recheck);
}

QByteArray TimeZoneWatcher::identity(const QString& path)
{
    const QString target = QFile::symLinkTarget(path);
    if (!target.isEmpty())
        return "link:" + target.toUtf8();
    QFile file(path);
    if (file.size() > kMaxZoneFileBytes || !file.open(QIODevice::ReadOnly))
        return {};
    return "file:" + file.readAll();
}

void TimeZoneWatcher::recheck()
{
    // A file replaced by a rename is a new file: watch it again.
    if (!m_watcher.files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
    QByteArray now = identity(m_path);
    if (now == m_identity)
        return;
    m_identity = std::move(now);
    Q_EMIT changed();
}

}  // namespace tacta
