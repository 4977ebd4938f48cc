#pragma once

#include "model/DelayedWriters.h"
#include "model/Settings.h"
#include "platform/Scheduler.h"

#include <QObject>
#include <QString>

#include <optional>

namespace tacta {

// Writes "settings.json" 0.4 s after the last change, whole and atomically.
// Main thread only.
class SettingsStore : public QObject {
public:
    static constexpr std::chrono::milliseconds kDelay{400};

    // The data folder's "settings.json".
    explicit SettingsStore(Scheduler& scheduler = mainScheduler());
    explicit SettingsStore(QString url, Scheduler& scheduler = mainScheduler());

    const QString& url() const { return m_url; }

    // The document on disk through the shared loader: none when it is missing
    // or unreadable (an unreadable one is logged and moved aside).
    std::optional<Settings> read() const;

    const std::optional<Settings>& lastSaved() const { return m_lastSaved; }
    // The launch sets it to the document it read, or to the defaults.
    void setLastSaved(const Settings& settings) { m_lastSaved = settings; }

    // Schedules a write unless `settings` equals the last value accepted and
    // that value reached the file.
    void save(const Settings& settings);
    // Runs a pending write now; after a failed write, writes the last value again.
    void flush();
    // True while the last accepted value is not known to be on disk.
    bool isDirty() const { return m_writeFailed || m_writer.isPending(); }

    DebouncedWriter& writer() { return m_writer; }

    // Writes the document now; logs and returns false on failure.
    static bool write(const Settings& settings, const QString& url);

private:
    void scheduleWrite(const Settings& settings);

    QString m_url;
    DebouncedWriter m_writer;
    std::optional<Settings> m_lastSaved;
    bool m_writeFailed = false;
};

}  // namespace tacta
