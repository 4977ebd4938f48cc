#pragma once

#include <QLoggingCategory>
#include <QString>

#include <functional>

// One logging category per area, named "<category>" under the application id.
// Levels: routine events qCDebug, successes qCInfo, notable events and recovery
// qCWarning, failures qCCritical, and the self-relaunch logFault().
// Dynamic values are logged as they stand; never a key code or typed text.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
Q_DECLARE_LOGGING_CATEGORY(lcKeys)
Q_DECLARE_LOGGING_CATEGORY(lcAudio)
Q_DECLARE_LOGGING_CATEGORY(lcPacks)
Q_DECLARE_LOGGING_CATEGORY(lcUpdates)

namespace tacta::log {

enum class Level { Debug, Info, Default, Error, Fault };

struct Record {
    QString category;  // "app", "keys", "audio", "packs", "updates" or another Qt category
    Level level;
    QString message;
};

// The highest level of all: written to the journal as critical.
void fault(const QLoggingCategory& category, const QString& message);

// Installs the process message handler: the systemd journal when one is
// running, else stderr. Main thread, once, before other threads start.
void installHandler();

// Test hook: every record goes to `sink` (and nowhere else) while set.
// Pass nullptr to go back to the normal output.
void setSink(std::function<void(const Record&)> sink);

}  // namespace tacta::log
