// Starts of the real program against a real session bus and X server, in the
// environments users start it from that the desktop's own start is not: no
// display, a stale WAYLAND_DISPLAY, Qt's -display, a runtime folder that is
// missing, another, shared with another user or too long for a socket, and a
// running copy that has stopped. One copy runs, on the display it opened, and
// every start and toggle ends within a few seconds with the README's status.
#include "model/StoredJson.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/ProgramRun.h"
#include "support/desktop/TactaProcess.h"
#include "support/Eventually.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

#include <QDate>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;
using Changes = QList<std::pair<QString, QString>>;

namespace {

// Far below the 25 s a start or toggle once waited for a copy that could not
// answer, and far above what one takes on a busy machine.
constexpr auto kFewSeconds = 20s;
const QString kNotAnswering = QStringLiteral("tacta: Tacta is running but did not answer\n");

// Whether the running copy plays sounds, as its settings file says once written.
std::optional<bool> soundOn(const QString& folder)
{
    const QJsonObject settings = QJsonDocument::fromJson(tacta::test::readFile(folder + "/settings.json")).object();
    if (!settings.contains("enabled"))
        return std::nullopt;
    return settings.value("enabled").toBool();
}

// Keys counted today, as the statistics file says once the program quit.
qint64 keysToday(const QString& folder)
{
    const QJsonObject stats = QJsonDocument::fromJson(tacta::test::readFile(folder + "/stats.json")).object();
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    return stats.value("days").toObject().value(today).toObject().value("total").toInteger();
}

// An X display no server of this machine answers on.
QString unreachableXDisplay()
{
    for (int number = 987;; ++number) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))
            && !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            return QStringLiteral(":%1").arg(number);
    }
}

bool makeFolder(const QString& path, mode_t mode)
{
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

class Starts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.start()) << desktop.error().toStdString();
        ASSERT_TRUE(tacta::writeFileAtomically(data.file("settings.json"),
                                               tacta::encodeStoredJSON(QJsonObject{{"hasCompletedOnboarding", true}})));
    }

    QProcessEnvironment environment(const Changes& changes = {}) const
    {
        return tacta::test::changedEnvironment(desktop.programEnvironment(data.path()), changes);
    }

    // The process holding the bus name, if any.
    std::optional<qint64> busNameHolder()
    {
        const QDBusReply<uint> pid = look.interface()->servicePid(QStringLiteral("org.tacta.Tacta"));
        return pid.isValid() ? std::optional<qint64>(pid.value()) : std::nullopt;
    }

    // Toggles the running copy's sound from `changes`'s environment and checks it took it.
    void expectToggleReaches(const char* what, const Changes& changes)
    {
        SCOPED_TRACE(what);
        const bool before = soundOn(data.path()).value_or(true);
        const tacta::test::ProgramAnswer toggle = tacta::test::runProgram({"--toggle-sound"}, environment(changes));
        EXPECT_EQ(toggle.exitCode, 0) << toggle.err.toStdString();
        EXPECT_LT(toggle.took, kFewSeconds);
        EXPECT_TRUE(tacta::test::eventually([&] { return soundOn(data.path()) == !before; }))
            << "the running copy's sound did not change";
    }

    tacta::test::PrivateDesktop desktop;
    tacta::test::TempDir data;
    QDBusConnection look = desktop.bus().connect(QStringLiteral("starts-look"));
};

struct StartCase {
    const char* what;
    Changes environment;
    int exitCode;
};

// A running copy, started as the desktop starts it; later starts and toggles
// from elsewhere reach it and never make a second one, whatever runtime
// folder they are given.
TEST_F(Starts, OneCopyRunsWhateverRuntimeFolderALaterStartHas)
{
    tacta::test::TactaProcess app(desktop, data.path());
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    ASSERT_TRUE(tacta::test::eventually([&] { return busNameHolder() == app.pid(); }));

    // Another user's lock and socket in a folder anyone may write in, as
    // another user's program would leave them there.
    tacta::test::TempDir shared;
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 0711), 0);
    const QString open = shared.file("open");
    const QString sticky = shared.file("sticky");
    ASSERT_TRUE(makeFolder(open, 0777));
    ASSERT_TRUE(makeFolder(sticky, 01777));
    const bool asRoot = ::geteuid() == 0;
    std::vector<std::unique_ptr<QProcess>> strangers;
    for (const QString& folder : {open, sticky}) {
        if (!asRoot)
            break;
        auto stranger = std::make_unique<QProcess>();
        stranger->setProcessChannelMode(QProcess::MergedChannels);
        stranger->setChildProcessModifier([] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(127);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        });
        stranger->start(QStringLiteral(TACTA_INSTANCE_PROBE),
                        {"--lock-dir", folder, "--name", "org.tacta.Tacta", "--stay-ms", "600000"});
        ASSERT_TRUE(stranger->waitForReadyRead(30000)) << "the other user's program did not start";
        ASSERT_TRUE(stranger->readLine().startsWith("primary")) << "it holds the lock";
        strangers.push_back(std::move(stranger));
    }
    tacta::test::TempDir another;
    const StartCase cases[] = {
        {"without XDG_RUNTIME_DIR", {{"XDG_RUNTIME_DIR", ""}}, 0},
        {"with another runtime folder", {{"XDG_RUNTIME_DIR", another.path()}}, 0},
        {"with a runtime folder anyone may write in (0777)", {{"XDG_RUNTIME_DIR", open}}, 0},
        {"with a shared runtime folder (1777)", {{"XDG_RUNTIME_DIR", sticky}}, 0},
        {"with a relative runtime folder", {{"XDG_RUNTIME_DIR", "run"}}, 0},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        const tacta::test::ProgramAnswer start = tacta::test::runProgram({}, environment(c.environment));
        EXPECT_EQ(start.exitCode, c.exitCode) << start.err.toStdString();
        EXPECT_LT(start.took, kFewSeconds);
        EXPECT_TRUE(app.isRunning());
        EXPECT_EQ(busNameHolder(), app.pid()) << "the running copy still holds the bus name";
        expectToggleReaches(c.what, c.environment);
    }
    for (const auto& stranger : strangers) {
        stranger->readAll();
        EXPECT_EQ(stranger->state(), QProcess::Running);
        stranger->kill();
        stranger->waitForFinished();
        const QByteArray said = stranger->readAll();
        EXPECT_FALSE(said.contains("got ")) << "the other user's program got a request";
        EXPECT_FALSE(said.contains("Refused")) << "a start knocked on the other user's socket";
    }
    EXPECT_TRUE(app.quit()) << app.output().toStdString();
}

