/*
 * Runs openbox as a child process on a given X server, with an environment fixed at construction.
 * start() launches it and polls the root window until a window manager has announced itself;
 * stop(), which the destructor also calls, ends it and does nothing when it is not running.
 */
#include "Openbox.h"

#include "support/XvfbServer.h"

#include <QProcessEnvironment>
#include <QTest>

namespace tacta::test {

Openbox::Openbox(const XvfbServer& x, const QString& configHome) : m_x(x)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), configHome + QStringLiteral("/cache"));
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/usr/local/share:/usr/share"));
    m_process.setProcessEnvironment(env);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
}

Openbox::~Openbox()
{
    stop();
}

bool Openbox::start()
{
    m_process.start(QStringLiteral("openbox"), {});
    if (!m_process.waitForStarted()) {
        m_error = QStringLiteral("openbox did not start: ") + m_process.errorString();
        return false;
    }
    // A started process need not manage the screen yet. xprop prints "window id" only once the
    // property is set, so the wait is on that, for up to 30 seconds.
    const bool owns = QTest::qWaitFor(
        [&] {
            return m_x.query(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QLatin1String("window id"));
        },
        30000);
    if (!owns)
        m_error = QStringLiteral("openbox never took the screen");
    return owns;
}

bool Openbox::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return true;
    m_process.terminate();
    // False after 30 seconds means that openbox still runs.
    return m_process.waitForFinished(30000);
}

}  // namespace tacta::test
