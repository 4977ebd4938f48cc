#include "stats/StatsStore.h"

#include "model/StoredJson.h"
#include "model/WriteFailure.h"
#include "stats/StatsJson.h"
#include "stats/StatsQueries.h"
#include "stats/StatsShape.h"

#include <ctime>
#include <limits>

using namespace std::chrono_literals;

namespace tacta {

StatsCalendar StatsCalendar::system()
{
    return {[] { return QDateTime::currentDateTime(); },
            [] {
                // The C library caches the zone; make it read TZ and the zone file again.
                ::tzset();
                return QTimeZone::systemTimeZone();
            }};
}

StatsStore::StatsStore(QString folder, StatsCalendar calendar, Scheduler& scheduler)
    : m_url(folder + QStringLiteral("/stats.json")),
      m_backupURL(folder + QStringLiteral("/stats.backup.json")),
      m_calendar(std::move(calendar)),
      m_scheduler(scheduler),
      m_writer(30s, scheduler)
{
}

StatsStore::~StatsStore()
{
    m_dayChange.cancel();
}

void StatsStore::start(StatsHost* host)
{
    m_host = host;
    // Refused by its shape before parsing: a parsed document costs several
    // times its bytes, and a small one can hold many tiny days.
    m_data = loadStoredJSON<StatsData>(m_url, statsFromJson, kMaxStatsDocumentBytes, 1, statsShapeWithinBounds)
                 .value_or(StatsData{});
    refresh();
    armDayChange();
}

void StatsStore::queueSnapshot(const StatsData& snapshot, const QString& path)
{
    const auto encode = [snapshot] { return encodeCompactStoredJSON(statsToJson(snapshot)); };
    // The backup is never read back, so it holds whatever there was.
    if (path != m_url) {
        m_files.enqueue(path, encode, std::numeric_limits<qint64>::max());
        return;
    }
    // The outcome comes back to the main thread; a store gone by then hears nothing.
    m_files.enqueue(path, encode, kMaxStatsDocumentBytes, [this](SerialFileWriter::Outcome outcome) {
        QMetaObject::invokeMethod(this, [this, outcome] { saved(outcome); }, Qt::QueuedConnection);
    });
}

void StatsStore::saved(SerialFileWriter::Outcome outcome)
{
    std::optional<QString> problem;
    switch (outcome) {
    case SerialFileWriter::Outcome::written:
        break;
    case SerialFileWriter::Outcome::tooLarge:
        problem = tr("Your statistics have grown larger than Tacta can save, so new keys are counted only until "
                     "you quit. Export them to keep them, then reset them to go on saving.");
        break;
    case SerialFileWriter::Outcome::failed:
        problem = tr("Tacta couldn’t save your statistics: %1 New keys are counted only until you quit, unless a "
                     "later save succeeds.")
                      .arg(writeFailureDescription(m_url));
        break;
    }
    if (problem == m_saveProblem)
        return;
    m_saveProblem = problem;
    Q_EMIT saveProblemChanged();
}

void StatsStore::record(const StatsDelta& delta, const QDateTime& date)
{
    const std::optional<QString> pack = m_host ? m_host->activeBasePackId() : std::nullopt;
    const std::optional<QString> app = m_host ? m_host->frontAppId() : std::nullopt;
    m_data.apply(delta, date, pack, app, m_calendar.zone());
    refresh(date);
    m_writer.schedule([this, snapshot = m_data] { queueSnapshot(snapshot, m_url); });
}

void StatsStore::refresh(const QDateTime& now)
{
    if (!m_host)
        return;
    const QTimeZone zone = m_calendar.zone();
    const QString key = stats::dayKey(now, zone);
    const auto day = m_data.days.constFind(key);
    const std::int64_t today = day == m_data.days.constEnd() ? 0 : day->total;
    const bool reached = today >= kStreakDayThreshold;
    if (!m_streakKey || m_streakKey->first != key || m_streakKey->second != reached) {
        m_streakKey = std::make_pair(key, reached);
        m_host->setStreak(stats::streak(m_data.days, now, zone));
    }
    m_host->setKeysToday(today);
    m_host->setStats(m_data);
}

void StatsStore::flush()
{
    // The pending snapshot would be older than what is written here: drop it.
    m_writer.discardPending();
    queueSnapshot(m_data, m_url);
    m_files.drain();
}

void StatsStore::reset()
{
    queueSnapshot(m_data, m_backupURL);
    // No snapshot taken before the reset may be written after it.
    m_writer.discardPending();
    m_data = StatsData{};
    queueSnapshot(m_data, m_url);
    m_files.drain();
    m_streakKey.reset();
    refresh();
}

void StatsStore::calendarChanged()
{
    refresh();
    armDayChange();
}

void StatsStore::armDayChange()
{
    m_dayChange.cancel();
    const QTimeZone zone = m_calendar.zone();
    const QDateTime now = m_calendar.now().toTimeZone(zone);
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0), zone);
    // A second past midnight, so the new day key is certain.
    const qint64 ms = std::max<qint64>(1000, now.msecsTo(midnight) + 1000);
    m_dayChange = m_scheduler.schedule(std::chrono::milliseconds(ms), this, [this] { calendarChanged(); });
}

}  // namespace tacta
