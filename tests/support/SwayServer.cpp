/*
 * Brings up a headless sway with a waybar tray and a wayvnc client that supplies the pointer, for
 * tests that need a real desktop. The constructor runs makeUser(), start() and startSeat() in that
 * order, each going on only if the one before succeeded; any failure goes through fail(), which
 * records the reason and clears `m_socket`. Afterwards screenshot() talks to the Wayland socket,
 * while click() and views() go through swaymsg() and the IPC socket. The destructor takes things
 * down in reverse.
 */
#include "SwayServer.h"

#include "TestUsers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>

#include <csignal>

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tacta::test {

namespace {

// Only to tell a compositor that never comes up from a slow one.
constexpr int kStartDeadlineMs = 120000;

// Runs a program to its end and is true only for a normal exit with code 0. `output` is filled
// whenever the program finished, even if it then reports failure.
bool run(const QString& program, const QStringList& args, QString* output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, args);
    if (!process.waitForStarted(30000) || !process.waitForFinished(120000))
        return false;
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Walks the layout tree depth first, a parent before its children. A node counts as a window if it
// has either key, even with a null value; a missing child list reads as an empty array and ends
// the recursion.
void collectViews(const QJsonObject& node, QList<QJsonObject>& out)
{
    if (node.contains(QStringLiteral("app_id")) || node.contains(QStringLiteral("window_properties")))
        out << node;
    for (const char* key : {"nodes", "floating_nodes"}) {
        for (const QJsonValue child : node.value(QLatin1String(key)).toArray())
            collectViews(child.toObject(), out);
    }
}

}  // namespace

SwayServer::SwayServer(const QString& busAddress)
{
    if (!m_dir.isValid()) {
        fail(QStringLiteral("no temporary folder"));
        return;
    }
    // The compositor's user reads its configuration here.
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
    // start() hands files to `m_uid` and `m_gid`, which makeUser() fills in.
    if (makeUser())
        start(busAddress);
}

// The seat goes first because it is a client of the compositor. Sway gets SIGTERM and 30 seconds
// to close down before it is killed, and the account is removed last, after the processes that ran
// under it.
SwayServer::~SwayServer()
{
    if (m_seat.state() != QProcess::NotRunning) {
        m_seat.kill();
        m_seat.waitForFinished(30000);
    }
    if (m_process.state() != QProcess::NotRunning) {
        ::kill(pid_t(m_process.processId()), SIGTERM);
        if (!m_process.waitForFinished(30000)) {
            m_process.kill();
            m_process.waitForFinished(30000);
        }
    }
    // Set only after a successful useradd, so the account of whoever runs the tests is never
    // deleted.
    if (!m_user.isEmpty())
        run(QStringLiteral("userdel"), {QStringLiteral("--force"), m_user});
}

// Returns false so that callers can record the reason and leave in one statement.
bool SwayServer::fail(const QString& why)
{
    m_error = why;
    m_socket.clear();
    return false;
}

// Without root it makes no account and takes the ids of the current user, so the later change of
// user is skipped. As root it creates a throwaway account for the compositor.
bool SwayServer::makeUser()
{
    if (::geteuid() != 0) {
        m_uid = ::geteuid();
        m_gid = ::getegid();
        return true;
    }
    const QString home = m_dir.filePath(QStringLiteral("home"));
    // Those of a run killed before it could remove its own.
    const QStringList removed = removeLeftoverTestUsers();
    if (!removed.isEmpty())
        qInfo("Removed the users a killed test left behind: %s", qPrintable(removed.join(QStringLiteral(", "))));
    const QString name = testUserName();
    if (!run(QStringLiteral("useradd"), {QStringLiteral("--no-create-home"), QStringLiteral("--home-dir"), home,
                                        QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"), name}))
        return fail(QStringLiteral("useradd %1 failed").arg(name));
    // Recorded before the lookup, so the destructor removes the account even if the lookup fails.
    m_user = name;
    const passwd* entry = ::getpwnam(QFile::encodeName(name).constData());
    if (!entry)
        return fail(QStringLiteral("the user %1 is not there").arg(name));
    m_uid = entry->pw_uid;
    m_gid = entry->pw_gid;
    return true;
}

// Writes the configuration, starts sway as the chosen user and polls until it answers, then goes
// on to startSeat().
bool SwayServer::start(const QString& busAddress)
{
    const QString home = m_dir.filePath(QStringLiteral("home"));
    m_runtime = m_dir.filePath(QStringLiteral("run"));
    const QString waybar = home + QStringLiteral("/.config/waybar");
    if (!QDir().mkpath(waybar) || !QDir().mkpath(m_runtime))
        return fail(QStringLiteral("could not make the compositor's folders"));
    const QString config = home + QStringLiteral("/sway.conf");
    const bool written =
        writeFile(config, "xwayland disable\n"
                          "output HEADLESS-1 resolution 1600x1000\n"
                          "bar {\n    swaybar_command waybar\n}\n")
        && writeFile(waybar + QStringLiteral("/config"),
                     R"({"layer": "top", "position": "top", "height": 30, "modules-left": ["sway/workspaces"],)"
                     R"( "modules-right": ["tray"], "tray": {"spacing": 8}})");
    if (!written)
        return fail(QStringLiteral("could not write the compositor's configuration"));
    // chown does not descend into folders, so each path made here is named.
    for (const QString& path : {home, home + QStringLiteral("/.config"), waybar, waybar + QStringLiteral("/config"),
                                config, m_runtime}) {
        if (::chown(QFile::encodeName(path).constData(), m_uid, m_gid) != 0)
            return fail(QStringLiteral("could not hand %1 to the compositor's user").arg(path));
    }
    ::chmod(QFile::encodeName(m_runtime).constData(), 0700);

    // Starts empty rather than from the system environment, so the display variables of the
    // session running the tests do not reach sway. PATH is passed on because sway starts waybar by
    // name.
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH", QStringLiteral("/usr/bin:/bin")));
    env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    // Software rendering, so no GPU is needed.
    env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    if (!busAddress.isEmpty())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    m_process.setProcessEnvironment(env);
    m_process.setWorkingDirectory(home);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    // Local copies, so the lambda below carries plain values and does not reach through `this` in
    // the child.
    const uid_t uid = m_uid;
    const gid_t gid = m_gid;
    const bool asOther = uid != ::geteuid();
    m_process.setChildProcessModifier([uid, gid, asOther] {
        // Groups first, user last: after setuid the process would no longer have the right to
        // change its groups. `_exit` leaves without running the exit handlers inherited from the
        // test.
        if (asOther && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(127);
        // After the change of user, which clears it: nothing outlives a crashed test.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    m_seatEnvironment = env;
    m_process.start(QStringLiteral("sway"), {QStringLiteral("--config"), config});
    if (!m_process.waitForStarted(30000))
        return fail(QStringLiteral("sway did not start"));

    // Up once both its sockets are there and it answers.
    const QDeadlineTimer deadline(kStartDeadlineMs);
    const QDir runtime(m_runtime);
    // Each round lists the folder again and ends early if sway has died. The QDir::System filter
    // is what makes sockets appear in the listing.
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        const QStringList wayland = runtime.entryList({QStringLiteral("wayland-*")}, QDir::System);
        const QStringList ipc = runtime.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
        for (const QString& name : wayland) {
            if (!name.endsWith(QLatin1String(".lock")) && !ipc.isEmpty()) {
                m_socket = runtime.filePath(name);
                m_ipc = runtime.filePath(ipc.first());
            }
        }
        // A socket file can exist before sway serves it, so an answered query is the real test. If
        // there is none, `m_socket` is cleared and the next round looks again.
        if (!m_socket.isEmpty() && !swaymsg({QStringLiteral("-t"), QStringLiteral("get_outputs")}).isNull())
            return startSeat();
        m_socket.clear();
        // Serves as the pause between rounds, cut short when sway exits.
        m_process.waitForFinished(100);
    }
    return fail(m_process.state() == QProcess::Running ? QStringLiteral("sway never answered")
                                                        : QStringLiteral("sway ended at its start"));
}

// Starts wayvnc as a client of the running compositor, under the same user and environment plus
// WAYLAND_DISPLAY. The headless sway has no input devices, so click() depends on the pointer this
// client brings.
bool SwayServer::startSeat()
{
    QProcessEnvironment env = m_seatEnvironment;
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    m_seat.setProcessEnvironment(env);
    m_seat.setWorkingDirectory(m_dir.filePath(QStringLiteral("home")));
    m_seat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_seat.setStandardOutputFile(QProcess::nullDevice());
    const uid_t uid = m_uid;
    const gid_t gid = m_gid;
    const bool asOther = uid != ::geteuid();
    m_seat.setChildProcessModifier([uid, gid, asOther] {
        if (asOther && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(127);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    // Served on a socket of its own: no network port is opened.
    m_seat.start(QStringLiteral("wayvnc"), {QStringLiteral("--unix-socket"), m_runtime + QStringLiteral("/vnc")});
    if (!m_seat.waitForStarted(30000))
        return fail(QStringLiteral("wayvnc did not start"));
    // Its virtual pointer and keyboard join the seat.
    const QDeadlineTimer deadline(kStartDeadlineMs);
    while (!deadline.hasExpired() && m_seat.state() == QProcess::Running) {
        const QJsonArray seats = swaymsg({QStringLiteral("-t"), QStringLiteral("get_seats")}).array();
        // Bit 1 of a Wayland seat's capabilities is the pointer and bit 2 the keyboard: 3 passes,
        // while 2, a keyboard alone, keeps waiting. A missing value reads as 0.
        if (!seats.isEmpty() && (seats.first().toObject().value(QStringLiteral("capabilities")).toInt() & 1))
            return true;
        m_seat.waitForFinished(100);
    }
    return fail(QStringLiteral("the seat never got wayvnc's pointer"));
}

// Runs grim as the test's own user, so the image belongs to that user. WAYLAND_DISPLAY holds the
// socket's full path here, which Wayland clients accept in place of a name.
bool SwayServer::screenshot(const QString& file) const
{
    if (m_socket.isEmpty())
        return false;
    QProcess grim;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    grim.setProcessEnvironment(env);
    grim.start(QStringLiteral("grim"), {file});
    return grim.waitForStarted(30000) && grim.waitForFinished(120000) && grim.exitStatus() == QProcess::NormalExit
           && grim.exitCode() == 0;
}

// Moves the cursor, presses and releases as three separate commands. The first that fails stops
// the chain and gives false, so a failed press is not followed by a release.
bool SwayServer::click(int x, int y) const
{
    return !swaymsg({QStringLiteral("seat"), QStringLiteral("-"), QStringLiteral("cursor"), QStringLiteral("set"),
                     QString::number(x), QString::number(y)})
                .isNull()
           && !swaymsg({QStringLiteral("seat"), QStringLiteral("-"), QStringLiteral("cursor"), QStringLiteral("press"),
                        QStringLiteral("button1")})
                   .isNull()
           && !swaymsg({QStringLiteral("seat"), QStringLiteral("-"), QStringLiteral("cursor"),
                        QStringLiteral("release"), QStringLiteral("button1")})
                   .isNull();
}

// Gives a null document when there is no IPC socket yet, when the command fails or when its output
// is not JSON; callers use isNull() as the sign of failure.
QJsonDocument SwayServer::swaymsg(const QStringList& args) const
{
    if (m_ipc.isEmpty())
        return {};
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SWAYSOCK"), m_ipc);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("swaymsg"), QStringList{QStringLiteral("--raw")} + args);
    if (!process.waitForStarted(30000) || !process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(process.readAllStandardOutput());
}

// An unanswered query gives an empty list, the same as a desktop with no windows.
QList<QJsonObject> SwayServer::views() const
{
    QList<QJsonObject> out;
    collectViews(swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")}).object(), out);
    return out;
}

}  // namespace tacta::test
