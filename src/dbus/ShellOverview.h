#pragma once

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace tacta {

// GNOME Shell's overview. While it shows (as it does just after the shell
// starts) it holds the keyboard and pointer: a window mapped then gets no
// focus and hears no Escape, whatever it asks. Main thread.
class ShellOverview final : public QObject {
    Q_OBJECT
public:
    explicit ShellOverview(QDBusConnection bus, QObject* parent = nullptr);

    // Runs `then` once this user's GNOME Shell shows no overview: at once
    // when there is no such shell, after asking the shell to leave it (and
    // waiting a short while at most) when it shows. A later call replaces
    // the `then` of one still waiting.
    void leaveThen(std::function<void()> then);

private:
    // Reads OverviewActive; `onAnswer` gets whether it shows (false on an error).
    void readActive(std::function<void(bool)> onAnswer);
    void poll();
    void finish();

    QDBusConnection m_bus;
    QString m_shell;  // the unique name of the shell being waited for
    std::function<void()> m_then;
    QElapsedTimer m_waited;
    QTimer m_pollTimer;
    quint64 m_round = 0;  // answers of an earlier round are not this one's
};

}  // namespace tacta