// A copy that cannot listen in its runtime folder (the path is too long for a
// socket) holds up no later start: the bus name decides and reaches it.
TEST_F(Starts, ACopyThatCannotListenHoldsUpNoLaterStart)
{
    QString deep = data.file("run");
    while (QFile::encodeName(deep).size() < 120)
        deep += QStringLiteral("/a-long-folder-name");
    ASSERT_TRUE(makeFolder(deep, 0700));
    tacta::test::TactaProcess app(desktop, data.path());
    app.environment().insert("XDG_RUNTIME_DIR", deep);
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    ASSERT_TRUE(tacta::test::eventually([&] { return busNameHolder() == app.pid(); }));

    const tacta::test::ProgramAnswer start = tacta::test::runProgram({}, environment({{"XDG_RUNTIME_DIR", deep}}));
    EXPECT_EQ(start.exitCode, 0) << start.err.toStdString();
    EXPECT_LT(start.took, kFewSeconds);
    EXPECT_TRUE(app.isRunning());
    expectToggleReaches("from the same runtime folder", {{"XDG_RUNTIME_DIR", deep}});
    EXPECT_TRUE(app.quit()) << app.output().toStdString();
}

// A running copy that has stopped (SIGSTOP) gets a few seconds; then a start
// and a toggle each say so in one line and end with status 1. A shell without
// a display starts nothing, and still toggles the running copy.
TEST_F(Starts, ACopyThatDoesNotAnswerIsSaidSoAndAShellWithoutADisplayStartsNothing)
{
    tacta::test::TactaProcess app(desktop, data.path());
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    const Changes noDisplay = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};
    const tacta::test::ProgramAnswer headless = tacta::test::runProgram({}, environment(noDisplay));
    EXPECT_EQ(headless.exitCode, 1);
    EXPECT_EQ(headless.err.toStdString(), "tacta: cannot open an X display (DISPLAY is not set)\n");
    expectToggleReaches("from a shell without a display", noDisplay);

    ASSERT_EQ(::kill(pid_t(app.pid()), SIGSTOP), 0);
    for (const QStringList& arguments : {QStringList{}, QStringList{"--toggle-sound"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const tacta::test::ProgramAnswer answer = tacta::test::runProgram(arguments, environment());
        EXPECT_EQ(answer.exitCode, 1);
        // Said once, last; the log may come before it where there is no journal.
        EXPECT_EQ(answer.err.count(kNotAnswering), 1) << answer.err.toStdString();
        EXPECT_TRUE(answer.err.endsWith(kNotAnswering)) << answer.err.toStdString();
        EXPECT_LT(answer.took, kFewSeconds);
    }
    ::kill(pid_t(app.pid()), SIGCONT);
    EXPECT_TRUE(app.isRunning());
    EXPECT_TRUE(app.quit()) << app.output().toStdString();

    // With no copy running, a shell without a display starts none either.
    const tacta::test::ProgramAnswer alone = tacta::test::runProgram({}, environment(noDisplay), kFewSeconds);
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_EQ(alone.err.toStdString(), "tacta: cannot open an X display (DISPLAY is not set)\n");
    EXPECT_FALSE(busNameHolder().has_value());
}

// The keys come from the display Qt opened, whatever else the environment names.
TEST_F(Starts, TheDisplayTheWindowsOpenedOnHearsTheKeys)
{
    const QString x = desktop.x().display();
    const struct {
        const char* what;
        Changes environment;
        QStringList arguments;
    } cases[] = {
        {"a stale WAYLAND_DISPLAY beside a working DISPLAY",
         {{"WAYLAND_DISPLAY", "tacta-gone"}, {"XDG_SESSION_TYPE", "wayland"}, {"QT_QPA_PLATFORM", ""}},
         {}},
        {"-display without DISPLAY", {{"DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, {"-display", x}},
        {"-display beside another DISPLAY", {{"DISPLAY", unreachableXDisplay()}, {"QT_QPA_PLATFORM", ""}},
         {"-display", x}},
    };
    qint64 counted = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tacta::test::TactaProcess app(desktop, data.path());
        app.environment() = tacta::test::changedEnvironment(app.environment(), c.environment);
        app.setArguments(c.arguments);
        ASSERT_TRUE(app.start()) << app.output().toStdString();
        EXPECT_FALSE(app.output().contains("No X display to listen to")) << app.output().toStdString();
        ASSERT_TRUE(desktop.x().xdotool({"type", "--delay", "100", "abc"}));
        EXPECT_TRUE(app.quit()) << app.output().toStdString();
        counted += 3;
        EXPECT_EQ(keysToday(data.path()), counted) << app.output().toStdString();
    }
}

}  // namespace
