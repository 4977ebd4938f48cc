#pragma once

#include "model/DelayedWriters.h"
#include "stats/SerialFileWriter.h"
#include "stats/StatsData.h"

#include <QDateTime>
#include <QObject>
#include <QTimeZone>

#include <functional>
#include <optional>
#include <utility>

namespace tacta {

// Where the statistics are published and what they are filed under; the
// application state implements it. Main thread.
class StatsHost {
public:
    virtual ~StatsHost() = default;
    // The base pack of the active profile.
    virtual std::optional<QString> activeBasePackId() const = 0;
    virtual std::optional<QString> frontAppId() const = 0;
    // Each is told every refresh; each compares before it notifies.
    virtual void setKeysToday(std::int64_t count) = 0;
    virtual void setStreak(std::int64_t days) = 0;
    virtual void setStats(const StatsData& data) = 0;
};

// The current date and time and the system's time zone, read afresh at each use.
struct StatsCalendar {
    std::function<QDateTime()> now;
    std::function<QTimeZone()> zone;
    static StatsCalendar system();
};

// The one owner of the live statistics: folds hand-overs in, publishes them
// and keeps "stats.json" up to date, at most one write per 30 s while typing.
// Main thread.
class StatsStore : public QObject {
    Q_OBJECT
public:
    StatsStore(QString folder, StatsCalendar calendar = StatsCalendar::system(),
               Scheduler& scheduler = mainScheduler());
    ~StatsStore() override;

    QString url() const { return m_url; }
    QString backupURL() const { return m_backupURL; }
    const StatsData& data() const { return m_data; }

    // Attaches the host, loads the file and publishes; arms the day-change timer.
    void start(StatsHost* host);
    void detach() { m_host = nullptr; }
    // One hand-over of the key router, filed at `date`.
    void record(const StatsDelta& delta, const QDateTime& date);
    void record(const StatsDelta& delta) { record(delta, m_calendar.now()); }
    void refresh(const QDateTime& now);
    void refresh() { refresh(m_calendar.now()); }
    // Before sleep and at quit: everything lands in the file before it returns.
    void flush();
    // Keeps a backup, empties the statistics and writes the empty file.
    void reset();
    // The day or the time zone changed, or the computer woke: refresh and re-arm.
    void calendarChanged();
    // Waits until the background writer has written what is queued.
    void flushQueuedForTest() { m_files.drain(); }
    // Why the last write of "stats.json" left it behind the live statistics,
    // for the user; none once a write succeeds again.
    std::optional<QString> saveProblem() const { return m_saveProblem; }

Q_SIGNALS:
    void saveProblemChanged();

private:
    void armDayChange();
    void queueSnapshot(const StatsData& snapshot, const QString& path);
    void saved(SerialFileWriter::Outcome outcome);

    QString m_url;
    QString m_backupURL;
    StatsCalendar m_calendar;
    Scheduler& m_scheduler;
    ThrottledWriter m_writer;
    SerialFileWriter m_files;
    StatsHost* m_host = nullptr;
    StatsData m_data;
    std::optional<std::pair<QString, bool>> m_streakKey;
    ScheduledTask m_dayChange;
    std::optional<QString> m_saveProblem;
};

}  // namespace tacta
