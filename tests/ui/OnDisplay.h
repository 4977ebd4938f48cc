#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>

#include <functional>

// For tests whose windows sit on the X server their test main starts.
namespace tacta::test {

// Runs this thread's events until `condition` holds; generous, as the
// machine may be busy.
inline bool waitUntil(const std::function<bool()>& condition, int ms = 20000)
{
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Real input through XTEST, as a user's keyboard and pointer give it.
inline bool xdotool(const QStringList& args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

}  // namespace tacta::test
