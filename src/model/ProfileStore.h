#pragma once

#include "model/DelayedWriters.h"
#include "model/Profile.h"
#include "platform/Scheduler.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

namespace tacta {

// Keeps one file per profile, "<id>.json", in the folder "profiles" of the
// data folder; writes only profiles that changed since they were last written
// and deletes the files of removed ones. Main thread only.
class ProfileStore : public QObject {
public:
    static constexpr std::chrono::milliseconds kDelay{300};

    // The data folder's "profiles".
    explicit ProfileStore(Scheduler& scheduler = mainScheduler());
    explicit ProfileStore(QString directory, Scheduler& scheduler = mainScheduler());

    const QString& directory() const { return m_directory; }
    // Each profile as written on disk, as far as the store knows.
    const QHash<QString, Profile>& saved() const { return m_saved; }

    // Reads every profile file; the default profile on `defaultPackId` when
    // there is none. Sorted, never empty. Resets saved().
    QList<Profile> load(const QString& defaultPackId, const QLocale& locale = QLocale());
    // Writes new and changed profiles now and deletes the files of removed ones.
    void save(const QList<Profile>& profiles);

    // save() 0.3 s after the last request; the armed write holds the store weakly.
    void scheduleSave(QList<Profile> profiles);
    void flush() { m_writer.flush(); }
    DebouncedWriter& writer() { return m_writer; }

    // Ids that name a file inside the folder: not empty, not "." or "..",
    // no "/" or NUL. Other profiles stay in memory only.
    static bool isStorableId(const QString& id);

private:
    QString fileFor(const QString& id) const;

    QString m_directory;
    QHash<QString, Profile> m_saved;
    DebouncedWriter m_writer;
};

}  // namespace tacta
