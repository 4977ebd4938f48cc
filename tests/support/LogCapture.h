#pragma once

#include "platform/Log.h"

#include <QMutex>
#include <QStringList>

#include <vector>

namespace tacta::test {

// Collects every log record while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<log::Record> records() const;
    // "category/message" of each record, for compact assertions.
    QStringList lines() const;
    bool contains(const QString& message) const;

private:
    mutable QMutex m_mutex;
    std::vector<log::Record> m_records;
};

}  // namespace tacta::test
