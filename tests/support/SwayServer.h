#pragma once

#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/types.h>

namespace tacta::test {

// A headless sway for one test: a Wayland compositor with one 1600x1000
// output, no XWayland, waybar as its bar (its tray hosts status icons on
// `busAddress`) and wayvnc, whose virtual pointer and keyboard make a seat
// that clients receive clicks from. sway refuses to run as root, so a root
// test makes a user of its own for it, removed again at the end; a program
// meant to be that user's (as a desktop's programs are) runs as it
// (uid(), gid(), runtimeDirectory()). isRunning() is false, with a reason in
// error(), when any step fails.
class SwayServer {
public:
    explicit SwayServer(const QString& busAddress = {});
    ~SwayServer();
    SwayServer(const SwayServer&) = delete;
    SwayServer& operator=(const SwayServer&) = delete;

    bool isRunning() const { return m_process.state() != QProcess::NotRunning && !m_socket.isEmpty(); }
    const QString& error() const { return m_error; }
    // The compositor's socket, as an absolute path (a WAYLAND_DISPLAY).
    const QString& waylandDisplay() const { return m_socket; }
    // Runs `swaymsg args...`; its parsed JSON answer, null when it failed.
    QJsonDocument swaymsg(const QStringList& args) const;
    // The window tree's views (tiled and floating), each as sway describes it.
    QList<QJsonObject> views() const;
    // Writes the output as drawn (grim) to the PNG file `file`.
    bool screenshot(const QString& file) const;
    // A click of the seat's pointer at `x`, `y` of the output.
    bool click(int x, int y) const;

    // The compositor's user and its runtime folder (0700, that user's).
    uid_t uid() const { return m_uid; }
    gid_t gid() const { return m_gid; }
    const QString& runtimeDirectory() const { return m_runtime; }

private:
    bool makeUser();
    bool start(const QString& busAddress);
    bool startSeat();
    bool fail(const QString& why);

    QTemporaryDir m_dir;
    QString m_user;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    QString m_runtime;
    QString m_socket;
    QString m_ipc;
    QString m_error;
    QProcess m_process;
    QProcess m_seat;  // wayvnc
    QProcessEnvironment m_seatEnvironment;
};

}  // namespace tacta::test
