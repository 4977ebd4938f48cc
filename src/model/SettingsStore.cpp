/*
 * Loads the settings document and writes it back after a delay, skipping values already saved.
 * save() records the value and schedules the write; the outcome is known only when the delayed
 * write runs, and m_writeFailed carries it to the next save() or flush().
 */
#include "model/SettingsStore.h"

#include "model/DataFolder.h"
#include "model/StoredJson.h"
#include "model/WriteFailure.h"
#include "platform/Log.h"

#include <QDir>

namespace tacta {

SettingsStore::SettingsStore(Scheduler& scheduler)
    : SettingsStore(QDir(supportDirectory()).filePath(QStringLiteral("settings.json")), scheduler)
{
}

SettingsStore::SettingsStore(QString url, Scheduler& scheduler)
    : m_url(std::move(url)), m_writer(kDelay, scheduler)
{
}

std::optional<Settings> SettingsStore::read() const
{
    return loadStoredJSON<Settings>(m_url, &Settings::fromJson, kMaxSettingsBytes);
}

void SettingsStore::save(const Settings& settings)
{
    // An equal value is skipped only when it reached the file: after a failed
    // write the next save, or the quit, tries again.
    if (m_lastSaved && *m_lastSaved == settings && !m_writeFailed)
        return;
    // Recorded before the write has happened, so that flush() still has the value to retry if the
    // write fails.
    m_lastSaved = settings;
    scheduleWrite(settings);
}

void SettingsStore::flush()
{
    // A pending write already carries the latest value; only a failed one with nothing queued has
    // to be scheduled again before the writer is flushed.
    if (m_writeFailed && !m_writer.isPending() && m_lastSaved)
        scheduleWrite(*m_lastSaved);
    m_writer.flush();
}

void SettingsStore::scheduleWrite(const Settings& settings)
{
    // The settings are captured by copy because the caller's object may be changed or gone when
    // this runs.
    m_writer.schedule([this, settings] { m_writeFailed = !write(settings, m_url); });
}

bool SettingsStore::write(const Settings& settings, const QString& url)
{
    if (writeFileAtomically(url, encodeStoredJSON(settings.toJson())))
        return true;
    qCCritical(lcApp, "Saving settings failed: %s", qUtf8Printable(writeFailureDescription(url)));
    return false;
}

}  // namespace tacta
