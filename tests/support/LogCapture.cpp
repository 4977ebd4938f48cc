/*
 * Installs itself as the log sink and keeps a copy of each record under a mutex; the queries work
 * on a snapshot taken by records().
 */
#include "LogCapture.h"

namespace tacta::test {

LogCapture::LogCapture()
{
    log::setSink([this](const log::Record& record) {
        QMutexLocker lock(&m_mutex);
        m_records.push_back(record);
    });
}

LogCapture::~LogCapture()
{
    // The sink holds `this`, so it must go before the members do.
    log::setSink(nullptr);
}

std::vector<log::Record> LogCapture::records() const
{
    QMutexLocker lock(&m_mutex);
    return m_records;
}

QStringList LogCapture::lines() const
{
    QStringList out;
    for (const auto& r : records())
        out << r.category + QLatin1Char('/') + r.message;
    return out;
}

bool LogCapture::contains(const QString& message) const
{
    for (const auto& r : records())
        if (r.message == message)
            return true;
    return false;
}

}  // namespace tacta::test
