#include "dbus/ShellOverview.h"

#include "dbus/DBusCaller.h"
#include "platform/Log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace tacta {

namespace {

const QString kShell = QStringLiteral("org.gnome.Shell");
const QString kShellPath = QStringLiteral("/org/gnome/Shell");
const QString kShellProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kProperty = QStringLiteral("OverviewActive");
constexpr int kCallTimeoutMs = 1000;
constexpr int kPollMs = 50;
// The overview slides away in a quarter of a second; a shell slower than this
// still gets the window, as it would without the overview.
constexpr qint64 kPatienceMs = 2000;

}  // namespace

ShellOverview::ShellOverview(QDBusConnection bus, QObject* parent) : QObject(parent), m_bus(std::move(bus))
{
    m_pollTimer.setSingleShot(true);
    m_pollTimer.setInterval(kPollMs);
    connect(&m_pollTimer, &QTimer::timeout, this, &ShellOverview::poll);
}

void ShellOverview::leaveThen(std::function<void()> then)
{
    // Only this user's shell is asked, at its unique name: another user's
    // program in the shell's name on a shared bus is none of ours.
    const std::optional<QString> shell = m_bus.isConnected() ? thisUsersOwner(m_bus, kShell) : std::nullopt;
    if (!shell) {
        then();
        return;
    }
    const bool waiting = bool(m_then);
    m_then = std::move(then);
    if (waiting)
        return;
    m_shell = *shell;
    const quint64 round = ++m_round;
    readActive([this, round](bool active) {
        if (round != m_round)
            return;
        if (!active) {
            finish();
            return;
        }
        qCInfo(lcApp, "GNOME Shell shows its overview: asking it to leave before the window opens");
        QDBusMessage set = QDBusMessage::createMethodCall(m_shell, kShellPath, kShellProperties, QStringLiteral("Set"));
        set << kShell << kProperty << QVariant::fromValue(QDBusVariant(false));
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(set, kCallTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, round, watcher] {
            watcher->deleteLater();
            if (round != m_round)
                return;
            if (watcher->isError()) {
                finish();
                return;
            }
            m_waited.start();
            poll();
        });
    });
}

void ShellOverview::readActive(std::function<void(bool)> onAnswer)
{
    QDBusMessage get = QDBusMessage::createMethodCall(m_shell, kShellPath, kShellProperties, QStringLiteral("Get"));
    get << kShell << kProperty;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, onAnswer = std::move(onAnswer)] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        onAnswer(!reply.isError() && reply.value().variant().toBool());
    });
}

void ShellOverview::poll()
{
    // The shell lets go of the keyboard only once the overview has gone: it
    // says so by reading false.
    const quint64 round = m_round;
    readActive([this, round](bool active) {
        if (round != m_round)
            return;
        if (!active || m_waited.elapsed() >= kPatienceMs)
            finish();
        else
            m_pollTimer.start();
    });
}

void ShellOverview::finish()
{
    ++m_round;
    m_pollTimer.stop();
    if (auto then = std::exchange(m_then, nullptr))
        then();
}

}  // namespace tacta
