/*
 * Takes over Qt's message output, turns each message into a Record with a level and a category,
 * and passes it to a sink or to writeRecord. A sink replaces the normal output while it is set;
 * otherwise the record goes to the systemd journal, where support is built in and the journal is
 * reachable, or to stderr. fault() travels on Qt's critical level with a marker that levelOf
 * strips again.
 */
#include "platform/Log.h"

#include "tacta/Config.h"

#include <QMutex>
#include <QMutexLocker>

#include <cstdio>
#include <unistd.h>

#ifdef TACTA_HAVE_JOURNAL
#include <syslog.h>
#include <systemd/sd-journal.h>
#endif

Q_LOGGING_CATEGORY(lcApp, "app")
Q_LOGGING_CATEGORY(lcKeys, "keys")
Q_LOGGING_CATEGORY(lcAudio, "audio")
Q_LOGGING_CATEGORY(lcPacks, "packs")
Q_LOGGING_CATEGORY(lcUpdates, "updates")

namespace tacta::log {

namespace {

// Split into separate literals because a hex escape takes in every hex digit that follows: written
// as one, "\x01fault" would begin with the escape \x01fa.
constexpr const char* kFaultMarker = "\x01" "fault" "\x01";

QMutex& sinkMutex()
{
    // Created on first use, so a message logged during the static initialisation of another file
    // finds a ready mutex.
    static QMutex mutex;
    return mutex;
}

std::function<void(const Record&)>& sinkSlot()
{
    static std::function<void(const Record&)> sink;
    return sink;
}

Level levelOf(QtMsgType type, QString& message)
{
    switch (type) {
    case QtDebugMsg: return Level::Debug;
    case QtInfoMsg: return Level::Info;
    case QtWarningMsg: return Level::Default;
    case QtCriticalMsg:
        // Qt has no level between critical and fatal, and a fatal message ends the program, so the
        // marker tells a fault from an error.
        if (message.startsWith(QLatin1String(kFaultMarker))) {
            message.remove(0, int(qstrlen(kFaultMarker)));
            return Level::Fault;
        }
        return Level::Error;
    case QtFatalMsg: return Level::Fault;
    }
    return Level::Default;
}

const char* levelName(Level level)
{
    switch (level) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Default: return "notice";
    case Level::Error: return "error";
    case Level::Fault: return "fault";
    }
    return "notice";
}

bool journalAvailable()
{
#ifdef TACTA_HAVE_JOURNAL
    // The journal's socket exists only where systemd-journald runs.
    static const bool available = ::access("/run/systemd/journal/socket", W_OK) == 0
        && !qEnvironmentVariableIsSet("TACTA_LOG_STDERR");
    // Decided once, at the first call, and kept. Setting TACTA_LOG_STDERR to any value, even an
    // empty one, selects stderr.
    return available;
#else
    return false;
#endif
}

void writeRecord(const Record& record)
{
    const QByteArray category = record.category.toUtf8();
    const QByteArray message = record.message.toUtf8();
#ifdef TACTA_HAVE_JOURNAL
    if (journalAvailable()) {
        int priority = LOG_NOTICE;
        switch (record.level) {
        case Level::Debug: priority = LOG_DEBUG; break;
        case Level::Info: priority = LOG_INFO; break;
        case Level::Default: priority = LOG_NOTICE; break;
        case Level::Error: priority = LOG_ERR; break;
        case Level::Fault: priority = LOG_CRIT; break;
        }
        sd_journal_send("MESSAGE=%s", message.constData(), "PRIORITY=%i", priority,
                        "SYSLOG_IDENTIFIER=%s", config::kAppId, "TACTA_CATEGORY=%s",
                        category.constData(), nullptr);
        return;
    }
#endif
    std::fprintf(stderr, "%s [%s] %s: %s\n", config::kAppId, category.constData(),
                 levelName(record.level), message.constData());
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    Record record;
    record.message = text;
    record.level = levelOf(type, record.message);
    record.category = QString::fromUtf8(context.category ? context.category : "default");
    {
        QMutexLocker lock(&sinkMutex());
        if (sinkSlot()) {
            // The sink runs with the mutex held, and that mutex is not recursive: a sink must
            // neither log through Qt nor call setSink, or it would wait for itself.
            sinkSlot()(record);
            return;
        }
    }
    writeRecord(record);
}

}  // namespace

void fault(const QLoggingCategory& category, const QString& message)
{
    QMessageLogger(nullptr, 0, nullptr, category.categoryName()).critical("%s%s", kFaultMarker,
                                                                          qUtf8Printable(message));
}

void installHandler()
{
    qInstallMessageHandler(handler);
}

void setSink(std::function<void(const Record&)> sink)
{
    // Installed here too, so that a sink works without installHandler(). An empty function brings
    // the normal output back.
    qInstallMessageHandler(handler);
    QMutexLocker lock(&sinkMutex());
    sinkSlot() = std::move(sink);
}

}  // namespace tacta::log
